#pragma once

#include <QList>
#include <QString>
#include <memory>

class TParticipantConnection;

// One row of the server table (table serverinfo).
struct TServerInfo
{
    QString serverIp;  // the bank side's receiving endpoint
    int serverPort = 0;
    int listenPort = 0; // this row's listener port
    QString agentIp;    // the server-role copy (used by the client role)
    int agentPort = 0;
    // Persistent connection to serverIp:serverPort; only row 0's is used.
    std::shared_ptr<TParticipantConnection> participant;
};

// The process-wide server table. Readers get a copy of the rows, so a
// reload never pulls a row from under a sender.
namespace ServerTable {

QList<TServerInfo> Rows();
void Replace(QList<TServerInfo> rows);
void Clear();

} // namespace ServerTable

// Fills the server table from serverinfo. Server role: every row ordered by
// orderno, AgentPort taken from each in turn (the last one wins). Client
// role: the first row only. No row: shows "无任何息" (server role) or
// "无任何信息" (client role) and gives false; the caller ends the program.
// A reload replaces the table; connections of the old rows close once no
// sender uses them any more.
bool LoadServers();
