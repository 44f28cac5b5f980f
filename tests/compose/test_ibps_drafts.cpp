// Stored messages, pending entries and the batch message of the XML engine.

#include "ComposeFixture.h"

#include "base/uClock.h"
#include "compose/uIbpsDetail.h"

namespace {

// Runs the query and returns the first value of its result as an int; every caller passes a
// count(*), so the result is a row count.
int RowCount(const QString &sql, const QVariantList &binds = {})
{
    TRowSet rows;
    OpenQuery(sql, rows, binds);
    return rows.firstValue().toInt();
}

// Freezes the test clock at the given time on 2013-01-02. A save takes its sequence number from
// that time as yyyyMMddHHmmss, so a distinct second per save gives each message its own key; for
// example, At(9, 6, 0) yields 20130102090600.
void At(int hour, int minute, int second)
{
    TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(hour, minute, second)));
}

// A batch type: a header element, the loop element Tx holding a repeating
// group, and an element after the loop.
void InsertBatchType()
{
    // Hdr, with default "0", sits outside the loop element, and the ListGroup 1 rows sit inside
    // Tx. Each pending entry therefore brings its own L repetitions into its own copy of Tx.
    InsertTemplate("951", {Markup("<Root>", 1), Element("Hdr", "笔数", 2, true, "0"), Markup("<Tx>", 2),
                           Element("Nm", "名称", 3, true), InGroup(Markup("<L>", 3), 1),
                           InGroup(Element("V", "明细", 4, true), 1), InGroup(Markup("</L>", 3), 1), Markup("</Tx>", 2),
                           Element("Tail", "尾", 2, false), Markup("</Root>", 1)});
    ExecSql("insert into ibpsList (ibpstype, 报文类型号, 大小额类型, 小额循环字段) values ('951', 'beps.951.001.01', 2, 'Tx')");
}

} // namespace

TEST_F(ComposeTest, SavedDraftReopensWithEveryRepetitionValue)
{
    // Row A has the default 默认甲 and G carries V as ListGroup 1, so Fields() runs Root 0, A 1, <G>
    // 2, V 3. That is why V is read below as Fields()[3].
    InsertTemplate("941", {Markup("<Root>", 1), Element("A", "甲", 2, true, "默认甲"), InGroup(Markup("<G>", 2), 1),
                           InGroup(Element("V", "值", 3, true), 1), InGroup(Markup("</G>", 2), 1), Markup("</Root>", 1)});
    TIbpsDetail engine;
    engine.LoadType("941");
    engine.LoadBySeqNo("", false);
    engine.SetValue("甲", "it's saved");
    // 450 values on the one group row check that a long list survives the store and the reload
    // with its count intact.
    for (int i = 1; i <= 450; ++i)
        engine.AddListValue("值", QString::number(i));
    // Built before Save, so that the reread message can be compared with what the engine produced
    // before storing.
    const QString built = engine.BuildMessage(true);
    ASSERT_TRUE(engine.Save(true));

    TIbpsDetail reader;
    reader.LoadType("941");
    // FirstStored opens the list and each NextStored steps once. With one draft saved, the second
    // step fails, and the list then holds the one sequence number.
    ASSERT_TRUE(reader.FirstStored());
    ASSERT_TRUE(reader.NextStored());
    EXPECT_FALSE(reader.NextStored());
    EXPECT_EQ(reader.StoredSeqNos(), QStringList{"20130102090507"});
    // As these expectations show, position 1 reads back the template default and position 2 the
    // saved draft.
    reader.SelectStored(1);
    EXPECT_EQ(reader.GetValue("甲"), "默认甲");
    reader.SelectStored(2);
    EXPECT_EQ(reader.GetValue("甲"), "it's saved");
    EXPECT_EQ(reader.Fields()[3].ListValues.size(), 450);
    // The first 132 characters are the header line, which holds build-time values, so only what
    // follows it is compared.
    EXPECT_EQ(reader.BuildMessage(true).mid(132), built.mid(132)); // body identical after the round trip
}

TEST_F(ComposeTest, DeletingADraftLeavesOtherTypesAndBanksOfTheSameSecond)
{
    // Both types have the same rows. All three saves below run in the same frozen second, so their
    // sequence numbers collide and only type and bank tell them apart.
    InsertTemplate("942", {Element("A", "甲", 1, true), InGroup(Element("V", "值", 1, true), 1)});
    InsertTemplate("943", {Element("A", "甲", 1, true), InGroup(Element("V", "值", 1, true), 1)});
    // The profile is set before the engine is made, so the draft is stored under that bank's
    // LocalName, which is how the counts below select it.
    auto save = [](const QString &bank, const QString &type) {
        Settings::SetCurrentProfile(bank);
        TIbpsDetail engine;
        engine.LoadType(type);
        engine.SetValue("甲", bank + type);
        engine.AddListValue("值", bank + type);
        ASSERT_TRUE(engine.Save(false));
    };
    save("SHA", "942");
    save("SHA", "943");
    save("BJ", "942");

    Settings::SetCurrentProfile("SHA");
    TIbpsDetail engine;
    engine.LoadType("942");
    ASSERT_TRUE(engine.FirstStored());
    ASSERT_TRUE(engine.NextStored());
    // Position 2 is SHA's saved draft of 942. The counts then show that only its rows went: 943 of
    // SHA and 942 of BJ, saved in the same second, keep theirs, detail rows included.
    ASSERT_TRUE(engine.DeleteStored(2));
    EXPECT_EQ(RowCount("select count(*) from ibpsData where ibpstype = '942' and LocalName = 'SHA'"), 0);
    EXPECT_EQ(RowCount("select count(*) from ibpsData where ibpstype = '943' and LocalName = 'SHA'"), 1);
    EXPECT_EQ(RowCount("select count(*) from ibpsData where ibpstype = '942' and LocalName = 'BJ'"), 1);
    EXPECT_EQ(RowCount("select count(*) from ibpsDataDetail where ibpstype = '943'"), 1);
    EXPECT_FALSE(engine.DeleteStored(2)); // nothing listed there any more
}

TEST_F(ComposeTest, ListFiltersSelectStoredMessages)
{
    InsertTemplate("944", {Element("MsgId", "报文标识号", 1, true), Element("Amt", "金额", 1, true)});
    // Saved one second apart in this order, which is also the order in which the list gives them
    // back.
    const QString drafts[][2] = {{"2013A001", "100.00"}, {"2013B002", "250.00"}, {"2013A003", "300.00"}};
    int second = 0;
    for (const auto &draft : drafts) {
        At(10, 0, ++second);
        TIbpsDetail engine;
        engine.LoadType("944");
        engine.SetValue("报文标识号", draft[0]);
        engine.SetValue("金额", draft[1]);
        ASSERT_TRUE(engine.Save(false));
    }
    struct Case
    {
        QString name, op, value;
        QStringList listed;
    };
    // like with a value matches a part of 报文标识号. The > case on 金额 expects the 250.00 draft to be
    // listed as well.
    const QList<Case> cases = {
        {"报文标识号", "like", "", {"2013A001", "2013B002", "2013A003"}}, // empty value: no filter
        {"报文标识号", "like", "A", {"2013A001", "2013A003"}},
        {"报文标识号", "=", "2013B002", {"2013B002"}},
        {"金额", ">", "250.00", {"2013B002", "2013A003"}},
    };
    for (const Case &c : cases) {
        TIbpsDetail engine;
        engine.LoadType("944");
        engine.AddFilter("MsgId", c.name, c.op, c.value);
        QStringList listed;
        // Walks the filtered list to its end. Each successful NextStored loads one matching draft,
        // whose 报文标识号 is then collected, so StoredSeqNos ends up holding only the matches.
        engine.FirstStored();
        while (!engine.StoredAtEnd())
            if (engine.NextStored())
                listed << engine.GetValue("报文标识号");
        EXPECT_EQ(listed, c.listed) << c.op.toStdString() << " " << c.value.toStdString();
        EXPECT_EQ(engine.StoredSeqNos().size(), c.listed.size());
    }
}

TEST_F(ComposeTest, ChildGroupValuesSurviveSaveAndPending)
{
    // The C rows pass a third argument that makes them ChildListGroup 1 inside ListGroup 1, so
    // each P repetition holds its own C repetitions.
    InsertTemplate("945", {Element("Id", "标识", 1, true, "x"), InGroup(Markup("<P>", 1), 1), InGroup(Element("N", "父", 2, true), 1),
                           InGroup(Markup("<C>", 2), 1, 1), InGroup(Element("V", "子", 3, true), 1, 1),
                           InGroup(Markup("</C>", 2), 1, 1), InGroup(Markup("</P>", 1), 1)});
    TIbpsDetail engine;
    engine.LoadType("945");
    engine.AddListValue("父", "p1");
    engine.AddListValue("父", "p2");
    TChildList children;
    // Parent 1 gets children a and b, and parent 2 gets c, d and e. The last argument is the
    // child's position, as GetEntry("1", "2", "子", "3") returning e shows below.
    children.SetEntry("1", "1", "a", "子", "1");
    children.SetEntry("1", "1", "b", "子", "2");
    children.SetEntry("1", "2", "c", "子", "1");
    children.SetEntry("1", "2", "d", "子", "2");
    children.SetEntry("1", "2", "e", "子", "3");
    engine.LoadChildList(children);
    // Captured before saving; both reloads below must rebuild exactly this body.
    const QString body = BodyOf(engine.BuildMessageNested(true));
    ASSERT_TRUE(engine.Save(false));
    // A later second gives the pending entry its own sequence number, 20130102090600, apart from
    // the draft's 20130102090507.
    At(9, 6, 0);
    ASSERT_TRUE(engine.SaveAs(false, "MoveToSend"));

    TChildList stored;
    // Reads the child values of the saved draft back by its sequence number and type.
    stored.LoadFromStored("20130102090507", "945");
    EXPECT_EQ(stored.ChildCount("1", "1"), 2);
    EXPECT_EQ(stored.ChildCount("1", "2"), 3);
    EXPECT_EQ(stored.GetEntry("1", "2", "子", "3"), "e");

    for (bool pending : {false, true}) {
        TIbpsDetail reader;
        reader.LoadType("945", false);
        // true loads from the pending entries, false from the saved drafts; both must yield the
        // same nested body.
        ASSERT_TRUE(reader.LoadBySeqNo(pending ? "20130102090600" : "20130102090507", pending));
        // Child values stay out of the outer group's repetition count.
        EXPECT_EQ(BodyOf(reader.BuildMessageNested(true)), body) << pending;
    }
    // Two P elements for the two parent values, and five C elements for the 2 + 3 children.
    EXPECT_EQ(body.count("<P>"), 2);
    EXPECT_EQ(body.count("<C>"), 5);
}

TEST_F(ComposeTest, BatchMessageRepeatsTheLoopElementPerPendingEntryInOrder)
{
    InsertBatchType();
    struct Draft
    {
        QString name, tail;
        QStringList details;
    };
    // C has no detail values, so its copy of Tx gets no L repetition.
    const Draft drafts[] = {{"A", "t1", {"a1"}}, {"B", "t2", {"b1", "b2"}}, {"C", "t3", {}}};
    int second = 0;
    for (const Draft &draft : drafts) {
        // One second apart, so the three pending entries get separate sequence numbers and keep
        // this order in the batch.
        At(11, 0, ++second);
        TIbpsDetail engine;
        engine.LoadType("951", false);
        engine.SetValue("名称", draft.name);
        engine.SetValue("尾", draft.tail);
        for (const QString &detail : draft.details)
            engine.AddListValue("明细", detail);
        ASSERT_TRUE(engine.SaveAs(false, "MoveToSend"));
    }

    TIbpsDetail engine;
    engine.LoadType("951", false);
    // Walks the pending list to its end, so that PendingSeqNos holds all three entries before the
    // batch is built.
    ASSERT_TRUE(engine.FirstPending());
    while (!engine.PendingAtEnd())
        engine.NextPending();
    ASSERT_EQ(engine.PendingSeqNos().size(), 3);
    // 笔数 is set by the test to match the three entries; the engine is not relied on to count them.
    engine.SetValue("笔数", "3");
    const QString message = engine.BuildBatchMessage(true);
    // The namespace is formed from the 报文类型号 beps.951.001.01, and its first part, beps, also
    // appears in the urn.
    EXPECT_EQ(DocumentLineOf(message), "<Document xmlns=\"urn:cnaps:std:beps:2010:tech:xsd:beps.951.001.01\">");
    // Hdr and Tail appear once, and Tx appears once per entry in pending order. Tail carries t3,
    // the value of the entry the walk above loaded last.
    EXPECT_EQ(BodyOf(message), " <Root>\r\n  <Hdr>3</Hdr>\r\n"
                               "  <Tx>\r\n   <Nm>A</Nm>\r\n   <L>\r\n    <V>a1</V>\r\n   </L>\r\n  </Tx>\r\n"
                               "  <Tx>\r\n   <Nm>B</Nm>\r\n   <L>\r\n    <V>b1</V>\r\n   </L>\r\n"
                               "   <L>\r\n    <V>b2</V>\r\n   </L>\r\n  </Tx>\r\n"
                               "  <Tx>\r\n   <Nm>C</Nm>\r\n  </Tx>\r\n"
                               "  <Tail>t3</Tail>\r\n </Root>\r\n");

    // Opening the type again empties the pending list of this bank only.
    Settings::SetCurrentProfile("BJ");
    {
        TIbpsDetail other;
        other.LoadType("951", false);
        ASSERT_TRUE(other.SaveAs(false, "MoveToSend"));
    }
    Settings::SetCurrentProfile("SHA");
    TIbpsDetail reopened;
    // The earlier opens pass false and still find their entries pending. This one uses the default
    // argument and, as expected here, finds SHA's three entries gone.
    reopened.LoadType("951");
    EXPECT_FALSE(reopened.FirstPending());
    // BJ's one entry keeps its rows; the 3 counts that entry's SendingData rows, not entries.
    EXPECT_EQ(RowCount("select count(*) from SendingData where LocalName = 'BJ'"), 3);
}

TEST_F(ComposeTest, PendingEntryIsModifiedAndDeletedInPlace)
{
    InsertBatchType();
    TIbpsDetail engine;
    engine.LoadType("951", false);
    engine.SetValue("名称", "A");
    engine.AddListValue("明细", "a1");
    ASSERT_TRUE(engine.SaveAs(false, "MoveToSend"));
    // ModifySendingInfo needs a pending entry selected first. Without one, SaveAs fails and
    // LastMessage gives the reason.
    EXPECT_FALSE(engine.SaveAs(false, "ModifySendingInfo")); // nothing opened yet
    EXPECT_EQ(engine.LastMessage(), "请先选择要修改的待发送报文");

    // Opening the pending list, stepping once and selecting position 1 loads the one entry for
    // editing.
    engine.FirstPending();
    ASSERT_TRUE(engine.NextPending());
    engine.SelectPending(1);
    EXPECT_EQ(engine.GetValue("名称"), "A");
    engine.SetValue("名称", "A2");
    engine.AddListValue("明细", "a2"); // a repetition added after the entry was stored
    ASSERT_TRUE(engine.SaveAs(false, "ModifySendingInfo"));
    // Modifying rewrites the entry under its existing sequence number rather than adding a second
    // entry.
    EXPECT_EQ(RowCount("select count(distinct SeqNo) from SendingData where ibpstype = '951'"), 1);

    engine.SelectPending(1);
    EXPECT_EQ(engine.GetValue("名称"), "A2");
    // V is Fields()[5] here (Root, Hdr, <Tx>, Nm, <L>, V). Both the stored a1 and the added a2
    // were kept.
    EXPECT_EQ(engine.Fields()[5].ListValues, (QStringList{"a1", "a2"}));

    // Deleting the entry removes its rows from both SendingData and SendingDataDetail.
    ASSERT_TRUE(engine.DeletePending(1));
    EXPECT_EQ(RowCount("select count(*) from SendingData"), 0);
    EXPECT_EQ(RowCount("select count(*) from SendingDataDetail"), 0);
}

TEST_F(ComposeTest, BatchConfigurationErrorsAreReported)
{
    InsertBatchType();
    struct Case
    {
        QString loop;
        QString message;
    };
    // An empty 小额循环字段 and a name that no row has each make the batch build fail, each with its own
    // message.
    const Case cases[] = {
        {"", "ibpsList表需要设置\"小额循环字段\"字段,例如121报文设置为\"CstmrCdtTrfInf\"!"},
        {"Nothing", "设置的\"951\"报文的\"小额循环字段\"在ibpsdetail中无法定位"},
    };
    for (const Case &c : cases) {
        ExecSql("update ibpsList set 小额循环字段 = ? where ibpstype = '951'", {c.loop});
        TIbpsDetail engine;
        engine.LoadType("951");
        // A failing batch build returns an empty string and leaves the reason in LastMessage.
        EXPECT_EQ(engine.BuildBatchMessage(true), "");
        EXPECT_EQ(engine.LastMessage(), c.message);
    }

    ExecSql("update ibpsList set 小额循环字段 = 'Tx' where ibpstype = '951'");
    // Adding 100 to the 顺序 of <Tx> moves it behind </Tx>, and the batch build rejects that order.
    ExecSql("update ibpsDetail set 顺序 = 顺序 + 100 where ibpstype = '951' and Tag = '<Tx>'");
    TIbpsDetail reordered;
    reordered.LoadType("951");
    EXPECT_EQ(reordered.BuildBatchMessage(true), "");
    EXPECT_EQ(reordered.LastMessage(), "标签<Tx>的顺序必须在</Tx>之前");

    // Dropping the column comes last because the later steps of this test cannot get it back.
    // Without the column, the build asks for it to be added.
    ExecSql("alter table ibpsList drop column 小额循环字段");
    TIbpsDetail noColumn;
    noColumn.LoadType("951");
    EXPECT_EQ(noColumn.BuildBatchMessage(true), "");
    EXPECT_EQ(noColumn.LastMessage(), "ibpsList表需要新增\"小额循环字段\"字段!");
}
