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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

namespace {

const qsizetype kMaxHeaderBytes = 16 * 1024;
const qsizetype kMaxBodyBytes = 4 * 1024 * 1024;
const int kDefaultLimit = 100;
const int kMaxLimit = 1000;
const QString kBusinessSection = QStringLiteral("business");

struct TRequest
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct TResponse
{
    int status = 200;
    QJsonObject body;
};

TResponse error(int status, const QString &text)
{
    return {status, QJsonObject{{QStringLiteral("error"), text}}};
}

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
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i % qMax<qsizetype>(1, expected.size())]);
    return difference == 0 && !expected.isEmpty();
}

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
    TIniFile ini(TBusinessSet::FilePath());
    ini.load();
    QJsonObject business;
    for (const QString &key : TBusinessSet::KeyNames())
        business.insert(key, ini.readString(kBusinessSection, key));
    return {200, QJsonObject{{QStringLiteral("business"), business}}};
}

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
        QString canonical;
        for (const QString &name : known)
            if (name.compare(it.key(), Qt::CaseInsensitive) == 0)
                canonical = name;
        if (canonical.isEmpty())
            return error(400, QStringLiteral("unknown key: ") + it.key());
        if (!it.value().isString() && !it.value().isDouble())
            return error(400, QStringLiteral("value of %1 is not text or a number").arg(it.key()));
        const QString value = jsonText(it.value()).trimmed();
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return error(400, QStringLiteral("value of %1 has a line break").arg(it.key()));
        ini.writeString(kBusinessSection, canonical, value);
    }
    if (!ini.save())
        return error(500, QStringLiteral("cannot write the receipt settings file"));
    WriteLog(QStringLiteral("控制接口：回执设置已修改"));
    return getSettings();
}

// ---------------------------------------------------------------- faults

QJsonObject ruleJson(const TFaultRule &rule)
{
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
    const TFaultRules rules = FaultRules::Load(&errors);
    QJsonArray list;
    for (const TFaultRule &rule : rules.rules)
        list.append(ruleJson(rule));
    QJsonObject body{{QStringLiteral("rules"), list}};
    body.insert(QStringLiteral("seed"), rules.seed ? QJsonValue(QString::number(*rules.seed)) : QJsonValue());
    if (!errors.isEmpty())
        body.insert(QStringLiteral("errors"), QJsonArray::fromStringList(errors));
    return {200, body};
}

TResponse putFaults(const QJsonObject &body)
{
    TFaultRules rules;
    const QJsonValue seed = body.value(QStringLiteral("seed"));
    if (!seed.isUndefined() && !seed.isNull()) {
        bool numeric = false;
        const quint64 value = jsonText(seed).toULongLong(&numeric);
        if (!numeric)
            return error(400, QStringLiteral("seed is not a whole number"));
        rules.seed = value;
    }
    if (!body.value(QStringLiteral("rules")).isArray())
        return error(400, QStringLiteral("want {\"seed\": N, \"rules\": [{\"name\": ..., \"rule\": ...}]}"));
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_.-]{1,40}$"));
    QStringList names;
    for (const QJsonValue &entry : body.value(QStringLiteral("rules")).toArray()) {
        const QString name = entry.toObject().value(QStringLiteral("name")).toString();
        if (!validName.match(name).hasMatch() || name.compare(QLatin1String("seed"), Qt::CaseInsensitive) == 0)
            return error(400, QStringLiteral("rule name '%1': letters, digits, '_', '.', '-', not 'seed'").arg(name));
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

QJsonObject rowJson(const TRowSet &rows, int row)
{
    QJsonObject object;
    for (int column = 0; column < rows.columns().size(); ++column)
        object.insert(rows.columns()[column], rows.value(row, column));
    return object;
}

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
    QString sql = QStringLiteral("select * from %1 where 1=1").arg(store.info);
    QVariantList binds;
    for (const TFilter &filter : kFilters) {
        const QString value = request.query.queryItemValue(QString::fromLatin1(filter.parameter));
        if (value.isEmpty())
            continue;
        sql += QStringLiteral(" and ") + QString::fromLatin1(filter.condition);
        binds << value;
    }
    bool numeric = true;
    const QString limitText = request.query.queryItemValue(QStringLiteral("limit"));
    const int limit = limitText.isEmpty() ? kDefaultLimit : limitText.toInt(&numeric);
    if (!numeric || limit < 1 || limit > kMaxLimit)
        return error(400, QStringLiteral("limit is 1 to %1").arg(kMaxLimit));
    const QString offsetText = request.query.queryItemValue(QStringLiteral("offset"));
    const int offset = offsetText.isEmpty() ? 0 : offsetText.toInt(&numeric);
    if (!numeric || offset < 0)
        return error(400, QStringLiteral("offset is a whole number from 0"));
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
        static const QRegularExpression validName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!validName.match(name).hasMatch()) {
            *failure = QStringLiteral("field name '%1' is not an element name").arg(name);
            return false;
        }
        const QString open = QLatin1Char('<') + name + QLatin1Char('>');
        const QString close = QStringLiteral("</") + name + QLatin1Char('>');
        const qsizetype start = text.indexOf(open);
        const qsizetype end = start < 0 ? -1 : text.indexOf(close, start);
        if (end < 0) {
            *failure = QStringLiteral("the message has no element ") + name;
            return false;
        }
        text.replace(start + open.size(), end - start - open.size(), xmlEscaped(value));
        if (name == QLatin1String("MsgId") && text.size() > 98)
            text.replace(78, 20, value.leftJustified(20, QLatin1Char(' '), true));
    }
    return true;
}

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
    if (body.value(QStringLiteral("send")).toBool()) {
        TBase sender;
        const bool sent = sender.SendXml(text, false);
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
        ExecSql(QStringLiteral("delete from %1 where id in (select id from %2 where workdate=?)").arg(store.detail, store.info),
                {date});
        const int rows = ExecSql(QStringLiteral("delete from %1 where workdate=?").arg(store.info), {date});
        removed.insert(store.info == QLatin1String("rcvinfo") ? QStringLiteral("received") : QStringLiteral("sent"),
                       qMax(0, rows));
    }
    WriteLog(QStringLiteral("控制接口：已删除工作日期%1的收发报文").arg(date));
    return {200, QJsonObject{{QStringLiteral("date"), date}, {QStringLiteral("removed"), removed}}};
}

// ---------------------------------------------------------------- routing

TResponse route(const TRequest &request, const std::shared_ptr<std::atomic<bool>> &stopping)
{
    const QString &path = request.path;
    const QByteArray &method = request.method;
    QJsonObject body;
    if (method == "PUT" || method == "POST") {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
        if (!document.isObject())
            return error(400, QStringLiteral("the body is not a JSON object"));
        body = document.object();
    }
    const auto allowed = [&method](std::initializer_list<const char *> methods) {
        for (const char *m : methods)
            if (method == m)
                return true;
        return false;
    };
    if (path == QLatin1String("/api/settings")) {
        if (!allowed({"GET", "PUT"}))
            return error(405, QStringLiteral("GET or PUT"));
        return method == "GET" ? getSettings() : putSettings(body);
    }
    if (path == QLatin1String("/api/faults")) {
        if (!allowed({"GET", "PUT"}))
            return error(405, QStringLiteral("GET or PUT"));
        return method == "GET" ? getFaults() : putFaults(body);
    }
    if (path == QLatin1String("/api/messages")) {
        if (!allowed({"GET"}))
            return error(405, QStringLiteral("GET"));
        return listMessages(request);
    }
    const QString messagePrefix = QStringLiteral("/api/messages/");
    if (path.startsWith(messagePrefix) && path.size() > messagePrefix.size()) {
        if (!allowed({"GET"}))
            return error(405, QStringLiteral("GET"));
        return oneMessage(request, path.mid(messagePrefix.size()));
    }
    if (path == QLatin1String("/api/compose")) {
        if (!allowed({"POST"}))
            return error(405, QStringLiteral("POST"));
        return compose(body, stopping);
    }
    if (path == QLatin1String("/api/reset")) {
        if (!allowed({"POST"}))
            return error(405, QStringLiteral("POST"));
        return resetDay(body);
    }
    return error(404, QStringLiteral("no such route"));
}

} // namespace

// ---------------------------------------------------------------- worker

// Lives on the API thread: the listening socket and every connection.
class TControlWorker : public QObject
{
public:
    TControlWorker(QByteArray token, std::shared_ptr<std::atomic<bool>> stopping)
        : m_token(std::move(token))
        , m_stopping(std::move(stopping))
    {
    }

    bool Listen(int port, QString *failure)
    {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, quint16(port))) {
            *failure = m_server->errorString();
            return false;
        }
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                serve(socket);
        });
        return true;
    }

    int Port() const { return m_server ? m_server->serverPort() : 0; }

private:
    void serve(QTcpSocket *socket)
    {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            TRequest request;
            int status = 0;
            if (!parse(*buffer, request, status)) {
                if (status != 0)
                    reply(socket, error(status, QString::fromLatin1(reason(status))), request);
                return;
            }
            socket->disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            reply(socket, handle(request), request);
        });
    }

    // False while the request is incomplete (status 0) or refused (status).
    static bool parse(const QByteArray &buffer, TRequest &request, int &status)
    {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            if (buffer.size() > kMaxHeaderBytes)
                status = 431;
            return false;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
            status = 400;
            return false;
        }
        request.method = requestLine[0];
        const QUrl url(QString::fromLatin1(requestLine[1]));
        request.path = url.path(QUrl::FullyDecoded);
        request.query = QUrlQuery(url);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        bool numeric = true;
        const QByteArray lengthText = request.headers.value("content-length");
        const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&numeric);
        if (!numeric || length < 0) {
            status = 400;
            return false;
        }
        if (length > kMaxBodyBytes) {
            status = 413;
            return false;
        }
        if (buffer.size() - headerEnd - 4 < length)
            return false;
        request.body = buffer.mid(headerEnd + 4, length);
        return true;
    }

    TResponse handle(const TRequest &request)
    {
        if (!sameSecret(request.headers.value("authorization"), "Bearer " + m_token))
            return error(401, QStringLiteral("unauthorized"));
        try {
            return route(request, m_stopping);
        } catch (const std::exception &e) {
            return error(500, QString::fromLocal8Bit(e.what()));
        }
    }

    void reply(QTcpSocket *socket, const TResponse &response, const TRequest &request)
    {
        const QByteArray body = QJsonDocument(response.body).toJson(QJsonDocument::Compact);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
        head += "Content-Type: application/json; charset=utf-8\r\n";
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (response.status == 401)
            head += "WWW-Authenticate: Bearer\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head + body);
        socket->disconnectFromHost();
        // The path only: neither headers (the token) nor bodies are logged.
        if (!request.method.isEmpty())
            WriteLog(QStringLiteral("控制接口：%1 %2 → %3")
                         .arg(QString::fromLatin1(request.method), request.path)
                         .arg(response.status));
    }

    QByteArray m_token;
    std::shared_ptr<std::atomic<bool>> m_stopping;
    QTcpServer *m_server = nullptr;
};

// ------------------------------------------------------------------- API

TControlApi::TControlApi() = default;

TControlApi::~TControlApi()
{
    Stop();
}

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

bool TControlApi::Start(int port, const QString &token, QString *error)
{
    Stop();
    m_stopping = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("control api"));
    m_worker = new TControlWorker(token.toUtf8(), m_stopping);
    m_worker->moveToThread(m_thread.get());
    // The thread's own database connection goes with it.
    QObject::connect(m_thread.get(), &QThread::finished, m_thread.get(), [] { TDM::ReleaseThreadConnection(); },
                     Qt::DirectConnection);
    m_thread->start();
    bool listening = false;
    QString failure;
    QMetaObject::invokeMethod(
        m_worker, [&] { listening = m_worker->Listen(port, &failure); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        Stop();
        if (error)
            *error = QStringLiteral("控制接口无法监听端口%1：%2").arg(port).arg(failure);
        return false;
    }
    m_port = m_worker->Port();
    WriteLog(QStringLiteral("控制接口已启动，监听 127.0.0.1:%1").arg(m_port));
    return true;
}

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
    m_thread->quit();
    m_thread->wait();
    m_thread.reset();
    if (m_port != 0)
        WriteLog(QStringLiteral("控制接口已停止"));
    m_port = 0;
}
