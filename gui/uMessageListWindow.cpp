/*
 * Builds the list window of one message type around a TMessageListController: a query row, the
 * list grid and, for batch types, a pending list with package fields and 生成/发送. A query reads its
 * first page at once. A zero-interval timer then keeps calling fetchPage, which appends rows in
 * time-limited batches until the query ends or 停止 is pressed. stopFill ends paging and emits
 * ListFilled. Each action that opens a detail first calls stopFill, because the detail works on
 * the engine that reads the list; positions passed to the controller are 1-based grid rows.
 */
#include "gui/uMessageListWindow.h"

#include "base/uUserInteraction.h"
#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "gui/uReportView.h"
#include "gui/uSendWorker.h"
#include "gui/uStringGridView.h"
#include "workbench/uMenuTable.h"

#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(name);
    return result;
}

QTableWidget *makeGrid(const QList<TFieldRow> &columns, const QString &name, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(name);
    QStringList titles;
    for (int c = 0; c < columns.size(); ++c) {
        titles.append(columns.at(c).name);
        // A column without a positive width gets 80 px.
        grid->setColumnWidth(c, columns.at(c).width > 0 ? columns.at(c).width : 80);
    }
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->setDefaultSectionSize(18);
    // Whole rows are selected, one at a time, and cells cannot be edited in place.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace

TfrmMessageList::TfrmMessageList(const TMessageMember &member, QWidget *parent)
    : QWidget(parent), m_controller(member),
      m_packageBinder(member.engine == TEngineKind::Xml ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt)
{
    setObjectName(WindowObjectName(member.key));
    setWindowTitle(member.caption);
    // The controller opens before the grid is built from its Columns(); a failed open is reported
    // at the end, when the type has a failure message.
    m_controller.Open();

    edtQuery = new QLineEdit(this);
    edtQuery->setObjectName(QStringLiteral("edtQuery"));
    btnFind = button(QStringLiteral("查询"), QStringLiteral("btnFind"), this);
    // The reset, add and detail buttons take their object names from the member; 重置 only clears
    // the query text and does not rerun the query.
    btnReset = button(QStringLiteral("重置"), member.resetButton, this);
    btnAdd = button(QStringLiteral("新增"), member.addButton, this);
    btnDetail = button(QStringLiteral("查看明细"), member.detailButton, this);
    btnDel = button(QStringLiteral("删除"), QStringLiteral("btnDel"), this);
    // 新增 and 删除 show only for types that allow adding and deleting, and their handlers check the
    // same flag.
    btnAdd->setVisible(member.addAndDelete);
    btnDel->setVisible(member.addAndDelete);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    btnStop = button(QStringLiteral("停止"), QStringLiteral("btnStop"), this);
    lblProgress->hide();
    btnStop->hide();
    auto *top = new QHBoxLayout;
    // XML types label the query box with a fixed caption, others with the member's filter name.
    top->addWidget(new QLabel(member.engine == TEngineKind::Xml ? QStringLiteral("报文标识号") : member.filterName, this));
    top->addWidget(edtQuery);
    for (QPushButton *b : {btnFind, btnReset, btnAdd, btnDetail, btnDel})
        top->addWidget(b);
    top->addStretch();
    top->addWidget(lblProgress);
    top->addWidget(btnStop);
    m_pager = new QTimer(this);
    // With interval 0 the timer fires on each pass of the event loop, so paging interleaves with
    // input and painting.
    m_pager->setInterval(0);
    connect(m_pager, &QTimer::timeout, this, &TfrmMessageList::fetchPage);
    connect(btnStop, &QPushButton::clicked, this, &TfrmMessageList::btnStopClick);

    sgrdList = makeGrid(m_controller.Columns(), QStringLiteral("sgrdList"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgrdList, 3);

    connect(btnFind, &QPushButton::clicked, this, &TfrmMessageList::btnFindClick);
    connect(btnReset, &QPushButton::clicked, edtQuery, &QLineEdit::clear);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmMessageList::btnAddClick);
    connect(btnDetail, &QPushButton::clicked, this, &TfrmMessageList::btnDetailClick);
    connect(sgrdList, &QTableWidget::cellDoubleClicked, this, &TfrmMessageList::btnDetailClick);
    connect(btnDel, &QPushButton::clicked, this, &TfrmMessageList::btnDelClick);

    // Batch types get the pending list, its ∨/∧ buttons and package fields under the main list,
    // which keeps a 3 to 2 share of the height.
    if (member.batch) {
        btnRowAdd = button(QStringLiteral("∨"), QStringLiteral("btnRowAdd"), this);
        btnRowDel = button(QStringLiteral("∧"), QStringLiteral("btnRowDel"), this);
        btnGen = button(QStringLiteral("生成"), QStringLiteral("btnGen"), this);
        btnSend = button(QStringLiteral("发送"), QStringLiteral("btnSend"), this);
        auto *middle = new QHBoxLayout;
        for (QPushButton *b : {btnRowAdd, btnRowDel})
            middle->addWidget(b);
        middle->addWidget(new QLabel(QStringLiteral("待发送清单"), this));
        auto *fields = new QFormLayout;
        // The binder works on the engine's source; only top-level rows named in packageFields get
        // a widget, and LoadControls fills them once all are added.
        m_packageBinder.Engine = &m_controller.Engine().Source();
        for (const TFieldRow &row : m_controller.Engine().TopLevelRows()) {
            if (!member.packageFields.contains(row.name))
                continue;
            TWidgetField *field = CreateFieldWidget(row, this);
            fields->addRow(row.displayName, field->Widget());
            m_packageBinder.AddControl(row.name, field);
            m_packageFields.append(field);
        }
        middle->addLayout(fields);
        middle->addStretch();
        middle->addWidget(btnGen);
        middle->addWidget(btnSend);
        sgrdPending = makeGrid(m_controller.Columns(), QStringLiteral("sgrdPending"), this);
        layout->addLayout(middle);
        layout->addWidget(sgrdPending, 2);
        connect(btnRowAdd, &QPushButton::clicked, this, &TfrmMessageList::btnRowAddClick);
        connect(btnRowDel, &QPushButton::clicked, this, &TfrmMessageList::btnRowDelClick);
        connect(sgrdPending, &QTableWidget::cellDoubleClicked, this, &TfrmMessageList::pendingDblClick);
        connect(btnGen, &QPushButton::clicked, this, &TfrmMessageList::btnGenClick);
        connect(btnSend, &QPushButton::clicked, this, &TfrmMessageList::btnSendClick);
        m_packageBinder.LoadControls();
    }
    if (!m_controller.IsOpen() && !member.showFailure.isEmpty())
        UserInteraction::Show(member.showFailure, member.boxKind);
    // The window opens by running the query with the still empty query box.
    btnFindClick();
}

void TfrmMessageList::fillGrid(QTableWidget *grid, const QList<QStringList> &rows)
{
    const int current = grid->currentRow();
    // The grid is resized to the row count; columns a row lacks show empty text.
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(r, c, GridItem(rows.at(r).value(c)));
    // The previous current row is kept, clamped into range: row 5 with 3 rows left becomes row 2,
    // and no selection (-1) becomes row 0.
    if (grid->rowCount() > 0)
        grid->setCurrentCell(qBound(0, current, grid->rowCount() - 1), 0);
}

int TfrmMessageList::CurrentPosition() const
{
    // No current row counts as position 1.
    return qMax(0, sgrdList->currentRow()) + 1;
}

void TfrmMessageList::SetCurrentPosition(int position)
{
    sgrdList->setCurrentCell(position - 1, 0);
}

void TfrmMessageList::btnFindClick()
{
    // The current row is read before stopFill, which can move it to the last row.
    const int current = sgrdList->currentRow();
    stopFill();
    m_controller.BeginQuery(edtQuery->text());
    // One page is fetched synchronously, so the first rows show before control returns to the
    // event loop.
    m_controller.FetchPage(TMessageListController::kPageRows);
    showPages(current);
}

// The first page is on screen at once; the rest follow while the event loop
// keeps turning.
void TfrmMessageList::showPages(int wantedRow)
{
    // A negative row is raised to 0, so a list without a current row makes the first row current.
    m_wantedRow = qMax(0, wantedRow);
    // The grid is emptied and refilled from row 0 with everything read so far.
    sgrdList->setRowCount(0);
    appendRows(0);
    if (m_controller.Querying()) {
        // The progress label shows the controller's row count less one.
        lblProgress->setText(QStringLiteral("已读取 %1 条").arg(m_controller.Rows().size() - 1));
        lblProgress->show();
        btnStop->show();
        m_pager->start();
    } else {
        // A query that finished within its first page emits ListFilled here, since stopFill emits
        // only when the timer was running.
        emit ListFilled();
    }
}

void TfrmMessageList::fetchPage()
{
    // A page is at most kPageRows rows and at most a moment's reading, so a
    // slow database or a busy machine does not hold the event loop longer.
    const int from = int(m_controller.Rows().size());
    QElapsedTimer moment;
    moment.start();
    int read = 0;
    // Fetches 20 rows at a time until the query ends, kPageRows are read or 40 ms have passed. If
    // each fetch takes 15 ms, three run (60 rows) before the time check at 45 ms stops the loop.
    while (m_controller.Querying() && read < TMessageListController::kPageRows && moment.elapsed() < 40)
        read += m_controller.FetchPage(20);
    // Only rows from the previous end onward get new items.
    appendRows(from);
    lblProgress->setText(QStringLiteral("已读取 %1 条").arg(m_controller.Rows().size() - 1));
    // When the query has ended, stopFill hides the progress and emits ListFilled.
    if (!m_controller.Querying())
        stopFill();
}

void TfrmMessageList::appendRows(int from)
{
    const QList<QStringList> &rows = m_controller.Rows();
    // Repainting is suspended while cells are set, so a large page redraws once.
    sgrdList->setUpdatesEnabled(false);
    sgrdList->setRowCount(int(rows.size()));
    for (int r = from; r < rows.size(); ++r)
        for (int c = 0; c < sgrdList->columnCount(); ++c)
            sgrdList->setItem(r, c, GridItem(rows.at(r).value(c)));
    sgrdList->setUpdatesEnabled(true);
    if (sgrdList->rowCount() == 0)
        return;
    // The row that was current comes back once it has been read, or the
    // last row when the list ends before it.
    if (m_wantedRow >= 0 && (m_wantedRow < sgrdList->rowCount() || !m_controller.Querying())) {
        // A wanted row 250 waits while only 100 rows are read; if the query then ends at 180 rows,
        // row 179 becomes current.
        sgrdList->setCurrentCell(qMin(m_wantedRow, sgrdList->rowCount() - 1), 0);
        m_wantedRow = -1;
    }
}

void TfrmMessageList::stopFill()
{
    // wasFilling is read before the timer stops, so ListFilled follows only a fill that was
    // running.
    const bool wasFilling = m_pager->isActive();
    m_pager->stop();
    m_controller.StopQuery();
    lblProgress->hide();
    btnStop->hide();
    // A row still waited for when the fill stops, as after 停止, falls back to the last row read.
    if (m_wantedRow >= 0 && sgrdList->rowCount() > 0)
        sgrdList->setCurrentCell(sgrdList->rowCount() - 1, 0);
    m_wantedRow = -1;
    if (wasFilling)
        emit ListFilled();
}

void TfrmMessageList::btnStopClick()
{
    stopFill();
}

bool TfrmMessageList::Filling() const
{
    // True while further pages are still being appended.
    return m_pager->isActive();
}

void TfrmMessageList::openDetail(TDetailMode mode)
{
    // The detail works on the engine that reads the list.
    stopFill();
    // For types with a modeless detail, Add and Detail open a window that deletes itself on close,
    // and the call returns at once, so none of the follow-up below runs for it.
    if (m_controller.Member().modelessDetail && (mode == TDetailMode::Add || mode == TDetailMode::Detail)) {
        auto *detail = new TfrmMessageDetail(m_controller.Engine(), mode, this);
        detail->setAttribute(Qt::WA_DeleteOnClose);
        detail->show();
        return;
    }
    TfrmMessageDetail detail(m_controller.Engine(), mode, this);
    // The modal detail receives the package key the controller hands out for this mode; in
    // MoveToSend and ModifySendingInfo a saved detail gives its key back.
    detail.Controller().SetPackageKey(m_controller.HandedPackageKey(mode == TDetailMode::ModifySendingInfo));
    detail.exec();
    const bool saved = detail.Saved();
    if (saved && (mode == TDetailMode::MoveToSend || mode == TDetailMode::ModifySendingInfo))
        m_controller.TakePackageKey(detail.Controller().PackageKey());
    // After Add the list is queried again when RefreshAfterAdd says so for the saved result.
    if (mode == TDetailMode::Add && m_controller.RefreshAfterAdd(saved))
        btnFindClick();
    // A saved move to the pending list or change of sending info refreshes the pending grid from
    // the controller.
    if (saved && (mode == TDetailMode::MoveToSend || mode == TDetailMode::ModifySendingInfo)) {
        m_controller.RefreshPending();
        fillGrid(sgrdPending, m_controller.PendingRows());
    }
}

void TfrmMessageList::btnAddClick()
{
    if (!m_controller.IsOpen() || !m_controller.Member().addAndDelete)
        return;
    stopFill();
    // The detail opens on the current row, or position 1 when none is selected.
    m_controller.Select(CurrentPosition());
    openDetail(TDetailMode::Add);
}

void TfrmMessageList::btnDetailClick()
{
    if (!m_controller.IsOpen())
        return;
    stopFill();
    m_controller.Select(CurrentPosition());
    openDetail(TDetailMode::Detail);
}

void TfrmMessageList::btnDelClick()
{
    if (!m_controller.IsOpen() || !m_controller.Member().addAndDelete)
        return;
    stopFill();
    // The grid row is kept, so the redisplay after a successful delete returns to the same index,
    // clamped to the rows left.
    const int current = sgrdList->currentRow();
    if (m_controller.Delete(CurrentPosition()))
        showPages(current);
}

void TfrmMessageList::btnRowAddClick()
{
    stopFill();
    m_controller.Select(CurrentPosition());
    // ∨ opens the selected list row in MoveToSend mode.
    openDetail(TDetailMode::MoveToSend);
}

void TfrmMessageList::btnRowDelClick()
{
    // The pending row is passed 1-based, and the grid is refilled only when the controller removed
    // it.
    if (sgrdPending->currentRow() >= 0 && m_controller.RemovePending(sgrdPending->currentRow() + 1))
        fillGrid(sgrdPending, m_controller.PendingRows());
}

void TfrmMessageList::pendingDblClick()
{
    // Nothing opens with an empty pending list or no current pending row.
    if (m_controller.PendingRows().isEmpty() || sgrdPending->currentRow() < 0)
        return;
    stopFill();
    m_controller.SelectPending(sgrdPending->currentRow() + 1);
    openDetail(TDetailMode::ModifySendingInfo);
}

QString TfrmMessageList::buildPackage()
{
    // The controller builds the package with the binder of the package fields; an empty result
    // means there is nothing to show or send.
    return m_controller.BuildPackage(&m_packageBinder);
}

void TfrmMessageList::btnGenClick()
{
    const QString text = buildPackage();
    if (text.isEmpty())
        return;
    // Batch packages are previewed as XML, whatever the member's engine.
    TfrmReportView view(TEngineKind::Xml, this);
    view.setWindowTitle(QStringLiteral("报文预览-") + m_controller.Member().typeCode);
    view.SetText(text);
    view.exec();
}

void TfrmMessageList::btnSendClick()
{
    const QString text = buildPackage();
    if (text.isEmpty())
        return;
    btnSend->setEnabled(false);
    // As in the detail window, 发送 stays disabled until the worker reports, and the result goes out
    // through SendFinished; the package is always sent as XML.
    TSendWorker *worker = TSendWorker::Start(text, TEngineKind::Xml);
    connect(worker, &TSendWorker::Finished, this, [this](bool sent) {
        btnSend->setEnabled(true);
        emit SendFinished(sent);
    });
}
