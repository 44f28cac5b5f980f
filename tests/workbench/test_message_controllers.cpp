/*
 * Drives the message list and detail controllers without widgets. ModelForm binds a TFieldModel to
 * each top-level field the detail engine reports, fills the mandatory ones and lets a test set one
 * field by name. Before each test the fixture writes a config, loads parameters and pins the clock
 * through Clock::setSource, moving it one second per save so each saved message differs. TearDown
 * clears the source. A detail controller is built from the list's engine after list.Select, so it
 * works on the selected row, and its form must be bound before Start, Generate or Store. The tests
 * cover the defaults row, querying, deletion with consent, mode captions, validation, group
 * repetition and batch packages.
 */
#include "TestRuntime.h"

#include "base/uClock.h"
#include "data/uParams.h"
#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A detail form of models: every shown top-level field bound under its
// name, the mandatory empty ones filled the way a tester would.
struct ModelForm
{
    std::vector<std::unique_ptr<TFieldModel>> controls;

    // Creates a Date control for ISODate fields and a plain edit for all others. Fields marked
    // generated are disabled. Start runs only after every row is bound.
    void bind(TMessageDetailController &detail)
    {
        for (const TFieldRow &row : detail.Engine().TopLevelRows()) {
            const TControlKind kind = row.dataType == "ISODate" ? TControlKind::Date : TControlKind::Edit;
            controls.push_back(std::make_unique<TFieldModel>(kind));
            // Addenda of business types the form does not hold stay off screen.
            controls.back()->tabShown = row.additionFlag != 1;
            controls.back()->enabled = !row.generated;
            detail.Binder().AddControl(row.name, controls.back().get());
        }
        detail.Start();
    }
    // Walks the binder in its own order and skips controls that are not on screen. A mandatory
    // date is checked and set to 2013-01-02. Text whose length breaks an Exact type is replaced by
    // that many '1's: a length of 3 from FieldRules::LengthOf turns 12345 into 111. Empty
    // mandatory text becomes '1', or the exact-length run of '1's.
    void fillMandatory(TMessageDetailController &detail)
    {
        TIbpsControl &binder = detail.Binder();
        for (int i = 0; i < binder.Count(); ++i) {
            const TIbpsControlInfo &entry = binder.EntryAt(i);
            auto *control = static_cast<TFieldModel *>(entry.Control);
            if (!control->OnScreen())
                continue;
            // Zero marks a field with no fixed length, so the two exact-length branches skip it.
            const int exact = entry.DataType.startsWith("Exact") ? FieldRules::LengthOf(entry.DataType) : 0;
            if (control->Kind() == TControlKind::Date && entry.Mandatory) {
                control->checked = true;
                control->date = QDate(2013, 1, 2);
            } else if (exact > 0 && !control->text.isEmpty() && control->text.size() != exact) {
                control->text = QString(exact, QLatin1Char('1'));
            } else if (entry.Mandatory && control->text.trimmed().isEmpty()) {
                control->text = exact > 0 ? QString(exact, QLatin1Char('1')) : QStringLiteral("1");
            }
        }
    }
    // Returns null when no control was bound under the name. Callers here dereference the result
    // at once, so the name must be a bound field.
    TFieldModel *field(TMessageDetailController &detail, const QString &name)
    {
        const int i = detail.Binder().IndexOfName(name);
        return i >= 0 ? static_cast<TFieldModel *>(detail.Binder().ControlAt(i)) : nullptr;
    }
};

// Returns the index of the list column with the given field name, or -1 when no column has it.
qsizetype column(TMessageListController &list, const QString &name)
{
    const QList<TFieldRow> columns = list.Columns();
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).name == name)
            return i;
    return -1;
}

class MessageControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from a freshly written config, and parameters are loaded from it before
        // any controller is built.
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
    }
    void TearDown() override { Clock::setSource({}); }

    // Saves a new message of the list's type from the defaults with one
    // field set; the clock moves a second on, so every save has its number.
    bool saveNew(TMessageListController &list, const QString &name, const QString &value)
    {
        // The clock source captures a copy of the time, so later changes to m_now do not move it.
        m_now = m_now.addSecs(1);
        const QDateTime at = m_now;
        Clock::setSource([at] { return at; });
        // Row 1 is the defaults row, so each new message starts from the type's defaults.
        list.Select(1);
        TMessageDetailController detail(list.Engine(), TDetailMode::Add);
        ModelForm form;
        form.bind(detail);
        form.fillMandatory(detail);
        form.field(detail, name)->text = value;
        // Store returns whether the window would close. Saved reports whether a message was
        // actually written, and both must be true.
        const bool closed = detail.Store({});
        return closed && detail.Saved();
    }

    TestRuntime runtime;
    // A fixed start time. With one second added per save, the first save happens at 09:00:01.
    QDateTime m_now{QDate(2013, 1, 2), QTime(9, 0, 0)};
};

} // namespace

// The defaults row always comes first. After two saves the list has three rows, with the stored
// messages in save order at rows 2 and 3.
TEST_F(MessageControllerTest, ListShowsDefaultsThenStoredMessagesAndDeletesWithConsent)
{
    TMessageListController list(*FindMessageMember("Hvps111"));
    ASSERT_TRUE(list.Open());
    list.Query({});
    ASSERT_EQ(list.Rows().size(), 1);
    EXPECT_EQ(list.Rows().first(), list.Engine().DefaultsRow());

    ASSERT_TRUE(saveNew(list, "付款人名称", "甲公司"));
    ASSERT_TRUE(saveNew(list, "付款人名称", "乙公司"));
    EXPECT_TRUE(runtime.interaction().shown().contains("保存成功!"));
    list.Query({});
    ASSERT_EQ(list.Rows().size(), 3);
    const qsizetype payer = column(list, "付款人名称");
    ASSERT_GE(payer, 0);
    EXPECT_EQ(list.Rows().at(1).at(payer), "甲公司");
    EXPECT_EQ(list.Rows().at(2).at(payer), "乙公司");

    // 查询 keeps the messages whose identifier holds the text.
    const QString first = list.Rows().at(1).at(column(list, "报文标识号"));
    const QString second = list.Rows().at(2).at(column(list, "报文标识号"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    // Querying by the second message's identifier leaves the defaults row plus that one message,
    // two rows in all.
    list.Query(second);
    ASSERT_EQ(list.Rows().size(), 2);
    EXPECT_EQ(list.Rows().at(1).at(payer), "乙公司");
    list.Query({});
    ASSERT_EQ(list.Rows().size(), 3);

    // 查看明细 of row 3 holds that message.
    list.Select(3);
    EXPECT_EQ(list.Engine().Value("付款人名称"), "乙公司");

    runtime.interaction().clear();
    // Row 1 refuses deletion with a message and asks nothing. answerNext queues a refusal and then
    // a consent. The first Delete(2) keeps the row and the second removes it, and each call asks
    // once.
    EXPECT_FALSE(list.Delete(1));
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"第一行默认值不能被删除"});
    runtime.interaction().answerNext({false, true});
    EXPECT_FALSE(list.Delete(2));
    EXPECT_EQ(list.Rows().size(), 3);
    EXPECT_TRUE(list.Delete(2));
    EXPECT_EQ(runtime.interaction().asked(), (QStringList{"是否删除？", "是否删除？"}));
    ASSERT_EQ(list.Rows().size(), 2);
    EXPECT_EQ(list.Rows().at(1).at(payer), "乙公司");
}

TEST_F(MessageControllerTest, CaptionsAndSaveButtonFollowTheMode)
{
    TMessageListController list(*FindMessageMember("Beps121"));
    ASSERT_TRUE(list.Open());
    struct Case
    {
        TDetailMode mode;
        QString caption;
        bool saveVisible;
        QString saveCaption;
    };
    // Only Detail mode hides the save button. MoveToSend shares the detail caption but confirms
    // with 确定, and ModifySendingInfo does the same under the 修改 caption.
    const Case cases[] = {
        {TDetailMode::Add, "客户发起普通贷记业务报文 - 新增", true, "保存"},
        {TDetailMode::Detail, "客户发起普通贷记业务报文 - 明细", false, "保存"},
        {TDetailMode::MoveToSend, "客户发起普通贷记业务报文 - 明细", true, "确定"},
        {TDetailMode::ModifySendingInfo, "客户发起普通贷记业务报文 - 修改", true, "确定"},
    };
    for (const Case &c : cases) {
        TMessageDetailController detail(list.Engine(), c.mode);
        EXPECT_EQ(detail.Caption(), c.caption);
        EXPECT_EQ(detail.SaveVisible(), c.saveVisible);
        EXPECT_EQ(detail.SaveCaption(), c.saveCaption);
        EXPECT_FALSE(detail.CanBuild()); // a batch type builds on its list window
    }
}

TEST_F(MessageControllerTest, AComplaintStopsGenerateAndStore)
{
    TMessageListController list(*FindMessageMember("Hvps111"));
    ASSERT_TRUE(list.Open());
    list.Select(1);
    TMessageDetailController detail(list.Engine(), TDetailMode::Add);
    ModelForm form;
    form.bind(detail);
    // With mandatory fields left empty, Generate returns nothing after one information box, and
    // Store refuses without saving.
    EXPECT_TRUE(detail.Generate({}).isEmpty());
    ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
    EXPECT_EQ(runtime.interaction().shownWithKinds().first().kind, TMessageKind::Information);
    EXPECT_TRUE(runtime.interaction().shown().first().endsWith("不能为空！"));
    EXPECT_FALSE(detail.Store({}));
    EXPECT_FALSE(detail.Saved());

    form.fillMandatory(detail);
    form.field(detail, "付款人名称")->text = "丙公司";
    // Once the fields are filled, the generated text starts with the {H: block and carries the
    // field value.
    const QString text = detail.Generate({});
    EXPECT_TRUE(text.startsWith("{H:"));
    EXPECT_TRUE(text.contains("丙公司"));
}

TEST_F(MessageControllerTest, ANewMessageRepeatsItsGroupRowsAsTheGridHoldsThem)
{
    TMessageListController list(*FindMessageMember("Beps380"));
    ASSERT_TRUE(list.Open());
    list.Select(1);
    TMessageDetailController detail(list.Engine(), TDetailMode::Add);
    ModelForm form;
    form.bind(detail);
    form.fillMandatory(detail);
    // Beps380 has one repeating group, and its grid starts with a single row of defaults.
    const QList<TMessageDetailController::TGroup> groups = detail.Groups();
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups.first().rows.size(), 1); // one row of the group's defaults
    const int name = [&] {
        for (int c = 0; c < groups.first().columns.size(); ++c)
            if (groups.first().columns.at(c).name == "付款人名称")
                return c;
        return -1;
    }();
    ASSERT_GE(name, 0);
    EXPECT_EQ(groups.first().rows.first().at(name), "张三");

    // Untouched: one repetition; with a second row: two, in grid order.
    EXPECT_EQ(detail.Generate(groups).count("张三"), 1);
    // Passing the untouched group yields one repetition. A copy with a second row changes what
    // Generate emits, and the rows come out in the copy's order.
    TMessageDetailController::TGroup two = groups.first();
    two.rows.append(two.rows.first());
    two.rows[1][name] = "王五";
    const QString text = detail.Generate({two});
    EXPECT_EQ(text.count("张三"), 1);
    EXPECT_EQ(text.count("王五"), 1);
    EXPECT_LT(text.indexOf("张三"), text.indexOf("王五"));
}

TEST_F(MessageControllerTest, ABatchPackageIsBuiltFromThePendingEntries)
{
    TMessageListController list(*FindMessageMember("Beps121"));
    ASSERT_TRUE(list.Open());
    list.RefreshPending();
    // With nothing pending, BuildPackage returns an empty string and shows this message.
    EXPECT_TRUE(list.BuildPackage(nullptr).isEmpty());
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"没有待发送的交易!"});

    ASSERT_TRUE(saveNew(list, "付款人名称", "甲公司"));
    ASSERT_TRUE(saveNew(list, "付款人名称", "乙公司"));
    list.Query({});
    ASSERT_EQ(list.Rows().size(), 3);
    // Rows 3 and then 2 are moved, each under a later clock second, so the pending list holds 乙公司
    // before 甲公司.
    for (int position : {3, 2}) { // ∨ moves a stored message to the pending list
        m_now = m_now.addSecs(1);
        const QDateTime at = m_now;
        Clock::setSource([at] { return at; });
        list.Select(position);
        TMessageDetailController detail(list.Engine(), TDetailMode::MoveToSend);
        ModelForm form;
        form.bind(detail);
        ASSERT_TRUE(detail.Store({}));
    }
    list.RefreshPending();
    ASSERT_EQ(list.PendingRows().size(), 2);

    const QString package = list.BuildPackage(nullptr);
    EXPECT_EQ(package.count("<CstmrCdtTrfInf>"), 2);
    EXPECT_LT(package.indexOf("乙公司"), package.indexOf("甲公司")); // pending order

    // Removing pending position 1 leaves one entry, and the package shrinks to match.
    ASSERT_TRUE(list.RemovePending(1));
    EXPECT_EQ(list.PendingRows().size(), 1);
    EXPECT_EQ(list.BuildPackage(nullptr).count("<CstmrCdtTrfInf>"), 1);

    // Opening the type again empties its pending list.
    TMessageListController again(*FindMessageMember("Beps121"));
    ASSERT_TRUE(again.Open());
    again.RefreshPending();
    EXPECT_TRUE(again.PendingRows().isEmpty());
}
