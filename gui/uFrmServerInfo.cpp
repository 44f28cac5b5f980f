/*
 * Lists the rows of the server table in a grid and edits one row at a time through
 * TfrmServerInfoAdd. ServerAdmin::LoadRows loads the rows into m_rows and AdminWidgets::FillGrid
 * draws them. 修改, or a double-click, opens the entry dialog on the current row. The result is
 * written through ServerAdmin::Update, and the grid is reloaded with that row kept current.
 */
#include "gui/uFrmServerInfo.h"

#include "base/uUserInteraction.h"
#include "data/uDM.h"
#include "gui/uAdminWidgets.h"
#include "gui/uFrmServerInfoAdd.h"
#include "workbench/uAdminServers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmServerInfo::TfrmServerInfo(QWidget *parent)
    : QDialog(parent)
    , grdServerInfo(new QTableWidget(this))
    , btnUpdate(new QPushButton(QStringLiteral("修改"), this))
    , btnClose(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("frmServerInfo"));
    setWindowTitle(QStringLiteral("服务端连接设置"));
    grdServerInfo->setObjectName(QStringLiteral("grdServerInfo"));
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    AdminWidgets::SetUpGrid(grdServerInfo);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdServerInfo);
    layout->addLayout(buttons);
    resize(640, 260);

    connect(btnUpdate, &QPushButton::clicked, this, &TfrmServerInfo::btnUpdateClick);
    // Here the row and column arguments of the double-click are dropped, and the handler reads the
    // current row itself.
    connect(grdServerInfo, &QTableWidget::cellDoubleClicked, this, &TfrmServerInfo::btnUpdateClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // On opening, row 0 is made current.
    refill(0);
}

// Rows are reloaded from the database each time, so after a failed update the grid shows the row
// as stored. The column list and the header list pair up by position: serverip is headed 后台IP,
// agentip is headed 服务端IP, and so on.
void TfrmServerInfo::refill(int current)
{
    ServerAdmin::LoadRows(m_rows);
    AdminWidgets::FillGrid(grdServerInfo, m_rows,
                           {QStringLiteral("serverip"), QStringLiteral("serverport"),
                            QStringLiteral("serverlistenport"), QStringLiteral("agentip"),
                            QStringLiteral("agentport")},
                           {QStringLiteral("后台IP"), QStringLiteral("后台端口"), QStringLiteral("服务端监听端口"),
                            QStringLiteral("服务端IP"), QStringLiteral("服务端端口")},
                           current);
}

void TfrmServerInfo::btnUpdateClick()
{
    const int row = AdminWidgets::CurrentRow(grdServerInfo);
    // A current row of -1 (none) leaves nothing to edit.
    if (row < 0)
        return;
    // The row is kept as it was before editing, and its listen port goes to Update alongside the
    // edited entry.
    const TServerRowEntry before = ServerAdmin::EntryFromRow(m_rows, row);
    TfrmServerInfoAdd dialog(this);
    dialog.setWindowTitle(QStringLiteral("修改"));
    dialog.SetEntry(before);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A database error is shown, and the grid is reloaded anyway.
    try {
        ServerAdmin::Update(dialog.Entry(), before.listenPort);
    } catch (const TDbError &error) {
        UserInteraction::Show(error.message(), TMessageKind::Error);
    }
    refill(row);
}
