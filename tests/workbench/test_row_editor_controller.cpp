/*
 * Tests the row editors a detail window opens on its grids. A TRowEditorController edits one list
 * row, and for types with nested lists its ChildEditor edits the rows nested under that list row.
 * Models binds widget-less controls to any field list and fills the mandatory ones. Editor wraps a
 * controller, binding and then starting it as its window would, and its accept fills the form
 * before calling Accept. The fixture fixes the sequence rule, loads parameters and pins the clock,
 * and openNew opens a new message on the defaults row and records the group of each list change.
 * The tests cover add, modify, delete and checks, nested rows in the generated message and after a
 * store and reopen, nested keys after a deletion, and the totals an editor keeps.
 */
#include "ReferenceData.h"
#include "TestRuntime.h"

#include "base/uClock.h"
#include "base/uSettings.h"
#include "data/uParams.h"
#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"
#include "workbench/uRowEditor.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Controls without widgets for a set of fields, filled where a tester must.
struct Models
{
    std::vector<std::unique_ptr<TFieldModel>> controls;

    // Binds any field list and leaves Start to the caller, so detail windows, list-row editors and
    // nested editors all share it. ISODate fields get date controls, and generated fields are
    // disabled.
    void bind(TIbpsControl &binder, const QList<TFieldRow> &fields)
    {
        for (const TFieldRow &row : fields) {
            const TControlKind kind = row.dataType == "ISODate" ? TControlKind::Date : TControlKind::Edit;
            controls.push_back(std::make_unique<TFieldModel>(kind));
            controls.back()->tabShown = row.additionFlag != 1;
            controls.back()->enabled = !row.generated;
            binder.AddControl(row.name, controls.back().get());
        }
    }
    // Fills the form as a tester would. On-screen mandatory dates become 2013-01-02. Exact-length
    // text of the wrong length becomes a run of '1's of that length. Empty mandatory text becomes
    // '1', or the run when the length is fixed.
    static void fillMandatory(TIbpsControl &binder)
    {
        for (int i = 0; i < binder.Count(); ++i) {
            const TIbpsControlInfo &entry = binder.EntryAt(i);
            auto *control = static_cast<TFieldModel *>(entry.Control);
            if (!control->OnScreen())
                continue;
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
    // Returns null for a name with no bound control, which the totals test relies on to report a
    // missing field.
    static TFieldModel *field(TIbpsControl &binder, const QString &name)
    {
        const int i = binder.IndexOfName(name);
        return i >= 0 ? static_cast<TFieldModel *>(binder.ControlAt(i)) : nullptr;
    }
};

// An editor as its window opens it: fields bound, then shown.
struct Editor
{
    std::unique_ptr<TRowEditorController> controller;
    Models models;

    // Fields are bound before Start, the order a window uses, so the selected row's values reach
    // the controls.
    explicit Editor(std::unique_ptr<TRowEditorController> editor) : controller(std::move(editor))
    {
        models.bind(controller->Binder(), controller->Fields());
        controller->Start();
    }
    QString text(const QString &name) { return Models::field(controller->Binder(), name)->text; }
    void set(const QString &name, const QString &value) { Models::field(controller->Binder(), name)->text = value; }
    // Mandatory fields are filled only here, after the test's own set calls. A mandatory field set
    // to empty would be refilled with '1', so a complaint has to be tested through
    // controller->Accept directly, as the Modify block does.
    bool accept()
    {
        Models::fillMandatory(controller->Binder());
        return controller->Accept();
    }
};

class RowEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sequence rule is fixed before the parameters load so every test numbers messages the
        // same way.
        Settings::SetSequenceRule(QStringLiteral("0"));
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
        // A fixed clock keeps clock-derived values the same on each run.
        Clock::setSource([] { return QDateTime(QDate(2013, 1, 2), QTime(9, 0, 0)); });
    }
    void TearDown() override { Clock::setSource({}); }

    // A new message of the key's type, as 新增 on the defaults row opens it.
    std::unique_ptr<TMessageDetailController> openNew(TMessageListController &list, Models &form)
    {
        EXPECT_TRUE(list.Open());
        list.Select(1);
        auto detail = std::make_unique<TMessageDetailController>(list.Engine(), TDetailMode::Add);
        form.bind(detail->Binder(), detail->Engine().TopLevelRows());
        detail->Start();
        Models::fillMandatory(detail->Binder());
        // Records the group of every list change, so a test can check that each change reached the
        // totals hook.
        detail->onListChanged = [this](int group) { changed.append(group); };
        return detail;
    }

    // The nested rows of a list row, as (name) texts in child order.
    static QStringList nestedNames(TMessageDetailController &detail, int parent)
    {
        QStringList names;
        const TChildList &list = detail.ChildList();
        for (int child = 1; child <= list.ChildCount("1", QString::number(parent)); ++child)
            names << list.GetEntry("1", QString::number(parent), "非清算账户名称", QString::number(child));
        return names;
    }

    TestRuntime runtime;
    QList<int> changed;
};

} // namespace

// 添加 starts from the selected row and appends, 修改 overwrites the
// current row, a complaint keeps the editor open, 删除 takes the row out;
// each change reaches the totals hook.
TEST_F(RowEditorTest, ListRowsAreAddedModifiedAndDeleted)
{
    TMessageListController list(*FindMessageMember("Beps380"));
    Models form;
    auto detail = openNew(list, form);
    // Grid(1) is the grid of group 1, the same group that RowEditor(1, ...) and DeleteGridRow(1)
    // work on.
    TStringGrid *grid = detail->Grid(1);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->RowCount(), 2);
    // Row 0 is the header and column 0 is never a field column, so one row of defaults gives a
    // RowCount of 2.
    const int name = FindColumn(*grid, "付款人名称");
    ASSERT_GT(name, 0);
    EXPECT_EQ(grid->Cell(name, 1), "张三");

    {
        // Add starts from the selected row's values and appends. The new row becomes current,
        // which is why Row() is 2.
        Editor add(detail->RowEditor(1, TRowMode::Add));
        EXPECT_EQ(add.controller->Caption(), "批量代收业务报文 - 添加");
        EXPECT_EQ(add.controller->WindowSuffix(), "DetailList");
        EXPECT_EQ(add.text("付款人名称"), "张三"); // the selected row's values
        add.set("付款人名称", "王五");
        ASSERT_TRUE(add.accept());
        // The test calls ListChanged itself after each accept, as the window would.
        detail->ListChanged(1);
    }
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(name, 2), "王五");
    EXPECT_EQ(grid->Row(), 2);

    {
        grid->SetRow(1);
        Editor modify(detail->RowEditor(1, TRowMode::Modify));
        EXPECT_EQ(modify.controller->Caption(), "批量代收业务报文 - 修改");
        modify.set("付款人名称", "");
        // A mandatory field left empty: the complaint, nothing written.
        const int mandatory = modify.controller->Binder().IndexOfName("付款人名称");
        // The complaint is checked only when the binder marks the field mandatory. Accept is
        // called directly so that fillMandatory does not refill the emptied field.
        if (modify.controller->Binder().EntryAt(mandatory).Mandatory) {
            runtime.interaction().clear();
            EXPECT_FALSE(modify.controller->Accept());
            EXPECT_TRUE(runtime.interaction().shown().value(0).endsWith("不能为空！"));
            EXPECT_EQ(grid->Cell(name, 1), "张三");
        }
        modify.set("付款人名称", "李四");
        ASSERT_TRUE(modify.accept());
        detail->ListChanged(1);
    }
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(name, 1), "李四");

    // The type's own checks stop 确定 the same way.
    detail->rowEditorChecks = [](TRowEditorController &editor) {
        const int i = editor.Binder().IndexOfName("付款人名称");
        return editor.Binder().ControlAt(i)->Text() == "坏" ? QStringLiteral("付款人名称不对") : QString();
    };
    {
        Editor add(detail->RowEditor(1, TRowMode::Add));
        add.set("付款人名称", "坏");
        runtime.interaction().clear();
        EXPECT_FALSE(add.accept());
        EXPECT_EQ(runtime.interaction().shown(), QStringList{"付款人名称不对"});
        EXPECT_EQ(grid->RowCount(), 3);
    }

    // Generate emits grid rows in grid order. 李四 at row 1 comes before 王五, and the overwritten 张三
    // is gone.
    const QString text = detail->Generate(detail->GridRows());
    EXPECT_LT(text.indexOf("李四"), text.indexOf("王五"));
    EXPECT_EQ(text.count("张三"), 0);

    grid->SetRow(1);
    EXPECT_TRUE(detail->DeleteGridRow(1));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(name, 1), "王五");
    EXPECT_TRUE(detail->DeleteGridRow(1)); // the sole row is emptied
    EXPECT_FALSE(GridHasRows(*grid));
    // A delete with no rows left fails. changed holds four 1s: two from ListChanged calls and two
    // from the successful deletes.
    EXPECT_FALSE(detail->DeleteGridRow(1));
    EXPECT_EQ(changed, (QList<int>{1, 1, 1, 1}));
}

// SAPS 369: two settlement accounts, each with its own other accounts,
// edited through the list-row editor and its nested-row editor; the
// message nests each account's rows under it and passes its schema; it is
// stored and comes back with its nested rows.
TEST_F(RowEditorTest, NestedRowsBuildUnderTheirListRow)
{
    TMessageListController list(*FindMessageMember("Saps369"));
    Models form;
    auto detail = openNew(list, form);
    TStringGrid *grid = detail->Grid(1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(nestedNames(*detail, 1), QStringList{"测试银行非清算账户"}); // one row of defaults

    {
        // 修改 of row 1: its nested row renamed, a second one added.
        Editor row(detail->RowEditor(1, TRowMode::Modify));
        // Each nested 确定 and 删除 has the window recompute its totals.
        int nestedChanges = 0;
        // The editor's own recompute hook is wrapped, so the test can count calls while the totals
        // still update.
        const std::function<void()> recompute = row.controller->onNestedChanged;
        ASSERT_TRUE(recompute);
        row.controller->onNestedChanged = [&] {
            ++nestedChanges;
            recompute();
        };
        // Saps369 list rows have one nested group, numbered 1. Its grid holds the header plus one
        // row of defaults.
        EXPECT_EQ(row.controller->ChildGroups(), QList<int>{1});
        TStringGrid *nested = row.controller->ChildGrid(1);
        ASSERT_EQ(nested->RowCount(), 2);
        row.set("清算账户名称", "清算甲");
        {
            Editor child(row.controller->ChildEditor(1, TRowMode::Modify));
            EXPECT_EQ(child.controller->WindowSuffix(), "DetailChildList");
            EXPECT_EQ(child.text("非清算账户名称"), "测试银行非清算账户");
            child.set("非清算账户名称", "子甲1");
            ASSERT_TRUE(child.accept());
        }
        {
            Editor child(row.controller->ChildEditor(1, TRowMode::Add));
            child.set("非清算账户名称", "子甲2");
            ASSERT_TRUE(child.accept());
        }
        ASSERT_EQ(nested->RowCount(), 3);
        EXPECT_EQ(nestedChanges, 2);
        nested->SetRow(2);
        // The current nested row, the newly added 子甲2, is deleted, making three nested changes,
        // and is then added back for a fourth.
        ASSERT_TRUE(row.controller->DeleteChildRow(1));
        EXPECT_EQ(nestedChanges, 3);
        {
            Editor child(row.controller->ChildEditor(1, TRowMode::Add));
            child.set("非清算账户名称", "子甲2");
            ASSERT_TRUE(child.accept());
        }
        ASSERT_TRUE(row.accept());
        EXPECT_EQ(nestedChanges, 4); // the list row's own 确定 is the window's ListChanged
    }
    // After the row's 确定, the child list under list row 1 holds the edited names in order.
    EXPECT_EQ(nestedNames(*detail, 1), (QStringList{"子甲1", "子甲2"}));

    {
        // 添加 from row 1: its values and nested rows are the start.
        Editor row(detail->RowEditor(1, TRowMode::Add));
        EXPECT_EQ(row.text("清算账户名称"), "清算甲");
        TStringGrid *nested = row.controller->ChildGrid(1);
        // Add copies row 1's two nested rows, so the nested grid has three rows again. Delete 子甲1
        // to leave 子甲2, add 子乙2 and 子乙3, then rename the first row to get 子乙1, 子乙2, 子乙3.
        ASSERT_EQ(nested->RowCount(), 3);
        row.set("清算账户名称", "清算乙");
        nested->SetRow(1);
        ASSERT_TRUE(row.controller->DeleteChildRow(1));
        for (const QString name : {"子乙2", "子乙3"}) {
            Editor child(row.controller->ChildEditor(1, TRowMode::Add));
            child.set("非清算账户名称", name);
            ASSERT_TRUE(child.accept());
        }
        nested->SetRow(1);
        Editor first(row.controller->ChildEditor(1, TRowMode::Modify));
        first.set("非清算账户名称", "子乙1");
        ASSERT_TRUE(first.accept());
        ASSERT_TRUE(row.accept());
    }
    ASSERT_EQ(grid->RowCount(), 3);
    // Editing the copy leaves row 1's nested rows untouched, and the new row's nested rows are
    // keyed as list row 2.
    EXPECT_EQ(nestedNames(*detail, 1), (QStringList{"子甲1", "子甲2"}));
    EXPECT_EQ(nestedNames(*detail, 2), (QStringList{"子乙1", "子乙2", "子乙3"}));

    const QString text = detail->Generate(detail->GridRows());
    ASSERT_TRUE(text.startsWith("{H:")) << runtime.interaction().shown().join("|").toStdString();
    // Two settlement accounts with 2 and 3 other accounts give 2 and 5 elements. Each name must
    // come after the one before it, so the nested rows follow their own list row.
    EXPECT_EQ(text.count("<SttlmAcctInf>"), 2);
    EXPECT_EQ(text.count("<OthrAcctInf>"), 5);
    QList<qsizetype> at;
    for (const QString name : {"清算甲", "子甲1", "子甲2", "清算乙", "子乙1", "子乙2", "子乙3"}) {
        // A name is looked up first as an Nm element and then as SttlmAcctNm. -1 from both fails
        // the check below.
        at.append(text.indexOf("<Nm>" + name + "</Nm>") >= 0 ? text.indexOf("<Nm>" + name + "</Nm>")
                                                             : text.indexOf("<SttlmAcctNm>" + name + "</SttlmAcctNm>"));
        EXPECT_GE(at.last(), 0) << name.toStdString();
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text.toStdString();

    // Validation runs only when the reference folder holds the xsd named after the last
    // ':'-separated part of the Document namespace. Otherwise a note is printed and the test goes
    // on.
    const QString schemas = ReferenceSchemaFolder();
    const QRegularExpressionMatch space = QRegularExpression(R"re(<Document xmlns="([^"]+)")re").match(text);
    const QString xsd = schemas + "/" + space.captured(1).section(':', -1) + ".xsd";
    if (!schemas.isEmpty() && space.hasMatch() && QFile::exists(xsd)) {
        bool ran = false;
        // The XML is validated from its <?xml declaration onward, which skips the {H: block before
        // it.
        const QString errors = SchemaErrors(xsd, text.mid(text.indexOf("<?xml")), &ran);
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    } else {
        std::printf("369 schema not found: the nested message is not validated\n");
    }

    // Stored, then opened again: the rows and their nested rows come back.
    ASSERT_TRUE(detail->Store(detail->GridRows()));
    list.Query({});
    ASSERT_EQ(list.Rows().size(), 2);
    list.Select(2);
    TMessageDetailController again(list.Engine(), TDetailMode::Detail);
    // Only SetupGrids is called and no form is bound, yet the grid and its child list come back
    // from storage.
    again.SetupGrids();
    ASSERT_EQ(again.Grid(1)->RowCount(), 3);
    EXPECT_EQ(again.Grid(1)->Cell(FindColumn(*again.Grid(1), "清算账户名称"), 2), "清算乙");
    EXPECT_EQ(nestedNames(again, 1), (QStringList{"子甲1", "子甲2"}));
    EXPECT_EQ(nestedNames(again, 2), (QStringList{"子乙1", "子乙2", "子乙3"}));
}

// Deleting list row 2 of 3 moves the nested rows of old row 3 to key 2, so
// they stay with their row; a sole row takes its nested rows with it.
TEST_F(RowEditorTest, DeletingAListRowKeepsNestedRowsWithTheirRows)
{
    TMessageListController list(*FindMessageMember("Saps369"));
    Models form;
    auto detail = openNew(list, form);
    TStringGrid *grid = detail->Grid(1);
    const int account = FindColumn(*grid, "清算账户名称");
    // Each add copies the current row with its nested row, then renames both, so rows 2 and 3
    // become 二 and 三 with nested rows 子二 and 子三.
    for (const QString name : {"二", "三"}) {
        Editor row(detail->RowEditor(1, TRowMode::Add));
        row.controller->ChildGrid(1)->SetCell(FindColumn(*row.controller->ChildGrid(1), "非清算账户名称"), 1,
                                              "子" + name);
        row.set("清算账户名称", name);
        ASSERT_TRUE(row.accept());
    }
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(nestedNames(*detail, 3), QStringList{"子三"});

    grid->SetRow(2);
    ASSERT_TRUE(detail->DeleteGridRow(1));
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cell(account, 2), "三");
    // Row 1's own nested row of defaults is not touched by the shift.
    EXPECT_EQ(nestedNames(*detail, 1), QStringList{"测试银行非清算账户"});
    EXPECT_EQ(nestedNames(*detail, 2), QStringList{"子三"});
    EXPECT_TRUE(nestedNames(*detail, 3).isEmpty());

    // Two deletes at row 1 remove one row and then empty the sole remaining row. A Count of 0
    // shows every nested row went with them.
    grid->SetRow(1);
    ASSERT_TRUE(detail->DeleteGridRow(1));
    grid->SetRow(1);
    ASSERT_TRUE(detail->DeleteGridRow(1));
    EXPECT_FALSE(GridHasRows(*grid));
    EXPECT_EQ(detail->ChildList().Count(), 0);
}

// A list-row editor keeps the totals of its own nested lists: at show, and
// after every nested 确定 and 删除.
TEST_F(RowEditorTest, RowEditorsTotalTheirNestedLists)
{
    using Cells = QHash<QString, QString>;
    // Each case empties one list row's nested groups, refills them through child editors, then
    // reads the totals its editor shows. Amounts come back with two decimals: 10.00 plus 2.5 gives
    // 12.50. Whether a count is a row count or a column sum depends on the type. Beps723's 业务报文数目
    // is 2 for two rows, while Beps726's 业务发起总笔数 is 3 + 4 = 7. An empty group gives 0.
    struct Case
    {
        QString key;
        int group;
        QHash<int, QList<Cells>> nested; // by child group
        QHash<QString, QString> totals;
    };
    const QList<Case> cases{
        {"Hvps716", 1,
         {{1, {Cells{{"发起金额", "10.00"}}, Cells{{"发起金额", "2.5"}}}}, {2, {Cells{{"接收金额", "1"}}}}},
         {{"发起总笔数", "2"}, {"发起总金额", "12.50"}, {"接收总笔数", "1"}, {"接收总金额", "1.00"}}},
        {"Saps369", 1, {{1, {Cells{{"当前余额", "100"}}, Cells{{"当前余额", "0.5"}}}}},
         {{"所辖非清算账户数", "2"}, {"所辖非清算账户流动性汇总余额", "100.50"}}},
        {"Saps615", 1, {{1, {Cells{{"交易金额", "1"}}, Cells{{"交易金额", "2"}}, Cells{{"交易金额", "3"}}}}},
         {{"交易明细数目", "3"}}},
        {"Beps723", 1, {{1, {Cells{{"业务明细总笔数", "4"}}, Cells{{"业务明细总笔数", "5"}}}}}, {{"业务报文数目", "2"}}},
        {"Beps723", 2, {{2, {Cells{{"信息原报文标识号", "1"}}}}}, {{"信息报文数目", "1"}}},
        {"Beps726", 1,
         {{1, {Cells{{"业务发起包明细总笔数", "3"}, {"业务发起包明细总金额", "1.10"}},
               Cells{{"业务发起包明细总笔数", "4"}, {"业务发起包明细总金额", "2.20"}}}},
          {2, {Cells{{"业务接收包明细总笔数", "5"}, {"业务接收包明细总金额", "3"}}}}},
         {{"业务发起总笔数", "7"}, {"业务发起总金额", "3.30"}, {"业务接收总笔数", "5"}, {"业务接收总金额", "3.00"}}},
        {"Beps726", 2, {{3, {Cells{{"信息发起原报文标识号", "1"}}, Cells{{"信息发起原报文标识号", "2"}}}}, {4, {}}},
         {{"信息发起总笔数", "2"}, {"信息接收总笔数", "0"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key + " list " + QString::number(c.group)).toStdString());
        TMessageListController list(*FindMessageMember(c.key));
        Models form;
        auto detail = openNew(list, form);
        Editor row(detail->RowEditor(c.group, TRowMode::Modify));
        ASSERT_NE(row.controller, nullptr);
        for (auto nested = c.nested.begin(); nested != c.nested.end(); ++nested) {
            // The loop below deletes until DeleteChildRow reports false, which happens once the
            // group has no rows.
            TStringGrid *grid = row.controller->ChildGrid(nested.key());
            ASSERT_NE(grid, nullptr) << nested.key();
            while (row.controller->DeleteChildRow(nested.key())) { // the tester empties the list
            }
            for (const Cells &cells : nested.value()) {
                Editor child(row.controller->ChildEditor(nested.key(), TRowMode::Add));
                for (auto cell = cells.begin(); cell != cells.end(); ++cell)
                    child.set(cell.key(), cell.value());
                ASSERT_TRUE(child.accept()) << runtime.interaction().shown().join("|").toStdString();
            }
        }
        // Every total must be a bound field of the row editor. A null lookup fails here before
        // row.text dereferences it.
        for (auto total = c.totals.begin(); total != c.totals.end(); ++total) {
            ASSERT_NE(Models::field(row.controller->Binder(), total.key()), nullptr) << total.key().toStdString();
            EXPECT_EQ(row.text(total.key()), total.value()) << total.key().toStdString();
        }
    }

    // At show the totals are those of the row's nested rows; a nested 删除
    // takes its row out of them.
    TMessageListController list(*FindMessageMember("Saps369"));
    Models form;
    auto detail = openNew(list, form);
    Editor row(detail->RowEditor(1, TRowMode::Modify));
    EXPECT_EQ(row.text("所辖非清算账户数"), "1"); // one row of defaults
    // Deleting the only nested row recomputes at once, without a 确定: a count of 0 and a balance of
    // 0.00.
    ASSERT_TRUE(row.controller->DeleteChildRow(1));
    EXPECT_EQ(row.text("所辖非清算账户数"), "0");
    EXPECT_EQ(row.text("所辖非清算账户流动性汇总余额"), "0.00");
}
