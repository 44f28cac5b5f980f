/*
 * Builds the receipt-settings dialog from the group table of ReceiptSettings. It makes one tab for
 * each caption except the last, one group box per TReceiptGroup holding its switch, status combo
 * and code edit, and a final tab for the fault-rule grid and the seed. Controls are registered by
 * group code in m_switches, m_statuses and m_codes. The first show loads m_model into them, and 确认
 * copies them back and saves the model together with the rules. A failed load sets MustEndProgram
 * and rejects the dialog.
 */
#include "gui/uFrmBusiSet.h"

#include "base/uUserInteraction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// This is the column order of sgrdFaults. fillFaultGrid, faultRows and btnAddFaultClick all lay
// out cells in this order, and kColumns is the column count.
enum TFaultColumn { kName, kReceived, kReceipt, kRate, kAction, kColumns };

// Groups fill a tab row by row, three across; for example, the fifth box placed on a tab (index 4)
// goes to row 4/3 = 1, column 4%3 = 1.
const int kColumnsPerTab = 3;

} // namespace

TfrmBusinessSet::TfrmBusinessSet(QWidget *parent)
    : QDialog(parent)
    , pgcSettings(new QTabWidget(this))
    , cmbLineSeparator(new QComboBox(this))
    , sgrdFaults(new QTableWidget(0, kColumns, this))
    , edtFaultSeed(new QLineEdit(this))
    , lblFaultProblems(new QLabel(this))
    , btnAddFault(new QPushButton(QStringLiteral("增加"), this))
    , btnDeleteFault(new QPushButton(QStringLiteral("删除"), this))
    , btnOK(new QPushButton(QStringLiteral("确认"), this))
    , btnClose(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("frmBusinessSet"));
    setWindowTitle(QStringLiteral("回执场景设置"));
    pgcSettings->setObjectName(QStringLiteral("pgcSettings"));
    cmbLineSeparator->setObjectName(QStringLiteral("cmbLineSeparator"));
    sgrdFaults->setObjectName(QStringLiteral("sgrdFaults"));
    edtFaultSeed->setObjectName(QStringLiteral("edtFaultSeed"));
    lblFaultProblems->setObjectName(QStringLiteral("lblFaultProblems"));
    btnAddFault->setObjectName(QStringLiteral("btnAddFault"));
    btnDeleteFault->setObjectName(QStringLiteral("btnDeleteFault"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *button : {btnAddFault, btnDeleteFault, btnOK, btnClose})
        button->setAutoDefault(false);

    const QStringList captions = ReceiptSettings::TabCaptions();
    QList<QGridLayout *> pages;
    // Every caption except the last gets a settings page, and the last caption titles the fault
    // tab added after the groups, so each group.tab indexes one of these pages.
    for (qsizetype i = 0; i + 1 < captions.size(); ++i) {
        auto *page = new QWidget(pgcSettings);
        page->setObjectName(QStringLiteral("tsPage%1").arg(i));
        auto *grid = new QGridLayout(page);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        pages << grid;
        pgcSettings->addTab(page, captions[i]);
    }
    // placed counts the boxes already put on each page, and that count gives the next free cell.
    QList<int> placed(pages.size(), 0);
    for (const TReceiptGroup &group : ReceiptSettings::Groups()) {
        QWidget *box = buildGroup(group);
        // A wholly hidden group (kept for its keys) takes no place.
        if (box->isHidden())
            continue;
        const int at = placed[group.tab]++;
        pages[group.tab]->addWidget(box, at / kColumnsPerTab, at % kColumnsPerTab);
        // The line-separator choice follows the 990 group.
        if (group.code == QLatin1String("990")) {
            auto *separator = new QGroupBox(QStringLiteral("xml报文行间分隔符"), box->parentWidget());
            auto *layout = new QVBoxLayout(separator);
            cmbLineSeparator->addItems(ReceiptSettings::LineSeparatorItems());
            cmbLineSeparator->setCurrentIndex(0);
            layout->addWidget(cmbLineSeparator);
            // The separator box takes the next cell after the 990 box on the same page, counted in
            // placed like any group.
            const int next = placed[group.tab]++;
            pages[group.tab]->addWidget(separator, next / kColumnsPerTab, next % kColumnsPerTab);
        }
    }
    pgcSettings->addTab(buildFaultTab(), captions.last());

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcSettings);
    layout->addLayout(buttons);

    connect(btnAddFault, &QPushButton::clicked, this, &TfrmBusinessSet::btnAddFaultClick);
    connect(btnDeleteFault, &QPushButton::clicked, this, &TfrmBusinessSet::btnDeleteFaultClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBusinessSet::btnOKClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(960, 600);
}

// Builds one group's box from its key bits: a switch subgroup for kReturnKey, and a value subgroup
// with a status combo for kStatusKey and a code edit for kCodeKey. Keys in group.hidden still get
// their controls and map entries, so they are loaded and saved but not shown. The box itself is
// hidden when every one of its keys is hidden.
QWidget *TfrmBusinessSet::buildGroup(const TReceiptGroup &group)
{
    auto *box = new QGroupBox(group.title, this);
    box->setObjectName(QStringLiteral("grp") + group.code);
    auto *layout = new QVBoxLayout(box);
    if (group.keys & kReturnKey) {
        // A switch that is all its group holds says its caption once.
        auto *switchGroup = new QGroupBox(group.switchCaption == group.title ? QString() : group.switchCaption, box);
        // The radio buttons are named after this group with the suffix _0 for 关闭 and _1 for 开启,
        // and SwitchOff and SwitchOn find them by those names.
        switchGroup->setObjectName(ReceiptSettings::SwitchControlName(group.code));
        auto *items = new QHBoxLayout(switchGroup);
        const QStringList texts = {QStringLiteral("关闭"), QStringLiteral("开启")};
        for (int i = 0; i < texts.size(); ++i) {
            auto *item = new QRadioButton(texts[i], switchGroup);
            item->setObjectName(switchGroup->objectName() + QLatin1Char('_') + QString::number(i));
            items->addWidget(item);
        }
        switchGroup->setVisible(!(group.hidden & kReturnKey));
        layout->addWidget(switchGroup);
        m_switches.insert(group.code, switchGroup);
    }
    if (group.keys & (kStatusKey | kCodeKey)) {
        auto *values = new QGroupBox(group.valueCaption, box);
        values->setObjectName(QStringLiteral("grpValues") + group.code);
        auto *form = new QFormLayout(values);
        if (group.keys & kStatusKey) {
            auto *combo = new QComboBox(values);
            combo->setObjectName(ReceiptSettings::StatusControlName(group.code));
            combo->addItems(TBusinessSet::StatusList(group.code));
            form->addRow(QStringLiteral("处理状态"), combo);
            m_statuses.insert(group.code, combo);
        }
        if (group.keys & kCodeKey) {
            auto *edit = new QLineEdit(values);
            edit->setObjectName(ReceiptSettings::CodeControlName(group.code));
            form->addRow(QStringLiteral("处理码"), edit);
            if (group.hidden & kCodeKey)
                form->setRowVisible(edit, false);
            m_codes.insert(group.code, edit);
        }
        // The value subgroup is shown only if the status key or the code key is not hidden; for
        // example, status and code keys with the code hidden still show the combo.
        const unsigned shown = group.keys & (kStatusKey | kCodeKey) & ~group.hidden;
        values->setVisible(shown != 0);
        layout->addWidget(values);
    }
    layout->addStretch();
    // A hidden box is skipped by the constructor and takes no grid cell.
    box->setVisible((group.keys & ~group.hidden) != 0);
    return box;
}

QWidget *TfrmBusinessSet::buildFaultTab()
{
    auto *page = new QWidget(pgcSettings);
    page->setObjectName(QStringLiteral("tsFaults"));
    auto *hint = new QLabel(
        QStringLiteral("按比例改变回执的发送方式，用于测试前置系统的异常处理。来账类型、回执类型为三位报文号或 *；"
                       "比例为0到100；动作：delay:N 或 delay:N-M（延迟毫秒）、drop（不发送）、twice（发送两次）、"
                       "badlength（报文头长度多报1字节）、truncate（只发送一半报文体）、reset（断开连接）、"
                       "reject（以拒绝状态回执，回执类型须为 *）。规则按顺序匹配，第一条命中的规则生效；"
                       "保存后下一条回执即按新规则处理。"),
        page);
    hint->setWordWrap(true);
    sgrdFaults->setHorizontalHeaderLabels({QStringLiteral("规则名称"), QStringLiteral("来账类型"),
                                           QStringLiteral("回执类型"), QStringLiteral("比例(%)"),
                                           QStringLiteral("动作")});
    sgrdFaults->horizontalHeader()->setStretchLastSection(true);
    sgrdFaults->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgrdFaults->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrdFaults->verticalHeader()->setVisible(true);
    lblFaultProblems->setWordWrap(true);
    lblFaultProblems->setStyleSheet(QStringLiteral("color: #b00000"));
    lblFaultProblems->setVisible(false);

    auto *rowButtons = new QHBoxLayout;
    rowButtons->addWidget(btnAddFault);
    rowButtons->addWidget(btnDeleteFault);
    rowButtons->addSpacing(24);
    rowButtons->addWidget(new QLabel(QStringLiteral("随机种子"), page));
    edtFaultSeed->setPlaceholderText(QStringLiteral("留空：每次运行不同"));
    rowButtons->addWidget(edtFaultSeed);
    rowButtons->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(hint);
    layout->addWidget(sgrdFaults);
    layout->addLayout(rowButtons);
    layout->addWidget(lblFaultProblems);
    return page;
}

QRadioButton *TfrmBusinessSet::SwitchOff(const QString &code) const
{
    QGroupBox *group = SwitchGroup(code);
    // Returns null when the code has no switch group.
    return group ? group->findChild<QRadioButton *>(group->objectName() + QStringLiteral("_0")) : nullptr;
}

QRadioButton *TfrmBusinessSet::SwitchOn(const QString &code) const
{
    QGroupBox *group = SwitchGroup(code);
    return group ? group->findChild<QRadioButton *>(group->objectName() + QStringLiteral("_1")) : nullptr;
}

void TfrmBusinessSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show only, so showing the same dialog again does not reload the
    // file over unsaved edits.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmBusinessSet::FormShow()
{
    QString error;
    if (!m_model.Load(&error)) {
        // Without the settings file no receipt can be answered.
        UserInteraction::Show(error, TMessageKind::Error);
        m_mustEnd = true;
        // The call is queued so that reject runs from the event loop after showEvent returns,
        // rather than closing the dialog while it is being shown.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    const TBusinessSet &settings = m_model.Settings();
    for (auto it = m_switches.constBegin(); it != m_switches.constEnd(); ++it)
        (settings.Switch(it.key()) == 1 ? SwitchOn(it.key()) : SwitchOff(it.key()))->setChecked(true);
    for (auto it = m_statuses.constBegin(); it != m_statuses.constEnd(); ++it) {
        // An index outside the list leaves the choice empty.
        const int index = settings.StatusIndex(it.key());
        it.value()->setCurrentIndex(index >= 0 && index < it.value()->count() ? index : -1);
    }
    for (auto it = m_codes.constBegin(); it != m_codes.constEnd(); ++it)
        it.value()->setText(settings.ProcessCode(it.key()));
    fillFaultGrid(m_model.FaultRows());
    edtFaultSeed->setText(m_model.SeedText());
    const QStringList problems = m_model.FaultProblems();
    // The label text is built even when there are no problems; the label is shown only when the
    // model reports at least one rule it could not use.
    lblFaultProblems->setText(QStringLiteral("文件中以下规则有误，回执时不会采用：\n") + problems.join(QLatin1Char('\n')));
    lblFaultProblems->setVisible(!problems.isEmpty());
}

void TfrmBusinessSet::fillFaultGrid(const QList<ReceiptSettings::TFaultRow> &rows)
{
    // All rows are cleared first, so the grid holds exactly the given rules in their order.
    sgrdFaults->setRowCount(0);
    for (const ReceiptSettings::TFaultRow &row : rows) {
        const int at = sgrdFaults->rowCount();
        sgrdFaults->insertRow(at);
        const QStringList cells = {row.name, row.received, row.receipt, row.rate, row.action};
        for (int column = 0; column < kColumns; ++column)
            sgrdFaults->setItem(at, column, new QTableWidgetItem(cells[column]));
    }
}

QList<ReceiptSettings::TFaultRow> TfrmBusinessSet::faultRows() const
{
    QList<ReceiptSettings::TFaultRow> rows;
    // Cells that were never given an item read as empty text.
    const auto cell = [this](int row, int column) {
        const QTableWidgetItem *item = sgrdFaults->item(row, column);
        return item ? item->text() : QString();
    };
    for (int row = 0; row < sgrdFaults->rowCount(); ++row)
        rows.append({cell(row, kName), cell(row, kReceived), cell(row, kReceipt), cell(row, kRate), cell(row, kAction)});
    return rows;
}

void TfrmBusinessSet::btnAddFaultClick()
{
    // A new row with a free name, matching every receipt, ready to edit.
    QStringList names;
    for (const ReceiptSettings::TFaultRow &row : faultRows())
        names << row.name.toLower();
    // Numbering starts at the row count plus one and skips names already used, compared in lower
    // case. For example, with rows rule1 and RULE3, the count 2 gives rule3, which is taken, so
    // the new row becomes rule4.
    int number = sgrdFaults->rowCount() + 1;
    while (names.contains(QStringLiteral("rule%1").arg(number)))
        ++number;
    const int at = sgrdFaults->rowCount();
    sgrdFaults->insertRow(at);
    // As the hint text describes, these defaults mean that a new rule left unedited applies drop
    // to every receipt.
    const QStringList cells = {QStringLiteral("rule%1").arg(number), QStringLiteral("*"), QStringLiteral("*"),
                               QStringLiteral("100"), QStringLiteral("drop")};
    for (int column = 0; column < kColumns; ++column)
        sgrdFaults->setItem(at, column, new QTableWidgetItem(cells[column]));
    // The new row becomes current on its name cell, so it can be edited right away.
    sgrdFaults->setCurrentCell(at, kName);
}

void TfrmBusinessSet::btnDeleteFaultClick()
{
    const int row = sgrdFaults->currentRow();
    // When there is no current row, nothing is removed.
    if (row >= 0)
        sgrdFaults->removeRow(row);
}

void TfrmBusinessSet::btnOKClick()
{
    TBusinessSet &settings = m_model.Settings();
    for (auto it = m_switches.constBegin(); it != m_switches.constEnd(); ++it)
        settings.SetSwitch(it.key(), SwitchOn(it.key())->isChecked() ? 1 : 0);
    for (auto it = m_statuses.constBegin(); it != m_statuses.constEnd(); ++it)
        if (it.value()->currentIndex() >= 0)
            settings.SetStatusIndex(it.key(), it.value()->currentIndex());
    for (auto it = m_codes.constBegin(); it != m_codes.constEnd(); ++it)
        settings.SetProcessCode(it.key(), it.value()->text().trimmed());
    QString error;
    // Save receives the grid rows and the seed text as typed. On failure the error is shown and
    // the dialog stays open with the edits intact.
    if (!m_model.Save(faultRows(), edtFaultSeed->text(), &error)) {
        UserInteraction::Show(error, TMessageKind::Error);
        return;
    }
    accept();
}
