#include "gui/uMessageListWindow.h"

#include "gui/uFieldWidgets.h"
#include "gui/uMessageDetailWindow.h"
#include "gui/uReportView.h"
#include "gui/uSendWorker.h"
#include "workbench/uMenuTable.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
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
        grid->setColumnWidth(c, columns.at(c).width > 0 ? columns.at(c).width : 80);
    }
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->setDefaultSectionSize(18);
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
    m_controller.Open();

    edtQuery = new QLineEdit(this);
    edtQuery->setObjectName(QStringLiteral("edtQuery"));
    btnFind = button(QStringLiteral("查询"), QStringLiteral("btnFind"), this);
    btnReset = button(QStringLiteral("重置"), QStringLiteral("btnReset"), this);
    btnAdd = button(QStringLiteral("新增"), QStringLiteral("btnAdd"), this);
    btnDetail = button(QStringLiteral("查看明细"), QStringLiteral("btnDetail"), this);
    btnDel = button(QStringLiteral("删除"), QStringLiteral("btnDel"), this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(member.engine == TEngineKind::Xml ? QStringLiteral("报文标识号") : member.filterName, this));
    top->addWidget(edtQuery);
    for (QPushButton *b : {btnFind, btnReset, btnAdd, btnDetail, btnDel})
        top->addWidget(b);
    top->addStretch();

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
    btnFindClick();
}

void TfrmMessageList::fillGrid(QTableWidget *grid, const QList<QStringList> &rows)
{
    const int current = grid->currentRow();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows.at(r).value(c)));
    if (grid->rowCount() > 0)
        grid->setCurrentCell(qBound(0, current, grid->rowCount() - 1), 0);
}

int TfrmMessageList::CurrentPosition() const
{
    return qMax(0, sgrdList->currentRow()) + 1;
}

void TfrmMessageList::SetCurrentPosition(int position)
{
    sgrdList->setCurrentCell(position - 1, 0);
}

void TfrmMessageList::btnFindClick()
{
    m_controller.Query(edtQuery->text());
    fillGrid(sgrdList, m_controller.Rows());
}

void TfrmMessageList::openDetail(TDetailMode mode)
{
    TfrmMessageDetail detail(m_controller.Engine(), mode, this);
    detail.Controller().SetPackageKey(m_controller.HandedPackageKey(mode == TDetailMode::ModifySendingInfo));
    detail.exec();
    const bool saved = detail.Saved();
    if (saved && (mode == TDetailMode::MoveToSend || mode == TDetailMode::ModifySendingInfo))
        m_controller.TakePackageKey(detail.Controller().PackageKey());
    if (mode == TDetailMode::Add)
        btnFindClick();
    if (saved && (mode == TDetailMode::MoveToSend || mode == TDetailMode::ModifySendingInfo)) {
        m_controller.RefreshPending();
        fillGrid(sgrdPending, m_controller.PendingRows());
    }
}

void TfrmMessageList::btnAddClick()
{
    if (!m_controller.IsOpen())
        return;
    m_controller.Select(CurrentPosition());
    openDetail(TDetailMode::Add);
}

void TfrmMessageList::btnDetailClick()
{
    if (!m_controller.IsOpen())
        return;
    m_controller.Select(CurrentPosition());
    openDetail(TDetailMode::Detail);
}

void TfrmMessageList::btnDelClick()
{
    if (m_controller.IsOpen() && m_controller.Delete(CurrentPosition()))
        fillGrid(sgrdList, m_controller.Rows());
}

void TfrmMessageList::btnRowAddClick()
{
    m_controller.Select(CurrentPosition());
    openDetail(TDetailMode::MoveToSend);
}

void TfrmMessageList::btnRowDelClick()
{
    if (sgrdPending->currentRow() >= 0 && m_controller.RemovePending(sgrdPending->currentRow() + 1))
        fillGrid(sgrdPending, m_controller.PendingRows());
}

void TfrmMessageList::pendingDblClick()
{
    if (m_controller.PendingRows().isEmpty() || sgrdPending->currentRow() < 0)
        return;
    m_controller.SelectPending(sgrdPending->currentRow() + 1);
    openDetail(TDetailMode::ModifySendingInfo);
}

QString TfrmMessageList::buildPackage()
{
    return m_controller.BuildPackage(&m_packageBinder);
}

void TfrmMessageList::btnGenClick()
{
    const QString text = buildPackage();
    if (text.isEmpty())
        return;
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
    TSendWorker *worker = TSendWorker::Start(text, TEngineKind::Xml);
    connect(worker, &TSendWorker::Finished, this, [this](bool sent) {
        btnSend->setEnabled(true);
        emit SendFinished(sent);
    });
}
