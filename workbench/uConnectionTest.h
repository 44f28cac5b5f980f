#pragma once

#include <QString>

// The client role's test of the agent endpoint (agentip and agentport of
// row 0 of the server table): a TCP connection opened and closed at once.
// It waits on a socket, so windows run it off the GUI thread.
struct TConnectionTest
{
    bool connected = false;
    // "连接主机成功", or "连接主机失败,错误描述:" + the error text.
    QString message;
};

TConnectionTest TestAgentConnection(int timeoutMs = 5000);
