#pragma once

#include <QString>

class TRowSet;

// The server maintenance window's rules: the rows it shows, the checks of
// its entry dialog and the statement that changes a row.

// The five fields of the entry dialog, as typed.
struct TServerRowEntry
{
    QString serverIp;   // 后台IP
    QString serverPort; // 后台端口
    QString listenPort; // 服务端监听端口
    QString agentIp;    // 服务端IP
    QString agentPort;  // 服务端端口
};

// Which field a failed check puts the focus on.
enum class TServerField { None, ServerIp, ServerPort, ListenPort, AgentIp, AgentPort };

struct TServerEntryCheck
{
    TServerField field = TServerField::None; // None: the entry is accepted
    QString message;                          // information box text
    bool ok() const { return field == TServerField::None; }
};

namespace ServerAdmin {

// "select * from ServerInfo" into `rows`; false after a database error.
bool LoadRows(TRowSet &rows);

// The entry of row `row` of a serverinfo result.
TServerRowEntry EntryFromRow(const TRowSet &rows, int row);

// The checks of 确定, in order: every field filled (trimmed), every port a
// number from 1 to 65535, and the two ports of the server-role copy
// different.
TServerEntryCheck Check(const TServerRowEntry &entry);

// The update of the row whose serverlistenport is `oldListenPort`; the entry
// must have passed Check (its ports go in as numbers, its addresses quoted).
QString UpdateSql(const TServerRowEntry &entry, const QString &oldListenPort);

// Runs UpdateSql; gives the rows changed. Database errors throw TDbError.
int Update(const TServerRowEntry &entry, const QString &oldListenPort);

} // namespace ServerAdmin
