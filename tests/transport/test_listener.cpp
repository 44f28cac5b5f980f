#include "TransportFixture.h"

#include "base/uBusinessSet.h"
#include "base/uRuntimeEvents.h"
#include "base/uSettings.h"
#include "receipts/uMessReturnOperate.h"
#include "transport/uRouting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

using namespace transport_test;

namespace {

class Listener : public TransportTest
{
protected:
    int StartOneListener()
    {
        EXPECT_TRUE(StartListening());
        const QList<int> ports = ListeningPorts();
        EXPECT_EQ(ports.size(), 1);
        return ports.value(0);
    }

    int Received(const QString &type, const QString &id)
    {
        return RowCount(QStringLiteral("select * from rcvinfo where ibpstype=? and ibpsno=?"), {type, id});
    }

    // 990s and the 121's receipts switched on in the receipt settings.
    static void SwitchOnReceiptsOf121()
    {
        TBusinessSet settings;
        settings.Clear();
        settings.SetSwitch(QStringLiteral("990"), 1);
        settings.SetSwitch(QStringLiteral("121"), 1);
        QString error;
        ASSERT_TRUE(settings.SaveReceiptSettings(&error)) << error.toStdString();
    }

    static int EntriesIn(const QString &folder) { return int(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }
};

// Records what the routing hands to the receipt generator.
class TRecordingGenerator : public TReturnOperate
{
public:
    QString AnswerXmlMessage(const QString &text) override
    {
        xml << text;
        return QStringLiteral("receipt");
    }
    void AnswerFirstGenerationMessage(const QString &text) override { firstGeneration << text; }

    QStringList xml;
    QStringList firstGeneration;
};

} // namespace

TEST_F(Listener, StoresBankMessagesWithTheirFieldsAndLeaves990Unstored)
{
    TBankClient client(StartOneListener());
    const QString hostile = QStringLiteral("O'Brien'); delete from rcvinfo;-- 附言");
    const QString first = XmlMessage(QStringLiteral("121"), QStringLiteral("M121A"), hostile);
    client.write(ListenerFrame(first.toUtf8()));
    client.write(ListenerFrame(XmlMessage(QStringLiteral("990"), QStringLiteral("M990A")).toUtf8()));
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("M121B")).toUtf8()));

    // Texts are processed one at a time in order: once the last is stored,
    // the 990 has been routed too.
    ASSERT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("M121B")) == 1; }));
    EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo")), 2);
    EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo where ibpstype='990'")), 0);

    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select * from rcvinfo where ibpsno='M121A'"), rows));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("ibpsdetail")), first); // UTF-8 decoded, nothing lost
    EXPECT_EQ(rows.value(0, QStringLiteral("ibpshead")), first.left(132));
    EXPECT_EQ(rows.value(0, QStringLiteral("sender")), QStringLiteral("A1000000000000"));

    TRowSet details;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select tag,tagvalue,tagaddvalue,orderno from rcvdetail where id=? order by orderno"),
                          details, {rows.value(0, QStringLiteral("id"))}));
    ASSERT_EQ(details.rowCount(), 5);
    EXPECT_EQ(details.value(0, QStringLiteral("tagvalue")), QStringLiteral("M121A"));
    EXPECT_EQ(details.value(2, QStringLiteral("tagvalue")), hostile);
    EXPECT_EQ(details.value(3, QStringLiteral("tagvalue")), QStringLiteral("第二行"));
    EXPECT_EQ(details.value(4, QStringLiteral("tagvalue")), QStringLiteral("12.00"));
    EXPECT_EQ(details.value(4, QStringLiteral("tagaddvalue")), QStringLiteral("Ccy=\"%s\"|CNY"));

    // A batch's log lines are written once its receipts are done, just after
    // its rows commit: wait for them.
    EXPECT_TRUE(WaitFor([&] { return ActivityLog().contains(QStringLiteral("报文处理结束，990报文不做其他处理")); }));
    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("0 - 监听端口收到报文，报文长度为：")));
    EXPECT_TRUE(log.contains(QStringLiteral("确认前台发送的是二代报文，类型：XML")));
}

TEST_F(Listener, StoredRowsAndReceiptsAreToldOfOnlyOnceAnotherConnectionSeesThem)
{
    // Counts rows as another program would, from the thread that raises
    // the event.
    const QString path = runtime.databasePath();
    auto countElsewhere = [path](const QString &sql) {
        int count = -1;
        {
            QSqlDatabase elsewhere = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seenElsewhere"));
            elsewhere.setDatabaseName(path);
            QSqlQuery query(elsewhere);
            if (elsewhere.open() && query.exec(sql) && query.next())
                count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seenElsewhere"));
        return count;
    };
    std::atomic<int> stored{0}, storedUnseen{0}, receiptsUnseen{0};
    std::mutex lock;
    QHash<QString, int> told; // receipts by type
    QObject context;
    QObject::connect(RuntimeEvents::Current(), &TRuntimeEvents::messageStored, &context,
        [&](const QString &, const QString &identifier) {
            ++stored;
            if (countElsewhere(QStringLiteral("select count(*) from rcvinfo where ibpsno='%1'").arg(identifier)) != 1)
                ++storedUnseen;
        }, Qt::DirectConnection);
    QObject::connect(RuntimeEvents::Current(), &TRuntimeEvents::receiptSent, &context,
        [&](const QString &type, bool) {
            if (type == QLatin1String("990")) // not kept as a sent row
                return;
            std::lock_guard<std::mutex> guard(lock);
            const int count = ++told[type];
            if (countElsewhere(QStringLiteral("select count(*) from sndinfo where ibpstype='%1'").arg(type)) < count)
                ++receiptsUnseen;
        }, Qt::DirectConnection);
    auto toldOf = [&](const QString &type) {
        std::lock_guard<std::mutex> guard(lock);
        return told.value(type);
    };

    ASSERT_NO_FATAL_FAILURE(SwitchOnReceiptsOf121());

    // One text alone, then more while its receipts are being written: the
    // later ones find the first one's receipts still to be committed (most
    // of the time: it is tried a few times).
    TBankClient client(StartOneListener());
    constexpr int kRounds = 8, kBurst = 12, kPerRound = kBurst + 1;
    for (int round = 0; round < kRounds; ++round) {
        const auto framesBefore = bank.frames().size();
        client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("E%1_0").arg(round)).toUtf8()));
        ASSERT_TRUE(WaitFor([&] { return bank.frames().size() > framesBefore; }));
        QByteArray burst;
        for (int i = 1; i <= kBurst; ++i)
            burst += ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("E%1_%2").arg(round).arg(i)).toUtf8());
        client.write(burst);
        ASSERT_TRUE(WaitFor([&] { return stored == kPerRound * (round + 1); }, 10000));
    }
    const int all = kRounds * kPerRound;
    EXPECT_TRUE(WaitFor([&] { return toldOf(QStringLiteral("900")) == all && toldOf(QStringLiteral("603")) == all; }));
    EXPECT_EQ(storedUnseen, 0);
    EXPECT_EQ(receiptsUnseen, 0);
}

TEST_F(Listener, ALoneMessagesReceiptsArriveWithoutWaiting)
{
    ASSERT_NO_FATAL_FAILURE(SwitchOnReceiptsOf121());
    TBankClient client(StartOneListener());
    // The 900 and 603 of a message that comes alone leave together, the
    // first telling the kernel that more follows: a last one that said so
    // too would arrive some 200 ms late every time.
    int expected = 0;
    qint64 quickest = std::numeric_limits<qint64>::max();
    for (int n = 0; n < 4; ++n) {
        QElapsedTimer clock;
        clock.start();
        client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("L%1").arg(n)).toUtf8()));
        expected += 3;
        ASSERT_TRUE(bank.waitForFrames(expected));
        if (n > 0) // the first reads the templates
            quickest = std::min(quickest, clock.elapsed());
    }
    EXPECT_EQ(QString::fromLatin1(bank.frames().last().mid(63, 3)), QStringLiteral("603"));
    EXPECT_LT(quickest, 150);
}

TEST_F(Listener, AMessagesReceiptsLeaveInOrderAndTheLogTellsOfThemInOrder)
{
    ASSERT_NO_FATAL_FAILURE(SwitchOnReceiptsOf121());

    // The lines of one answer, in the order they must appear after `from`;
    // the position after the last one, or -1 naming the first missing.
    auto inOrder = [](const QString &log, qsizetype from, const QStringList &lines, QString *missing) {
        qsizetype at = from;
        for (const QString &line : lines) {
            at = log.indexOf(line, at);
            if (at < 0) {
                *missing = line;
                return qsizetype(-1);
            }
            at += line.size();
        }
        return at;
    };
    const QString saving = QStringLiteral("开始保存发送的报文内容");
    const QString saved = QStringLiteral("保存发送的报文内容成功");
    const QString updating = QStringLiteral("开始更新收到的报文内容");
    const QString mainLine = QStringLiteral("回执报文内容,RetMess：");
    const QString followUpLine = QStringLiteral("回执报文内容,bepsRetOther：");
    const QString done = QStringLiteral("报文回执处理完成");

    TBankClient client(StartOneListener());
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("R1")).toUtf8()));
    ASSERT_TRUE(bank.waitForFrames(3));
    QStringList types;
    for (const QByteArray &frame : bank.frames())
        types << QString::fromLatin1(frame.mid(63, 3));
    EXPECT_EQ(types, (QStringList{"990", "900", "603"}));
    ASSERT_TRUE(WaitFor([&] { return ActivityLog().contains(done); }));
    QString missing;
    const qsizetype firstEnd = inOrder(ActivityLog(), 0,
                                       {mainLine, saving, saved, updating, followUpLine, saving, saved, updating, done},
                                       &missing);
    EXPECT_GE(firstEnd, 0) << missing.toStdString();
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpstype in ('900','603')")) == 2; }));

    // The bank side goes down: each receipt's failure is logged where its
    // sending is, and the receipt is still stored as sent.
    bank.goDown();
    const QString failed = QStringLiteral("连接主机失败，错误描述：");
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("R2")).toUtf8()));
    ASSERT_TRUE(WaitFor([&] { return ActivityLog().indexOf(done, firstEnd) >= 0; }, 20000));
    EXPECT_GE(inOrder(ActivityLog(), firstEnd,
                      {mainLine, failed, saving, saved, updating, followUpLine, failed, saving, saved, updating, done},
                      &missing),
              0)
        << missing.toStdString();
    EXPECT_TRUE(WaitFor([&] { return RowCount(QStringLiteral("select * from sndinfo where ibpstype in ('900','603')")) == 4; }));
}

TEST_F(Listener, SurvivesBadInputAndReadsTheNextGoodFrame)
{
    const int port = StartOneListener();
    auto good = [](const QString &id) { return ListenerFrame(XmlMessage(QStringLiteral("121"), id).toUtf8()); };

    {   // A good frame and a length over the limit in one write: the good one
        // is processed, then the connection closes.
        const qint64 limit = Settings::MaxMessageBytes();
        Settings::SetMaxMessageBytes(1 << 20);
        TBankClient client(port);
        client.write(good(QStringLiteral("G0")) + "09999999");
        ASSERT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("G0")) == 1; }));
        ASSERT_TRUE(WaitFor([&] { return ActivityLog().contains(QStringLiteral("0 - 报文长度9999999超过上限1048576，断开连接")); }));
        Settings::SetMaxMessageBytes(limit);
        client.close();
    }
    {   // A header of non-digits reads as length 0; the good frame after it is read.
        TBankClient client(port);
        client.write("ABCDEFGH" + good(QStringLiteral("G1")));
        ASSERT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("G1")) == 1; }));
        client.close();
    }
    {   // A length larger than what arrives, then the peer goes: a disconnect.
        TBankClient client(port);
        client.write(QByteArray("00000500") + QByteArray(10, 'y'));
        client.close();
    }
    {   // A peer that goes in the middle of a header.
        TBankClient client(port);
        client.write("0000");
        client.close();
    }
    TBankClient client(port);
    // Invalid UTF-8 in a field, and a message without MsgId.
    QByteArray broken = XmlMessage(QStringLiteral("121"), QStringLiteral("G2"), QStringLiteral("AB")).toUtf8();
    broken.replace("AB", "A\xff\xfe" "B");
    client.write(ListenerFrame(broken));
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QString()).toUtf8()));
    client.write(good(QStringLiteral("G3")));
    ASSERT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("G3")) == 1; }));

    // Everything stored before stays; the bad inputs lost nothing.
    EXPECT_EQ(Received(QStringLiteral("121"), QStringLiteral("G1")), 1);
    EXPECT_EQ(Received(QStringLiteral("121"), QStringLiteral("G2")), 1);
    EXPECT_EQ(Received(QStringLiteral("121"), QStringLiteral("")), 1); // stored without identifier
    EXPECT_EQ(ListeningPorts(), QList<int>{port});

    const QString log = ActivityLog();
    for (const QString &line : {QStringLiteral("0 - 报文长度不是数字，按0处理"),
                                QStringLiteral("0 - 报文未接收完整，连接已断开，未收到的字节数：490"),
                                QStringLiteral("0 - 报文长度未接收完整，连接已断开"),
                                QStringLiteral("0 - 连接断开,重新接受连接请求..."),
                                QStringLiteral("0 - 重新连接成功等待接收报文...")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

TEST_F(Listener, RelaysClientTextsAndFirstGenerationForwardsToTheBank)
{
    TBankClient client(StartOneListener());
    const QString relayed = XmlMessage(QStringLiteral("121"), QStringLiteral("R121"), QStringLiteral("附言"),
                                       QStringLiteral("{R:"));
    const QString status900 = XmlMessage(QStringLiteral("900"), QStringLiteral("S900"));
    const QString cmt = QStringLiteral("{11:B100}{2:附言}");
    client.write(ListenerFrame(relayed.toUtf8()));
    client.write(ListenerFrame(status900.toUtf8()));
    client.write(ListenerFrame(Gbk::encode(cmt)));

    ASSERT_TRUE(bank.waitForFrames(3));
    QString expected = relayed;
    expected.replace(QStringLiteral(">\r\n"), QStringLiteral(">")).replace(QStringLiteral("{R:"), QStringLiteral("{H:"));
    EXPECT_EQ(bank.frames().at(0), expected.toUtf8());
    EXPECT_EQ(bank.frames().at(1), QString(status900).replace(QStringLiteral(">\r\n"), QStringLiteral(">")).toUtf8());
    EXPECT_EQ(bank.frames().at(2), Gbk::encode(QStringLiteral("{1:B100}{2:附言}")));

    // Relayed texts are recorded as sent, readable, with "{H:"; none as received.
    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select ibpshead,ibpsdetail from sndinfo where ibpsno='R121'"), rows));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.value(0, QStringLiteral("ibpshead")).startsWith(QStringLiteral("{H:")));
    EXPECT_TRUE(rows.value(0, QStringLiteral("ibpsdetail")).contains(QStringLiteral("<Ustrd>附言</Ustrd>")));
    EXPECT_EQ(RowCount(QStringLiteral("select * from sndinfo where ibpsno='S900'")), 1);
    EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo")), 0);
    EXPECT_EQ(bank.connectionCount(), 1); // one persistent participant connection
}

TEST_F(Listener, RoutingHandsEachKindToItsReceiptHandling)
{
    struct Case
    {
        QByteArray text;
        QStringList xml;             // texts expected at AnswerXmlMessage
        QStringList firstGeneration; // texts expected at AnswerFirstGenerationMessage
    };
    const QString xml121 = XmlMessage(QStringLiteral("121"), QStringLiteral("X1"));
    const QString cmt = QStringLiteral("{1:F1CMT100}{2:付款人}");
    const Case cases[] = {
        {xml121.toUtf8(), {xml121}, {}},
        {XmlMessage(QStringLiteral("990"), QStringLiteral("X2")).toUtf8(), {}, {}},
        {Gbk::encode(cmt), {}, {cmt}},
    };
    for (const Case &c : cases) {
        TRecordingGenerator generator;
        ProcessMessage(c.text, generator);
        EXPECT_EQ(generator.xml, c.xml);
        EXPECT_EQ(generator.firstGeneration, c.firstGeneration);
    }
    EXPECT_EQ(RowCount(QStringLiteral("select * from rcvinfo")), 1);
}

TEST_F(Listener, StoppingAfterATextWasReadStillProcessesIt)
{
    TBankClient client(StartOneListener());
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("W1")).toUtf8()));
    const QDeadlineTimer deadline(5000);
    while (!ActivityLog().contains(QStringLiteral("端口接收的报文内容：")) && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(ActivityLog().contains(QStringLiteral("端口接收的报文内容：")));

    // The listener has handed the text to the processing thread: stopping
    // the listener closes the bank's connection but loses nothing read.
    EXPECT_TRUE(StopListening());
    EXPECT_TRUE(ListeningPorts().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("W1")) == 1; }));
    EXPECT_TRUE(client.closedByPeer() || WaitFor([&] { return client.closedByPeer(); }));
}

TEST_F(Listener, StartAndStopTwentyTimesLeavesNoThreadOrSocketBehind)
{
    // Find a free port, then listen on that same port every time. The
    // processing thread opens its database connection with the first text
    // it stores: store one before counting.
    const int port = StartOneListener();
    {
        TBankClient client(port);
        client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("first")).toUtf8()));
        ASSERT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("first")) == 1; }));
    }
    StopListening();
    SetServerRow(bank.port(), port, 0);

    auto cycle = [&](int i) {
        ASSERT_TRUE(StartListening());
        ASSERT_EQ(ListeningPorts(), QList<int>{port});
        TBankClient client(port); // a bank connection open while stopping
        client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("C%1").arg(i)).toUtf8()));
        StopListening();
    };
    cycle(0);
    const int fds = EntriesIn(QStringLiteral("/proc/self/fd"));
    const int threads = EntriesIn(QStringLiteral("/proc/self/task"));
    for (int i = 1; i <= 20; ++i)
        cycle(i);
    // Threads of the fixture's fake bank may still be winding down a moment
    // after the last cycle: wait for the counts to settle, then compare.
    WaitFor([&] {
        return EntriesIn(QStringLiteral("/proc/self/fd")) <= fds && EntriesIn(QStringLiteral("/proc/self/task")) <= threads;
    });
    // Fewer is no leak: a thread counted at the start (the fake bank's last
    // connection) may have ended since.
    EXPECT_LE(EntriesIn(QStringLiteral("/proc/self/fd")), fds);
    EXPECT_LE(EntriesIn(QStringLiteral("/proc/self/task")), threads);

    // Still works after all that.
    TBankClient client(StartOneListener());
    client.write(ListenerFrame(XmlMessage(QStringLiteral("121"), QStringLiteral("after")).toUtf8()));
    EXPECT_TRUE(WaitFor([&] { return Received(QStringLiteral("121"), QStringLiteral("after")) == 1; }));
}
