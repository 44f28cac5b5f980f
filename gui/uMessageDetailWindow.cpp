/*
 * Builds the detail dialog of one message type around a TMessageDetailController. The constructor
 * lays out each of the controller's pages as one or two form columns. It registers every field
 * widget with the controller's binder in the same order it appends them to m_fields, then adds
 * unbound extra fields, an attachment row and one grid tab per repeating group. It installs the
 * controller's callbacks before calling Start. ShowAddendaPages shows or hides tabs from the
 * business type and kind, and reruns whenever either code field changes. 生成, 保存 and 发送 pass the
 * current grid rows to the controller to preview, store, or send through a worker.
 */
#include "gui/uMessageDetailWindow.h"

#include "gui/uBillImagePanel.h"
#include "gui/uFieldWidgets.h"
#include "gui/uReportView.h"
#include "gui/uRowEditorWindow.h"
#include "gui/uSendWorker.h"
#include "gui/uStringGridView.h"
#include "workbench/uComputedValues.h"
#include "workbench/uMenuTable.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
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
    // The scroll area takes the page content; with a resizable widget the content stretches to the
    // area's width and scrolls only when taller.
    auto *area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    return area;
}

// A box wider than `width` is made that wide (a fixed width stays fixed).
void narrowTo(QWidget *box, int width)
{
    // Only a box whose minimum width exceeds the limit changes. A fixed 600 px box becomes fixed
    // at 400; one with minimum 600 and a larger maximum only gets minimum 400.
    if (box->minimumWidth() <= width)
        return;
    if (box->maximumWidth() == box->minimumWidth())
        box->setFixedWidth(width);
    else
        box->setMinimumWidth(width);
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
    // A page of many fields lays them out in two columns, read down the
    // left one first; each column aligns its own labels.
    constexpr int kOneColumnFields = 14;
    constexpr int kColumnFieldWidth = 400;
    bool twoColumns = false;
    QFormLayout *mainForm = nullptr; // the first column of the first page
    for (const TMessageDetailController::TPage &page : m_controller.Pages()) {
        auto *content = new QWidget;
        auto *pageLayout = new QVBoxLayout(content);
        auto *columnsLayout = new QHBoxLayout;
        pageLayout->addLayout(columnsLayout);
        // More than 14 fields split into two columns, and perColumn rounds up: 15 fields give
        // columns of 8 and 7, and 20 give 10 and 10.
        const int columnCount = page.fields.size() > kOneColumnFields ? 2 : 1;
        // twoColumns records whether any page needed two columns, which later widens the dialog.
        twoColumns = twoColumns || columnCount == 2;
        const qsizetype perColumn = qMax<qsizetype>(1, (page.fields.size() + columnCount - 1) / columnCount);
        QWidget *column = nullptr;
        QFormLayout *form = nullptr;
        auto addColumn = [&] {
            column = new QWidget(content);
            form = new QFormLayout(column);
            form->setContentsMargins(0, 0, 0, 0);
            columnsLayout->addWidget(column, 1, Qt::AlignTop);
            // mainForm is set only once, so it is the first column of the first page; unanchored
            // extras and the attachment row go there.
            if (!mainForm)
                mainForm = form;
        };
        addColumn(); // a page without fields still gives the first page's extras a place
        for (qsizetype i = 0; i < page.fields.size(); ++i) {
            // A new column starts at each multiple of perColumn after the first field.
            if (i > 0 && i % perColumn == 0)
                addColumn();
            const TFieldRow &row = page.fields.at(i);
            TWidgetField *field = m_controller.IsCombo(row.name) ? CreateComboWidget(row, column)
                                                                 : CreateFieldWidget(row, column);
            auto *label = new QLabel(row.displayName + (row.mandatory ? QStringLiteral(" *") : QString()), column);
            if (columnCount == 2) // the widest boxes are narrowed to fit their column
                narrowTo(field->Widget(), kColumnFieldWidth);
            form->addRow(label, field->Widget());
            // Generated fields are shown but disabled.
            field->Widget()->setEnabled(!row.generated);
            // Binder registration and m_fields share one order, so a binder index doubles as an
            // index into m_fields; every field added later must keep this pairing.
            m_controller.Binder().AddControl(row.name, field);
            m_fields.append(field);
        }
        // Image panels go under the page's columns; the stretch then keeps everything top-aligned.
        for (int slot : page.images) // BEPS 127, 418: pictures in place of their fields
            pageLayout->addWidget(new TBillImagePanel(m_controller.Images(), slot, content));
        pageLayout->addStretch();
        pages->addTab(scrollPage(content, pages), page.title);
        // m_pages holds one entry per field tab in tab order. ShowAddendaPages relies on tab i
        // matching m_pages[i], which holds because grid tabs are added only after all field pages.
        m_pages.append(page);
    }
    // Any two-column page widens the dialog from 860×620 to 1180×660.
    if (twoColumns)
        resize(1180, 660);

    // CCMS 310, 312: the file attached to the message, chosen with "...".
    QWidget *mainColumn = mainForm ? mainForm->parentWidget() : nullptr;
    // Fields bound to no element: choices (the bill flag of a query) before
    // the field they steer, read-only boxes of totals.
    for (const TWindowField &extra : WindowFields(engine.Member())) {
        TWidgetField *before = Field(extra.before);
        // An extra goes into the column of the field named by its before, or else into the first
        // page's first column; where no form layout is found it is skipped.
        QWidget *host = before ? before->Widget()->parentWidget() : mainColumn;
        auto *form = host ? qobject_cast<QFormLayout *>(host->layout()) : nullptr;
        if (!form)
            continue;
        int row = -1;
        QFormLayout::ItemRole role;
        // With an anchor, the extra takes the anchor's row and pushes it down; without one, row
        // stays -1 and insertRow appends.
        if (before)
            form->getWidgetPosition(before->Widget(), &row, &role);
        // The row is built from the extra's name alone, with the remaining members empty, zero or
        // false.
        const TFieldRow fieldRow{extra.name, extra.name, {}, {}, 0, 0, 0, 0, {}, {}, false, false};
        // The extra becomes a combo when it lists items, otherwise a box; a line edit is made
        // read-only.
        TWidgetField *field = extra.items.isEmpty() ? CreateFieldWidget(fieldRow, host) : CreateComboWidget(fieldRow, host);
        if (auto *box = qobject_cast<QLineEdit *>(field->Widget()))
            box->setReadOnly(true);
        form->insertRow(row, extra.name, field->Widget());
        // The extra is registered and appended like the page fields, keeping binder and m_fields
        // indexes aligned.
        m_controller.Binder().AddControl(extra.name, field);
        m_fields.append(field);
    }
    // The attachment row is appended last to the first page's first column, and only when that
    // column exists.
    if (UsesAttachment(engine.Member()) && mainForm) {
        auto *box = new QWidget(mainColumn);
        auto *path = new QLineEdit(box);
        path->setObjectName(QStringLiteral("edtAttachment"));
        auto *browse = new QPushButton(QStringLiteral("..."), box);
        browse->setObjectName(QStringLiteral("btnAttachment"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(path);
        row->addWidget(browse);
        mainForm->addRow(QStringLiteral("附件"), box);
        // Typing and browsing both reach SetAttachmentPath, since setting the text from the dialog
        // fires textChanged; a cancelled dialog gives an empty name and leaves the path as it was.
        connect(path, &QLineEdit::textChanged, this, [this](const QString &file) { m_controller.SetAttachmentPath(file); });
        connect(browse, &QPushButton::clicked, this, [this, path] {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("附件"));
            if (!file.isEmpty())
                path->setText(file);
        });
    }

    // Grids of the repeating groups, on pages of their own.
    m_controller.SetupGrids();
    // SetupGrids has already run, so GridGroups and Grid have something to return. Each group gets
    // its own tab after the field pages, with buttons named by the group number.
    for (int group : m_controller.GridGroups()) {
        auto *page = new QWidget;
        auto *grid = new TStringGridView(*m_controller.Grid(group), page);
        grid->setObjectName(QStringLiteral("sgrdList%1").arg(group));
        auto *add = new QPushButton(QStringLiteral("添加"), page);
        add->setObjectName(QStringLiteral("btnRowAdd%1").arg(group));
        auto *modify = new QPushButton(QStringLiteral("修改"), page);
        modify->setObjectName(QStringLiteral("btnRowModify%1").arg(group));
        auto *del = new QPushButton(QStringLiteral("删除"), page);
        del->setObjectName(QStringLiteral("btnRowDel%1").arg(group));
        connect(add, &QPushButton::clicked, this, [this, group] { OpenRowEditor(group, TRowMode::Add); });
        connect(modify, &QPushButton::clicked, this, [this, group] { OpenRowEditor(group, TRowMode::Modify); });
        connect(del, &QPushButton::clicked, this, [this, group] { DeleteGridRow(group); });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(modify);
        buttons->addWidget(del);
        buttons->addStretch();
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(grid);
        layout->addLayout(buttons);
        pages->addTab(page, QStringLiteral("列表%1").arg(group));
        // m_grids pairs each group number with its view; Grid() and the list-state callback look
        // groups up here.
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
    // 生成 and 发送 show only when the controller can build a message; 保存 follows SaveVisible, and 关闭
    // rejects the dialog.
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
    // The callbacks are installed before Start, so rules applied while starting already reach the
    // window. listStateChanged enables or disables every button on the group's tab and, on clear,
    // empties the rows and redraws.
    m_controller.listStateChanged = [this](int group, bool enabled, bool clear) {
        QTableWidget *grid = Grid(group);
        if (!grid)
            return;
        for (QPushButton *button : grid->parentWidget()->findChildren<QPushButton *>())
            button->setEnabled(enabled);
        if (clear) {
            if (TStringGrid *rows = m_controller.Grid(group))
                ClearGrid(*rows, true);
            // The cast holds because m_grids stores only TStringGridView pointers.
            static_cast<TStringGridView *>(grid)->Refresh();
        }
    };
    // Start runs before the pictures are shown and the addenda pages evaluated, so both see the
    // loaded values.
    m_controller.Start();
    for (TBillImagePanel *panel : findChildren<TBillImagePanel *>())
        panel->ShowPicture();
    ShowAddendaPages();
    // Editing either code field reevaluates which pages show; a name without a field, or whose
    // widget is not a line edit, is skipped.
    for (const QString &name : {QStringLiteral("业务类型编码"), QStringLiteral("业务种类编码")})
        if (TWidgetField *field = Field(name))
            if (auto *edit = qobject_cast<QLineEdit *>(field->Widget()))
                connect(edit, &QLineEdit::textChanged, this, &TfrmMessageDetail::ShowAddendaPages);
}

void TfrmMessageDetail::ShowAddendaPages()
{
    // A value comes from the widget when the element has a field, otherwise from the engine.
    auto valueOf = [this](const QString &name) {
        TWidgetField *field = Field(name);
        return field ? TIbpsControl::ValueOf(*field) : m_controller.Engine().Value(name);
    };
    const QString type = valueOf(QStringLiteral("业务类型编码"));
    const QString kind = valueOf(QStringLiteral("业务种类编码"));
    // Pages without a chooser are decided from the business type and kind; pages with one are left
    // to the controller.
    for (int i = 0; i < m_pages.size(); ++i)
        pages->setTabVisible(i, m_pages.at(i).chooser.isEmpty()
                                    ? TMessageDetailController::PageShown(m_pages.at(i), type, kind)
                                    : m_controller.PageShown(m_pages.at(i)));
    // A list of an addenda shows with its page.
    for (const auto &grid : m_grids) {
        // A grid's tab is found through the page holding the grid; a page not among the tabs
        // (index -1) is skipped.
        const int index = pages->indexOf(grid.second->parentWidget());
        if (index >= 0)
            pages->setTabVisible(index, m_controller.GroupShown(grid.first));
    }
}

TWidgetField *TfrmMessageDetail::Field(const QString &name) const
{
    const int index = m_controller.Binder().IndexOfName(name);
    // The binder's index is used directly on m_fields; an unknown name (-1) or an index past
    // m_fields gives null.
    return index >= 0 ? m_fields.value(index) : nullptr;
}

QTableWidget *TfrmMessageDetail::Grid(int group) const
{
    for (const auto &[number, grid] : m_grids)
        if (number == group)
            return grid;
    return nullptr;
}

QList<TMessageDetailController::TGroup> TfrmMessageDetail::GridRows() const
{
    return m_controller.GridRows();
}

void TfrmMessageDetail::OpenRowEditor(int group, TRowMode mode)
{
    std::unique_ptr<TRowEditorController> editor = m_controller.RowEditor(group, mode);
    auto *grid = static_cast<TStringGridView *>(Grid(group));
    // Nothing opens when the controller gives no editor for the group and mode, or the group has
    // no grid.
    if (!editor || !grid)
        return;
    TfrmRowEditor window(*editor, m_controller.Member().key, this);
    // Only an accepted editor refreshes the grid and tells the controller the list changed.
    if (window.exec() != QDialog::Accepted)
        return;
    grid->Refresh();
    m_controller.ListChanged(group);
}

void TfrmMessageDetail::DeleteGridRow(int group)
{
    // The grid is redrawn only when the controller reports a deleted row.
    if (m_controller.DeleteGridRow(group))
        if (auto *grid = static_cast<TStringGridView *>(Grid(group)))
            grid->Refresh();
}

void TfrmMessageDetail::btnGenClick()
{
    const QString text = m_controller.Generate(GridRows());
    // An empty text from Generate means there is nothing to preview.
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
    // Store's result decides whether the dialog closes. Unless the type's style is CloseOnSuccess,
    // 保存 is disabled after any attempt, whatever the result.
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
    // 发送 stays disabled until the worker finishes, then is re-enabled on success or failure, and
    // the result goes out through SendFinished. The connection is tied to this window, so it is
    // dropped if the window is destroyed first.
    TSendWorker *worker = TSendWorker::Start(text, m_controller.Member().engine);
    connect(worker, &TSendWorker::Finished, this, [this](bool sent) {
        btnSend->setEnabled(true);
        emit SendFinished(sent);
    });
}
