/*
 * Loads, checks and updates rows of ServerInfo as the server editing form enters them. Check runs
 * in three passes: every field filled, every port a valid number, then agent and listen ports
 * different. UpdateSql stores the ports as normalised numbers and the IPs trimmed, and finds the
 * row by its old listen port.
 */
#include "workbench/uAdminServers.h"

#include "data/uDM.h"
#include "data/uRowSet.h"
#include "data/uSqlText.h"

namespace ServerAdmin {

namespace {

// A port as typed, trimmed: 1 to 65535, digits only; 0 when it is not one.
int portNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    // QChar::isDigit also accepts non-ASCII digits, hence the 0x7f test. Signs and inner spaces
    // fail too, so "+80" and "80 80" give 0.
    for (const QChar c : trimmed)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return 0;
    bool ok = false;
    const int port = trimmed.toInt(&ok);
    // Examples: " 8080 " gives 8080, while "0" and "70000" give 0.
    return ok && port >= 1 && port <= 65535 ? port : 0;
}

} // namespace

bool LoadRows(TRowSet &rows)
{
    return OpenQuery(QStringLiteral("select * from ServerInfo"), rows);
}

TServerRowEntry EntryFromRow(const TRowSet &rows, int row)
{
    TServerRowEntry entry;
    entry.serverIp = rows.value(row, QStringLiteral("serverip"));
    entry.serverPort = rows.value(row, QStringLiteral("serverport"));
    entry.listenPort = rows.value(row, QStringLiteral("serverlistenport"));
    entry.agentIp = rows.value(row, QStringLiteral("agentip"));
    entry.agentPort = rows.value(row, QStringLiteral("agentport"));
    return entry;
}

TServerEntryCheck Check(const TServerRowEntry &entry)
{
    struct Field
    {
        TServerField field;
        const QString &text;
        const char16_t *name;
        bool port;
    };
    const Field fields[] = {
        {TServerField::ServerIp, entry.serverIp, u"后台IP", false},
        {TServerField::ServerPort, entry.serverPort, u"后台端口", true},
        {TServerField::ListenPort, entry.listenPort, u"服务端监听端口", true},
        {TServerField::AgentIp, entry.agentIp, u"服务端IP", false},
        {TServerField::AgentPort, entry.agentPort, u"服务端端口", true},
    };
    // Every empty field is reported before any port error, the first one in form order.
    for (const Field &f : fields)
        if (f.text.trimmed().isEmpty())
            return {f.field, QString::fromUtf16(f.name) + QStringLiteral("不能为空！")};
    // A port that is not a number would be stored as text and read back as
    // port 0 by the transport.
    for (const Field &f : fields)
        if (f.port && portNumber(f.text) == 0)
            return {f.field, QString::fromUtf16(f.name) + QStringLiteral("必须是1到65535之间的数字！")};
    // Both ports passed the check above, so equal values here mean the same port, e.g. "080" and
    // "80".
    if (portNumber(entry.agentPort) == portNumber(entry.listenPort))
        return {TServerField::AgentPort, QStringLiteral("服务端监听端口与服务端端口不能相同！")};
    return {};
}

QString UpdateSql(const TServerRowEntry &entry, const QString &oldListenPort)
{
    bool numeric = false;
    // A numeric old key is written unquoted and normalised (" 0080" becomes 80); anything else is
    // matched as quoted text.
    const int oldPort = oldListenPort.trimmed().toInt(&numeric);
    const QString key = numeric ? QString::number(oldPort) : QuoteSql(oldListenPort);
    return QStringLiteral("update ServerInfo set serverip=%1,serverport=%2,serverlistenport=%3,agentip=%4,"
                          "agentport=%5 where serverlistenport=%6")
        .arg(QuoteSql(entry.serverIp.trimmed()), QString::number(portNumber(entry.serverPort)),
             QString::number(portNumber(entry.listenPort)), QuoteSql(entry.agentIp.trimmed()),
             QString::number(portNumber(entry.agentPort)), key);
}

int Update(const TServerRowEntry &entry, const QString &oldListenPort)
{
    // Gives ExecSql's count: 0 when no row has the old listen port.
    return ExecSql(UpdateSql(entry, oldListenPort));
}

} // namespace ServerAdmin
