// The XML template engine on small fixture templates: element lines,
// repeating and child groups, inclusion rules, value marks and counters.
// The fixture types are numbered 06x, a range no seeded message type uses.

#include "ComposeFixture.h"

#include "base/uGbk.h"
#include "compose/uIbpsDetail.h"

namespace {

// Sets the row's special mark and its parameter: the mark chooses how the written value is
// produced, and the parameter names its source.
TplRow With(TplRow row, const QString &mark, const QString &param)
{
    row.mark = mark;
    row.param = param;
    return row;
}

} // namespace

TEST_F(ComposeTest, MandatoryEmptyIsAnEmptyPairOptionalEmptyIsLeftOut)
{
    // A is mandatory with no value, B is optional with none, and C is optional with the default x.
    InsertTemplate("061", {Markup("<Root>", 1), Element("A", "甲", 2, true), Element("B", "乙", 2, false),
                           Element("C", "丙", 2, false, "x"), Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("061");
    engine.LoadBySeqNo("", false);
    const QString message = engine.BuildMessage(true);
    // A is written as an empty pair because it is mandatory, B is left out, and C is written with
    // its default.
    EXPECT_EQ(BodyOf(message), " <Root>\r\n  <A></A>\r\n  <C>x</C>\r\n </Root>\r\n");
    // A type without an ibpsList row has no namespace to write.
    EXPECT_TRUE(message.endsWith("\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n"
                                 " <Root>\r\n  <A></A>\r\n  <C>x</C>\r\n </Root>\r\n</Document>"));
    // Nor does one whose 报文类型号 is empty.
    ExecSql("insert into ibpsList (ibpstype, 报文类型号, 大小额类型) values ('061', ' ', 2)");
    // A blank 报文类型号 gives the same bare <Document> as having no ibpsList row at all.
    EXPECT_EQ(DocumentLineOf(engine.BuildMessage(true)), "<Document>");
    // Names no row has read as empty and write nothing.
    engine.SetValue("无此要素", "v");
    EXPECT_EQ(engine.GetValue("无此要素"), "");
}

TEST_F(ComposeTest, RepeatingGroupRepeatsPerValueAndVanishesWithoutValues)
{
    // Group G holds a mandatory V and an optional W with default d. T follows the group with
    // default t.
    InsertTemplate("061", {Markup("<Root>", 1), InGroup(Markup("<G>", 2), 1), InGroup(Element("V", "值", 3, true), 1),
                           InGroup(Element("W", "备注", 3, false, "d"), 1), InGroup(Markup("</G>", 2), 1),
                           Element("T", "尾", 2, true, "t"), Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("061");
    engine.LoadBySeqNo("", false);
    // With no list values, the whole G group, its tags included, is left out.
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)), " <Root>\r\n  <T>t</T>\r\n </Root>\r\n");

    engine.AddListValue("值", "1");
    engine.AddListValue("值", "2");
    engine.AddListValue("值", "3");
    engine.AddListValue("备注", "w1");
    // Three repetitions follow from 值's three values. W's second value is empty, so the optional W
    // is left out of the second repetition; W has no third value, so the third repetition falls
    // back to d.
    engine.AddListValue("备注", "");
    // Repetitions beyond a row's own values take its default.
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)),
              " <Root>\r\n"
              "  <G>\r\n   <V>1</V>\r\n   <W>w1</W>\r\n  </G>\r\n"
              "  <G>\r\n   <V>2</V>\r\n  </G>\r\n"
              "  <G>\r\n   <V>3</V>\r\n   <W>d</W>\r\n  </G>\r\n"
              "  <T>t</T>\r\n </Root>\r\n");
}

TEST_F(ComposeTest, NestedGroupsRenderTheirChildrenPerParent)
{
    // The C rows carry ChildListGroup 1 inside ListGroup 1, so each P repetition holds its own C
    // repetitions.
    InsertTemplate("062", {Markup("<Root>", 1), InGroup(Markup("<P>", 2), 1), InGroup(Element("N", "父", 3, true), 1),
                           InGroup(Markup("<C>", 3), 1, 1), InGroup(Element("V", "子", 4, true), 1, 1),
                           InGroup(Element("K", "子备注", 4), 1, 1), InGroup(Markup("</C>", 3), 1, 1),
                           InGroup(Markup("</P>", 2), 1), Markup("</Root>", 1)});
    // This ibpsList row gives the type the message type saps.062.001.01, whose namespace then
    // appears on the Document line.
    ExecSql("insert into ibpsList (ibpstype, 报文类型号, 大小额类型) values ('062', 'saps.062.001.01', 2)");
    TIbpsDetail engine;
    engine.LoadType("062");
    engine.LoadBySeqNo("", false);
    // HasChildGroups is true because the template has ChildListGroup rows.
    EXPECT_TRUE(engine.HasChildGroups());
    engine.AddListValue("父", "p1");
    engine.AddListValue("父", "p2");
    engine.AddListValue("父", "p3");
    TChildList children;
    // Parent 1 gets two children, the first with both V and K; parent 2 gets one child, and parent
    // 3 none.
    children.SetEntry("1", "1", "a", "子", "1");
    children.SetEntry("1", "1", "ka", "子备注", "1");
    children.SetEntry("1", "1", "b", "子", "2");
    children.SetEntry("1", "2", "c", "子", "1");
    engine.LoadChildList(children);
    // Each parent's children are written inside its own P repetition. p3 has no children, so it
    // gets no C.
    const QString nested = engine.BuildMessageNested(true);
    EXPECT_EQ(DocumentLineOf(nested), "<Document xmlns=\"urn:cnaps:std:saps:2010:tech:xsd:saps.062.001.01\">");
    // K is optional with no default, so p1's second child, which has no K value, writes only V.
    EXPECT_EQ(BodyOf(nested),
              " <Root>\r\n"
              "  <P>\r\n   <N>p1</N>\r\n"
              "   <C>\r\n    <V>a</V>\r\n    <K>ka</K>\r\n   </C>\r\n"
              "   <C>\r\n    <V>b</V>\r\n   </C>\r\n"
              "  </P>\r\n"
              "  <P>\r\n   <N>p2</N>\r\n   <C>\r\n    <V>c</V>\r\n   </C>\r\n  </P>\r\n"
              "  <P>\r\n   <N>p3</N>\r\n  </P>\r\n"
              " </Root>\r\n");

    // ChildDefaults seeds one child of parent 1 from the template defaults.
    TChildList defaults;
    engine.ChildDefaults(defaults, 1);
    // Count gives 2 entries, the V and K values, while ChildCount gives 1 child for parent 1.
    EXPECT_EQ(defaults.Count(), 2);
    EXPECT_EQ(defaults.ChildCount("1", "1"), 1);

    // A new message: one repetition of the group and one child, from the
    // defaults, in place of the values held before.
    engine.ApplyListDefaults();
    EXPECT_EQ(BodyOf(engine.BuildMessageNested(true)),
              " <Root>\r\n  <P>\r\n   <N></N>\r\n   <C>\r\n    <V></V>\r\n   </C>\r\n  </P>\r\n </Root>\r\n");
}

TEST_F(ComposeTest, InclusionRulesByBusinessTypeListedValuesAndLoadingCheck)
{
    // Builds an optional row with default y whose inclusion rule is af, applied with the texts bt
    // and bk.
    auto rule = [](const QString &tag, int af, const QString &bt, const QString &bk) {
        TplRow row = Element(tag, tag, 2, false, "y");
        row.af = af;
        row.bt = bt;
        row.bk = bk;
        return row;
    };
    // With lcf 1 and lcfield 甲|乙, LC is included only when 甲 or 乙 holds a value; the cases show
    // that a lone space does not count.
    TplRow check = Element("LC", "LC", 2, false, "y");
    check.lcf = "1";
    check.lcfield = "甲|乙";
    TplRow holders[] = {Element("BT", "业务类型编码", 2), Element("BK", "业务种类编码", 2), Element("J", "甲", 2),
                        Element("Y", "乙", 2)};
    for (TplRow &h : holders)
        h.af = 4; // hold values, never written
    // af 1 tests 业务类型编码 against the bt list and, when bk is given, 业务种类编码 against bk. af 3 names
    // fields in bt and gives their comma-bracketed lists in the same order, and each field must be
    // found in its list. af 4 rows are never written and af 0 rows always are.
    InsertTemplate("063", {holders[0], holders[1], holders[2], holders[3],
                           rule("R1", 1, "A100,A101", ""), rule("R2", 1, "A100", "02102"),
                           rule("R3", 3, "业务种类编码", ",02102,02103,"),
                           rule("R4", 3, "业务类型编码|业务种类编码", ",A100,|,02102,"), rule("R5", 4, "", ""),
                           rule("R0", 0, "", ""), check});
    TIbpsDetail engine;
    engine.LoadType("063");

    struct Case
    {
        QString type, kind, jia, yi;
        QString included; // tags written, in order
    };
    // In the third case 甲 is only a space, so LC stays out. In the last case A10 passes R1 and R2,
    // whose lists are searched as text, but not R4, whose list ,A100, is bracketed by commas.
    const Case cases[] = {
        {"A100", "02102", "", "", "R1 R2 R3 R4 R0"},
        {"A101", "02103", "", "v", "R1 R3 R0 LC"},
        {"", "02102", " ", "", "R3 R0"},
        {"A100", "02104", "x", "", "R1 R0 LC"},
        {"A10", "02102", "", "", "R1 R2 R3 R0"}, // "occurs in" is a text search
    };
    for (const Case &c : cases) {
        engine.LoadBySeqNo("", false);
        engine.SetValue("业务类型编码", c.type);
        engine.SetValue("业务种类编码", c.kind);
        engine.SetValue("甲", c.jia);
        engine.SetValue("乙", c.yi);
        QStringList written;
        // IsIncluded gives the rule's verdict per row. The holder rows and R5 never pass, so only
        // R rows, R0 and LC can be collected.
        for (const TIbpsDetailInfo &row : engine.Fields())
            if (engine.IsIncluded(row))
                written << row.Tag;
        EXPECT_EQ(written.join(' '), c.included) << c.type.toStdString() << "/" << c.kind.toStdString();
        const QString body = BodyOf(engine.BuildMessage(true));
        // Each written R row puts exactly one "<R" into the body, since its closing tag starts
        // with "</R". This ties the build to IsIncluded, while LC is not counted.
        EXPECT_EQ(body.count("<R"), c.included.count("R")) << body.toStdString();
    }
}

TEST_F(ComposeTest, AmountPrefixesAttributesAndWrittenTextTransforms)
{
    // AmountText writes the currency before the value; SummaryAmountText also adds a plus sign to
    // an unsigned value.
    TplRow amount = Element("Amt", "金额", 2, true);
    amount.xml = "AmountText";
    TplRow summary = Element("Sum", "汇总", 2, false);
    summary.xml = "SummaryAmountText";
    TplRow optionalAmount = Element("Opt", "可选金额", 2, false);
    optionalAmount.xml = "AmountText";
    InsertTemplate("064", {Markup("<Root>", 1), amount, summary, optionalAmount,
                           With(Element("CtrlSum", "总金额", 2, true, "12.50"), "7", "Ccy=\"%s\"|CNY"),
                           With(Element("Img", "影像", 2, true, "中文"), "B", ""),
                           [] { TplRow r = Element("Ustrd", "附言", 2, false, "A&B<C>"); r.cmttag = "F1A"; return r; }(),
                           Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("064");
    engine.LoadBySeqNo("", false);
    // Index 0 is <Root>, so the Amt and Sum rows sit at 1 and 2.
    TIbpsDetailInfo &amountRow = engine.Fields()[1];
    TIbpsDetailInfo &summaryRow = engine.Fields()[2];
    struct Case
    {
        TIbpsDetailInfo *row;
        QString value;
        QString shown;
    };
    // RowValue(row, false) gives the written form and RowValue(row, true) the raw value. As a
    // summary, 100.00 becomes CNY+100.00, a signed value keeps its sign, and a blank value comes
    // back unchanged.
    const Case cases[] = {
        {&amountRow, "100.00", "CNY100.00"},     {&summaryRow, "100.00", "CNY+100.00"},
        {&summaryRow, "-5.00", "CNY-5.00"},      {&summaryRow, "+3.00", "CNY+3.00"},
        {&summaryRow, "  ", "  "},
    };
    for (const Case &c : cases) {
        c.row->Value = c.value;
        EXPECT_EQ(engine.RowValue(*c.row, false), c.shown) << c.value.toStdString();
        EXPECT_EQ(engine.RowValue(*c.row, true), c.value);
    }

    engine.SetValue("金额", "100.00");
    engine.SetValue("汇总", "-5.00");
    // Opt, an optional amount with no value, is left out. Mark 7 puts the text after | into the
    // attribute pattern before it. Mark B writes an encoded form of the value. cmttag F1A prefixes
    // /F1A/, and &, < and > are escaped.
    const QString expected = " <Root>\r\n  <Amt>CNY100.00</Amt>\r\n  <Sum>CNY-5.00</Sum>\r\n"
                             "  <CtrlSum Ccy=\"CNY\">12.50</CtrlSum>\r\n  <Img>1tDOxA==</Img>\r\n"
                             "  <Ustrd>/F1A/A&amp;B&lt;C&gt;</Ustrd>\r\n </Root>\r\n";
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)), expected);
    // The current values keep what was entered: a second build is the same.
    EXPECT_EQ(engine.GetValue("金额"), "100.00");
    EXPECT_EQ(engine.GetValue("影像"), "中文");
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)), expected);
}

TEST_F(ComposeTest, ParametersCopiesAndDefaultsAppliedAtLoad)
{
    // df 1 is what makes D the shown row referred to below.
    TplRow shownParam = With(Element("D", "委托日期", 2, true), "1", "小额工作日");
    shownParam.df = 1;
    // Mark 1 takes a parameter's value, mark 9 copies the value of the element it names, mark 6
    // writes the type code, and mark t formats the current time with the given pattern.
    InsertTemplate("065", {Markup("<Root>", 1), With(Element("P", "接收行", 2, true), "1", "参与者行号"), shownParam,
                           With(Element("C", "副本", 2, true), "9", "接收行"),
                           With(Element("N", "类型", 2, true), "6", ""),
                           With(Element("T", "时间", 2, true), "t", "yyyy-mm-dd\"T\"hh:nn:ss"),
                           Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("065");
    // These defaults are available right after LoadType, before any message is loaded.
    EXPECT_EQ(engine.DefaultByName("接收行"), "313290000017");
    EXPECT_EQ(engine.DefaultByName("委托日期"), "2013-01-01"); // work dates as yyyy-mm-dd
    EXPECT_EQ(engine.DefaultByName("副本"), "313290000017");
    EXPECT_EQ(engine.GetDisplayName("接收行"), "接收行");
    engine.LoadBySeqNo("", false);
    engine.SetValue("委托日期", "2013-02-03"); // a shown row keeps what was typed
    engine.SetValue("接收行", "ignored");     // a hidden one takes the parameter
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)),
              " <Root>\r\n  <P>313290000017</P>\r\n  <D>2013-02-03</D>\r\n  <C>313290000017</C>\r\n"
              "  <N>065</N>\r\n  <T>2013-01-02T09:05:07</T>\r\n </Root>\r\n");
}

TEST_F(ComposeTest, CountersAreConsumedByEveryBuildUnderRuleZero)
{
    // C5 holds a ten-digit value, C8 a short one and C12 a twelve-digit one.
    SetParamOf("SHA", "C5", "0000000099");
    SetParamOf("SHA", "C8", "7");
    SetParamOf("SHA", "C12", "120000000009");
    // Mark 5 writes a counter as it stands. Mark 8 writes the work date followed by the counter
    // padded to 8 digits. E names no stored parameter.
    InsertTemplate("066", {Markup("<Root>", 1), With(Element("S", "序号", 2, true), "5", "C5"),
                           With(Element("L", "长序号", 2, true), "5", "C12"),
                           With(Element("M", "报文标识号", 2, true), "8", "C8"),
                           With(Element("E", "空计数", 2, false), "5", "无此计数"), Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("066");
    engine.LoadBySeqNo("", false);
    // The first build writes each counter's value and then stores that value plus one.
    const QString first = engine.BuildMessage(true);
    EXPECT_EQ(BodyOf(first), " <Root>\r\n  <S>0000000099</S>\r\n  <L>120000000009</L>\r\n"
                             "  <M>2013010100000007</M>\r\n </Root>\r\n");
    EXPECT_EQ(first.mid(78, 20), "20130101000000000001"); // header MesgID: work date + 12-digit counter
    // C5 was stored back as 100 without its zero padding, so the second build writes 100 and
    // leaves 101 behind. C8 goes the same way, from 8 to 9.
    const QString second = engine.BuildMessage(true);
    EXPECT_EQ(BodyOf(second), " <Root>\r\n  <S>100</S>\r\n  <L>120000000010</L>\r\n"
                              "  <M>2013010100000008</M>\r\n </Root>\r\n");
    EXPECT_EQ(second.mid(78, 20), "20130101000000000002");
    EXPECT_EQ(GetParam("C5"), "101");
    EXPECT_EQ(GetParam("C8"), "9");
    EXPECT_EQ(GetParam("无此计数"), ""); // an empty counter is never stored

    // Any other rule: time-based serials, counters untouched.
    Settings::SetSequenceRule("1");
    // Every counter row, E included, now takes the same time-based serial, and M puts the work
    // date in front of it.
    EXPECT_EQ(BodyOf(engine.BuildMessage(true)), " <Root>\r\n  <S>09050712</S>\r\n  <L>09050712</L>\r\n"
                                                 "  <M>2013010109050712</M>\r\n  <E>09050712</E>\r\n </Root>\r\n");
    // C5 stays at 101 because rule 1 reads no counter.
    EXPECT_EQ(GetParam("C5"), "101");
}

TEST_F(ComposeTest, HeaderIsPreparedOnOpeningAndRecomputedOnBuild)
{
    // Root is one self-closing tag, so the body is a single line.
    InsertTemplate("067", {Markup("<Root/>", 1)});
    // This row gives 067 an hvps message type, and the header fields below follow from it.
    ExecSql("insert into ibpsList (ibpstype, 报文类型号, 大小额类型) values ('067', 'hvps.067.001.01', 1)");
    SetParamOf("SHA", "大额工作日", "20130105");
    TIbpsDetail engine;
    engine.LoadType("067");
    engine.SetHeaderDefault("保留域", "ABC"); // stands: the row only reformats
    QString message = engine.BuildMessage(true);
    // The header is the first line, up to and including its CRLF.
    const QString header = message.left(message.indexOf("\r\n") + 2);
    ASSERT_EQ(header.size(), 132) << header.toStdString();
    // At 5 is a 14-wide field padded with spaces, and at 58 the message type padded to 20, whose
    // type code 067 falls at 63. At 120 is a 9-wide field that holds the header default set above.
    EXPECT_EQ(header.mid(3, 2), "02");
    EXPECT_EQ(header.mid(5, 14), "290000000000  ");
    EXPECT_EQ(header.mid(19, 4), "HVPS");
    EXPECT_EQ(header.mid(41, 14), "20130102090507");
    EXPECT_EQ(header.mid(58, 20), "hvps.067.001.01     ");
    EXPECT_EQ(header.mid(63, 3), "067");
    EXPECT_EQ(header.mid(78, 8), "20130105"); // HVPS types take the 大额工作日
    EXPECT_EQ(header.mid(120, 9), "ABC      ");
    EXPECT_TRUE(header.endsWith("}\r\n"));
    // The document carries the namespace of the type the header names.
    EXPECT_EQ(message.mid(132), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<Document xmlns=\"urn:cnaps:std:hvps:2010:tech:xsd:hvps.067.001.01\">\r\n"
                                " <Root/>\r\n</Document>");

    // Without header rows the build fails with the engine's message.
    ExecSql("delete from ibpsHEAD");
    TIbpsDetail bare;
    bare.LoadType("067");
    // Clears the recorded prompts, so the checks below see only what these builds show.
    runtime->interaction().clear();
    // With true, the failing build returns an empty string and shows nothing; with false, it also
    // shows the prompt.
    EXPECT_EQ(bare.BuildMessage(true), "");
    EXPECT_TRUE(runtime->interaction().shown().isEmpty());
    EXPECT_EQ(bare.BuildMessage(false), "");
    EXPECT_EQ(runtime->interaction().shown(), QStringList{"请先录入正确的报文"});
}
