// The seeded HVPS and NETS templates as the message windows use them: values
// addressed by 要素名称 land in the element they name and survive a stored
// draft, and the rows chosen by business type or notice type are the only
// ones written.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <QDateTime>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A fixture and four tests for the seeded HVPS and NETS templates. Each test gets a fresh
// TestRuntime with a frozen clock, the SHA profile and sequence rule "0", and LoadParams runs
// after those settings are made. The message tests drive TIbpsDetail in one order: LoadType, then
// LoadBySeqNo (an empty SeqNo for a new message), then SetValue or AddListValue, then
// BuildMessage. Texts then pulls the element texts out of the built message for comparison. The
// last test reads the ibpsDetail rows directly and checks how they are named.
class HvpsNetsTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime = std::make_unique<TestRuntime>();
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(9, 5, 7)));
        Settings::SetCurrentProfile(QStringLiteral("SHA"));
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }
    void TearDown() override { runtime.reset(); }

    // The text of every element on the path (slash-separated below the
    // message root), in document order.
    static QStringList Texts(const QString &message, const QString &path)
    {
        QStringList out;
        QStringList stack;
        // Parsing starts at the XML declaration, so any text the built message carries before it
        // is skipped.
        QXmlStreamReader reader(message.mid(message.indexOf(QStringLiteral("<?xml"))));
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                stack.append(reader.name().toString());
                // The first two levels are left out of the match, so a path such as
                // "GrpHdr/InstgPty/InstgPty" is compared against the names from the third level
                // down.
                if (stack.size() > 2 && stack.mid(2).join(u'/') == path) {
                    // IncludeChildElements returns the text of the whole subtree and moves the
                    // reader to the matching end tag, so matches nested inside an element that
                    // already matched are never reported separately.
                    out.append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
                    stack.removeLast(); // the reader is past the end tag now
                }
            } else if (reader.isEndElement()) {
                stack.removeLast();
            }
        }
        // A parse error fails the test, but whatever texts were gathered before the error are
        // still returned.
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return out;
    }

    std::unique_ptr<TestRuntime> runtime;
};

// A 711 typed by hand, saved and opened again keeps its parties and both of
// its lists in their own elements.
TEST_F(HvpsNetsTemplates, Summary711KeepsPartiesAndBothListsThroughAStoredDraft)
{
    // The SeqNo found for the saved draft is carried out of the first engine's scope and used to
    // reopen it.
    QString seqNo;
    {
        // This engine lives only inside the block, so the second engine can only get these values
        // back through what Save(true) stored.
        TIbpsDetail engine;
        engine.LoadType(QStringLiteral("711"), false);
        ASSERT_TRUE(engine.LoadBySeqNo(QString(), false));
        engine.SetValue(QStringLiteral("发起直接参与机构"), QStringLiteral("290000000000"));
        engine.SetValue(QStringLiteral("发起参与机构"), QStringLiteral("290000000001"));
        engine.SetValue(QStringLiteral("接收直接参与机构"), QStringLiteral("313290000017"));
        engine.SetValue(QStringLiteral("接收参与机构"), QStringLiteral("313290000018"));
        // The two AddListValue lists are kept apart: the 业务 pair is expected under ChckPmtInfDtls
        // and the 信息 pair under ChckMsg.
        engine.AddListValue(QStringLiteral("业务报文类型"), QStringLiteral("hvps.111.001.01"));
        engine.AddListValue(QStringLiteral("业务发起总笔数"), QStringLiteral("2"));
        engine.AddListValue(QStringLiteral("信息报文类型"), QStringLiteral("ccms.314.001.01"));
        engine.AddListValue(QStringLiteral("信息接收总笔数"), QStringLiteral("5"));
        ASSERT_TRUE(engine.Save(true));
        TRowSet rows;
        // The query takes the first SeqNo of type 711, so it relies on this draft being the only
        // 711 in the fresh database.
        ASSERT_TRUE(OpenQuery(QStringLiteral("select distinct SeqNo from ibpsData where ibpstype = '711'"), rows));
        seqNo = rows.firstValue();
    }

    TIbpsDetail engine;
    engine.LoadType(QStringLiteral("711"), false);
    ASSERT_TRUE(engine.LoadBySeqNo(seqNo, false));
    const QString text = engine.BuildMessage(true);
    // Only the 参与机构 values are asserted; the 直接参与机构 values are set but never checked.
    EXPECT_EQ(Texts(text, QStringLiteral("GrpHdr/InstgPty/InstgPty")), QStringList{QStringLiteral("290000000001")});
    EXPECT_EQ(Texts(text, QStringLiteral("GrpHdr/InstdPty/InstdPty")), QStringList{QStringLiteral("313290000018")});
    EXPECT_EQ(Texts(text, QStringLiteral("SummryFileInf/ChckPmtInfDtls/MT")),
              QStringList{QStringLiteral("hvps.111.001.01")});
    EXPECT_EQ(Texts(text, QStringLiteral("SummryFileInf/ChckPmtInfDtls/SndgNbOfTxs")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Texts(text, QStringLiteral("SummryFileInf/ChckMsg/MT")), QStringList{QStringLiteral("ccms.314.001.01")});
    EXPECT_EQ(Texts(text, QStringLiteral("SummryFileInf/ChckMsg/RcvgNbOfTxs")), QStringList{QStringLiteral("5")});
    // An empty list means no OrgnlGrpHdr element was written at all; an element that was present
    // but empty would give a list holding one empty string.
    EXPECT_TRUE(Texts(text, QStringLiteral("OrgnlGrpHdr")).isEmpty()) << "optional and left empty";
}

// The same holds for the 715 parties.
TEST_F(HvpsNetsTemplates, Download715ValuesReachTheirElements)
{
    TIbpsDetail engine;
    engine.LoadType(QStringLiteral("715"), false);
    ASSERT_TRUE(engine.LoadBySeqNo(QString(), false));
    engine.SetValue(QStringLiteral("发起参与机构"), QStringLiteral("290000000009"));
    engine.SetValue(QStringLiteral("接收参与机构"), QStringLiteral("313290000019"));
    // Nothing is saved here; the message is built directly from the values held in the engine.
    engine.SetValue(QStringLiteral("应答报文内容原文"), QStringLiteral("abc"));
    const QString text = engine.BuildMessage(true);
    EXPECT_EQ(Texts(text, QStringLiteral("GrpHdr/InstgPty/InstgPty")), QStringList{QStringLiteral("290000000009")});
    EXPECT_EQ(Texts(text, QStringLiteral("GrpHdr/InstdPty/InstdPty")), QStringList{QStringLiteral("313290000019")});
    EXPECT_EQ(Texts(text, QStringLiteral("TxDwnldgRspnInf/OrgnlMsgCntt/Cntt")), QStringList{QStringLiteral("abc")});
}

// Addenda lines follow the business type (and kind); the notice content of
// 356 follows its notice type.
TEST_F(HvpsNetsTemplates, AddendaAndNoticeContentFollowTheChosenType)
{
    struct TCase
    {
        const char *type;
        QList<QPair<const char *, const char *>> values;
        const char *path;
        QStringList expected;
    };
    // Each case lists the expected texts in document order, and an empty list means the path must
    // not appear. For example, the first case uses A202 with kind 02901, so only its 汇票种类 and
    // 现金汇票兑付行 lines are written, while A109凭证种类 and A20202902多余金额 are set but dropped. In the same
    // way A100 writes no addenda, G106回购期限 is not written under G102, and LC00 writes no
    // NetDbtWrngSetng.
    const QList<TCase> cases = {
        {"111",
         {{"业务类型编码", "A202"}, {"业务种类编码", "02901"}, {"A20202901汇票种类", "CT02"},
          {"A20202901现金汇票兑付行", "313290000017"}, {"A109凭证种类", "01"}, {"A20202902多余金额", "5.00"}},
         "CdtTrfTxInf/RmtInf/Ustrd",
         {"/F52/CT02", "/C33/313290000017"}},
        {"111", {{"业务类型编码", "A109"}, {"A109凭证种类", "01"}, {"A109票据号码", "88"}},
         "CdtTrfTxInf/RmtInf/Ustrd", {"/F1A/01", "/21A/88"}},
        {"111", {{"业务类型编码", "A100"}, {"A109凭证种类", "01"}}, "CdtTrfTxInf/RmtInf/Ustrd", {}},
        {"112", {{"业务类型编码", "A200"}, {"A200拆借利率", "3.1"}, {"A105原报文标识号", "x"}},
         "CdtTrfTxInf/RmtInf/Ustrd", {"/CF3/3.1"}},
        {"141", {{"业务类型编码", "G102"}, {"G101结算合同编号", "C1"}, {"G106回购期限", "7"}},
         "ImdtTrfInf/AddtlInf", {"/G01/C1"}},
        {"356", {{"通知类型", "LC01"}, {"LC01清算行行号", "313290000017"}}, "NtfctnCntt/NetDbtWrngSetng/MmbId",
         {"313290000017"}},
        {"356", {{"通知类型", "LC01"}}, "NtfctnCntt/NetDbtMgmt", {}},
        {"356", {{"通知类型", "LC00"}}, "NtfctnCntt/NetDbtWrngSetng", {}},
    };
    for (const TCase &c : cases) {
        // The trace names the message type and the first value, which is the chosen business or
        // notice type, so a failing case can be identified.
        SCOPED_TRACE(std::string(c.type) + " " + c.values.first().second);
        TIbpsDetail engine;
        engine.LoadType(QString::fromUtf8(c.type), false);
        ASSERT_TRUE(engine.LoadBySeqNo(QString(), false));
        for (const auto &[name, value] : c.values)
            engine.SetValue(QString::fromUtf8(name), QString::fromUtf8(value));
        const QString text = engine.BuildMessage(true);
        // An empty build fails the case before the path is checked, so an empty text can never
        // pass as "element absent".
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(Texts(text, QString::fromUtf8(c.path)), c.expected);
    }
}

// Every value row of these types has a name of its own, and no markup row
// borrows one: a lookup by name always reaches the element it means.
TEST_F(HvpsNetsTemplates, NamesAreUniquePerTypeAndMarkupRowsBorrowNone)
{
    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select ibpstype, 要素名称, Kind from ibpsDetail where ibpstype in "
                                         "('111','112','141','142','143','144','151','152','153','154','631','633',"
                                         "'710','711','712','713','714','715','716','717','351','355','356','405','406')"),
                          rows));
    // The row minimum keeps an empty or barely seeded table from passing every check below without
    // testing anything.
    ASSERT_GT(rows.rowCount(), 500);
    QSet<QString> values;
    QList<QString> markup;
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Names are keyed per type, so one name may appear in several types but only once within a
        // type.
        const QString key = rows.value(i, 0) + u'|' + rows.value(i, 1);
        // Kind 1 rows are the markup rows. Unnamed markup rows are ignored, and named ones are
        // only checked after every value name has been collected, so row order does not matter.
        if (rows.intValue(i, QStringLiteral("Kind")) == 1) {
            if (!rows.value(i, 1).isEmpty())
                markup.append(key);
            continue;
        }
        // Value rows with an empty name are keyed too, so two unnamed value rows in the same type
        // are also reported as a duplicate.
        EXPECT_FALSE(values.contains(key)) << "name used twice: " << key.toStdString();
        values.insert(key);
    }
    for (const QString &key : markup)
        EXPECT_FALSE(values.contains(key)) << "markup row named like a value: " << key.toStdString();
}

} // namespace
