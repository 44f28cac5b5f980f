/*
 * Tests the message store, which saves received and sent second-generation texts into rcvinfo and
 * sndinfo and writes one detail row per template field into rcvdetail or snddetail. Each fixture
 * test freezes the clock and work date and writes a settings file. It then calls SaveReceived,
 * SaveSent or UpdateReceivedStatus and reads the tables back through the same SQL helpers.
 * setTemplate replaces a type's rows in ibpsDetail and clears the store's template cache, so a
 * template read earlier is not reused. MessageIdentifier, MessageNumber and DetailRows::ReadValues
 * are also checked on their own, without the database.
 */
#include "TestRuntime.h"

#include "base/uGbk.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "transport/uDetailRows.h"
#include "transport/uMessageStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// kBank fills the sender field of every test header and comes back padded to 14 as rcvinfo.sender;
// kCentre fills the receiver field and comes back as sndinfo.receiver.
const QString kBank = QStringLiteral("102100099996");
const QString kCentre = QStringLiteral("0000");

// A second-generation text: the 132-character header block, then the XML.
QString message(const QString &mesgType, const QString &body)
{
    // Widths add up to 118 characters: "{H:02" 5, sender 14, "SID1" 4, receiver 14, "SID2" 4, date
    // 8, "093000XML" 9, then three 20-wide fields. The message type therefore starts at index 58,
    // so for "beps.121.001.01" the digits "121" sit at 63 to 65.
    QString head = QStringLiteral("{H:02") + kBank.leftJustified(14) + QStringLiteral("SID1")
                   + kCentre.leftJustified(14) + QStringLiteral("SID2") + QStringLiteral("20240105")
                   + QStringLiteral("093000XML") + mesgType.leftJustified(20) + QStringLiteral("HEADMSGID").leftJustified(20)
                   + QString().leftJustified(20);
    // Padding to 131 and closing with '}' makes the header exactly 132 characters, which is what
    // the tests compare against ibpshead as text.left(132).
    head = head.leftJustified(131) + QLatin1Char('}');
    return head + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + body;
}

// One row of ibpsDetail: order goes to 顺序 and becomes the detail row's orderno, kind 1 marks a
// markup row that is not stored as a value, and mark goes to 特殊标记 (a mark of "7" on Amt yields the
// currency attribute).
struct TTemplateRow
{
    int order;
    QString tag;
    int kind;
    QString mark;
};

// Puts these rows in place of the type's template rows.
void setTemplate(const QString &type, const QList<TTemplateRow> &rows)
{
    // Deleting first makes the call a full replacement; an empty list leaves the type with no
    // template, so its messages store no detail rows.
    ExecSql(QStringLiteral("delete from ibpsDetail where IbpsType=?"), {type});
    for (const TTemplateRow &row : rows)
        ExecSql(QStringLiteral("insert into ibpsDetail(IbpsType,顺序,Tag,Kind,特殊标记)values(?,?,?,?,?)"),
                {type, row.order, row.tag, row.kind, row.mark});
    // Cleared after the inserts so the next save reads these rows rather than an earlier template
    // of the same type.
    MessageStore::ClearTemplateCache();
}

// A small 121: markup rows that move the reading position, an amount with
// its currency attribute, a name met twice, and two Ustrd lines.
const QList<TTemplateRow> k121Template = {
    {1, QStringLiteral("<Document>"), 1, QStringLiteral("0")},
    {2, QStringLiteral("<GrpHdr>"), 1, QStringLiteral("0")},
    {3, QStringLiteral("MsgId"), 0, QStringLiteral("0")},
    {4, QStringLiteral("</GrpHdr>"), 1, QStringLiteral("0")},
    {5, QStringLiteral("NetgRnd"), 0, QStringLiteral("0")},
    {6, QStringLiteral("Amt"), 0, QStringLiteral("7")},
    {7, QStringLiteral("<Cdtr>"), 1, QStringLiteral("0")},
    {8, QStringLiteral("Nm"), 0, QStringLiteral("")},
    {9, QStringLiteral("Ustrd"), 0, QStringLiteral("0")},
    {10, QStringLiteral("Ustrd"), 0, QStringLiteral("0")},
    {11, QStringLiteral("AddtlInf"), 0, QStringLiteral("0")},
};

const QString kHostileName = QStringLiteral("O'Brien'); delete from rcvinfo;-- 收款人");

// The round lands in NetgRnd, so saving the same MsgId with another round shows whether the detail
// rows were rewritten.
QString body121(const QString &msgId, const QString &round = QStringLiteral("05"))
{
    return QStringLiteral("<Document><GrpHdr><MsgId>") + msgId + QStringLiteral("</MsgId></GrpHdr><NetgRnd>") + round
           + QStringLiteral("</NetgRnd><Amt Ccy=\"CNY\">12.50</Amt><Dbtr><Nm>付款人</Nm></Dbtr><Cdtr><Nm>")
           + kHostileName
           + QStringLiteral("</Nm></Cdtr><RmtInf><Ustrd>/H01/first</Ustrd><Ustrd>/H02/second</Ustrd></RmtInf>"
                            "</Document>");
}

class MessageStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frozen time gives rcvtime 20240105093000 and the log file name quellmar20240105.log,
        // while the work date stays 20240104.
        TestRuntime::freezeClock(QDateTime(QDate(2024, 1, 5), QTime(9, 30, 0)));
        SetParam(kHvpsWorkDate, QStringLiteral("20240104"));
        // 001PrcCd=03 is what the stored zhacha column reads back as "03"; without the file it
        // becomes "02".
        writeSettings(QStringLiteral("[business]\r\n001PrcCd=03\r\n"));
        MessageStore::ClearTemplateCache();
    }

    void writeSettings(const QString &text) const
    {
        // Truncating means each call replaces the whole settings file, so a test's cases never see
        // an earlier case's keys.
        QFile file(runtime.path(QStringLiteral("businessset.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written GBK-encoded, the encoding the store is expected to read the settings file in.
        file.write(Gbk::encode(text));
    }

    // A failed query is reported with its SQL and yields an empty row set, so the caller's own
    // expectations still run and fail.
    static TRowSet rows(const QString &sql, const QVariantList &binds = {})
    {
        TRowSet result;
        EXPECT_TRUE(OpenQuery(sql, result, binds)) << sql.toStdString();
        return result;
    }

    // Detail rows of a message as "orderno|tag|tagvalue|tagaddvalue".
    static QStringList details(const QString &table, const QString &id)
    {
        // Rows are ordered by orderno, so the list follows the template's order. Only kind-0 rows
        // appear, since markup rows leave no value.
        const TRowSet found = rows(QStringLiteral("select orderno,tag,tagvalue,tagaddvalue from ") + table
                                       + QStringLiteral(" where id = ? order by orderno"),
                                   {id});
        QStringList out;
        for (int i = 0; i < found.rowCount(); ++i)
            out << QStringList({found.value(i, 0), found.value(i, 1), found.value(i, 2), found.value(i, 3)})
                       .join(QLatin1Char('|'));
        return out;
    }

    // The log is named after the frozen clock's date, not the work date.
    QString activityLog() const { return runtime.readText(QStringLiteral("Log/quellmar20240105.log")); }

    // A fresh runtime per test gives each test its own database and settings folder.
    TestRuntime runtime;
};

// ------------------------------------------------------------------ received

TEST_F(MessageStoreTest, ReceivedMessageIsStoredWithEveryColumnAndItsFieldValues)
{
    setTemplate(QStringLiteral("121"), k121Template);
    const QString text = message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("2024010500000001")));
    // Received texts go in as bytes and are decoded as UTF-8 before storing.
    MessageStore::SaveReceived(text.toUtf8());

    const TRowSet stored = rows(QStringLiteral("select * from rcvinfo"));
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_EQ(stored.value(0, "ibpsno"), QStringLiteral("2024010500000001"));
    EXPECT_EQ(stored.value(0, "ibpstype"), QStringLiteral("121"));
    // workdate comes from the kHvpsWorkDate parameter (20240104), not from the clock's 20240105.
    EXPECT_EQ(stored.value(0, "workdate"), QStringLiteral("20240104"));
    EXPECT_EQ(stored.value(0, "rcvtime"), QStringLiteral("20240105093000"));
    // 121 has no status rule when received, so the row gets the "99999" default.
    EXPECT_EQ(stored.value(0, "returnstatus"), QStringLiteral("99999"));
    EXPECT_EQ(stored.value(0, "portno"), QStringLiteral("0"));
    EXPECT_EQ(stored.value(0, "ibpshead"), text.left(132));
    EXPECT_EQ(stored.value(0, "ibpsdetail"), text);
    EXPECT_EQ(stored.value(0, "sender"), kBank.leftJustified(14));
    EXPECT_EQ(stored.value(0, "zhacha"), QStringLiteral("03"));

    // Tracing the template: <Cdtr> moves the reading position past the debtor, so Nm (order 8)
    // takes kHostileName rather than 付款人. The two Ustrd rows take the two lines in turn. AddtlInf
    // is absent yet still gets a row with an empty value. The hostile name is stored verbatim.
    EXPECT_EQ(details(QStringLiteral("rcvdetail"), stored.value(0, "id")),
              QStringList({"3|MsgId|2024010500000001|", "5|NetgRnd|05|", "6|Amt|12.50|Ccy=\"%s\"|CNY",
                           "8|Nm|" + kHostileName + "|", "9|Ustrd|/H01/first|", "10|Ustrd|/H02/second|",
                           "11|AddtlInf||"}));
    const QString log = activityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("开始保存收到的报文内容")));
    EXPECT_TRUE(log.contains(QStringLiteral("保存收到的报文内容成功")));
}

TEST_F(MessageStoreTest, SameTypeAndIdentifierReplacesTheRowWithItsValues)
{
    setTemplate(QStringLiteral("121"), k121Template);
    setTemplate(QStringLiteral("122"), {});
    const QString id = QStringLiteral("2024010500000001");
    MessageStore::SaveReceived(message(QStringLiteral("beps.121.001.01"), body121(id, QStringLiteral("01"))).toUtf8());
    MessageStore::SaveReceived(message(QStringLiteral("beps.122.001.01"), body121(id, QStringLiteral("02"))).toUtf8());
    // The id of the first 121 row is kept to show that a later save of the same type and
    // identifier gives a new row and removes the old row's details.
    const QString firstId = rows(QStringLiteral("select id from rcvinfo where ibpstype='121'")).firstValue();
    MessageStore::SaveReceived(message(QStringLiteral("beps.121.001.01"), body121(id, QStringLiteral("09"))).toUtf8());

    const TRowSet stored = rows(QStringLiteral("select id,ibpstype from rcvinfo order by ibpstype"));
    // Rows are matched on type and identifier together, so the 122 with the same MsgId stays. The
    // empty 122 template adds no details, which leaves the total at 7.
    ASSERT_EQ(stored.rowCount(), 2); // the 122 is another message
    const QString newId = stored.value(0, "id");
    EXPECT_NE(newId, firstId);
    EXPECT_TRUE(details(QStringLiteral("rcvdetail"), firstId).isEmpty());
    EXPECT_TRUE(details(QStringLiteral("rcvdetail"), newId).contains(QStringLiteral("5|NetgRnd|09|")));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from rcvdetail")).firstValue(), QStringLiteral("7"));
}

TEST_F(MessageStoreTest, MessageWithoutIdentifierIsStoredUnderEmptyIdAndReplacedByTheNext)
{
    const QString body = QStringLiteral("<Document><Nb>%1</Nb></Document>");
    // Neither text has MsgId or Id, so both are stored under an empty ibpsno and the second
    // replaces the first.
    MessageStore::SaveReceived(message(QStringLiteral("ccms.303.001.01"), body.arg(1)).toUtf8());
    MessageStore::SaveReceived(message(QStringLiteral("ccms.303.001.01"), body.arg(2)).toUtf8());
    const TRowSet stored = rows(QStringLiteral("select ibpsno,ibpsdetail from rcvinfo"));
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_EQ(stored.value(0, 0), QString());
    EXPECT_TRUE(stored.value(0, 1).contains(QStringLiteral("<Nb>2</Nb>")));
}

TEST_F(MessageStoreTest, ReceivedStatusByMessageNumber)
{
    // Each case below is stored under its own type, so cases never replace one another. The
    // expected status depends on the number and, for 314 and 315, on these settings keys.
    writeSettings(QStringLiteral("[business]\r\n314PrcSts=1\r\n315PrcSts=0\r\n"));
    const struct
    {
        const char *mesgType;
        const char *status;
    } cases[] = {
        {"beps.124.001.01", "PR02"}, {"beps.134.001.01", "PR02"}, {"beps.383.001.01", "PR09"},
        {"ccms.314.001.01", "PR09"}, {"ccms.315.001.01", "PR00"}, {"beps.121.001.01", "99999"},
    };
    for (const auto &c : cases) {
        // Characters 5 to 7 of "beps.124.001.01" give "124", the type the row is stored under.
        const QString type = QString::fromLatin1(c.mesgType).mid(5, 3);
        MessageStore::SaveReceived(message(QString::fromLatin1(c.mesgType),
                                           QStringLiteral("<Document><MsgId>M") + type
                                               + QStringLiteral("</MsgId><StsId>PR02</StsId><PrcSts>PR09</PrcSts>"
                                                                "</Document>"))
                                       .toUtf8());
        EXPECT_EQ(rows(QStringLiteral("select returnstatus from rcvinfo where ibpstype=?"), {type}).firstValue(),
                  QString::fromLatin1(c.status))
            << c.mesgType;
    }
}

TEST_F(MessageStoreTest, NettingRoundIs02WithoutSettingsFile)
{
    // Removing the file shows the netting-round fallback "02" for both the received and the sent
    // path.
    QFile::remove(runtime.path(QStringLiteral("businessset.ini")));
    MessageStore::SaveReceived(message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("A1"))).toUtf8());
    MessageStore::SaveSent(message(QStringLiteral("beps.123.001.01"), body121(QStringLiteral("B1"))));
    EXPECT_EQ(rows(QStringLiteral("select zhacha from rcvinfo")).firstValue(), QStringLiteral("02"));
    EXPECT_EQ(rows(QStringLiteral("select zhacha from sndinfo")).firstValue(), QStringLiteral("02"));
}

TEST_F(MessageStoreTest, InvalidUtf8IsStoredWithReplacementCharactersAndLogged)
{
    QByteArray bytes = message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("A1"))).toUtf8();
    // Two bytes that are not valid UTF-8 are put inside a field; each becomes one U+FFFD while the
    // rest of the text, the hostile name included, is kept.
    bytes.replace("first", "fi\xff\xfe" "st");
    MessageStore::SaveReceived(bytes);
    const QString stored = rows(QStringLiteral("select ibpsdetail from rcvinfo")).firstValue();
    EXPECT_TRUE(stored.contains(QStringLiteral("fi\uFFFD\uFFFDst")));
    EXPECT_TRUE(stored.contains(kHostileName));
    EXPECT_TRUE(activityLog().contains(QStringLiteral("UTF-8")));
}

TEST_F(MessageStoreTest, FailureInTheMiddleLeavesTheEarlierMessageWhole)
{
    setTemplate(QStringLiteral("121"), k121Template);
    MessageStore::SaveReceived(message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("A1"))).toUtf8());
    const TRowSet before = rows(QStringLiteral("select id,ibpsdetail from rcvinfo"));
    // The trigger makes every detail insert abort, so the second save of A1 fails only after its
    // main row would already have been replaced.
    ExecSql(QStringLiteral("create trigger refuse before insert on rcvdetail begin select raise(abort, 'disk full'); end"));

    MessageStore::SaveReceived(
        message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("A1"), QStringLiteral("09"))).toUtf8());

    // The earlier row is still there with the same id, text and 7 details: the failed replacement
    // left nothing of itself behind.
    const TRowSet after = rows(QStringLiteral("select id,ibpsdetail from rcvinfo"));
    ASSERT_EQ(after.rowCount(), 1);
    EXPECT_EQ(after.value(0, 0), before.value(0, 0));
    EXPECT_EQ(after.value(0, 1), before.value(0, 1));
    EXPECT_EQ(details(QStringLiteral("rcvdetail"), before.value(0, 0)).size(), 7);
    EXPECT_TRUE(activityLog().contains(QStringLiteral("保存收到的报文内容失败，错误描述：")));

    // The connection is usable again afterwards.
    ExecSql(QStringLiteral("drop trigger refuse"));
    // A save after the failure succeeds, so the store's connection came out of the failed save
    // still usable.
    MessageStore::SaveReceived(message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("A2"))).toUtf8());
    EXPECT_EQ(rows(QStringLiteral("select count(*) from rcvinfo")).firstValue(), QStringLiteral("2"));
}

TEST(MessageStoreText, NumberAndIdentifier)
{
    // MsgId wins over a later Id; an Id inside MsgId is used. Without MsgId, or when it is empty,
    // the first Id is taken, and with neither the identifier is empty.
    const struct
    {
        QString body;
        QString identifier;
    } cases[] = {
        {QStringLiteral("<GrpHdr><MsgId>M1</MsgId></GrpHdr><Id>X</Id>"), QStringLiteral("M1")},
        {QStringLiteral("<MsgId><Id>M2</Id></MsgId>"), QStringLiteral("M2")},
        {QStringLiteral("<Acct><Id>6222</Id></Acct>"), QStringLiteral("6222")},
        {QStringLiteral("<MsgId></MsgId><Id>I3</Id>"), QStringLiteral("I3")},
        {QStringLiteral("<Document/>"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageStore::MessageIdentifier(message(QStringLiteral("beps.121.001.01"), c.body)), c.identifier)
            << c.body.toStdString();
    EXPECT_EQ(MessageStore::MessageNumber(message(QStringLiteral("hvps.111.001.01"), {})), QStringLiteral("111"));
    // Cut to 67 characters, the text still holds the digits at 63 to 65, yet the number comes back
    // "999".
    EXPECT_EQ(MessageStore::MessageNumber(message(QStringLiteral("beps.121.001.01"), {}).left(67)),
              QStringLiteral("999"));
}

// Attribute elements of 124, 128, 132 and 134 are read from their own copy of
// the text; check lists 314 and 315 carry fixed codes.
TEST(DetailValues, AttributeCopyAndFixedCheckCodes)
{
    // Fields are tag, kind, mark and order; marks "3" on TxId and "2" on CntrlSum matter only for
    // 314 and 315 below.
    const TDetailTemplate rows = {
        {QStringLiteral("StsId"), 0, QStringLiteral("0"), 1},
        {QStringLiteral("TxId"), 0, QStringLiteral("3"), 2},
        {QStringLiteral("Amt"), 0, QStringLiteral("7"), 3},
        {QStringLiteral("CntrlSum"), 0, QStringLiteral("2"), 4},
    };
    // Amt comes first in the text but third in the template, which is what separates the
    // attribute-copy types from the rest.
    const QString text = QStringLiteral("<Amt Ccy=\"CNY\">5.00</Amt><StsId>PR02</StsId><TxId>T1</TxId>"
                                        "<CntrlSum>9</CntrlSum>");
    const auto values = [&](const char *type) {
        QStringList out;
        for (const TDetailValue &v : DetailRows::ReadValues(text, QString::fromLatin1(type), rows))
            out << v.value + QLatin1Char('/') + v.addValue;
        return out;
    };
    EXPECT_EQ(values("124"), QStringList({"PR02/", "T1/", "5.00/Ccy=\"%s\"|CNY", "9/"}));
    EXPECT_EQ(values("134"), values("124"));
    // For 121 the reading position has moved past Amt by the time its row is read, so both its
    // value and its attribute are empty.
    EXPECT_EQ(values("121"), QStringList({"PR02/", "T1/", "/", "9/"})); // the amount lies behind
    // 314 replaces TxId's value with a fixed code, and 315 does the same for CntrlSum; the other
    // fields read as usual.
    EXPECT_EQ(values("314"), QStringList({"PR02/", "K100/", "/", "9/"}));
    EXPECT_EQ(values("315"), QStringList({"PR02/", "T1/", "/", "K101/"}));
}

// ---------------------------------------------------------------------- sent

TEST_F(MessageStoreTest, SentMessageStatusAndDatesByNumber)
{
    // 555PrcSts and 633PrcSts set here may steer some of the sent statuses below.
    writeSettings(QStringLiteral("[business]\r\n001PrcCd=03\r\n555PrcSts=1\r\n633PrcSts=1\r\n"));
    // The same status, processing-status and settlement-date fields go into every case, so the
    // number decides which one is used.
    const QString fields = QStringLiteral("<StsId>PR02</StsId><PrcSts>PR09</PrcSts><SttlmDt>2024-01-09</SttlmDt>");
    const struct
    {
        const char *mesgType;
        QString extra;
        const char *status;
        const char *time;
        const char *workDate;
    } cases[] = {
        {"beps.123.001.01", {}, "PR05", "20240105093000", "20240104"},
        {"beps.131.001.01", {}, "PR05", "20240105093000", "20240104"},
        {"ccms.314.001.01", {}, "PR00", "20240105093000", "20240104"},
        {"beps.130.001.01", QStringLiteral("<Ustrd>/C01/2024-01-08/C02/x</Ustrd>"), "PR00", "20240108", "20240108"},
        {"beps.141.001.01", {}, "PR04", "20240105093000", "20240104"},
        {"beps.127.001.01", {}, "PR05", "20240105093000", "20240104"},
        {"beps.386.001.01", {}, "PR05", "20240105093000", "20240104"},
        {"saps.633.001.01", {}, "PR08", "20240105093000", "20240109"},
        {"beps.128.001.01", {}, "PR02", "20240105093000", "20240104"},
        {"beps.383.001.01", {}, "PR09", "20240105093000", "20240104"},
        {"hvps.111.001.01", {}, "PR04", "20240105093000", "20240104"},
    };
    // Worked cases: a 130 whose Ustrd carries /C01/2024-01-08 takes 20240108 as both its time and
    // its work date, and a 633 takes its work date 20240109 from SttlmDt. All other cases keep the
    // clock time and the 20240104 work date.
    for (const auto &c : cases) {
        const QString type = QString::fromLatin1(c.mesgType).mid(5, 3);
        MessageStore::SaveSent(message(QString::fromLatin1(c.mesgType),
                                       QStringLiteral("<Document><MsgId>S") + type + QStringLiteral("</MsgId>")
                                           + fields + c.extra + QStringLiteral("</Document>")));
        const TRowSet stored = rows(QStringLiteral("select * from sndinfo where ibpstype=?"), {type});
        ASSERT_EQ(stored.rowCount(), 1) << c.mesgType;
        EXPECT_EQ(stored.value(0, "ibpsno"), QStringLiteral("S") + type);
        EXPECT_EQ(stored.value(0, "returnstatus"), QString::fromLatin1(c.status)) << c.mesgType;
        EXPECT_EQ(stored.value(0, "rcvtime"), QString::fromLatin1(c.time)) << c.mesgType;
        EXPECT_EQ(stored.value(0, "workdate"), QString::fromLatin1(c.workDate)) << c.mesgType;
        EXPECT_EQ(stored.value(0, "receiver"), kCentre.leftJustified(14));
        // Sent rows take zhacha from 001PrcCd like received ones, and portno is "0" for them too.
        EXPECT_EQ(stored.value(0, "zhacha"), QStringLiteral("03"));
        EXPECT_EQ(stored.value(0, "portno"), QStringLiteral("0"));
    }
}

TEST_F(MessageStoreTest, A130WithoutC01DateKeepsTheUsualTimeAndDate)
{
    // Without a /C01/ date, a 130 falls back to the clock time and the work-date parameter.
    MessageStore::SaveSent(message(QStringLiteral("beps.130.001.01"), QStringLiteral("<MsgId>S130</MsgId>")));
    const TRowSet stored = rows(QStringLiteral("select rcvtime,workdate from sndinfo"));
    EXPECT_EQ(stored.value(0, 0), QStringLiteral("20240105093000"));
    EXPECT_EQ(stored.value(0, 1), QStringLiteral("20240104"));
}

TEST_F(MessageStoreTest, SentConfirmationsAndShortTextsAreNotStored)
{
    // A 990 is not stored as sent.
    MessageStore::SaveSent(message(QStringLiteral("ccms.990.001.02"), QStringLiteral("<MsgId>C1</MsgId>")));
    // A text too short to hold the 132-character header is not stored either; both refusals log
    // the same line, hence the count of 2.
    MessageStore::SaveSent(QStringLiteral("{H:02short"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from sndinfo")).firstValue(), QStringLiteral("0"));
    EXPECT_EQ(activityLog().count(QStringLiteral("发送的报文不需要保存")), 2);
}

TEST_F(MessageStoreTest, SentMessageReplacesEarlierOneAndWritesItsValues)
{
    setTemplate(QStringLiteral("121"), k121Template);
    // Both saves carry identifier S1, so the second replaces the first and its 7 detail rows are
    // the only ones left, with round 02.
    MessageStore::SaveSent(message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("S1"), "01")));
    MessageStore::SaveSent(message(QStringLiteral("beps.121.001.01"), body121(QStringLiteral("S1"), "02")));
    const TRowSet stored = rows(QStringLiteral("select id from sndinfo"));
    ASSERT_EQ(stored.rowCount(), 1);
    const QStringList values = details(QStringLiteral("snddetail"), stored.firstValue());
    EXPECT_EQ(values.size(), 7);
    EXPECT_TRUE(values.contains(QStringLiteral("5|NetgRnd|02|")));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from snddetail")).firstValue(), QStringLiteral("7"));
}

TEST_F(MessageStoreTest, SentReceiptMarksTheMessageItAnswers)
{
    const auto receive = [](const QString &id) {
        MessageStore::SaveReceived(
            message(QStringLiteral("beps.121.001.01"), QStringLiteral("<MsgId>") + id + QStringLiteral("</MsgId>"))
                .toUtf8());
    };
    const auto statusOf = [](const QString &id) {
        return rows(QStringLiteral("select returnstatus from rcvinfo where ibpsno=?"), {id}).firstValue();
    };
    // The empty-identifier row checks that a sent message whose answered identifier is missing
    // matches no row stored under an empty ibpsno.
    receive(QStringLiteral("R900"));
    receive(QStringLiteral("R128"));
    receive(QStringLiteral("R132"));
    receive(QString()); // a message without identifier

    const auto send = [](const char *mesgType, const QString &body) {
        MessageStore::SaveSent(message(QString::fromLatin1(mesgType), body));
    };
    send("ccms.900.001.02", QStringLiteral("<MsgId>S1</MsgId><OrgnlMsgId>R900</OrgnlMsgId><PrcSts>PR02</PrcSts>"));
    send("beps.128.001.01",
         QStringLiteral("<MsgId>S2</MsgId><OrgnlMsgId>R128</OrgnlMsgId><StsId>PR09</StsId>"));
    send("beps.132.001.01",
         QStringLiteral("<MsgId>S3</MsgId><OrgnlMsgId>R132</OrgnlMsgId><StsId>PR09</StsId>"));
    // A sent message that answers nothing leaves every received one alone,
    // also the one stored without identifier.
    send("hvps.111.001.01", QStringLiteral("<MsgId>S4</MsgId>"));

    // Each receipt sets the status of the row named by its OrgnlMsgId: the 900 copies PR02, the
    // 128 turns PR09 into PR04, and the 132 keeps PR09.
    EXPECT_EQ(statusOf(QStringLiteral("R900")), QStringLiteral("PR02"));
    EXPECT_EQ(statusOf(QStringLiteral("R128")), QStringLiteral("PR04"));
    EXPECT_EQ(statusOf(QStringLiteral("R132")), QStringLiteral("PR09"));
    EXPECT_EQ(statusOf(QStringLiteral("")), QStringLiteral("99999"));
    // Answering a received message does not stop the receipt itself being stored: all four sent
    // texts have rows.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from sndinfo")).firstValue(), QStringLiteral("4"));
}

// ------------------------------------------------------------ status update

TEST_F(MessageStoreTest, UpdateReceivedStatusByReceiptType)
{
    // One receipt feeds every case; which of its fields is used depends on the receipt type and
    // the settings below.
    const QString receipt = QStringLiteral("<OrgnlMsgId>M1</OrgnlMsgId><NetgRnd>07</NetgRnd>"
                                           "<SttlmDt>2024-01-09</SttlmDt><PrcDt>20240110</PrcDt>");
    const struct
    {
        const char *type;
        QString settings;
        const char *status; // expected returnstatus, workdate, zhacha
        const char *workDate;
        const char *round;
    } cases[] = {
        {"121", "121PrcSts=0", "PR04", "20240104", "07"},
        {"122", "121PrcSts=1", "PR08", "20240104", "03"},
        {"130", "121PrcSts=2", "PR09", "20240104", "03"},
        {"125", "121PrcSts=7", "99999", "20240104", "03"},
        {"111", "604PrcSts=0", "PR04", "20240109", "03"},
        {"112", "604PrcSts=1", "PR12", "20240109", "03"},
        {"111", "604PrcSts=2", "PR09", "20240109", "03"},
        {"123", "123PrcSts=2", "PR32", "20240104", "03"},
        {"131", "131PrcSts=0", "PR05", "20240104", "03"},
        {"131", "131PrcSts=3", "PR22", "20240104", "03"},
        {"133", "133PrcSts=4", "PR21", "20240104", "03"},
        {"127", "127PrcSts=1\r\n133PrcSts=4", "PR05", "20240104", "03"},
        {"132", "132PrcSts=0", "PR04", "20240104", "03"},
        {"124", "124PrcSts=1", "PR09", "20240104", "03"},
        {"134", "", "PR05", "20240104", "03"},
        {"307", "", "PR08", "20240104", "03"},
        {"143", "", "99999", "20240110", "03"},
        {"153", "", "99999", "20240110", "03"},
        {"128", "128PrcSts=1", "99999", "20240104", "03"},
        {"", "", "99999", "20240104", "03"},
    };
    // Each case starts from the same single row, M1 of type 121 with 99999, 20240104 and 03, so
    // cases cannot affect one another.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.settings.toStdString());
        ExecSql(QStringLiteral("delete from rcvinfo"));
        ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,workdate,returnstatus,zhacha)"
                               "values('M1','121','20240104','99999','03')"));
        // Examples: 121 with 121PrcSts=0 gives PR04 and takes round 07 from NetgRnd. 111 or 112
        // follow 604PrcSts and take 20240109 from SttlmDt, while 143 and 153 take 20240110 from
        // PrcDt. A 127 follows 127PrcSts, not 133PrcSts.
        writeSettings(QStringLiteral("[business]\r\n") + c.settings + QStringLiteral("\r\n"));
        MessageStore::UpdateReceivedStatus(receipt, QString::fromLatin1(c.type));
        const TRowSet stored = rows(QStringLiteral("select returnstatus,workdate,zhacha from rcvinfo"));
        EXPECT_EQ(stored.value(0, 0), QString::fromLatin1(c.status));
        EXPECT_EQ(stored.value(0, 1), QString::fromLatin1(c.workDate));
        EXPECT_EQ(stored.value(0, 2), QString::fromLatin1(c.round));
    }
    const QString log = activityLog();
    // Every one of the 20 calls logs its start and success, including the types and the empty type
    // that change nothing.
    EXPECT_EQ(log.count(QStringLiteral("开始更新收到的报文内容")), 20);
    EXPECT_EQ(log.count(QStringLiteral("更新收到的报文内容成功")), 20);
}

TEST_F(MessageStoreTest, UpdateNeedsExactlyOneAnsweredMessage)
{
    // Two rows share M1 under different types, so a receipt naming M1 cannot pick one, and neither
    // row changes.
    ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,returnstatus)values('M1','121','99999')"));
    ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,returnstatus)values('M1','122','99999')"));
    MessageStore::UpdateReceivedStatus(QStringLiteral("<OrgnlMsgId>M1</OrgnlMsgId>"), QStringLiteral("134"));
    // An identifier with a quote matches no row and does not break the update.
    MessageStore::UpdateReceivedStatus(QStringLiteral("<OrgnlMsgId>X'1</OrgnlMsgId>"), QStringLiteral("134"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from rcvinfo where returnstatus='99999'")).firstValue(),
              QStringLiteral("2"));
}

TEST_F(MessageStoreTest, A603SettlesTodaysNettedPaymentsExceptRejectedOnes)
{
    // Rows A and B are the only ones that should change. C is rejected with PR09, D is from
    // another date and E has type 124.
    const char *stored[][4] = {
        {"A", "121", "20240105", "PR00"}, {"B", "122", "20240105", "99999"}, {"C", "121", "20240105", "PR09"},
        {"D", "121", "20240104", "PR00"}, {"E", "124", "20240105", "PR00"},
    };
    for (const auto &row : stored)
        ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,workdate,returnstatus)values(?,?,?,?)"),
                {row[0], row[1], row[2], row[3]});
    // A 603 names no original message; it settles by date, and rows dated 20240105 (the clock's
    // date) change while the work date 20240104 does not.
    MessageStore::UpdateReceivedStatus(QStringLiteral("<MsgId>N1</MsgId>"), QStringLiteral("603"));
    const TRowSet after = rows(QStringLiteral("select ibpsno,returnstatus from rcvinfo order by ibpsno"));
    QStringList states;
    for (int i = 0; i < after.rowCount(); ++i)
        states << after.value(i, 0) + QLatin1Char('=') + after.value(i, 1);
    EXPECT_EQ(states, QStringList({"A=PR04", "B=PR04", "C=PR09", "D=PR00", "E=PR00"}));
}

} // namespace

namespace {

// A day of load must not make every 603 rewrite the day's settled rows: only
// the unsettled ones change, and an index made for that serves the update.
TEST_F(MessageStoreTest, A603ChangesOnlyUnsettledRowsThroughItsIndex)
{
    // Only A is unsettled; B and C already hold PR04 and D holds PR09.
    const char *stored[][4] = {
        {"A", "121", "20240105", "PR00"}, {"B", "122", "20240105", "PR04"}, {"C", "121", "20240105", "PR04"},
        {"D", "121", "20240105", "PR09"},
    };
    for (const auto &row : stored)
        ExecSql(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,workdate,returnstatus)values(?,?,?,?)"),
                {row[0], row[1], row[2], row[3]});
    // total_changes counts the connection's changed rows, so the difference of 1 shows that rows
    // already settled are not rewritten.
    const int before = rows(QStringLiteral("select total_changes()")).value(0, 0).toInt();
    MessageStore::UpdateReceivedStatus(QStringLiteral("<MsgId>N1</MsgId>"), QStringLiteral("603"));
    EXPECT_EQ(rows(QStringLiteral("select total_changes()")).value(0, 0).toInt() - before, 1);

    // Column 3 of SQLite's query plan is the detail text, which must name the
    // rcvinfo_unsettled_netting index for this update.
    const TRowSet plan = rows(QStringLiteral(
        "explain query plan update rcvInfo set returnstatus = 'PR04' where workdate='20240105' and returnstatus not "
        "in ('PR04', 'PR09') and ibpstype in('121','122')"));
    QString details;
    for (int i = 0; i < plan.rowCount(); ++i)
        details += plan.value(i, 3);
    EXPECT_TRUE(details.contains(QStringLiteral("rcvinfo_unsettled_netting"))) << details.toStdString();
}

} // namespace
