#include "transport/uServerInfo.h"

#include "app/uSettings.h"
#include "data/uDM.h"
#include "transport/uParticipantConnection.h"
#include "transport/uUserMessage.h"

#include <QMutex>

namespace {

QMutex g_lock;
QList<TServerInfo> g_rows;

TServerInfo rowFrom(const TRowSet &rows, int i)
{
    TServerInfo row;
    row.serverIp = rows.value(i, QStringLiteral("serverip")).trimmed();
    row.serverPort = rows.intValue(i, QStringLiteral("serverport"));
    row.listenPort = rows.intValue(i, QStringLiteral("serverlistenport"));
    row.agentIp = rows.value(i, QStringLiteral("agentip")).trimmed();
    row.agentPort = rows.intValue(i, QStringLiteral("agentport"));
    row.participant = std::make_shared<TParticipantConnection>(row.serverIp, row.serverPort);
    return row;
}

} // namespace

namespace ServerTable {

QList<TServerInfo> Rows()
{
    QMutexLocker guard(&g_lock);
    return g_rows;
}

void Replace(QList<TServerInfo> rows)
{
    QList<TServerInfo> old;
    {
        QMutexLocker guard(&g_lock);
        old.swap(g_rows);
        g_rows = std::move(rows);
    }
    // `old` goes here, outside the lock: its connections close unless a
    // sender still holds them.
}

void Clear()
{
    Replace({});
}

} // namespace ServerTable

bool LoadServers()
{
    const bool serverRole = Settings::IsServerRole();
    TRowSet rows;
    OpenQuery(serverRole ? QStringLiteral("select * from serverinfo order by orderno")
                         : QStringLiteral("select * from serverinfo"),
              rows);
    if (rows.isEmpty()) {
        ShowUserMessage(serverRole ? QStringLiteral("无任何息") : QStringLiteral("无任何信息"));
        return false;
    }
    QList<TServerInfo> table;
    const int count = serverRole ? rows.rowCount() : 1;
    for (int i = 0; i < count; ++i) {
        table.append(rowFrom(rows, i));
        Settings::SetAgentPort(table.last().agentPort);
    }
    ServerTable::Replace(std::move(table));
    return true;
}
