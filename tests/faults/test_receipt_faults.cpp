// Fault rules of the receipt settings file, the control API and scenario
// files, against a real "quellmar --headless" and the bank side over
// loopback: delayed receipts do not hold the others, drops are drawn at the
// configured rate and only what went out is stored, a reset closes the
// connection and the next receipt goes out on a fresh one; the API changes
// settings, refuses a wrong token and lists a received message with its
// field values.

#include "FaultFixture.h"

#include "base/uBusinessSet.h"
#include "base/uFaultRules.h"
#include "base/uGbk.h"
#include "base/uIniFile.h"
#include "data/uCommonFunc.h"
#include "data/uDM.h"
#include "data/uRowSet.h"
#include "transport/uFrame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

using namespace fault_test;

namespace {

// Bearer token that the control API tests write as controltoken into quellmar.ini; the same value
// is searched for in the activity log to show that it is never written there.
const QString kToken = QStringLiteral("s3cret-Token-for-tests");

// The rules and seed, written into businessset.ini before the simulator starts.
void WriteFaults(const QStringList &rules, std::optional<quint64> seed = std::nullopt)
{
    // Each rule text is parsed the way FaultRules reads it from the file, so a malformed rule
    // fails here and nothing is saved.
    TFaultRules parsed;
    // With no seed given, the optional stays empty and no seed is set.
    parsed.seed = seed;
    for (qsizetype i = 0; i < rules.size(); ++i) {
        QString error;
        // Rules are named rule1, rule2 … in list order; the delay test below looks for the log
        // line that quotes "rule1=" with its text.
        const auto rule = FaultRules::ParseRule(QStringLiteral("rule%1").arg(i + 1), rules[i], &error);
        ASSERT_TRUE(rule) << error.toStdString();
        parsed.rules.append(*rule);
    }
    QString error;
    // Saves into businessset.ini. Most tests call this before Start; the first-generation test
    // also calls it while the simulator runs, and its second half shows the new rules taking
    // effect.
    ASSERT_TRUE(FaultRules::Save(parsed, &error)) << error.toStdString();
}

// A 990 carries the identifier of the message it answers in MsgId, while 900 and 603 carry it in
// OrgnlMsgId. The receipt type is the three characters at offset 63.
QString IdentifierOf(const QByteArray &frame)
{
    QString text = QString::fromUtf8(frame);
    const QString element = text.mid(63, 3) == QLatin1String("990") ? QStringLiteral("MsgId") : QStringLiteral("OrgnlMsgId");
    return GetXmlElementText(text, element).trimmed();
}

// A failed connect or an unparsable reply leaves status 0 and an empty body.
struct THttpReply
{
    int status = 0;
    QJsonObject body;
};

// One HTTP/1.1 request over loopback; the reply is read until the server closes.
THttpReply Http(int port, const QByteArray &method, const QByteArray &path, const QString &token,
                const QJsonObject &body = {})
{
    // Blocking use of QTcpSocket with no event loop: every step uses a waitFor call with a
    // timeout.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return {};
    // An empty object sends no body, but "Content-Length: 0" is still sent below, so a PUT without
    // JSON reaches the server as an empty body.
    const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // A null QString leaves the Authorization header out entirely. An empty but non-null string
    // would still send "Bearer " with nothing after it.
    if (!token.isNull())
        request += "Authorization: Bearer " + token.toUtf8() + "\r\n";
    request += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n\r\n" + payload;
    socket.write(request);
    socket.waitForBytesWritten(5000);
    QByteArray reply;
    // Content-Length is not parsed. The reply is collected until the server closes the connection,
    // or until 10 s pass with nothing to read.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    reply += socket.readAll();
    THttpReply result;
    // For "HTTP/1.1 401 Unauthorized", splitting on spaces gives "401" at index 1. With no reply,
    // value(1) is empty and toInt gives 0.
    const QList<QByteArray> statusLine = reply.left(reply.indexOf("\r\n")).split(' ');
    result.status = statusLine.value(1).toInt();
    // Without a blank line, indexOf returns -1 and mid(3) takes the text after "HTT". That fails
    // to parse as JSON, so the body is an empty object.
    result.body = QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4)).object();
    return result;
}

// A raw request; the status of the reply (0 when none came before the close).
int RawStatus(int port, const QByteArray &request, QTcpSocket *socket = nullptr)
{
    // When the caller passes a socket that is already connected, the request goes out on that
    // connection; otherwise a socket local to this call is used. A failed connect returns -1,
    // which is not the 0 of a missing reply.
    QTcpSocket own;
    QTcpSocket &connection = socket ? *socket : own;
    if (connection.state() != QAbstractSocket::ConnectedState) {
        connection.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (!connection.waitForConnected(5000))
            return -1;
    }
    connection.write(request);
    connection.waitForBytesWritten(5000);
    QByteArray reply;
    while (connection.state() == QAbstractSocket::ConnectedState && connection.waitForReadyRead(10000))
        reply += connection.readAll();
    reply += connection.readAll();
    // Same status parse as in Http. For example, "HTTP/1.1 413 Payload Too Large" gives 413.
    return reply.left(reply.indexOf("\r\n")).split(' ').value(1).toInt();
}

// A first-generation message as the bank sends it: the "{1:" block (large
// value flag, CMT number, sending and receiving nodes, identifier,
// reference, date) and its fields.
QByteArray CmtFrame(const QString &code, const QString &identifier)
{
    // Fixed-width layout: "{1:" takes offsets 0–2, the 7 spaces 3–9 and the "1" offset 10, so the
    // three-character code sits at offsets 11–13, where FrameType reads it. The identifier is
    // padded to 20 characters.
    const QString text = QStringLiteral("{1:") + QString(7, QLatin1Char(' ')) + QStringLiteral("1") + code
                         + QString(4, QLatin1Char(' ')) + QStringLiteral("313290000017") + QStringLiteral("290000000000")
                         + QStringLiteral("  ") + identifier.leftJustified(20, QLatin1Char(' '))
                         + QStringLiteral("CMTREF").leftJustified(20, QLatin1Char(' ')) + QStringLiteral("20130105}")
                         + QStringLiteral("{3::30A:20130101:52A:313290000025:0BC:00000001}");
    // The text is GBK-encoded before it is wrapped as a listener frame, unlike the UTF-8 bodies of
    // second-generation messages.
    return ListenerFrame(Gbk::encode(text));
}

// The type of a frame the bank side got: a CMT number or a second-generation one.
QString FrameType(const QByteArray &frame)
{
    // A frame starting "{1:" is first generation, with its CMT number at offset 11. Any other
    // frame is read as second generation, with its type at offset 63.
    return QString::fromLatin1(frame.startsWith("{1:") ? frame.mid(11, 3) : frame.mid(63, 3));
}

// Listening on port 0 lets the operating system choose a free port; only its number is returned,
// to be used as controlport.
int FreePort()
{
    QString step;
    QString error;
    TSocket socket = ListenOn(0, 1, &step, &error);
    return LocalPort(socket.fd());
}

} // namespace

// The hook is installed before Start so that no receipt is missed. Times are measured from
// clock.start, just before the first send, and keyed by type followed by identifier.
TEST_F(FaultTest, DelayedNineHundredArrivesAfterItsDelayWhileOtherReceiptsKeepFlowing)
{
    // Every 900 answering a 121 (100 percent) is held back 500 ms.
    WriteFaults({QStringLiteral("121,900,100,delay:500")});
    QMutex lock;
    QHash<QString, qint64> arrivals; // type + identifier -> ms since the first send
    QElapsedTimer clock;
    const TScopedFrameHook hook(bank, [&](const QByteArray &frame) {
        QMutexLocker guard(&lock);
        arrivals.insert(QString::fromUtf8(frame.mid(63, 3)) + IdentifierOf(frame), clock.elapsed());
    });
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QString first = TMessageMaker::Identifier(QStringLiteral("DELAYA"), 1);
    const QStringList others = Identifiers(QStringLiteral("DELAYB"), 10);
    TBankSender sender(listenPort);
    clock.start();
    // The delayed message goes first and on its own, so its 900 is the first one due. The ten
    // others follow on the same connection.
    ASSERT_TRUE(sender.Send(ListenerFrames({first})));
    ASSERT_TRUE(sender.Send(ListenerFrames(others)));

    const auto arrived = [&](const QString &key) {
        QMutexLocker guard(&lock);
        return arrivals.contains(key);
    };
    ASSERT_TRUE(WaitUntil([&] { return arrived(QStringLiteral("900") + first); }, 20000)) << "no 900";
    for (const QString &other : others)
        ASSERT_TRUE(WaitUntil([&] { return arrived(QStringLiteral("900") + other); }, 20000)) << other.toStdString();

    QMutexLocker guard(&lock);
    // The lock is held while reading, because reader threads may still be inserting.
    const qint64 delayed = arrivals.value(QStringLiteral("900") + first);
    // The 900 must arrive at least the configured 500 ms after the send.
    EXPECT_GE(delayed, 500);
    // While it waited, the others were confirmed and answered.
    for (const QString &other : others) {
        // Every other message's 990 and 603 arrived before the held-back 900, so the delay does
        // not stall the receipts queued behind it.
        EXPECT_LT(arrivals.value(QStringLiteral("990") + other), delayed) << other.toStdString();
        EXPECT_LT(arrivals.value(QStringLiteral("603") + other), delayed) << other.toStdString();
    }
    // The delayed message's own 990 comes well under 400 ms, comfortably below the 500 ms delay,
    // so only the 900 is held.
    EXPECT_LT(arrivals.value(QStringLiteral("990") + first), 400);
    // The lock is released before the polls below, which take seconds; a reader thread calling the
    // hook would otherwise block on it. The expected 11 stored 900s are the delayed one plus the
    // ten others.
    guard.unlock();
    // A delayed receipt is stored when it goes out.
    EXPECT_TRUE(WaitUntil([&] { return RowCount(QStringLiteral("select id from sndinfo where ibpstype='900'")) == 11; },
                          5000));
    // The log line quotes the rule by its name and text, as WriteFaults named it.
    EXPECT_TRUE(WaitUntil(
        [&] { return ActivityLog().contains(QStringLiteral("故障注入：规则 rule1=121,900,100,delay:500")); }, 5000));
}

TEST_F(FaultTest, HalfOfTheProcessingConfirmationsDroppedOverAThousandMessagesAndOnlyTheSentOnesStored)
{
    // A fixed seed makes the 50 percent draw repeat from run to run.
    WriteFaults({QStringLiteral("121,900,50,drop")}, 20261213);
    std::atomic<int> followUps{0};
    const TScopedFrameHook hook(bank, [&](const QByteArray &frame) {
        if (frame.mid(63, 3) == "603")
            ++followUps;
    });
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QStringList load = Identifiers(QStringLiteral("DROP"), 1000);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames(load)));
    // The 990 and 603 of every message still come: the rule touches 900s only.
    ASSERT_TRUE(WaitUntil([&] { return followUps == 1000; }, 120000)) << followUps << " of 1000 answered";

    // 603s are counted in the hook, but the tally is built from every frame the bank has
    // collected.
    const TReceiptTally tally(bank.Frames());
    EXPECT_EQ(tally.Answered(QStringLiteral("990")).size(), 1000);
    const int confirmed = tally.Answered(QStringLiteral("900")).size();
    // Dropped is 1000 minus the distinct identifiers that got a 900.
    const int dropped = 1000 - confirmed;
    std::printf("[ faults   ] 50%% drop rule: %d of 1000 900s dropped\n", dropped);
    // A window of 400–600 around the expected 500 for a 50 percent draw over 1000 messages.
    EXPECT_GE(dropped, 400);
    EXPECT_LE(dropped, 600);
    // Only the 900s that reached the bank are stored, one row each.
    EXPECT_EQ(RowCount(QStringLiteral("select id from sndinfo where ibpstype='900'")), confirmed);
    // One "not sent" log line per dropped 900. The poll allows for log lines written after the
    // batch.
    EXPECT_TRUE(WaitUntil([&] { return ActivityLog().count(QStringLiteral("回执未发送")) == dropped; }, 5000));
    // Every received 121 is still stored whole; dropping receipts does not touch the received
    // store.
    EXPECT_EQ(CountNotStoredWhole(load), 0);
}

TEST_F(FaultTest, ResetRuleClosesTheConnectionAndTheNextReceiptGoesOutOnAFreshOne)
{
    // Each 900 of a 121 is replaced by a connection reset.
    WriteFaults({QStringLiteral("121,900,100,reset")});
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QStringList load = Identifiers(QStringLiteral("RESET"), 3);
    TBankSender sender(listenPort);
    // Each message is sent and its 603 awaited before the next, so the three resets come one at a
    // time.
    for (const QString &identifier : load) {
        ASSERT_TRUE(sender.Send(ListenerFrames({identifier})));
        ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Count(QStringLiteral("603"), identifier) == 1; },
                              20000))
            << identifier.toStdString();
    }
    // A 990 and the 603 after the reset come on different connections,
    // read by different threads of the bank: the 990 may land a moment later.
    auto every990 = [&] {
        const TReceiptTally seen(bank.Frames());
        for (const QString &identifier : load)
            if (seen.Count(QStringLiteral("990"), identifier) != 1)
                return false;
        return true;
    };
    // The result is not checked here; the EXPECTs below name any identifier whose 990 is still
    // missing.
    WaitUntil(every990, 5000);
    const TReceiptTally tally(bank.Frames());
    for (const QString &identifier : load)
        EXPECT_EQ(tally.Count(QStringLiteral("990"), identifier), 1) << identifier.toStdString();
    // No 900 reached the bank: the reset replaces it.
    EXPECT_TRUE(tally.Answered(QStringLiteral("900")).isEmpty());
    // Each reset ends a connection; the 603 after it opens the next.
    EXPECT_GE(bank.Connections(), 4);
    // The resets fall between whole frames, so the bank is left with no partial frame.
    EXPECT_EQ(bank.BrokenFrames(), 0);
    // None of the reset 900s is stored, since none went out.
    EXPECT_EQ(RowCount(QStringLiteral("select id from sndinfo where ibpstype='900'")), 0);
}

TEST_F(FaultTest, MangledFramesCloseTheConnectionAndAreNotStored)
{
    // Every 900 is cut short and every 603 gets a wrong length header. With two connections
    // closing mid-frame, the bank should count two broken frames.
    WriteFaults({QStringLiteral("121,900,100,truncate"), QStringLiteral("121,603,100,badlength")});
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QString identifier = TMessageMaker::Identifier(QStringLiteral("MANGLE"), 1);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames({identifier})));
    // Both mangled frames are left incomplete when their connection closes.
    ASSERT_TRUE(WaitUntil([&] { return bank.BrokenFrames() == 2; }, 20000)) << bank.BrokenFrames();
    // The 990 is untouched by either rule and arrives whole.
    const TReceiptTally tally(bank.Frames());
    EXPECT_EQ(tally.Count(QStringLiteral("990"), identifier), 1);
    EXPECT_TRUE(tally.Answered(QStringLiteral("900")).isEmpty());
    EXPECT_TRUE(tally.Answered(QStringLiteral("603")).isEmpty());
    // Neither mangled receipt is stored.
    EXPECT_EQ(RowCount(QStringLiteral("select id from sndinfo where ibpstype in ('900','603')")), 0);
}

TEST_F(FaultTest, RejectRuleAnswersWithTheRejectingStatusInsteadOfTheConfiguredOne)
{
    // The "*" in the receipt position applies the rule to every receipt of a 121.
    WriteFaults({QStringLiteral("121,*,100,reject")});
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QString identifier = TMessageMaker::Identifier(QStringLiteral("REJECT"), 1);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames({identifier})));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Count(QStringLiteral("900"), identifier) == 1; },
                          20000));
    QByteArray nineHundred;
    for (const QByteArray &frame : bank.Frames())
        if (frame.mid(63, 3) == "900")
            nineHundred = frame;
    // The configured processing status of the fixture is PR03; the reject rule answers with PR09
    // instead.
    EXPECT_TRUE(nineHundred.contains("PR09")) << nineHundred.toStdString();
    EXPECT_FALSE(nineHundred.contains("PR03"));
    // The processing thread writes its log lines once the batch is done.
    EXPECT_TRUE(WaitUntil([&] { return ActivityLog().contains(QStringLiteral("以拒绝状态回执")); }, 5000));
}

TEST_F(FaultTest, ControlApiChangesASettingAndTheNextReceiptFollowsIt)
{
    // The port is chosen here and written, with the token, into quellmar.ini before Start. The
    // lines use CRLF, like the rest of that file.
    const int port = FreePort();
    WriteConfig(QStringLiteral("controlport=%1\r\ncontroltoken=%2\r\n").arg(port).arg(kToken));
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    TBankSender sender(listenPort);
    const QString before = TMessageMaker::Identifier(QStringLiteral("APIBEFORE"), 1);
    ASSERT_TRUE(sender.Send(ListenerFrames({before})));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Count(QStringLiteral("603"), before) == 1; }, 20000));
    // Before the change, the fixture's settings still send a 990.
    EXPECT_EQ(TReceiptTally(bank.Frames()).Count(QStringLiteral("990"), before), 1);

    // The value is sent as a JSON number. The reply echoes the settings with their values as
    // strings, hence "0" below.
    const THttpReply put = Http(port, "PUT", "/api/settings", kToken,
                                QJsonObject{{QStringLiteral("business"), QJsonObject{{QStringLiteral("990return"), 0}}}});
    ASSERT_EQ(put.status, 200);
    EXPECT_EQ(put.body.value(QStringLiteral("business")).toObject().value(QStringLiteral("990return")).toString(),
              QStringLiteral("0"));

    const QString after = TMessageMaker::Identifier(QStringLiteral("APIAFTER"), 1);
    ASSERT_TRUE(sender.Send(ListenerFrames({after})));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Count(QStringLiteral("603"), after) == 1; }, 20000));
    // The 603 still arrives, so waiting for it shows the message was processed, and the absence of
    // a 990 then shows the new setting applied.
    EXPECT_EQ(TReceiptTally(bank.Frames()).Count(QStringLiteral("990"), after), 0);

    // Fault rules go through the API the same way; a malformed one is refused whole.
    const QJsonArray rules{QJsonObject{{QStringLiteral("name"), QStringLiteral("slow")},
                                       {QStringLiteral("rule"), QStringLiteral("*,603,100,delay:10-20")}}};
    // The reply returns the seed as a string, "7", and gives each rule back split into fields,
    // including its action.
    const THttpReply faults =
        Http(port, "PUT", "/api/faults", kToken, QJsonObject{{QStringLiteral("seed"), 7}, {QStringLiteral("rules"), rules}});
    ASSERT_EQ(faults.status, 200);
    EXPECT_EQ(faults.body.value(QStringLiteral("seed")).toString(), QStringLiteral("7"));
    EXPECT_EQ(faults.body.value(QStringLiteral("rules")).toArray().first().toObject().value(QStringLiteral("action")),
              QStringLiteral("delay"));
    // A percentage of 150 is out of range. The whole PUT is refused with 400, and the rule saved
    // earlier stays.
    const QJsonArray bad{QJsonObject{{QStringLiteral("name"), QStringLiteral("x")},
                                     {QStringLiteral("rule"), QStringLiteral("121,900,150,drop")}}};
    EXPECT_EQ(Http(port, "PUT", "/api/faults", kToken, QJsonObject{{QStringLiteral("rules"), bad}}).status, 400);
    // This process reads the same settings file the simulator wrote, and finds only the one
    // accepted rule.
    EXPECT_EQ(FaultRules::Load().rules.size(), 1);
}

TEST_F(FaultTest, ControlApiRefusesAWrongTokenAndNeverLogsIt)
{
    const int port = FreePort();
    WriteConfig(QStringLiteral("controlport=%1\r\ncontroltoken=%2\r\n").arg(port).arg(kToken));
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    // A null token sends no Authorization header at all.
    EXPECT_EQ(Http(port, "GET", "/api/settings", QString()).status, 401);
    EXPECT_EQ(Http(port, "GET", "/api/settings", QStringLiteral("wrong")).status, 401);
    // The right token with one extra character is refused, so a token only matches in full.
    EXPECT_EQ(Http(port, "GET", "/api/settings", kToken + QLatin1Char('x')).status, 401);
    EXPECT_EQ(Http(port, "PUT", "/api/settings", QStringLiteral("wrong"),
                   QJsonObject{{QStringLiteral("business"), QJsonObject{{QStringLiteral("990return"), 0}}}})
                  .status,
              401);
    // The file still holds 990return=1, so the refused PUT changed nothing on disk.
    TIniFile settings(TBusinessSet::FilePath());
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.readString(QStringLiteral("business"), QStringLiteral("990return")), QStringLiteral("1"));
    EXPECT_EQ(Http(port, "GET", "/api/settings", kToken).status, 200);
    // With a valid token, an unknown path gives 404 rather than 401.
    EXPECT_EQ(Http(port, "GET", "/api/nothing", kToken).status, 404);
    EXPECT_FALSE(ActivityLog().contains(kToken));
}

TEST_F(FaultTest, ControlApiListsAReceivedMessageByItsIdentifierWithItsFields)
{
    const int port = FreePort();
    WriteConfig(QStringLiteral("controlport=%1\r\ncontroltoken=%2\r\n").arg(port).arg(kToken));
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QStringList load = Identifiers(QStringLiteral("LIST"), 3);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames(load)));
    // Waiting for all three 603s means all three messages have been stored.
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Answered(QStringLiteral("603")).size() == 3; }, 20000));

    const QString wanted = load[1];
    // The path form with an identifier returns a messages array holding the one match.
    const THttpReply one = Http(port, "GET", "/api/messages/" + wanted.toUtf8(), kToken);
    ASSERT_EQ(one.status, 200);
    const QJsonArray messages = one.body.value(QStringLiteral("messages")).toArray();
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject message = messages.first().toObject();
    EXPECT_EQ(message.value(QStringLiteral("ibpsno")).toString(), wanted);
    EXPECT_EQ(message.value(QStringLiteral("ibpstype")).toString(), QStringLiteral("121"));
    const QJsonArray fields = message.value(QStringLiteral("fields")).toArray();
    // One field per template value row of the 121.
    EXPECT_EQ(fields.size(), TemplateValueRows(QStringLiteral("121")));
    bool identifierField = false;
    for (const QJsonValue &field : fields)
        identifierField |= field.toObject().value(QStringLiteral("value")).toString() == wanted;
    EXPECT_TRUE(identifierField);

    // The list filters by type and identifier and pages.
    const THttpReply byId = Http(port, "GET", "/api/messages?type=121&id=" + wanted.toUtf8(), kToken);
    ASSERT_EQ(byId.status, 200);
    EXPECT_EQ(byId.body.value(QStringLiteral("count")).toInt(), 1);
    // Three stored 121s: with offset 2 and limit 2, only the third one remains, so count is 1.
    const THttpReply page = Http(port, "GET", "/api/messages?type=121&limit=2&offset=2", kToken);
    EXPECT_EQ(page.body.value(QStringLiteral("count")).toInt(), 1);
    // Sent receipts are listed too: one 603 per message, three in all.
    const THttpReply sent = Http(port, "GET", "/api/messages?direction=sent&type=603", kToken);
    EXPECT_EQ(sent.body.value(QStringLiteral("count")).toInt(), 3);
    EXPECT_EQ(Http(port, "GET", "/api/messages/NOSUCHIDENTIFIER", kToken).status, 404);
    // A limit of 0 is refused with 400.
    EXPECT_EQ(Http(port, "GET", "/api/messages?limit=0", kToken).status, 400);
}

TEST_F(FaultTest, ScenarioFileSetsTheReceiptsAndFaultsOfAHeadlessRun)
{
    const QString scenario = runtime.path(QStringLiteral("scenario.ini"));
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The business section turns on 990 and 121 receipts. The FAULTS section sets seed 42 and one
    // rule, named after its key, that drops every 900 of a 121.
    file.write("[business]\r\n990return=1\r\n990PrcCd=C000\r\n121return=1\r\n121PrcSts=0\r\n001PrcCd=01\r\n"
               "[FAULTS]\r\nseed=42\r\nnoprocessing=121,900,100,drop\r\n");
    file.close();
    // These arguments are used by the next Start.
    simulator->SetExtraArguments({QStringLiteral("--scenario"), scenario});
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QStringList load = Identifiers(QStringLiteral("SCENE"), 5);
    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames(load)));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Answered(QStringLiteral("603")).size() == 5; }, 20000));
    const TReceiptTally tally(bank.Frames());
    EXPECT_EQ(tally.Answered(QStringLiteral("990")).size(), 5);
    EXPECT_TRUE(tally.Answered(QStringLiteral("900")).isEmpty());
    // After the run, the settings file holds the scenario's seed and rule, named by the key
    // "noprocessing".
    const TFaultRules rules = FaultRules::Load();
    EXPECT_EQ(rules.seed.value_or(0), 42u);
    ASSERT_EQ(rules.rules.size(), 1);
    EXPECT_EQ(rules.rules.first().name, QStringLiteral("noprocessing"));
}

TEST_F(FaultTest, ScenarioWithAMalformedRuleStopsTheStartAndLeavesTheSettingsAlone)
{
    const QString scenario = runtime.path(QStringLiteral("scenario.ini"));
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "lots" in the percentage position is not a number, so the rule fails to parse.
    file.write("[FAULTS]\r\nbroken=121,900,lots,drop\r\n");
    file.close();
    // Snapshot taken before Start, so the comparison below shows the failed start wrote nothing to
    // businessset.ini.
    const QByteArray settingsBefore = runtime.readText(QStringLiteral("businessset.ini")).toUtf8();
    simulator->SetExtraArguments({QStringLiteral("--scenario"), scenario});
    QString output;
    // Start fails, and its printed output carries the fault-rule error.
    EXPECT_FALSE(simulator->Start(&output));
    EXPECT_TRUE(output.contains(QStringLiteral("故障注入规则有误"))) << output.toStdString();
    EXPECT_EQ(runtime.readText(QStringLiteral("businessset.ini")).toUtf8(), settingsBefore);
}

TEST_F(FaultTest, ControlApiComposesAndSendsAMessageAndResetsTheDay)
{
    const int port = FreePort();
    WriteConfig(QStringLiteral("controlport=%1\r\ncontroltoken=%2\r\n").arg(port).arg(kToken));
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    const QString identifier = TMessageMaker::Identifier(QStringLiteral("COMPOSED"), 1);
    // The request overrides the MsgId element of the composed 121 and asks for it to be sent, not
    // only composed.
    const THttpReply composed =
        Http(port, "POST", "/api/compose", kToken,
             QJsonObject{{QStringLiteral("type"), QStringLiteral("121")},
                         {QStringLiteral("fields"), QJsonObject{{QStringLiteral("MsgId"), identifier}}},
                         {QStringLiteral("send"), true}});
    ASSERT_EQ(composed.status, 200) << composed.body.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_TRUE(composed.body.value(QStringLiteral("sent")).toBool());
    EXPECT_EQ(composed.body.value(QStringLiteral("identifier")).toString(), identifier);
    // The bank gets a 121 whose MsgId element holds the requested identifier.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const QByteArray &frame : bank.Frames())
                if (frame.mid(63, 3) == "121" && frame.contains("<MsgId>" + identifier.toUtf8() + "</MsgId>"))
                    return true;
            return false;
        },
        10000));
    // The composed message is stored once among sent messages.
    EXPECT_EQ(RowCount(QStringLiteral("select id from sndinfo where ibpsno=?"), {identifier}), 1);
    // An element the template lacks is refused with 400.
    EXPECT_EQ(Http(port, "POST", "/api/compose", kToken,
                   QJsonObject{{QStringLiteral("type"), QStringLiteral("121")},
                               {QStringLiteral("fields"), QJsonObject{{QStringLiteral("NoSuchElement"), 1}}}})
                  .status,
              400);

    TBankSender sender(listenPort);
    ASSERT_TRUE(sender.Send(ListenerFrames({TMessageMaker::Identifier(QStringLiteral("DAY"), 1)})));
    ASSERT_TRUE(WaitUntil([&] { return TReceiptTally(bank.Frames()).Answered(QStringLiteral("603")).size() == 1; }, 20000));
    // The workdate of the single received message is passed to the reset as its date.
    TRowSet dates;
    OpenQuery(QStringLiteral("select workdate from rcvinfo"), dates);
    ASSERT_EQ(dates.rowCount(), 1);
    const THttpReply reset =
        Http(port, "POST", "/api/reset", kToken, QJsonObject{{QStringLiteral("date"), dates.value(0, 0)}});
    ASSERT_EQ(reset.status, 200);
    // The reset reports one received message removed, and both received tables are then empty.
    EXPECT_EQ(reset.body.value(QStringLiteral("removed")).toObject().value(QStringLiteral("received")).toInt(), 1);
    EXPECT_EQ(RowCount(QStringLiteral("select id from rcvinfo")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select id from rcvdetail")), 0);
    // A date that cannot be read is refused with 400.
    EXPECT_EQ(Http(port, "POST", "/api/reset", kToken, QJsonObject{{QStringLiteral("date"), QStringLiteral("x")}}).status,
              400);
}

TEST_F(FaultTest, FirstGenerationReceiptsAreDelayedDoubledDroppedAndResetByTheSameRules)
{
    // Turns on 910 and 253 receipts in the business section, and saves that before the fault rules
    // are written.
    TIniFile settings(TBusinessSet::FilePath());
    ASSERT_TRUE(settings.load());
    for (const char *key : {"910return", "253return"})
        settings.writeString(QStringLiteral("business"), QString::fromLatin1(key), QStringLiteral("1"));
    ASSERT_TRUE(settings.save());
    // For CMT 100: the 910 is held 400 ms, the 253 goes out twice and the 990 is dropped.
    WriteFaults({QStringLiteral("100,910,100,delay:400"), QStringLiteral("100,253,100,twice"),
                 QStringLiteral("100,990,100,drop")});
    QMutex lock;
    // A list rather than a hash, since the doubled 253 arrives twice under the same type.
    QList<QPair<QString, qint64>> arrivals; // type, ms since the send
    QElapsedTimer clock;
    const TScopedFrameHook hook(bank, [&](const QByteArray &frame) {
        QMutexLocker guard(&lock);
        arrivals.append({FrameType(frame), clock.elapsed()});
    });
    const auto count = [&](const QString &type) {
        QMutexLocker guard(&lock);
        // count_if returns a signed count; the comparisons below use small whole numbers.
        return std::count_if(arrivals.begin(), arrivals.end(), [&](const auto &a) { return a.first == type; });
    };
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();

    TBankSender sender(listenPort);
    clock.start();
    ASSERT_TRUE(sender.Send(CmtFrame(QStringLiteral("100"), QStringLiteral("CMTFAULT1"))));
    ASSERT_TRUE(WaitUntil([&] { return count(QStringLiteral("910")) == 1; }, 20000)) << "no 910";
    {
        QMutexLocker guard(&lock);
        qint64 late = 0;
        qint64 doubled = 0;
        // late holds the 910's arrival time; doubled holds the later of the two 253 arrivals.
        for (const auto &[type, at] : arrivals) {
            if (type == QLatin1String("910"))
                late = at;
            if (type == QLatin1String("253"))
                doubled = qMax(doubled, at);
        }
        EXPECT_GE(late, 400);
        // Both 253s came before the delayed 910, so the delay did not hold them.
        EXPECT_LT(doubled, late) << "the 253s did not wait for the delayed 910";
    }
    EXPECT_EQ(count(QStringLiteral("253")), 2);
    EXPECT_EQ(count(QStringLiteral("990")), 0);
    // The dropped 990 is logged with its receipt type.
    EXPECT_TRUE(WaitUntil([&] { return ActivityLog().contains(QStringLiteral("回执类型：990")); }, 5000));

    // Rules changed while it runs: a reset instead of the 910, and the 253
    // goes out on the next connection.
    WriteFaults({QStringLiteral("100,910,100,reset")});
    // The connection count before the second message; the reset must make the bank see a new one.
    const int connections = bank.Connections();
    ASSERT_TRUE(sender.Send(CmtFrame(QStringLiteral("100"), QStringLiteral("CMTFAULT2"))));
    // Three 253s: two from the first message and one from the second. The saved rules replace the
    // old ones whole, so the twice rule no longer applies.
    ASSERT_TRUE(WaitUntil([&] { return count(QStringLiteral("253")) == 3; }, 20000));
    // The 910 count stays at 1, since the second message's 910 became a reset.
    EXPECT_EQ(count(QStringLiteral("910")), 1);
    // Now one 990, since the drop rule is gone too.
    EXPECT_EQ(count(QStringLiteral("990")), 1);
    EXPECT_GT(bank.Connections(), connections);
    // The reset fell between frames, leaving no partial frame at the bank.
    EXPECT_EQ(bank.BrokenFrames(), 0);
}

TEST_F(FaultTest, ControlApiRefusesWrongMethodsOversizedRequestsAndConnectionsBeyondItsCap)
{
    const int port = FreePort();
    WriteConfig(QStringLiteral("controlport=%1\r\ncontroltoken=%2\r\n").arg(port).arg(kToken));
    QString output;
    ASSERT_TRUE(simulator->Start(&output)) << output.toStdString();
    const QByteArray auth = "Authorization: Bearer " + kToken.toUtf8() + "\r\n";

    // An existing path with a method it does not serve gets 405.
    EXPECT_EQ(Http(port, "DELETE", "/api/settings", kToken).status, 405);
    EXPECT_EQ(Http(port, "GET", "/api/compose", kToken).status, 405);
    EXPECT_EQ(Http(port, "PUT", "/api/messages/X1", kToken).status, 405);
    // Http still sends Content-Length: 0, and an empty body is no JSON object, hence 400. The next
    // request declares 4,194,305 bytes (4 × 1,048,576 + 1) and sends no body, so only its header
    // can cause the 413.
    EXPECT_EQ(Http(port, "PUT", "/api/faults", kToken).status, 400); // no JSON object
    // A body over 4 MiB is refused from its header alone, a header over 16 KiB as it grows.
    EXPECT_EQ(RawStatus(port, "PUT /api/faults HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth
                                  + "Content-Length: 4194305\r\n\r\n"),
              413);
    // The 17 KiB filler has no line end, so the headers never finish; the server answers 431 while
    // they are still growing past 16 KiB.
    EXPECT_EQ(RawStatus(port, "GET /api/settings HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: "
                                  + QByteArray(17 * 1024, 'x')),
              431);

    // Sixteen idle connections are all it keeps; the next is turned away.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Sixteen connected sockets that send nothing fill the connection cap.
    for (int i = 0; i < 16; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    // The seventeenth connection gets 503 even with a valid token.
    EXPECT_EQ(RawStatus(port, "GET /api/settings HTTP/1.1\r\nHost: 127.0.0.1\r\n" + auth + "\r\n"), 503);
    // Destroying the sockets closes their connections. The server notices the closes on its own,
    // so the poll retries until a request gets 200.
    idle.clear();
    EXPECT_TRUE(WaitUntil([&] { return Http(port, "GET", "/api/settings", kToken).status == 200; }, 10000));
    // Neither the refused requests nor the accepted ones wrote the token to the log.
    EXPECT_FALSE(ActivityLog().contains(kToken));
}
