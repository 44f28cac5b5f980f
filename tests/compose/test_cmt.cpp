// The first-generation (CMT) template engine.

#include "ComposeFixture.h"

#include "compose/uCmtpDetail.h"

namespace {

// Adds one cmtINFO field row for a CMT code; the optional texts default to empty, so a test names
// only the columns its rule needs.
void InsertCmtField(const QString &code, int order, const QString &tag, const QString &name, const QString &def,
                    const QString &mark = {}, const QString &param = {}, const QString &format = {},
                    const QString &symbol = {}, const QString &length = {})
{
    ExecSql("insert into cmtINFO (CMTCODE, 顺序, Tag, 要素名称, 默认值, 特殊标记, 特殊标记参数, 格式, 属性符号, 长度) "
            "values (?,?,?,?,?,?,?,?,?,?)",
            {code, order, tag, name, def, mark, param, format, symbol, length});
}

// Code 322 (the 302S window): package header rows of its own, in place of
// the seeded 322 templates and package header, so that every field rule
// shows in a short message.
void InsertSmallValueType()
{
    // The seeded 322 rows and the whole package header are removed first, so the later message
    // holds only the four header rows and the four fields below.
    ExecSql("delete from cmtList where cmtcode = '322'");
    ExecSql("delete from cmtINFO where CMTCODE = '322'");
    ExecSql("delete from pkgHEADADD");
    ExecSql("insert into cmtList (cmtcode, ibpstype, 大小额类型, 业务类型) values ('322', '322', 2, '1')");
    ExecSql("insert into pkgHEADADD (顺序, EName, CName, 默认值, 取值方法, 取值方法参数, 格式) values "
            "(1, 'BeginFlag', '起始标识', '{1:', '0', '', ''),"
            "(2, 'CmtCode', '报文类型', '', '6', 'select cmtcode from cmtList where cmtcode = ''{$CMTCODE}''', '%-3s'),"
            "(3, 'Kind', '种类', 'PKG', '0', '', ''),"
            "(4, 'EndFlag', '结束标识', '}', '0', '', '')");
    // Each field exercises one rule that shows in the expected message. 72A gets its /F/ parameter
    // as a prefix, 33A is the amount 5.5 written as 550 fen in 15 digits, CNV with mark B is
    // written encoded, and CEF is zero-padded to five.
    InsertCmtField("322", 1, "72A", "附言", "hello", "l", "/F/");
    InsertCmtField("322", 2, "33A", "金额", "5.5", "", "", "0%15s", "n", "15");
    InsertCmtField("322", 3, "CNV", "影像", "中文", "B");
    InsertCmtField("322", 4, "CEF", "业务种类", "2", "", "", "0%5s");
}

} // namespace

TEST_F(ComposeTest, CmtMessageHasItsBlocksAndEveryField)
{
    // Type 100 with stored row 1 from the seed data; the header expected below is fixed by the
    // frozen clock and the bank SHA parameters.
    TCmtpDetail engine;
    engine.LoadType("100");
    engine.SelectStored(1);
    const QString message = engine.BuildMessage();
    // Laid out where the receipt engine reads it: flag at 11, code at 12,
    // sending bank at 19, receiving bank at 31, identifiers at 45 and 65.
    const QString header = "{1:HVPS0011100" "0000" "290000000000" "313290000017" "00" "20130101000000000001"
                           "20130102090507120   " "20130102" "090507}";
    // This size check guards the concatenated literal, because the offsets named above depend on
    // an exact 99-character header.
    ASSERT_EQ(header.size(), 99);
    EXPECT_TRUE(message.startsWith(header + "{2:1000" + QString(56, ' ') + "}{3::30A:20130101:32A:CNY000000000010000:"))
        << message.toStdString();
    for (const char *field : {":011:313100000013:", ":50B::", ":012:313290000017:58A:313290000017:",
                              ":0BC:00000001:", ":72A:}"})
        EXPECT_TRUE(message.contains(field)) << field;
    // The message ends with block C, which holds the fixed authentication code.
    EXPECT_TRUE(message.endsWith("}{C:" + TCmtpDetail::kAuthenticationCode + "}"));
    EXPECT_EQ(TCmtpDetail::kAuthenticationCode.size(), 32);
    // A CMT engine gives an empty XML type for this field name.
    EXPECT_EQ(engine.GetXmlType("委托日期"), "");
}

TEST_F(ComposeTest, CmtSecondBlockFollowsTheFlagPositionAndTheBusinessType)
{
    struct Case
    {
        int scale; // cmtList.大小额类型: the header's flag at 大小额标志位
        QString business;
        QString block;
    };
    // Scale 1 pads block 2 with 56 spaces and scale 2 pads it with 16. Business type "0" drops
    // block 2, so block 3 follows the header directly.
    const Case cases[] = {
        {1, "1", "{2:1000" + QString(56, ' ') + "}"},
        {2, "1", "{2:1000" + QString(16, ' ') + "}"},
        {1, "0", ""},
    };
    for (const Case &c : cases) {
        ExecSql("update cmtList set 大小额类型 = ?, 业务类型 = ? where cmtcode = '100'", {c.scale, c.business});
        TCmtpDetail engine;
        engine.LoadType("100");
        engine.SelectStored(1);
        const QString message = engine.BuildMessage();
        // The slice between the first '}', which ends block 1, and "{3:" is block 2, or empty when
        // block 2 is left out.
        const qsizetype headerEnd = message.indexOf('}') + 1;
        EXPECT_EQ(message.mid(headerEnd, message.indexOf("{3:") - headerEnd), c.block) << c.scale;
    }
}

TEST_F(ComposeTest, SmallValueHeaderOf302SSays302AndFieldRulesApply)
{
    InsertSmallValueType();
    TCmtpDetail engine;
    // Type 322 is opened with LoadTypeSmallValue; the expected header then reads 302 and block 2
    // is padded with 16 spaces.
    engine.LoadTypeSmallValue("322");
    engine.SelectStored(1);
    EXPECT_EQ(engine.BuildMessage(), "{1:302PKG}{2:3220" + QString(16, ' ') + "}"
                                     "{3::72A:/F/hello:33A:000000000000550:CNV:1tDOxA==:CEF:00002}"
                                     "{C:" + TCmtpDetail::kAuthenticationCode + "}");
    // A second build writes the same fields: nothing is prefixed or encoded twice.
    EXPECT_TRUE(engine.BuildMessage().contains(":72A:/F/hello:33A:000000000000550:CNV:1tDOxA==:"));

    // The package-header codes take pkgHEADADD with LoadType as well.
    TCmtpDetail package;
    package.LoadType("319");
    // Type 319 is opened with plain LoadType yet still gets the four pkgHEADADD rows inserted
    // above; index 2 is the Kind row with default PKG.
    ASSERT_EQ(package.Header().Rows().size(), 4);
    EXPECT_EQ(package.Header().Rows()[2].默认值, "PKG");
}

TEST_F(ComposeTest, CmtCountersAreConsumedWhenAMessageIsOpened)
{
    TCmtpDetail engine;
    engine.LoadType("100");
    engine.SelectStored(1);
    EXPECT_EQ(engine.GetValue("支付交易序号"), "00000001");
    engine.BuildMessage();
    // Building again leaves the counter in the message unchanged. Only a new SelectStored takes
    // the next value, 00000002, which the saved entry keeps.
    EXPECT_TRUE(engine.BuildMessage().contains(":0BC:00000001:")); // builds do not consume it
    engine.SelectStored(1);
    EXPECT_EQ(engine.GetValue("支付交易序号"), "00000002");
    ASSERT_TRUE(engine.Save(false));

    TCmtpDetail reader;
    reader.LoadType("100");
    // FirstStored and NextStored must both succeed, so at least two stored entries exist for type
    // 100.
    ASSERT_TRUE(reader.FirstStored());
    ASSERT_TRUE(reader.NextStored());
    // The reading engine still takes a fresh counter on each SelectStored, giving 00000003 and
    // then 00000004, while other fields such as the payer name come from the stored entry. After
    // four takes, the parameter holds 5.
    reader.SelectStored(2);
    EXPECT_EQ(reader.GetValue("支付交易序号"), "00000003");
    reader.SelectStored(2);
    EXPECT_EQ(reader.GetValue("支付交易序号"), "00000004");
    EXPECT_EQ(reader.GetValue("付款人名称"), "张三");
    EXPECT_EQ(GetParam("cmt支付交易序号"), "5");
}

TEST_F(ComposeTest, DeletingACmtMessageLeavesOtherCodesOfTheSameSecond)
{
    InsertSmallValueType();
    TCmtpDetail first;
    first.LoadType("100");
    first.SelectStored(1);
    // Both messages are saved within the same frozen second. Deleting entry 2 of type 100 must
    // leave the 322 rows alone.
    ASSERT_TRUE(first.Save(true));
    TCmtpDetail second;
    second.LoadTypeSmallValue("322");
    second.SelectStored(1);
    ASSERT_TRUE(second.Save(true));

    TCmtpDetail engine;
    engine.LoadType("100");
    engine.FirstStored();
    ASSERT_TRUE(engine.NextStored());
    ASSERT_TRUE(engine.DeleteStored(2));
    TRowSet rows;
    // Afterwards the list of distinct types in cmtData must hold only 322.
    OpenQuery("select distinct ibpstype from cmtData", rows);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, 0), "322");
}

TEST_F(ComposeTest, OpeningACmtTypeClearsOnlyThisBanksPendingEntries)
{
    // Pending entries for type 100 are added under two banks. The fixture's bank is SHA, so
    // opening the type must remove only SHA's row.
    for (const char *bank : {"SHA", "BJ"})
        ExecSql("insert into SendingData (LocalName, ibpstype, SeqNo, 值) values (?, '100', '1', 'x')", {bank});
    TCmtpDetail engine;
    engine.LoadType("100");
    TRowSet rows;
    OpenQuery("select LocalName from SendingData", rows);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, 0), "BJ");
}
