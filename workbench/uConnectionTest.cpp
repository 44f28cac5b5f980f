/*
 * Opens a TCP connection to the agent address and port of the first server row, closes it at once,
 * and reports success or the failure text with the connection error.
 */
#include "workbench/uConnectionTest.h"

#include "transport/uSocket.h"
#include "transport/uTransport.h"

TConnectionTest TestAgentConnection(int timeoutMs)
{
    const QList<TServerInfo> rows = ServerRows();
    // Stays as the reported error when there are no server rows.
    QString error = QStringLiteral("服务器列表为空");
    if (!rows.isEmpty()) {
        TSocket socket = ConnectTo(rows.first().agentIp, rows.first().agentPort, &error, timeoutMs);
        if (socket.valid()) {
            socket.close();
            return {true, QStringLiteral("连接主机成功")};
        }
    }
    return {false, QStringLiteral("连接主机失败,错误描述:") + error};
}
