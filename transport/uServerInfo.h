#pragma once

#include <QString>

#include <memory>

class TParticipantConnection;
class TRowSet;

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

// Row i of a serverinfo query, with a new (unconnected) participant
// connection.
TServerInfo ServerInfoFromRow(const TRowSet &rows, int i);
