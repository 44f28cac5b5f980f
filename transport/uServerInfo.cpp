/*
 * Builds one server-table row from a query result. It trims the two address texts, reads the three
 * ports as integers and gives the row its own unconnected participant connection to
 * serverIp:serverPort.
 */
#include "transport/uServerInfo.h"

#include "data/uRowSet.h"
#include "transport/uParticipantConnection.h"

TServerInfo ServerInfoFromRow(const TRowSet &rows, int i)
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
