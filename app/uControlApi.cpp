#include "app/uControlApi.h"

#include "base/uBusinessSet.h"
#include "base/uConfigIni.h"
#include "base/uFaultRules.h"
#include "base/uIniFile.h"
#include "base/uLog.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uRowSet.h"
#include "transport/uBase.h"
#include "transport/uMessageStore.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Refusal limits enforced by TGuardedTcpServer (header, body, open connections, silence) and the
// default and upper page size of the message list.
const qsizetype kMaxHeaderBytes = 16 * 1024;
const qsizetype kMaxBodyBytes = 4 * 1024 * 1024;
const int kMaxConnections = 16;
const int kIdleMs = 30 * 1000;
const int kDefaultLimit = 100;
const int kMaxLimit = 1000;
// The INI section that holds the receipt settings read and written by getSettings and putSettings.
const QString kBusinessSection = QStringLiteral("business");

// The parts of a request the handlers use, taken from QHttpServerRequest by requestOf; the path is
// fully decoded.
struct TRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray body;
};

// Every reply is a JSON object with a status; answer turns it into the HTTP response.
struct TResponse
{
    int status = 200;
    QJsonObject body;
};

// Error replies share one shape: {"error": text}.
TResponse error(int status, const QString &text)
{
    return {status, QJsonObject{{QStringLiteral("error"), text}}};
}

// Gives the status line text for the raw replies of plainReply and for refusal texts; a status not
// listed becomes "Error".
const char *reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}

// Compares without leaking, through its timing, how much of the token matched.
bool sameSecret(const QByteArray &given, const QByteArray &expected)
{
    // A length mismatch sets a bit before the loop, and the loop always runs over the whole given
    // value, so the time does not depend on where the first differing byte is; the modulo keeps
    // reads within expected.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % qMax<qsizetype>(1, expected.size())]);
    // An empty expected value never matches; in answer it is "Bearer " plus the token, so it is
    // never empty there.
    return difference == 0 && !expected.isEmpty();
}

// Turns a JSON scalar into the text form handlers store: 12 gives "12", 0.5 gives "0.5", true
// gives "1"; null, arrays and objects give an empty string.
QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// ------------------------------------------------------------- settings

TResponse getSettings()
{
    // Reports every known key, set or not, so a client sees the full list of names it may PUT.
    TIniFile ini(TBusinessSet::FilePath());
    ini.load();
    QJsonObject business;
    for (const QString &key : TBusinessSet::KeyNames())
        business.insert(key, ini.readString(kBusinessSection, key));
    return {200, QJsonObject{{QStringLiteral("business"), business}}};
}

// Checks each key and value before writing it. Any refusal returns before save is called, so a bad
// entry leaves the file as it was, even when earlier entries were good.
TResponse putSettings(const QJsonObject &body)
{
    const QJsonObject business = body.value(QStringLiteral("business")).toObject();
    if (business.isEmpty())
        return error(400, QStringLiteral("want {\"business\": {key: value, ...}}"));
    const QStringList known = TBusinessSet::KeyNames();
    TIniFile ini(TBusinessSet::FilePath());
    if (!ini.load())
        return error(500, QStringLiteral("cannot read the receipt settings file"));
    for (auto it = business.constBegin(); it != business.constEnd(); ++it) {
        // Keys match case-insensitively but are written under their known spelling, so
        // "ReceiptDelay" and "receiptdelay" land on the same INI entry.
        QString canonical;
        for (const QString &name : known)
            if (name.compare(it.key(), Qt::CaseInsensitive) == 0)
                canonical = name;
        if (canonical.isEmpty())
            return error(400, QStringLiteral("unknown key: ") + it.key());
        // Booleans are refused here even though jsonText could turn them into "1" or "0".
        if (!it.value().isString() && !it.value().isDouble())
            return error(400, QStringLiteral("value of %1 is not text or a number").arg(it.key()));
        const QString value = jsonText(it.value()).trimmed();
        // An INI value cannot span lines, so a break would corrupt the file.
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return error(400, QStringLiteral("value of %1 has a line break").arg(it.key()));
        ini.writeString(kBusinessSection, canonical, value);
    }
    if (!ini.save())
        return error(500, QStringLiteral("cannot write the receipt settings file"));
    WriteLog(QStringLiteral("控制接口：回执设置已修改"));
    // The reply is read back from the saved file, not echoed from the request.
    return getSettings();
}

// ---------------------------------------------------------------- faults

QJsonObject ruleJson(const TFaultRule &rule)
{
    // Delay bounds are added only for Delay rules; other actions have no delay fields.
    QJsonObject object{{QStringLiteral("name"), rule.name},
                       {QStringLiteral("rule"), rule.Text()},
                       {QStringLiteral("received"), rule.received},
                       {QStringLiteral("receipt"), rule.receipt},
                       {QStringLiteral("rate"), rule.rate},
                       {QStringLiteral("action"), TFaultRule::ActionName(rule.action)}};
    if (rule.action == TFaultRule::Action::Delay) {
        object.insert(QStringLiteral("delayMinMs"), rule.delayMinMs);
        object.insert(QStringLiteral("delayMaxMs"), rule.delayMaxMs);
    }
    return object;
}

TResponse getFaults()
{
    QStringList errors;
    // Load still returns the rules it could read along with the text of each one it could not;
    // errors appear in the reply only when there are any.
    const TFaultRules rules = FaultRules::Load(&errors);
    QJsonArray list;
    for (const TFaultRule &rule : rules.rules)
        list.append(ruleJson(rule));
    QJsonObject body{{QStringLiteral("rules"), list}};
    // The seed is sent as a string because a JSON number is a double and loses digits of a quint64
    // above 2^53; null means no seed is set.
    body.insert(QStringLiteral("seed"), rules.seed ? QJsonValue(QString::number(*rules.seed)) : QJsonValue());
    if (!errors.isEmpty())
        body.insert(QStringLiteral("errors"), QJsonArray::fromStringList(errors));
    return {200, body};
}

// Replaces the whole rule set: rules missing from the request are gone after save, and a missing
// or null seed clears the seed.
TResponse putFaults(const QJsonObject &body)
{
    TFaultRules rules;
    const QJsonValue seed = body.value(QStringLiteral("seed"));
    if (!seed.isUndefined() && !seed.isNull()) {
        bool numeric = false;
        // A seed may be a string or a number, but a number goes through jsonText with 15 digits:
        // 12345678901234567 becomes "1.23456789012346e+16" and is refused, so long seeds must be
        // sent as strings.
        const quint64 value = jsonText(seed).toULongLong(&numeric);
        if (!numeric)
            return error(400, QStringLiteral("seed is not a whole number"));
        rules.seed = value;
    }
    if (!body.value(QStringLiteral("rules")).isArray())
        return error(400, QStringLiteral("want {\"seed\": N, \"rules\": [{\"name\": ..., \"rule\": ...}]}"));
    // Names are 1 to 40 of the characters allowed by the pattern; "seed" is reserved in any case.
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.-]{1,40}$"));
    QStringList names;
    for (const QJsonValue &entry : body.value(QStringLiteral("rules")).toArray()) {
        const QString name = entry.toObject().value(QStringLiteral("name")).toString();
        if (!validName.match(name).hasMatch() || name.compare(QLatin1String("seed"), Qt::CaseInsensitive) == 0)
            return error(400, QStringLiteral("rule name '%1': letters, digits, '_', '.', '-', not 'seed'").arg(name));
        // Duplicates are judged case-insensitively, so "Slow" and "slow" clash.
        if (names.contains(name, Qt::CaseInsensitive))
            return error(400, QStringLiteral("rule name '%1' twice").arg(name));
        names << name;
        QString reason;
        const auto rule = FaultRules::ParseRule(name, entry.toObject().value(QStringLiteral("rule")).toString(), &reason);
        if (!rule)
            return error(400, reason);
        rules.rules.append(*rule);
    }
    QString failure;
    // Save runs only after every entry has parsed, so one bad rule leaves the stored rules
    // unchanged.
    if (!FaultRules::Save(rules, &failure))
        return error(500, failure);
    WriteLog(QStringLiteral("控制接口：故障注入规则已修改，共%1条").arg(rules.rules.size()));
    return getFaults();
}

// -------------------------------------------------------------- messages

struct TStore
{
    QString info;
    QString detail;
};

// A missing direction means received; any value other than "received" or "sent" gives false and a
// 400 from the caller.
bool storeOf(const TRequest &request, TStore &store)
{
    const QString direction = request.query.queryItemValue(QStringLiteral("direction"));
    if (direction.isEmpty() || direction == QLatin1String("received")) {
        store = {QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail")};
        return true;
    }
    if (direction == QLatin1String("sent")) {
        store = {QStringLiteral("sndinfo"), QStringLiteral("snddetail")};
        return true;
    }
    return false;
}

// Column names become the JSON keys, so the reply follows the table's columns as they are.
QJsonObject rowJson(const TRowSet &rows, int row)
{
    QJsonObject object;
    for (int column = 0; column < rows.columns().size(); ++column)
        object.insert(rows.columns()[column], rows.value(row, column));
    return object;
}

// The table name is inserted into the SQL text, but it always comes from storeOf's fixed names.
// Query values are only ever bound.
TResponse listMessages(const TRequest &request)
{
    TStore store;
    if (!storeOf(request, store))
        return error(400, QStringLiteral("direction is 'received' or 'sent'"));
    // Every filter is a fixed fragment with a bound value.
    struct TFilter
    {
        const char *parameter;
        const char *condition;
    };
    static const TFilter kFilters[] = {
        {"type", "ibpstype=?"}, {"id", "ibpsno=?"},    {"date", "workdate=?"},
        {"from", "rcvtime>=?"}, {"to", "rcvtime<=?"},
    };
    // "where 1=1" lets each filter be appended with " and ". For example, type=121&from=X gives
    // "... where 1=1 and ibpstype=? and rcvtime>=? order by id limit ? offset ?" with the binds
    // 121, X, 100, 0.
    QString sql = QStringLiteral("select * from %1 where 1=1").arg(store.info);
    QVariantList binds;
    for (const TFilter &filter : kFilters) {
        const QString value = request.query.queryItemValue(QString::fromLatin1(filter.parameter));
        if (value.isEmpty())
            continue;
        sql += QStringLiteral(" and ") + QString::fromLatin1(filter.condition);
        binds << value;
    }
    // Starts true so an empty limit passes the check; the same flag is then reused for the offset.
    bool numeric = true;
    const QString limitText = request.query.queryItemValue(QStringLiteral("limit"));
    // A non-numeric limit such as "abc" makes toInt give 0 and clear the flag, so it is refused
    // rather than used as 0.
    const int limit = limitText.isEmpty() ? kDefaultLimit : limitText.toInt(&numeric);
    if (!numeric || limit < 1 || limit > kMaxLimit)
        return error(400, QStringLiteral("limit is 1 to %1").arg(kMaxLimit));
    const QString offsetText = request.query.queryItemValue(QStringLiteral("offset"));
    const int offset = offsetText.isEmpty() ? 0 : offsetText.toInt(&numeric);
    if (!numeric || offset < 0)
        return error(400, QStringLiteral("offset is a whole number from 0"));
    // Ordering by id keeps paging consistent between calls; "count" in the reply is the size of
    // this page, not the total.
    sql += QStringLiteral(" order by id limit ? offset ?");
    binds << limit << offset;
    TRowSet rows;
    if (!OpenQuery(sql, rows, binds))
        return error(500, QStringLiteral("query failed"));
    QJsonArray messages;
    for (int i = 0; i < rows.rowCount(); ++i)
        messages.append(rowJson(rows, i));
    return {200, QJsonObject{{QStringLiteral("direction"), store.info == QLatin1String("rcvinfo")
                                                               ? QStringLiteral("received")
                                                               : QStringLiteral("sent")},
                             {QStringLiteral("count"), messages.size()},
                             {QStringLiteral("limit"), limit},
                             {QStringLiteral("offset"), offset},
                             {QStringLiteral("messages"), messages}}};
}

// Several stored rows may share one identifier; each one is returned with its own tag rows.
TResponse oneMessage(const TRequest &request, const QString &identifier)
{
    TStore store;
    if (!storeOf(request, store))
        return error(400, QStringLiteral("direction is 'received' or 'sent'"));
    TRowSet rows;
    if (!OpenQuery(QStringLiteral("select * from %1 where ibpsno=? order by id").arg(store.info), rows, {identifier}))
        return error(500, QStringLiteral("query failed"));
    if (rows.isEmpty())
        return error(404, QStringLiteral("no message with identifier ") + identifier);
    QJsonArray messages;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QJsonObject message = rowJson(rows, i);
        TRowSet details;
        // The detail columns are read by position, 0 to 3, in the order this select names them.
        OpenQuery(QStringLiteral("select tag, tagvalue, tagaddvalue, orderno from %1 where id=? order by orderno")
                      .arg(store.detail),
                  details, {rows.value(i, QStringLiteral("id"))});
        QJsonArray fields;
        for (int d = 0; d < details.rowCount(); ++d)
            fields.append(QJsonObject{{QStringLiteral("tag"), details.value(d, 0)},
                                      {QStringLiteral("value"), details.value(d, 1)},
                                      {QStringLiteral("addValue"), details.value(d, 2)},
                                      {QStringLiteral("order"), details.value(d, 3).toInt()}});
        message.insert(QStringLiteral("fields"), fields);
        messages.append(message);
    }
    return {200, QJsonObject{{QStringLiteral("messages"), messages}}};
}

// --------------------------------------------------------------- compose

struct TComposed
{
    QString text;
    QString failure;
};

// The template engine belongs to the main thread: the message is built
// there (a short database read), and the API thread waits for it without
// holding the main thread in turn.
bool composeOnMain(const QString &type, const std::shared_ptr<TComposed> &result,
                   const std::shared_ptr<std::atomic<bool>> &stopping)
{
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [type, result, done] {
            TIbpsDetail engine;
            engine.LoadType(type, false);
            if (engine.RowCount() == 0) {
                result->failure = QStringLiteral("no template for type ") + type;
            } else if (engine.LoadBySeqNo(QString(), false)) {
                engine.ApplyListDefaults();
                result->text = engine.HasChildGroups() ? engine.BuildMessageNested(true) : engine.BuildMessage(true);
                // An empty build is a failure; the engine's last message gives the reason when it
                // has one.
                if (result->text.isEmpty())
                    result->failure = engine.LastMessage().isEmpty() ? QStringLiteral("the message could not be built")
                                                                     : engine.LastMessage();
            } else {
                result->failure = QStringLiteral("the template could not be read");
            }
            done->release();
        },
        Qt::QueuedConnection);
    while (!done->tryAcquire(1, 50))
        if (stopping->load())
            return false;
    return true;
}

// Escapes <, >, & and " so an override value cannot add markup to the message.
QString xmlEscaped(const QString &value)
{
    return value.toHtmlEscaped();
}

// Sets the text of the first element of each name; "MsgId" also sets the
// identifier in the header block (characters 79 to 98).
bool applyOverrides(QString &text, const QJsonObject &fields, QString *failure)
{
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const QString name = it.key();
        const QString value = jsonText(it.value());
        // The pattern keeps the name a plain element name, so it cannot carry markup of its own
        // into the searched tags.
        static const QRegularExpression validName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!validName.match(name).hasMatch()) {
            *failure = QStringLiteral("field name '%1' is not an element name").arg(name);
            return false;
        }
        const QString open = QLatin1Char('<') + name + QLatin1Char('>');
        const QString close = QStringLiteral("</") + name + QLatin1Char('>');
        const qsizetype start = text.indexOf(open);
        // The closing tag is searched from the opening one, so a closing tag found earlier in the
        // text is not used.
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start);
        if (end < 0) {
            *failure = QStringLiteral("the message has no element ") + name;
            return false;
        }
        // Replaces everything between the tags, including any child elements.
        text.replace(start + open.size(), end - start - open.size(), xmlEscaped(value));
        // The header part is exactly 20 characters long: "ABC" becomes "ABC" with 17 spaces, and a
        // longer value is cut to 20. The size check keeps indexes 78 to 97 inside the text.
        if (name == QLatin1String("MsgId") && text.size() > 98)
            text.replace(78, 20, value.leftJustified(20, QLatin1Char(' '), true));
    }
    return true;
}

// Validates the type, builds the message on the main thread, applies overrides, and optionally
// sends it. The identifier is taken from the final text after overrides.
TResponse compose(const QJsonObject &body, const std::shared_ptr<std::atomic<bool>> &stopping)
{
    const QString type = body.value(QStringLiteral("type")).toString();
    static const QRegularExpression validType(QStringLiteral("^[A-Za-z0-9_.]{1,20}$"));
    if (!validType.match(type).hasMatch())
        return error(400, QStringLiteral("want {\"type\": \"121\", \"fields\": {...}, \"send\": true}"));
    auto composed = std::make_shared<TComposed>();
    if (!composeOnMain(type, composed, stopping))
        return error(503, QStringLiteral("the program is ending"));
    if (!composed->failure.isEmpty())
        return error(400, composed->failure);
    QString text = composed->text;
    QString failure;
    if (!applyOverrides(text, body.value(QStringLiteral("fields")).toObject(), &failure))
        return error(400, failure);
    QJsonObject answer{{QStringLiteral("type"), type},
                       {QStringLiteral("identifier"), MessageStore::MessageIdentifier(text)},
                       {QStringLiteral("text"), text}};
    // Without "send": true the reply has no "sent" field, and nothing is sent or stored.
    if (body.value(QStringLiteral("send")).toBool()) {
        TBase sender;
        const bool sent = sender.SendXml(text, false);
        // Only a message that SendXml reports as sent is saved to the sent store.
        if (sent)
            MessageStore::SaveSent(text);
        answer.insert(QStringLiteral("sent"), sent);
        WriteLog(QStringLiteral("控制接口：发送%1报文，%2").arg(type, sent ? QStringLiteral("成功") : QStringLiteral("失败")));
    }
    return {200, answer};
}

// ----------------------------------------------------------------- reset

TResponse resetDay(const QJsonObject &body)
{
    const QString date = jsonText(body.value(QStringLiteral("date")));
    static const QRegularExpression validDate(QStringLiteral("^[0-9]{8}$"));
    if (!validDate.match(date).hasMatch())
        return error(400, QStringLiteral("want {\"date\": \"YYYYMMDD\"} (the work date)"));
    QJsonObject removed;
    for (const TStore &store : {TStore{QStringLiteral("rcvinfo"), QStringLiteral("rcvdetail")},
                                TStore{QStringLiteral("sndinfo"), QStringLiteral("snddetail")}}) {
        // Detail rows are deleted first because they are found through their info rows' work date;
        // deleting the info rows first would leave the details unreachable.
        ExecSql(QStringLiteral("delete from %1 where id in (select id from %2 where workdate=?)").arg(store.detail, store.info),
                {date});
        const int rows = ExecSql(QStringLiteral("delete from %1 where workdate=?").arg(store.info), {date});
        // A negative count from ExecSql is reported as 0.
        removed.insert(store.info == QLatin1String("rcvinfo") ? QStringLiteral("received") : QStringLiteral("sent"),
                       qMax(0, rows));
    }
    WriteLog(QStringLiteral("控制接口：已删除工作日期%1的收发报文").arg(date));
    return {200, QJsonObject{{QStringLiteral("date"), date}, {QStringLiteral("removed"), removed}}};
}

// ---------------------------------------------------------------- routing

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "?";
    }
}

// Header names compare case-insensitively and the first match is used, trimmed.
QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &name)
{
    for (const auto &[key, value] : request.headers())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value.trimmed();
    return {};
}

TRequest requestOf(const QHttpServerRequest &served)
{
    TRequest request;
    request.method = methodName(served.method());
    request.path = served.url().path(QUrl::FullyDecoded);
    request.query = served.query();
    request.body = served.body();
    return request;
}

using THandler = TResponse (*)(const TRequest &, const QJsonObject &, const std::shared_ptr<std::atomic<bool>> &);

// One route: the methods it takes and what answers it.
struct TRoute
{
    // The path, up to two accepted methods (null ends the list early) and the handler that answers
    // it.
    const char *path;
    const char *methods[2]; // the second may be null
    THandler handler;
};

// The 405 text lists the accepted methods, e.g. "GET or PUT". Only PUT and POST bodies are parsed,
// and an empty or non-object body is refused with 400; other methods get an empty object.
TResponse dispatch(const TRequest &request, const TRoute &route, const std::shared_ptr<std::atomic<bool>> &stopping)
{
    bool allowed = false;
    QStringList names;
    for (const char *m : route.methods) {
        if (!m)
            continue;
        allowed |= request.method == m;
        names << QString::fromLatin1(m);
    }
    if (!allowed)
        return error(405, names.join(QStringLiteral(" or ")));
    QJsonObject body;
    if (request.method == "PUT" || request.method == "POST") {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (!document.isObject())
            return error(400, QStringLiteral("the body is not a JSON object"));
        body = document.object();
    }
    return route.handler(request, body, stopping);
}

// The HTTP reply of a refusal made before Qt HTTP Server saw the request
// (a header or body over its cap): it cannot build a responder then.
QByteArray plainReply(int status, const QString &text)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("error"), text}}).toJson(QJsonDocument::Compact);
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status)
           + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

// Accepts at most kMaxConnections connections at once and watches each
// before Qt HTTP Server reads it: a header over kMaxHeaderBytes (431) or a
// body over kMaxBodyBytes (413) is refused as soon as it shows, so no
// request is held in memory beyond the cap, and a connection idle for
// kIdleMs is closed.
class TGuardedTcpServer : public QTcpServer
{
public:
    using QTcpServer::QTcpServer;

protected:
    // A connection over the cap gets a 503 and is closed. It is deleted once disconnected, or at
    // once if it is already unconnected.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (m_open >= kMaxConnections) {
            socket->write(plainReply(503, QStringLiteral("too many connections")));
            socket->disconnectFromHost();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->state() == QAbstractSocket::UnconnectedState)
                socket->deleteLater();
            return;
        }
        ++m_open;
        // The count drops only when the socket object is destroyed, not when it disconnects.
        QObject::connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        // watch connects its readyRead handler before addPendingConnection lets QHttpServer
        // connect its own, so each chunk is measured before the server reads it.
        watch(socket);
        addPendingConnection(socket);
    }

private:
    // Per-connection state: a peeked copy of the header bytes up to the cap plus 4, the total
    // bytes received, and the header length including its blank line, or -1 until the blank line
    // is seen.
    struct TWatch
    {
        QByteArray head;
        qint64 received = 0;
        qint64 headerBytes = -1;
    };

    static void refuse(QTcpSocket *socket, int status, const QString &text)
    {
        // The server's own reader is connected after this one: cut it off
        // so it never sees the rest of the request.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        socket->write(plainReply(status, text));
        socket->disconnectFromHost();
        WriteLog(QStringLiteral("控制接口：请求被拒绝 → %1").arg(status));
    }

    static void watch(QTcpSocket *socket)
    {
        // The timer is a child of the socket and dies with it; it is restarted on every read and
        // every write, so only 30 s without traffic either way aborts the connection.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(kIdleMs);
        QObject::connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
        idle->start();
        auto state = std::make_shared<TWatch>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, state, idle] {
            idle->start();
            // What Qt HTTP Server has not read yet is what just arrived.
            const qint64 fresh = socket->bytesAvailable();
            state->received += fresh;
            if (state->headerBytes < 0) {
                // Allows 4 bytes past the cap so a "\r\n\r\n" that ends right at the cap is still
                // found. For example, with 16380 bytes held, up to 8 more are peeked.
                const qint64 room = kMaxHeaderBytes + 4 - state->head.size();
                // peek leaves the bytes in the socket for QHttpServer to read.
                state->head += socket->peek(qMin(fresh, qMax<qint64>(room, 0)));
                const qsizetype end = state->head.indexOf("\r\n\r\n");
                if (end < 0) {
                    // A header longer than 16384 bytes with no blank line yet is refused; a
                    // shorter one waits for more data.
                    if (state->head.size() > kMaxHeaderBytes)
                        refuse(socket, 431, QString::fromLatin1(reason(431)));
                    return;
                }
                state->headerBytes = end + 4;
                // Lines still end with "\r", which trimmed removes. Every Content-Length line is
                // checked, so any one that is bad or too large refuses the request.
                for (const QByteArray &line : state->head.left(end).split('\n')) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length")
                        continue;
                    bool numeric = false;
                    const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&numeric);
                    if (!numeric || length < 0)
                        return refuse(socket, 400, QStringLiteral("bad Content-Length"));
                    if (length > kMaxBodyBytes)
                        return refuse(socket, 413, QString::fromLatin1(reason(413)));
                }
            }
            // Covers bodies without a length too (chunked).
            if (state->received - state->headerBytes > kMaxBodyBytes)
                refuse(socket, 413, QString::fromLatin1(reason(413)));
        });
    }

    // Connections accepted and not yet destroyed.
    int m_open = 0;
};

} // namespace

// ---------------------------------------------------------------- worker

// Lives on the API thread: Qt HTTP Server over a listening socket bound to
// 127.0.0.1, and every connection.
class TControlWorker : public QObject
{
public:
    TControlWorker(QByteArray token, std::shared_ptr<std::atomic<bool>> stopping)
        : m_token(std::move(token))
        , m_stopping(std::move(stopping))
    {
    }

    // Binds the guarded socket first, so a busy port fails before any routes are built.
    // QHttpServer is then bound to that socket only after all routes are set.
    bool Listen(int port, QString *failure)
    {
        m_server = new TGuardedTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, quint16(port))) {
            *failure = m_server->errorString();
            return false;
        }
        m_http = new QHttpServer(this);
        // The table is static, so the references to its entries taken by the route lambdas stay
        // valid for the life of the program.
        static const TRoute kRoutes[] = {
            {"/api/settings", {"GET", "PUT"},
             [](const TRequest &request, const QJsonObject &body, const auto &) {
                 return request.method == "GET" ? getSettings() : putSettings(body);
             }},
            {"/api/faults", {"GET", "PUT"},
             [](const TRequest &request, const QJsonObject &body, const auto &) {
                 return request.method == "GET" ? getFaults() : putFaults(body);
             }},
            {"/api/messages", {"GET", nullptr},
             [](const TRequest &request, const QJsonObject &, const auto &) { return listMessages(request); }},
            {"/api/compose", {"POST", nullptr},
             [](const TRequest &, const QJsonObject &body, const auto &stopping) { return compose(body, stopping); }},
            {"/api/reset", {"POST", nullptr},
             [](const TRequest &, const QJsonObject &body, const auto &) { return resetDay(body); }},
        };
        for (const TRoute &route : kRoutes) {
            m_http->route(QString::fromLatin1(route.path),
                          [this, &route](const QHttpServerRequest &served, QHttpServerResponder &&responder) {
                              answer(served, std::move(responder), [&](const TRequest &request) {
                                  return dispatch(request, route, m_stopping);
                              });
                          });
        }
        // A route with an identifier is separate from "/api/messages" and accepts GET only.
        m_http->route(QStringLiteral("/api/messages/<arg>"),
                      [this](const QString &identifier, const QHttpServerRequest &served,
                             QHttpServerResponder &&responder) {
                          answer(served, std::move(responder), [&](const TRequest &request) {
                              if (request.method != "GET")
                                  return error(405, QStringLiteral("GET"));
                              return oneMessage(request, identifier);
                          });
                      });
        // Unknown paths still pass through answer, so a request without a valid token gets 401
        // rather than 404.
        m_http->setMissingHandler([this](const QHttpServerRequest &served, QHttpServerResponder &&responder) {
            answer(served, std::move(responder),
                   [](const TRequest &) { return error(404, QStringLiteral("no such route")); });
        });
        m_http->bind(m_server);
        return true;
    }

    // Gives 0 before Listen has created the server.
    int Port() const { return m_server ? m_server->serverPort() : 0; }

private:
    // Checks the token, answers, and closes the connection: one request
    // per connection.
    template<typename Handle>
    void answer(const QHttpServerRequest &served, QHttpServerResponder &&responder, Handle handle)
    {
        const TRequest request = requestOf(served);
        TResponse response;
        // The header must be exactly "Bearer " followed by the token, with case and spacing
        // included.
        if (!sameSecret(headerValue(served, "authorization"), "Bearer " + m_token)) {
            response = error(401, QStringLiteral("unauthorized"));
        } else {
            try {
                response = handle(request);
            } catch (const std::exception &e) {
                response = error(500, QString::fromLocal8Bit(e.what()));
            }
        }
        const QByteArray body = QJsonDocument(response.body).toJson(QJsonDocument::Compact);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(response.status);
        if (response.status == 401)
            responder.write(body,
                            {{"Content-Type", "application/json; charset=utf-8"},
                             {"WWW-Authenticate", "Bearer"},
                             {"Connection", "close"}},
                            status);
        else
            responder.write(body, {{"Content-Type", "application/json; charset=utf-8"}, {"Connection", "close"}},
                            status);
        if (QTcpSocket *socket = responder.socket())
            socket->disconnectFromHost();
        // The path only: neither headers (the token) nor bodies are logged.
        WriteLog(QStringLiteral("控制接口：%1 %2 → %3")
                     .arg(QString::fromLatin1(request.method), request.path)
                     .arg(response.status));
    }

    // The server and the HTTP server are children of the worker, so deleting the worker on its
    // thread closes both.
    QByteArray m_token;
    std::shared_ptr<std::atomic<bool>> m_stopping;
    QTcpServer *m_server = nullptr;
    QHttpServer *m_http = nullptr;
};

// ------------------------------------------------------------------- API

TControlApi::TControlApi() = default;

// Stop ends the thread before the members it uses are destroyed.
TControlApi::~TControlApi()
{
    Stop();
}

// An empty or "0" port means the interface is off, which is not an error. A port outside 1 to
// 65535, e.g. "70000", or a missing token is an error.
bool TControlApi::StartFromConfig(QString *error)
{
    const QString portText = ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("controlport")).trimmed();
    if (portText.isEmpty() || portText == QLatin1String("0"))
        return true;
    bool numeric = false;
    const int port = portText.toInt(&numeric);
    if (!numeric || port < 1 || port > 65535) {
        if (error)
            *error = QStringLiteral("控制接口未启动：controlport 不是有效端口");
        return false;
    }
    const QString token = ConfigIni::ReadIniValue(ConfigIni::kSection, QStringLiteral("controltoken")).trimmed();
    if (token.isEmpty()) {
        if (error)
            *error = QStringLiteral("控制接口未启动：未设置 controltoken");
        return false;
    }
    return Start(port, token, error);
}

// Stops any running instance first, so calling Start again replaces it. Each run gets a fresh
// stopping flag.
bool TControlApi::Start(int port, const QString &token, QString *error)
{
    Stop();
    m_stopping = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("control api"));
    m_worker = new TControlWorker(token.toUtf8(), m_stopping);
    // The worker is made on the calling thread and moved, so its sockets and servers are created
    // on the API thread when Listen runs there.
    m_worker->moveToThread(m_thread.get());
    // The thread's own database connection goes with it.
    QObject::connect(m_thread.get(), &QThread::finished, m_thread.get(), [] { TDM::ReleaseThreadConnection(); },
                     Qt::DirectConnection);
    m_thread->start();
    bool listening = false;
    QString failure;
    // Blocks the caller until Listen has run on the API thread, which is why capturing locals by
    // reference works here. It must not be called from the API thread itself, since a blocking
    // queued call to its own thread never returns.
    QMetaObject::invokeMethod(
        m_worker, [&] { listening = m_worker->Listen(port, &failure); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        Stop();
        if (error)
            *error = QStringLiteral("控制接口无法监听端口%1：%2").arg(port).arg(failure);
        return false;
    }
    // The port is read back from the socket, not copied from the argument.
    m_port = m_worker->Port();
    WriteLog(QStringLiteral("控制接口已启动，监听 127.0.0.1:%1").arg(m_port));
    return true;
}

// Deleting the worker on its own thread needs that thread free. A request waiting in composeOnMain
// gives up within 50 ms once the flag is set, even while the main thread is blocked in the delete
// below.
void TControlApi::Stop()
{
    if (!m_thread)
        return;
    // A request waiting for the main thread gives up first, so the worker
    // can go on its own thread.
    m_stopping->store(true);
    if (m_thread->isRunning())
        QMetaObject::invokeMethod(m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
    else
        delete m_worker;
    m_worker = nullptr;
    // quit then wait lets finished run the release of the database connection before the thread
    // object goes.
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    // m_port is set only after a successful listen, so a failed Start, whose own Stop sees 0,
    // writes no stop line.
    if (m_port != 0)
        WriteLog(QStringLiteral("控制接口已停止"));
    m_port = 0;
}
