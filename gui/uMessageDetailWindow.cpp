#include "gui/uMessageDetailWindow.h"

#include "gui/uFieldWidgets.h"
#include "gui/uReportView.h"
#include "gui/uSendWorker.h"
#include "workbench/uComputedValues.h"
#include "workbench/uMenuTable.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QWidget *scrollPage(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    return area;
}

QTableWidget *makeGrid(const TMessageDetailController::TGroup &group, QWidget *parent)
{
    auto *grid = new QTableWidget(int(group.rows.size()), int(group.columns.size()), parent);
    grid->setObjectName(QStringLiteral("sgrdList%1").arg(group.group));
    QStringList titles;
    for (int c = 0; c < group.columns.size(); ++c) {
        titles.append(group.columns.at(c).name);
        grid->setColumnWidth(c, group.columns.at(c).width > 0 ? group.columns.at(c).width : 80);
    }
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < group.rows.size(); ++r)
        for (int c = 0; c < group.columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(group.rows.at(r).value(c)));
    return grid;
}

} // namespace

TfrmMessageDetail::TfrmMessageDetail(TMessageEngine &engine, TDetailMode mode, QWidget *parent)
    : QDialog(parent), m_controller(engine, mode)
{
    setObjectName(WindowObjectName(engine.Member().key) + QStringLiteral("Detail"));
    setWindowTitle(m_controller.Caption());
    resize(860, 620);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    for (const TMessageDetailController::TPage &page : m_controller.Pages()) {
        auto *content = new QWidget;
        auto *form = new QFormLayout(content);
        for (const TFieldRow &row : page.fields) {
            TWidgetField *field = m_controller.IsCombo(row.name) ? CreateComboWidget(row, content)
                                                                 : CreateFieldWidget(row, content);
            auto *label = new QLabel(row.displayName + (row.mandatory ? QStringLiteral(" *") : QString()), content);
            form->addRow(label, field->Widget());
            field->Widget()->setEnabled(!row.generated);
            m_controller.Binder().AddControl(row.name, field);
            m_fields.append(field);
        }
        pages->addTab(scrollPage(content, pages), page.title);
        m_pages.append(page);
    }

    // CCMS 310, 312: the file attached to the message, chosen with "...".
    auto *mainPage = qobject_cast<QScrollArea *>(pages->widget(0));
    auto *mainForm = mainPage ? qobject_cast<QFormLayout *>(mainPage->widget()->layout()) : nullptr;
    if (UsesAttachment(engine.Member()) && mainForm) {
        auto *box = new QWidget(mainPage->widget());
        auto *path = new QLineEdit(box);
        path->setObjectName(QStringLiteral("edtAttachment"));
        auto *browse = new QPushButton(QStringLiteral("..."), box);
        browse->setObjectName(QStringLiteral("btnAttachment"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(path);
        row->addWidget(browse);
        mainForm->addRow(QStringLiteral("附件"), box);
        connect(path, &QLineEdit::textChanged, this, [this](const QString &file) { m_controller.SetAttachmentPath(file); });
        connect(browse, &QPushButton::clicked, this, [this, path] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("附件"));
            if (!file.isEmpty())
                path->setText(file);
        });
    }

    // Grids of the repeating groups, on pages of their own.
    m_controller.Engine().StartNewMessage();
    for (const TMessageDetailController::TGroup &group : m_controller.Groups()) {
        auto *page = new QWidget;
        auto *grid = makeGrid(group, page);
        auto *add = new QPushButton(QStringLiteral("添加"), page);
        add->setObjectName(QStringLiteral("btnRowAdd%1").arg(group.group));
        auto *del = new QPushButton(QStringLiteral("删除"), page);
        del->setObjectName(QStringLiteral("btnRowDel%1").arg(group.group));
        connect(add, &QPushButton::clicked, grid, [grid] {
            // A new row starts from the selected row's values.
            const int from = grid->currentRow() >= 0 ? grid->currentRow() : grid->rowCount() - 1;
            const int row = grid->rowCount();
            grid->insertRow(row);
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setItem(row, c, new QTableWidgetItem(from >= 0 && grid->item(from, c) ? grid->item(from, c)->text()
                                                                                            : QString()));
            grid->setCurrentCell(row, 0);
        });
        connect(del, &QPushButton::clicked, grid, [grid] {
            const int row = grid->currentRow();
            if (row < 0)
                return;
            if (grid->rowCount() > 1) {
                grid->removeRow(row);
                return;
            }
            for (int c = 0; c < grid->columnCount(); ++c) // a sole row is only cleared
                grid->setItem(row, c, new QTableWidgetItem);
        });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(del);
        buttons->addStretch();
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(grid);
        layout->addLayout(buttons);
        pages->addTab(page, QStringLiteral("列表%1").arg(group.group));
        m_grids.append({group, grid});
    }

    btnGen = new QPushButton(QStringLiteral("生成"), this);
    btnGen->setObjectName(QStringLiteral("btnGen"));
    btnSave = new QPushButton(m_controller.SaveCaption(), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSend = new QPushButton(QStringLiteral("发送"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnGen->setVisible(m_controller.CanBuild());
    btnSend->setVisible(m_controller.CanBuild());
    btnSave->setVisible(m_controller.SaveVisible());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnGen, btnSave, btnSend, btnClose})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    connect(btnGen, &QPushButton::clicked, this, &TfrmMessageDetail::btnGenClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMessageDetail::btnSaveClick);
    connect(btnSend, &QPushButton::clicked, this, &TfrmMessageDetail::btnSendClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The type's rules: addenda pages follow the choices, a list's buttons
    // and rows follow the status that allows them.
    m_controller.rulesApplied = [this] { ShowAddendaPages(); };
    m_controller.listStateChanged = [this](int group, bool enabled, bool clear) {
        QTableWidget *grid = Grid(group);
        if (!grid)
            return;
        for (QPushButton *button : grid->parentWidget()->findChildren<QPushButton *>())
            button->setEnabled(enabled);
        if (clear)
            grid->setRowCount(0);
    };
    m_controller.Start();
    ShowAddendaPages();
    for (const QString &name : {QStringLiteral("业务类型编码"), QStringLiteral("业务种类编码")})
        if (TWidgetField *field = Field(name))
            if (auto *edit = qobject_cast<QLineEdit *>(field->Widget()))
                connect(edit, &QLineEdit::textChanged, this, &TfrmMessageDetail::ShowAddendaPages);
}

void TfrmMessageDetail::ShowAddendaPages()
{
    auto valueOf = [this](const QString &name) {
        TWidgetField *field = Field(name);
        return field ? TIbpsControl::ValueOf(*field) : m_controller.Engine().Value(name);
    };
    const QString type = valueOf(QStringLiteral("业务类型编码"));
    const QString kind = valueOf(QStringLiteral("业务种类编码"));
    for (int i = 0; i < m_pages.size(); ++i)
        pages->setTabVisible(i, m_pages.at(i).chooser.isEmpty()
                                    ? TMessageDetailController::PageShown(m_pages.at(i), type, kind)
                                    : m_controller.PageShown(m_pages.at(i)));
    // A list of an addenda shows with its page.
    for (const auto &grid : m_grids) {
        const int index = pages->indexOf(grid.second->parentWidget());
        if (index >= 0)
            pages->setTabVisible(index, m_controller.GroupShown(grid.first.group));
    }
}

TWidgetField *TfrmMessageDetail::Field(const QString &name) const
{
    const int index = m_controller.Binder().IndexOfName(name);
    return index >= 0 ? m_fields.value(index) : nullptr;
}

QTableWidget *TfrmMessageDetail::Grid(int group) const
{
    for (const auto &grid : m_grids)
        if (grid.first.group == group)
            return grid.second;
    return nullptr;
}

QList<TMessageDetailController::TGroup> TfrmMessageDetail::GridRows() const
{
    QList<TMessageDetailController::TGroup> groups;
    for (const auto &[group, grid] : m_grids) {
        TMessageDetailController::TGroup rows = group;
        rows.rows.clear();
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < grid->columnCount(); ++c)
                values.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
            rows.rows.append(values);
        }
        groups.append(rows);
    }
    return groups;
}

void TfrmMessageDetail::btnGenClick()
{
    const QString text = m_controller.Generate(GridRows());
    if (text.isEmpty())
        return;
    TfrmReportView view(m_controller.Engine().Member().engine, this);
    view.setWindowTitle(QStringLiteral("报文预览-") + m_controller.Member().typeCode);
    view.SetText(text);
    view.exec();
}

void TfrmMessageDetail::btnSaveClick()
{
    const bool close = m_controller.Store(GridRows());
    if (m_controller.Member().style != TStoreStyle::CloseOnSuccess)
        btnSave->setEnabled(false);
    if (close)
        accept();
}

void TfrmMessageDetail::btnSendClick()
{
    const QString text = m_controller.Generate(GridRows());
    if (text.isEmpty())
        return;
    btnSend->setEnabled(false);
    TSendWorker *worker = TSendWorker::Start(text, m_controller.Member().engine);
    connect(worker, &TSendWorker::Finished, this, [this](bool sent) {
        btnSend->setEnabled(true);
        emit SendFinished(sent);
    });
}
