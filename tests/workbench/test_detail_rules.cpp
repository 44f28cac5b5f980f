/*
 * Checks the detail-window rules of many message types through models instead of widgets: combo
 * lists, business kinds, addenda pages, dependent fields turned on, off, mandatory or optional,
 * query panels, the window's own refusals, list totals, remark splitting, header codes,
 * attachments, BEPS 125 packages and the list-row editor rules. RulesForm opens a message list,
 * selects a row, builds a TMessageDetailController, binds models with bindModels() and starts it.
 * choose() sets a combo and runs its change handler by hand, then showPages() updates which fields
 * are on screen. Prepare, Generate and Store then run on grids built by grid(), and results are
 * read from the models, the engine's values and the messages TestRuntime records.
 */
#include "TestRuntime.h"

#include "base/uClock.h"
#include "base/uGbk.h"
#include "data/uChoiceList.h"
#include "data/uLookupLists.h"
#include "data/uParams.h"
#include "workbench/uComputedValues.h"
#include "workbench/uDetailRules.h"
#include "workbench/uMessageDetailController.h"
#include "workbench/uMessageListController.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Binds every shown top-level field as a model, combo boxes (free text
// allowed, like the window's) where the type lists the element.
void bindModels(TMessageDetailController &detail, std::vector<std::unique_ptr<TFieldModel>> &controls)
{
    // ISODate rows become date controls and listed elements become combos; generated rows start
    // disabled.
    for (const TFieldRow &row : detail.Engine().TopLevelRows()) {
        TControlKind kind = row.dataType == "ISODate" ? TControlKind::Date : TControlKind::Edit;
        if (detail.IsCombo(row.name))
            kind = TControlKind::Combo;
        controls.push_back(std::make_unique<TFieldModel>(kind));
        controls.back()->freeText = kind == TControlKind::Combo;
        controls.back()->enabled = !row.generated;
        detail.Binder().AddControl(row.name, controls.back().get());
    }
    // Fields of the window bound to no element (the bill flag, shown totals).
    for (const TWindowField &extra : WindowFields(detail.Member())) {
        // Extra fields become combos when they list items and edits otherwise; both take free text
        // and stay enabled.
        controls.push_back(std::make_unique<TFieldModel>(extra.items.isEmpty() ? TControlKind::Edit : TControlKind::Combo));
        controls.back()->freeText = true;
        detail.Binder().AddControl(extra.name, controls.back().get());
    }
}

// Fills every empty mandatory field on screen the way a tester would.
void fillMandatory(TMessageDetailController &detail)
{
    TIbpsControl &binder = detail.Binder();
    for (int i = 0; i < binder.Count(); ++i) {
        const TIbpsControlInfo &entry = binder.EntryAt(i);
        auto *control = static_cast<TFieldModel *>(entry.Control);
        if (!control->OnScreen())
            continue;
        // The exact length FieldRules reads from an Exact… data type, or 0 for any other type.
        const int exact = entry.DataType.startsWith("Exact") ? FieldRules::LengthOf(entry.DataType) : 0;
        // Dates are filled only when mandatory, and then always with the same checked date.
        if (control->Kind() == TControlKind::Date) {
            if (entry.Mandatory) {
                control->checked = true;
                control->date = QDate(2013, 1, 2);
            }
        } else if (exact > 0 && !control->Text().isEmpty() && control->Text().size() != exact) {
            control->SetText(QString(exact, QLatin1Char('1')));
        } else if (entry.Mandatory && control->Text().trimmed().isEmpty()) {
            // A mandatory blank gets a run of 1s at the exact length, or "1" when the length is
            // free.
            control->SetText(exact > 0 ? QString(exact, QLatin1Char('1')) : QStringLiteral("1"));
        }
    }
}

// One detail window of models: every shown top-level field bound under its
// name, as a combo box (free text allowed, like the window's) where the
// type lists the element. Addenda fields are on screen only with their page.
class RulesForm
{
public:
    // `key` must be a message window of the menus.
    explicit RulesForm(const QString &key, TDetailMode mode = TDetailMode::Add, int position = 1)
        : list(*FindMessageMember(key))
    {
        opened = list.Open();
        if (position > 1) // a stored message: the list is read first
            list.Query({});
        list.Select(position);
        detail = std::make_unique<TMessageDetailController>(list.Engine(), mode);
        // Records each group the controller asks to clear; the enable flags are ignored.
        detail->listStateChanged = [this](int group, bool, bool clear) {
            if (clear)
                cleared.append(group);
        };
        bindModels(*detail, controls);
        detail->Start();
        showPages();
    }

    TFieldModel *field(const QString &name)
    {
        const int i = detail->Binder().IndexOfName(name);
        return i >= 0 ? static_cast<TFieldModel *>(detail->Binder().ControlAt(i)) : nullptr;
    }
    bool mandatory(const QString &name)
    {
        const int i = detail->Binder().IndexOfName(name);
        // Mandatory is compared with 1, and an unbound name counts as optional.
        return i >= 0 && detail->Binder().EntryAt(i).Mandatory == 1;
    }
    // The tester picks an entry by its code (or types the code), and the
    // window's rule runs.
    void choose(const QString &name, const QString &code)
    {
        TFieldModel *control = field(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        // The position of the item whose code matches code, or items.size() when none does.
        const int index = int(std::find_if(control->items.begin(), control->items.end(),
                                           [&](const QString &item) { return SplitCodeText(item, true) == code; })
                              - control->items.begin());
        // With no matching item, the code is typed as free text, as a tester may do in a free-text
        // combo.
        if (index < control->items.size())
            control->SetCurrentIndex(index);
        else
            control->SetText(code);
        if (control->changeHandler)
            control->changeHandler();
        showPages();
    }
    void type(const QString &name, const QString &text)
    {
        ASSERT_NE(field(name), nullptr) << name.toStdString();
        field(name)->SetText(text);
    }
    // The window's tabs: fields of an addenda page not shown are off screen.
    void showPages()
    {
        for (const TMessageDetailController::TPage &page : detail->Pages())
            for (const TFieldRow &row : page.fields)
                if (TFieldModel *control = field(row.name))
                    control->tabShown = detail->PageShown(page);
    }
    void fillMandatory() { ::fillMandatory(*detail); }
    // A grid of a group: its columns with the given cells by title.
    TMessageDetailController::TGroup grid(int group, const QList<QHash<QString, QString>> &rows)
    {
        // If no group has that number, a default group with no columns is returned, and each given
        // row becomes an empty row.
        TMessageDetailController::TGroup g;
        for (const TMessageDetailController::TGroup &each : detail->Groups())
            if (each.group == group)
                g = each;
        // The controller's own rows are dropped. Each given row becomes one cell per column in
        // column order, and titles missing from cells give empty cells.
        g.rows.clear();
        for (const auto &cells : rows) {
            QStringList row;
            for (const TFieldRow &column : g.columns)
                row.append(cells.value(column.name));
            g.rows.append(row);
        }
        return g;
    }

    TMessageListController list;
    bool opened = false;
    std::unique_ptr<TMessageDetailController> detail;
    std::vector<std::unique_ptr<TFieldModel>> controls;
    QList<int> cleared;
};

class DetailRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
    }
    // Tests that fix the clock reset it here, so a fixed time does not reach the next test.
    void TearDown() override { Clock::setSource({}); }

    TestRuntime runtime;
};

} // namespace

// Each combo box takes its entries from the list its element names; a
// loaded code is chosen and saved back as the code.
TEST_F(DetailRulesTest, ComboBoxesTakeTheListsOfTheirElements)
{
    struct Case
    {
        QString key;
        QString element;
        int index; // entry looked at
        QString entry;
    };
    // index picks the entry to look at; 业务拒绝处理码 starts with a blank entry, so its first code is at
    // index 1.
    const Case cases[] = {
        {"Hvps111", "业务类型编码", 0, "A100-普通汇兑"},
        {"Hvps111", "业务优先级", 1, "HIGH-紧急"},
        {"Hvps111", "A109凭证种类", 0, "01-国内信用证"},
        {"Beps124", "业务回执状态", 1, "PR09-已拒绝"},  // built-in ProcessCode124
        {"Beps124", "业务拒绝处理码", 0, ""},           // blank first
        {"Beps124", "业务拒绝处理码", 1, "RJ01-账号不存在"},
        {"Ccms314", "系统编号", 2, "IBPS-网上支付跨行清算系统"},
        {"Saps372", "通知类型", 4, "TC04-质押融资模式管理"},
        {"Cmt100", "业务种类", 0, "00-汇兑"},
        {"Cmt101", "凭证种类", 1, "02-银行承兑汇票"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key + " " + c.element).toStdString());
        RulesForm form(c.key);
        ASSERT_TRUE(form.opened);
        TFieldModel *combo = form.field(c.element);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->Kind(), TControlKind::Combo);
        ASSERT_GT(combo->items.size(), c.index);
        EXPECT_EQ(combo->items.at(c.index), c.entry);
    }

    RulesForm form("Hvps111");
    EXPECT_FALSE(form.detail->IsCombo("付款人名称"));
    EXPECT_EQ(form.field("业务优先级")->Text(), "NORM-普通"); // the template's default, chosen by its code
    form.choose("业务优先级", "URGT");
    form.fillMandatory();
    // Prepare writes only the code part of the chosen entry back to the engine, not the text after
    // the dash.
    ASSERT_TRUE(form.detail->Prepare({}));
    EXPECT_EQ(form.list.Engine().Value("业务优先级"), "URGT");
}

// The business kinds follow the business type: a kind the new type also
// has stays chosen, otherwise its first kind is.
TEST_F(DetailRulesTest, BusinessKindsFollowTheBusinessType)
{
    RulesForm form("Hvps111");
    form.choose("业务类型编码", "A105");
    // A105 offers three kinds; 09001 is chosen among them next.
    EXPECT_EQ(form.field("业务种类编码")->items, (QStringList{"02102-普通汇兑", "02108-02108", "09001-其他"}));
    form.choose("业务种类编码", "09001");
    // 09001 is not among A108's kinds, so the kind falls back to A108's only one.
    form.choose("业务类型编码", "A108");
    EXPECT_EQ(form.field("业务种类编码")->items, QStringList{"02101-现金汇款"});
    EXPECT_EQ(form.field("业务种类编码")->Text(), "02101-现金汇款");
    form.choose("业务类型编码", "A101");
    EXPECT_EQ(form.field("业务种类编码")->Text(), "09001-其他");
}

// Addenda pages by business type, by kind, and by another element; a list
// on an addenda page counts only with its page.
TEST_F(DetailRulesTest, AddendaPagesFollowTheirChoosingElement)
{
    auto shownTitles = [](RulesForm &form) {
        QStringList titles;
        for (const auto &page : form.detail->Pages())
            if (!page.title.isEmpty() && form.detail->PageShown(page))
                titles.append(page.title);
        return titles;
    };
    // Saps372 chooses its page by notice type, Hvps111 by business type and kind, and Beps122
    // chooses which list group is shown by type.
    RulesForm saps("Saps372");
    EXPECT_EQ(shownTitles(saps), (QStringList{"报文信息", "TC00 开户/销户通知"}));
    saps.choose("通知类型", "TC04");
    EXPECT_EQ(shownTitles(saps), (QStringList{"报文信息", "TC04 质押融资模式管理"}));
    EXPECT_FALSE(saps.field("TC00清算账户行号")->OnScreen()); // hidden page: never checked

    RulesForm hvps("Hvps111");
    hvps.choose("业务类型编码", "A202");
    hvps.choose("业务种类编码", "02903");
    EXPECT_EQ(shownTitles(hvps), (QStringList{"报文信息", "附加域 A202 02903"}));

    RulesForm beps("Beps122");
    beps.choose("业务类型编码", "A104");
    // GroupShown tells whether the list of that group sits on a shown page; A104 and A307 each
    // show one of the two.
    EXPECT_TRUE(beps.detail->GroupShown(1));
    EXPECT_FALSE(beps.detail->GroupShown(2));
    beps.choose("业务类型编码", "A307");
    EXPECT_FALSE(beps.detail->GroupShown(1));
    EXPECT_TRUE(beps.detail->GroupShown(2));
}

// Dependent fields: a choice switches fields on, off, to mandatory or
// optional, as the type's rules say.
TEST_F(DetailRulesTest, ChoicesSwitchTheirDependentFields)
{
    struct Step
    {
        QString element;
        QString code;
    };
    struct Case
    {
        QString key;
        QList<Step> steps;
        QString field;
        bool enabled;
        bool mandatory;
    };
    // Each case opens a fresh form, applies its steps in order and reads one field; a case with no
    // steps checks the state the loaded template gives. A later step undoes an earlier one, as
    // A102 followed by A100 shows.
    const QList<Case> cases{
        {"Beps121", {{"业务类型编码", "A102"}}, "附言", true, true},
        {"Beps121", {{"业务类型编码", "A102"}, {"业务类型编码", "A100"}}, "附言", true, false},
        {"Beps124", {{"业务回执状态", "PR09"}}, "业务拒绝处理码", true, true},
        {"Beps124", {{"业务回执状态", "PR09"}}, "业务拒绝原因", true, false},
        {"Beps124", {}, "业务拒绝处理码", false, false}, // PR02 loaded: off from the start
        {"Beps419", {{"业务状态", "PR09"}}, "业务拒绝处理码", true, true},
        {"Beps419", {{"业务状态", "PR09"}, {"业务状态", "PR05"}}, "业务拒绝信息", false, false},
        {"Beps392", {{"协议查询或调整标识", "QT01"}}, "合同协议类型", true, true},
        {"Beps392", {}, "合同协议类型", false, false},
        {"Beps418", {{"支票圈存申请解除标识", "AC01"}}, "原报文标识号", true, true},
        {"Beps418", {}, "原报文标识号", false, false},
        {"Hvps112", {{"业务类型编码", "A103"}}, "付款人名称", false, false},
        {"Hvps112", {{"业务类型编码", "A103"}}, "付款人账号", true, true},
        {"Hvps112", {{"业务类型编码", "A103"}}, "附言", true, true},
        {"Hvps112", {{"业务类型编码", "A106"}}, "收款人名称", true, true},
        {"Hvps112", {{"业务类型编码", "A114"}}, "收款人名称", true, false},
        {"Hvps144", {{"业务状态", "PR09"}}, "参与机构业务拒绝码", true, false},
        {"Hvps144", {}, "参与机构业务拒绝码", false, false},
        {"Ccms900", {{"NPC处理状态", "PR03"}}, "轧差场次", true, true},
        {"Ccms900", {{"NPC处理状态", "PR02"}}, "轧差场次", false, false},
        {"Saps372", {{"通知类型", "TC04"}, {"TC04质押融资控制标识", "PF02"}}, "TC04自动质押融资起点金额", true, true},
        {"Saps374", {{"自动拆借管理类型", "PC02"}}, "恢复金额", true, true},
        {"Saps374", {}, "恢复金额", false, false},
        {"Saps375", {{"业务状态", "PR09"}}, "业务拒绝处理码", true, true},
        {"Nets351", {{"NPC处理状态", "PR09"}}, "净借记限额", false, false},
        {"Nets351", {}, "净借记限额", true, true},
        {"Ccms803", {}, "变更节点号", false, false}, // NT02 loaded
        {"Ccms803", {{"参与机构类型", "NT01"}}, "变更节点号", true, true},
        {"Hvps715", {{"NPC处理状态", "PR09"}}, "处理状态", false, false},
        {"Hvps715", {{"NPC处理状态", "PR09"}}, "NPC处理码", true, true},
        {"Beps725", {{"应答NPC处理状态", "PR09"}}, "下载报文内容原文", false, false},
        {"Beps725", {}, "下载报文内容原文", true, true},
    };
    for (const Case &c : cases) {
        RulesForm form(c.key);
        QString trace = c.key;
        for (const Step &step : c.steps) {
            form.choose(step.element, step.code);
            trace += " " + step.element + "=" + step.code;
        }
        SCOPED_TRACE((trace + " -> " + c.field).toStdString());
        ASSERT_NE(form.field(c.field), nullptr);
        // enabled is read from the model, and mandatory from the binder's entry.
        EXPECT_EQ(form.field(c.field)->enabled, c.enabled);
        EXPECT_EQ(form.mandatory(c.field), c.mandatory);
    }
}

// A query's optional parts show with the choices that call for them: the
// original transaction for an adjustment (CCMS 314 and 315), the bill when
// the bill flag is set (314), which also keys the original message by the
// bill's acceptance date. Hidden fields are not checked; a stored bill
// query opens with its flag set.
TEST_F(DetailRulesTest, QueryPanelsFollowQueryTypeAndBillFlag)
{
    const QStringList adjustment{"原发起间接参与机构", "原接收间接参与机构", "原明细标识号", "原业务类型编码"};
    const QStringList bill{"票据号码", "承兑日期", "出票日期", "票据到期日期", "出票人全称", "收款人全称", "付款行全称"};
    // Returns the given names whose models exist and are visible, in the order given.
    auto shown = [](RulesForm &form, const QStringList &names) {
        QStringList visible;
        for (const QString &name : names)
            if (form.field(name) && form.field(name)->visible)
                visible.append(name);
        return visible;
    };

    RulesForm form("Ccms314"); // HVPS, no query type
    EXPECT_FALSE(form.field("查询类型")->enabled);
    EXPECT_EQ(form.field("票据标志")->Text(), "0-否");
    // adjustment + bill joins the two lists; nothing in either shows before a query type or the
    // bill flag is chosen.
    EXPECT_EQ(shown(form, adjustment + bill), QStringList{});
    form.choose("系统编号", "BEPS");
    EXPECT_TRUE(form.field("查询类型")->enabled);
    EXPECT_TRUE(form.field("票据标志")->enabled);
    form.choose("查询类型", "QT01");
    EXPECT_EQ(shown(form, adjustment + bill), adjustment);
    form.choose("查询类型", "QT00");
    EXPECT_EQ(shown(form, adjustment + bill), QStringList{});
    form.fillMandatory(); // fills what is on screen only
    EXPECT_EQ(form.field("原明细标识号")->text, "");
    EXPECT_TRUE(form.detail->Prepare({})) << runtime.interaction().shown().join("|").toStdString();

    // The acceptance date is set before the flag is turned on, so the rule the flag runs builds
    // its key from 2013-04-05.
    TFieldModel *accepted = form.field("承兑日期");
    accepted->checked = true;
    accepted->date = QDate(2013, 4, 5);
    form.choose("票据标志", "1");
    EXPECT_EQ(shown(form, adjustment + bill), bill);
    // The original sender and type become runs of zeros, 12 and 15 long, and the message id
    // becomes the acceptance date as yyyyMMdd followed by eight zeros.
    EXPECT_EQ(form.field("原发起参与机构")->Text(), "000000000000");
    EXPECT_EQ(form.field("原报文类型")->Text(), "000000000000000");
    EXPECT_EQ(form.field("原报文标识号")->Text(), "2013040500000000");
    form.type("票据号码", "B0001");
    form.fillMandatory();
    accepted->date = QDate(2013, 5, 6); // the tester moves the date: its own change runs the rule
    ASSERT_TRUE(accepted->changeHandler);
    accepted->changeHandler();
    EXPECT_EQ(form.field("原报文标识号")->Text(), "2013050600000000");

    // Generate with no grids returns the message text. The date appears as yyyy-MM-dd, and no
    // original-transaction block is written under QT00.
    const QString text = form.detail->Generate({});
    EXPECT_TRUE(text.contains("<BllNb>B0001</BllNb>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<AccptDt>2013-05-06</AccptDt>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<OrgnlMsgId>2013050600000000</OrgnlMsgId>")) << text.toStdString();
    EXPECT_FALSE(text.contains("<OrgnlTx>")) << text.toStdString();
    runtime.interaction().clear();
    // Store saves the bill query, which the list then holds at position 2.
    form.detail->Store({});
    ASSERT_EQ(runtime.interaction().shown(), QStringList{"保存成功!"});

    RulesForm stored("Ccms314", TDetailMode::Detail, 2); // the stored bill query
    EXPECT_EQ(stored.field("票据标志")->Text(), "1-是");
    EXPECT_EQ(shown(stored, bill), bill);
    stored.choose("系统编号", "IBPS"); // no bills: the flag goes back and locks
    EXPECT_EQ(stored.field("票据标志")->Text(), "0-否");
    EXPECT_FALSE(stored.field("票据标志")->enabled);
    EXPECT_EQ(shown(stored, bill), QStringList{});

    RulesForm answer("Ccms315"); // HVPS: no query type
    EXPECT_FALSE(answer.field("查询类型")->enabled);
    EXPECT_EQ(shown(answer, adjustment), QStringList{});
    answer.choose("系统编号", "BEPS");
    answer.choose("查询类型", "QT01");
    EXPECT_TRUE(answer.field("查询类型")->enabled);
    EXPECT_EQ(shown(answer, adjustment), adjustment);
}

// A field set aside by a rule gets its text back when the rule is undone.
TEST_F(DetailRulesTest, FieldsSetAsideComeBackWithTheirTexts)
{
    RulesForm beps397("Beps397");
    beps397.type("收款人名称", "缴费单位");
    // PR09 disables and empties the payee name, makes 缴款金额 optional, and makes the reject code
    // mandatory with its first real code chosen.
    beps397.choose("业务状态", "PR09");
    EXPECT_FALSE(beps397.field("收款人名称")->enabled);
    EXPECT_EQ(beps397.field("收款人名称")->text, "");
    EXPECT_FALSE(beps397.mandatory("缴款金额"));
    EXPECT_TRUE(beps397.mandatory("业务拒绝处理码"));
    EXPECT_EQ(beps397.field("业务拒绝处理码")->index, 1); // the first code after the blank entry
    // Switching back to PR05 restores the typed payee name and the mandatory amount, and returns
    // the reject code to its blank entry.
    beps397.choose("业务状态", "PR05");
    EXPECT_TRUE(beps397.field("收款人名称")->enabled);
    EXPECT_EQ(beps397.field("收款人名称")->text, "缴费单位");
    EXPECT_TRUE(beps397.mandatory("缴款金额"));
    EXPECT_EQ(beps397.field("业务拒绝处理码")->Text(), ""); // back to its first (blank) entry

    // BEPS 127 bills: kind 03402 writes "0" for the payer; 03403 restores it.
    RulesForm beps127("Beps127");
    beps127.choose("业务类型编码", "B309"); // its first kind, 03402, is chosen with it
    EXPECT_EQ(beps127.field("付款人账号")->text, "0");
    beps127.choose("业务种类编码", "03405");
    EXPECT_TRUE(beps127.mandatory("B309出票人全称"));
    // The account typed under 03405 is what 03403 restores, not the "0" that 03402 writes.
    beps127.type("付款人账号", "6222000000000009");
    beps127.choose("业务种类编码", "03402");
    EXPECT_EQ(beps127.field("付款人账号")->text, "0");
    EXPECT_FALSE(beps127.field("付款人账号")->enabled);
    EXPECT_TRUE(beps127.mandatory("B309票据密押"));
    beps127.choose("业务种类编码", "03403");
    EXPECT_EQ(beps127.field("付款人账号")->text, "6222000000000009");
    EXPECT_TRUE(beps127.field("付款人账号")->enabled);
    EXPECT_FALSE(beps127.mandatory("B309票据密押"));
    EXPECT_TRUE(beps127.mandatory("B309承兑人"));
}

// Rules on lists and lists of a choice: a status that allows no list
// disables and empties it; a system or type refills dependent lists.
TEST_F(DetailRulesTest, StatusesDriveListsAndRefillLists)
{
    RulesForm saps364("Saps364");
    EXPECT_TRUE(saps364.detail->ListEnabled(1)); // PR05 loaded
    // PR09 disables list 1, asks once for it to be cleared, and opens the reject information
    // field; PR05 reverses all three.
    saps364.choose("NPC处理状态", "PR09");
    EXPECT_FALSE(saps364.detail->ListEnabled(1));
    EXPECT_EQ(saps364.cleared, QList<int>{1});
    EXPECT_TRUE(saps364.field("NPC拒绝信息")->enabled);
    saps364.choose("NPC处理状态", "PR05");
    EXPECT_TRUE(saps364.detail->ListEnabled(1));
    EXPECT_FALSE(saps364.field("NPC拒绝信息")->enabled);

    RulesForm ccms319("Ccms319");
    // HVPS allows only RP00, so the return type is locked. Switching to BEPS unlocks it and
    // refills the original message type list with beps. entries.
    EXPECT_FALSE(ccms319.field("退回类型")->enabled); // HVPS: RP00 only
    EXPECT_EQ(SplitCodeText(ccms319.field("退回类型")->Text(), true), "RP00");
    EXPECT_TRUE(ccms319.field("原报文类型代码")->items.first().startsWith("hvps."));
    ccms319.choose("系统编号", "BEPS");
    EXPECT_TRUE(ccms319.field("退回类型")->enabled);
    EXPECT_TRUE(ccms319.field("原报文类型代码")->items.first().startsWith("beps."));
    ccms319.choose("退回类型", "RP01");
    // The answer status list is refilled from the lookup list named by the return type, as
    // GetDataDscList reads it.
    EXPECT_EQ(ccms319.field("退回应答状态")->items, GetDataDscList("ProcessCode319Be01", "-"));
    ccms319.choose("退回类型", "RP00");
    EXPECT_EQ(ccms319.field("退回应答状态")->items, GetDataDscList("ProcessCode319Be00", "-"));
}

// The window's own checks run after the binder's and stop 生成/保存/发送
// with their message; the same form passes once the rule is met.
TEST_F(DetailRulesTest, OwnChecksRefuseWithTheirMessages)
{
    using Cells = QHash<QString, QString>;
    struct Case
    {
        QString key;
        QList<QPair<QString, QString>> choices; // element, code (or typed text)
        int group;                              // 0: grids as the engine holds them
        QList<Cells> rows;
        QString message; // empty: passes
    };
    // The expected text of the Ccms803 check, including its tab and full-width punctuation.
    const QString four = QStringLiteral("（4）\t当“状态变更类型”为“已登录”、“已退出”状态时，变更直接参与机构清单只能一条数据!");
    // group 0 passes no grids at all, while a group with no rows passes an empty grid, which some
    // types refuse. Most refusals are followed by the change that lets the same form pass.
    const QList<Case> cases{
        {"Beps380", {}, 1, {}, "没有付款人信息!"},
        {"Beps380", {}, 0, {}, ""},
        {"Beps392", {}, 1, {{{"变更类型", "CC00"}, {"付款人名称", "张三"}}}, "不填写变更类型！"},
        {"Beps392", {{"协议查询或调整标识", "QT01"}}, 1, {{{"付款人名称", "张三"}, {"协议号", "1"}}}, "变更类型不能为空！"},
        {"Beps392", {{"协议查询或调整标识", "QT01"}, {"合同协议类型", "CT01"}}, 1,
         {{{"付款人名称", "张三"}, {"协议号", "1"}, {"变更类型", "CC00"}, {"收款人名称", "李四"}}}, "不填写收款人名称！"},
        {"Beps411", {{"止付类型标识", "SP01"}}, 1, {}, "没有待止付的明细业务!"},
        {"Beps411", {}, 1, {}, ""},
        {"Ccms803", {}, 1, {{{"变更直接参与机构", "1"}}, {{"变更直接参与机构", "2"}}}, four},
        {"Ccms803", {{"状态变更类型", "ST01"}}, 1, {{{"变更直接参与机构", "1"}}, {{"变更直接参与机构", "2"}}}, ""},
        {"Ccms809", {{"停运节点", "1234"}}, 1, {}, "没有辖属参与机构信息!"},
        {"Ccms809", {}, 1, {}, ""},
        {"Ccms906", {}, 1, {}, "没有变更信息!"},
        {"Ccms315", {{"系统编号", "BEPS"}}, 0, {}, "用于小额及网银时，“查询类型”字段必须填写！"},
        {"Ccms315", {{"系统编号", "BEPS"}, {"查询类型", "QT00"}}, 0, {}, ""},
        {"Ccms801", {{"系统编号", "BEPS"}, {"行名行号变更期数", ""}}, 0, {}, "行名行号变更期数不能为空"},
        {"Saps604", {{"当前余额", ""}}, 0, {}, "返回给HVPS时，当前余额必须填写！"},
        {"Saps364", {}, 1, {}, "没有排队指令信息!"},
        {"Saps364", {{"NPC处理状态", "PR09"}}, 1, {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key + " " + c.message).toStdString());
        runtime.interaction().clear();
        RulesForm form(c.key);
        for (const auto &[element, code] : c.choices) {
            // Combos are chosen by code, and other fields get the text typed into them.
            if (form.field(element)->Kind() == TControlKind::Combo)
                form.choose(element, code);
            else
                form.type(element, code);
        }
        form.fillMandatory();
        for (const auto &[element, code] : c.choices) // what the case empties stays empty
            if (code.isEmpty())
                form.type(element, {});
        QList<TMessageDetailController::TGroup> grids;
        if (c.group > 0)
            grids.append(form.grid(c.group, c.rows));
        // Prepare runs the binder's checks first and the window's own checks after them.
        const bool prepared = form.detail->Prepare(grids);
        EXPECT_EQ(prepared, c.message.isEmpty()) << runtime.interaction().shown().join("|").toStdString();
        if (!c.message.isEmpty()) {
            // A refusal shows exactly one message, of the information kind.
            ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
            EXPECT_EQ(runtime.interaction().shownWithKinds().first().text, c.message);
            EXPECT_EQ(runtime.interaction().shownWithKinds().first().kind, TMessageKind::Information);
        }
    }
}

TEST_F(DetailRulesTest, TwoDecimalsRoundsHalfUp)
{
    // Half rounds up: 12.345 gives 12.35 and 0.125 gives 0.13, and 9.995 carries to 10.00. -0.004
    // rounds to 0.00 with no minus sign, and empty or non-numeric text gives 0.00.
    const QPair<QString, QString> cases[] = {{"", "0.00"},          {"5", "5.00"},       {"12.3", "12.30"},
                                             {"12.345", "12.35"},   {"9.995", "10.00"},  {"-0.004", "0.00"},
                                             {"-1.5", "-1.50"},     {"abc", "0.00"},     {"0.125", "0.13"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TwoDecimals(in), out) << in.toStdString();
}

// Totals of the lists go into their fields: counts, sums, success counts
// of a status, integer sums; a list of an addenda page only with its page.
TEST_F(DetailRulesTest, ListTotalsFillTheirFields)
{
    using Cells = QHash<QString, QString>;
    RulesForm beps381("Beps381");
    // Two of the three rows are PR02, yet the success count is 1 and the success sum is 10.00, the
    // amount of the first row.
    beps381.detail->RecomputeTotals({beps381.grid(1, {Cells{{"业务状态", "PR02"}, {"金额", "10.00"}},
                                                      Cells{{"业务状态", "PR02"}, {"付款人名称", "甲"}},
                                                      Cells{{"业务状态", "PR09"}, {"金额", "5.00"}}})});
    EXPECT_EQ(beps381.field("成功付款总笔数")->text, "1");
    EXPECT_EQ(beps381.field("成功付款总金额")->text, "10.00");

    RulesForm beps380("Beps380");
    // 1.5 + 2.25 = 3.75, written with two decimals; Cells{} is a row with no cells.
    beps380.detail->RecomputeTotals({beps380.grid(1, {Cells{{"金额", "1.5"}}, Cells{}, Cells{{"金额", "2.25"}}})});
    EXPECT_EQ(beps380.field("付款人数目")->text, "2"); // the blank row does not count
    EXPECT_EQ(beps380.field("总金额")->text, "3.75");

    RulesForm ccms917("Ccms917");
    ccms917.fillMandatory();
    // Three groups with 2 + 0 + 1 rows give 3 records in all, 2 bank-type changes and 0 CCPC
    // changes.
    const QList<TMessageDetailController::TGroup> lists{
        ccms917.grid(1, {Cells{{"行别代码", "1"}}, Cells{{"行别代码", "2"}}}), ccms917.grid(2, {}),
        ccms917.grid(3, {Cells{{"城市代码", "3"}}})};
    ASSERT_TRUE(ccms917.detail->Prepare(lists)) << runtime.interaction().shown().join("|").toStdString();
    EXPECT_EQ(ccms917.list.Engine().Value("变更记录数目"), "3");
    EXPECT_EQ(ccms917.list.Engine().Value("行别变更数目"), "2");
    EXPECT_EQ(ccms917.list.Engine().Value("CCPC代码变更数目"), "0");
    runtime.interaction().clear();
    // With every group empty, Prepare refuses the message.
    EXPECT_FALSE(ccms917.detail->Prepare({ccms917.grid(1, {}), ccms917.grid(2, {}), ccms917.grid(3, {})}));
    EXPECT_EQ(runtime.interaction().shown(), QStringList{"至少需要一条变更信息!"});

    // BEPS 122: 金额 follows the list of the page shown.
    RulesForm beps122("Beps122");
    beps122.choose("业务类型编码", "A307");
    // Group 1 belongs to the A104 page, which is hidden under A307, so its 7.00 is ignored: the
    // total is 8.00 + 1 = 9.00 over two rows.
    const QList<TMessageDetailController::TGroup> both{beps122.grid(1, {Cells{{"发生额", "7.00"}}}),
                                                       beps122.grid(2, {Cells{{"本金金额", "8.00"}}, Cells{{"本金金额", "1"}}})};
    beps122.detail->RecomputeTotals(both);
    EXPECT_EQ(beps122.field("金额")->text, "9.00");
    EXPECT_EQ(beps122.field("A307明细条数")->text, "2");
    // The A104 count field keeps the value the engine already held.
    EXPECT_EQ(beps122.field("A104明细条数")->text, beps122.list.Engine().Value("A104明细条数")); // untouched
}

// Totals shown in boxes of the window that no element takes follow the
// list like the others; the message's own totals beside them too.
TEST_F(DetailRulesTest, ShownTotalsFollowTheirList)
{
    using Cells = QHash<QString, QString>;
    struct Case
    {
        QString key;
        QList<Cells> rows;
        QHash<QString, QString> totals;
    };
    // For Beps383, the PR10 row counts as a success and the empty row counts in neither total.
    // With no rows, every count is 0 and the sum is 0.00.
    const QList<Case> cases{
        {"Beps381",
         {Cells{{"业务状态", "PR02"}, {"金额", "10.00"}}, Cells{{"业务状态", "PR02"}, {"付款人名称", "甲"}},
          Cells{{"业务状态", "PR09"}, {"金额", "5.00"}}},
         {{"总笔数", "3"}, {"总金额", "15.00"}, {"成功付款总笔数", "1"}, {"成功付款总金额", "10.00"}}},
        {"Beps383", {Cells{{"业务状态", "PR10"}, {"金额", "1.5"}}, Cells{}},
         {{"总笔数", "1"}, {"总金额", "1.50"}, {"成功收款总笔数", "1"}, {"成功收款总金额", "1.50"}}},
        {"Beps383", {}, {{"总笔数", "0"}, {"总金额", "0.00"}, {"成功收款总笔数", "0"}}},
        {"Beps411", {Cells{{"原明细标识号", "1"}}, Cells{{"原金额", "2.00"}}}, {{"总数", "2"}}},
        {"Beps412", {Cells{{"原明细标识号", "1"}}}, {{"总数", "1"}}},
        {"Ccms921", {Cells{{"成员行号", "1"}}, Cells{{"数字证书", "x"}}, Cells{{"成员行号", "3"}}},
         {{"申请证书数目", "3"}, {"总记录数", "3"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        RulesForm form(c.key);
        // Each total must have a bound control, either an element or one of the window's extra
        // fields.
        for (auto total = c.totals.begin(); total != c.totals.end(); ++total)
            ASSERT_NE(form.field(total.key()), nullptr) << total.key().toStdString();
        // Only group 1's grid is passed, and totals are recomputed without Prepare.
        form.detail->RecomputeTotals({form.grid(1, c.rows)});
        for (auto total = c.totals.begin(); total != c.totals.end(); ++total)
            EXPECT_EQ(form.field(total.key())->Text(), total.value()) << total.key().toStdString();
    }
}

// Counts never zero, long remarks split, header system codes from the form.
TEST_F(DetailRulesTest, PreparingSetsCountDefaultsRemarksAndHeaderCodes)
{
    RulesForm hvps711("Hvps711");
    hvps711.fillMandatory();
    // With both lists empty, the record counts are written as 1, not 0.
    ASSERT_TRUE(hvps711.detail->Prepare({hvps711.grid(1, {}), hvps711.grid(2, {})}))
        << runtime.interaction().shown().join("|").toStdString();
    EXPECT_EQ(hvps711.list.Engine().Value("业务报文对账记录数"), "1");
    EXPECT_EQ(hvps711.list.Engine().Value("信息报文对账记录数"), "1");

    // 140 and 141 characters overflow 135; the characters from index 135 on are digits i % 10, so
    // the next five, "56789", go to 附言2. 141 still moves only five characters, and 135 fits, so
    // 附言2 keeps its old text.
    for (int length : {140, 141, 135}) {
        SCOPED_TRACE(length);
        RulesForm beps123("Beps123");
        beps123.fillMandatory();
        QString remark;
        for (int i = 0; i < length; ++i)
            remark += i < 135 ? QChar(u'附') : QChar(u'0' + i % 10);
        beps123.type("附言", remark);
        beps123.type("附言2", "旧");
        ASSERT_TRUE(beps123.detail->Prepare({}));
        EXPECT_EQ(beps123.list.Engine().Value("附言"), remark.left(135));
        EXPECT_EQ(beps123.list.Engine().Value("附言2"), length > 135 ? remark.mid(135, 5) : QStringLiteral("旧"));
    }

    RulesForm ccms310("Ccms310");
    ccms310.choose("系统编号", "BEPS");
    ccms310.fillMandatory();
    // Generate returns text that starts with a "{H:" header, and the system codes sit at fixed
    // positions 19 and 37 in it.
    const QString text = ccms310.detail->Generate({});
    ASSERT_TRUE(text.startsWith("{H:")) << runtime.interaction().shown().join("|").toStdString();
    EXPECT_EQ(text.mid(19, 4), "BEPS"); // 发送系统号
    EXPECT_EQ(text.mid(37, 4), "BEPS"); // 接收系统号

    RulesForm ccms900("Ccms900");
    // Choosing an hvps original message type makes both the header and the engine's 系统编号 HVPS.
    ccms900.choose("原报文类型", "hvps.111.001.01");
    ccms900.fillMandatory();
    const QString notice = ccms900.detail->Generate({});
    ASSERT_TRUE(notice.startsWith("{H:")) << runtime.interaction().shown().join("|").toStdString();
    EXPECT_EQ(notice.mid(19, 4), "HVPS");
    EXPECT_EQ(ccms900.list.Engine().Value("系统编号"), "HVPS");
}

// The attachment of CCMS 310: name, text and Base64 length from the file;
// a missing or blank file refuses.
TEST_F(DetailRulesTest, AttachmentComesFromItsFile)
{
    // Writes bytes to a file in the runtime directory and returns its path.
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(runtime.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return runtime.path(name);
    };
    struct Case
    {
        QString path;
        QString message;
        QString name;
        QString length;
        QString content;
    };
    // An empty path passes, with length 0 and no name. The file's newlines come back as CRLF with
    // a final CRLF added: 通知, CRLF, ab, CRLF.
    const QList<Case> cases{
        {"", "", "", "0", ""},
        {runtime.path("missing.txt"), "附件文件不存在！", {}, {}, {}},
        {write("blank.txt", "  \r\n\t\n"), "附件文件内容为空！", {}, {}, {}},
        {write("note.txt", Gbk::encode("通知\nab")), "", "note.txt", "16", "通知\r\nab\r\n"}, // 10 GBK bytes -> 16
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        runtime.interaction().clear();
        RulesForm form("Ccms310");
        form.fillMandatory();
        // The path is set after the fields are filled; Prepare reads the file.
        form.detail->SetAttachmentPath(c.path);
        EXPECT_EQ(form.detail->Prepare({}), c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(runtime.interaction().shown(), QStringList{c.message});
            continue;
        }
        EXPECT_EQ(form.list.Engine().Value("附件名称"), c.name);
        EXPECT_EQ(form.list.Engine().Value("附件长度"), c.length);
        EXPECT_EQ(form.list.Engine().Value("附件内容"), c.content);
    }
}

// A package's totals from its pending rows, and the key its transactions
// share (BEPS 125): another payee bank is refused until the pending list
// is empty again.
TEST_F(DetailRulesTest, PackageTotalsAndKey)
{
    // The start time. Each store or stage moves it on one second and fixes Clock to it, so every
    // save sees a later time than the one before.
    QDateTime now(QDate(2013, 1, 2), QTime(9, 0, 0));
    TMessageListController list(*FindMessageMember("Beps125"));
    ASSERT_TRUE(list.Open());
    auto store = [&](const QString &payeeBank, const QString &amount) {
        now = now.addSecs(1);
        const QDateTime at = now;
        Clock::setSource([at] { return at; });
        // Every new message is added from row 1 of the list.
        list.Select(1);
        TMessageDetailController detail(list.Engine(), TDetailMode::Add);
        std::vector<std::unique_ptr<TFieldModel>> controls;
        bindModels(detail, controls);
        detail.Start();
        fillMandatory(detail);
        auto field = [&](const QString &name) {
            return static_cast<TFieldModel *>(detail.Binder().ControlAt(detail.Binder().IndexOfName(name)));
        };
        field("收款清算行行号")->SetText(payeeBank);
        field("结算金额")->SetText(amount);
        return detail.Store({});
    };
    // MoveToSend selects a row of the stored list, and ModifySendingInfo a row of the pending
    // list. The controller gets the key the list hands it, and only a saved stage hands the
    // controller's key back to the list.
    auto stage = [&](int position, TDetailMode mode) {
        now = now.addSecs(1);
        const QDateTime at = now;
        Clock::setSource([at] { return at; });
        if (mode == TDetailMode::MoveToSend)
            list.Select(position);
        else
            list.SelectPending(position);
        TMessageDetailController detail(list.Engine(), mode);
        // true asks for the key as handed to a modification of sending information.
        detail.SetPackageKey(list.HandedPackageKey(mode == TDetailMode::ModifySendingInfo));
        std::vector<std::unique_ptr<TFieldModel>> controls;
        bindModels(detail, controls);
        detail.Start();
        // A stage counts only when Store succeeds and the controller also reports the message as
        // saved.
        const bool saved = detail.Store({}) && detail.Saved();
        if (saved)
            list.TakePackageKey(detail.PackageKey());
        list.RefreshPending();
        return saved;
    };
    ASSERT_TRUE(store("313100000013", "10.00"));
    ASSERT_TRUE(store("313100000013", "2.50"));
    ASSERT_TRUE(store("402100000018", "1.00"));
    list.Query({});
    // The three stored messages plus the row the list already held.
    ASSERT_EQ(list.Rows().size(), 4);

    // Row 2 is the first stored message, bank 313100000013 and 10.00; moving it to send sets the
    // package key.
    ASSERT_TRUE(stage(2, TDetailMode::MoveToSend));
    EXPECT_FALSE(list.PackageKey().isEmpty());
    EXPECT_TRUE(stage(1, TDetailMode::ModifySendingInfo)); // the only entry may change freely
    runtime.interaction().clear();
    EXPECT_FALSE(stage(4, TDetailMode::MoveToSend)); // another payee bank
    EXPECT_EQ(runtime.interaction().shown(), QStringList{kPackageKeyMessage});
    // Row 3, the 2.50 message of the same bank, joins, giving two pending rows.
    ASSERT_TRUE(stage(3, TDetailMode::MoveToSend));
    ASSERT_EQ(list.PendingRows().size(), 2);

    // NbOfTxs is 2, and the control sum is 10.00 + 2.50 = 12.50.
    const QString package = list.BuildPackage(nullptr);
    EXPECT_TRUE(package.contains("<NbOfTxs>2</NbOfTxs>")) << package.toStdString();
    EXPECT_TRUE(package.contains(">12.50</CtrlSum>")) << package.toStdString();

    // Removing pending row 1 twice empties the pending list, and the key goes with it.
    ASSERT_TRUE(list.RemovePending(1));
    ASSERT_TRUE(list.RemovePending(1));
    EXPECT_TRUE(list.PackageKey().isEmpty());
    EXPECT_TRUE(stage(4, TDetailMode::MoveToSend));
}

namespace {

// The fields of a list-row editor as models (the editor's own binder).
class RowForm : public TRuleForm
{
public:
    // Names ending in 日期 become date controls and all others free-text combos, each bound in the
    // form's own binder.
    explicit RowForm(const QStringList &names)
    {
        for (const QString &name : names) {
            const TControlKind kind = name.endsWith("日期") ? TControlKind::Date : TControlKind::Combo;
            controls.push_back(std::make_unique<TFieldModel>(kind));
            controls.back()->freeText = true;
            binder.AddControl(name, controls.back().get());
        }
    }
    // Returns the value the binder takes from the control, or an empty string for an unknown name.
    QString FieldValue(const QString &name) const override
    {
        const int i = binder.IndexOfName(name);
        return i >= 0 ? TIbpsControl::ValueOf(*binder.ControlAt(i)) : QString();
    }
    TIbpsControl &RuleBinder() override { return binder; }
    // List-state and combo-refill requests from the row rules do nothing here.
    void SetListState(int, bool, bool) override {}
    void RefillCombo(const QString &, const TComboList &, const QString &) override {}

    TFieldModel *field(const QString &name) { return static_cast<TFieldModel *>(binder.ControlAt(binder.IndexOfName(name))); }
    bool mandatory(const QString &name) { return binder.EntryAt(binder.IndexOfName(name)).Mandatory == 1; }

    TIbpsControl binder;
    std::vector<std::unique_ptr<TFieldModel>> controls;
};

} // namespace

// The list-row editors' rules: effect and change types decide the dates
// (the CC00 rule and the CC02 rule), a row's status its reject fields.
TEST_F(DetailRulesTest, ListRowRulesSwitchTheRowFields)
{
    struct Case
    {
        QString key;
        QString effect;
        QString change;
        bool startOn, startMandatory, endOn, endMandatory;
    };
    // EF00 leaves both dates off. EF01 with CC00 opens both, with only the start date mandatory,
    // and CC01 for 906 or CC02 for 913 opens only the end date, as mandatory.
    const Case cases[] = {
        {"Ccms906", "EF00", "CC00", false, false, false, false},
        {"Ccms906", "EF01", "CC00", true, true, true, false},
        {"Ccms906", "EF01", "CC01", false, false, true, true},
        {"Ccms913", "EF01", "CC02", false, false, true, true},
        {"Ccms913", "EF01", "CC00", true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key + " " + c.effect + " " + c.change).toStdString());
        RowForm row({"变更类型", "生效类型", "生效日期", "失效日期"});
        row.field("变更类型")->SetText(c.change);
        row.field("生效类型")->SetText(c.effect);
        // Runs the rules for group 1 of the message type over the row form's binder.
        ApplyListRowRules(*FindMessageMember(c.key), 1, row);
        EXPECT_EQ(row.field("生效日期")->enabled, c.startOn);
        EXPECT_EQ(row.mandatory("生效日期"), c.startMandatory);
        EXPECT_EQ(row.field("失效日期")->enabled, c.endOn);
        EXPECT_EQ(row.mandatory("失效日期"), c.endMandatory);
    }

    RowForm payment({"业务状态", "业务拒绝处理码", "业务拒绝信息"});
    // The reject code list gets a blank first entry, which is what the code returns to when it is
    // cleared.
    payment.field("业务拒绝处理码")->items = QStringList{"", "RJ01-账号不存在"};
    payment.field("业务状态")->SetText("PR09");
    ApplyListRowRules(*FindMessageMember("Beps381"), 1, payment);
    EXPECT_TRUE(payment.field("业务拒绝处理码")->enabled);
    EXPECT_TRUE(payment.mandatory("业务拒绝处理码"));
    payment.field("业务拒绝处理码")->SetCurrentIndex(1);
    payment.field("业务拒绝信息")->SetText("账号不存在");
    // PR02 disables the reject code, makes it optional, and empties both reject fields; the code
    // goes back to its blank entry.
    payment.field("业务状态")->SetText("PR02");
    ApplyListRowRules(*FindMessageMember("Beps381"), 1, payment);
    EXPECT_FALSE(payment.field("业务拒绝处理码")->enabled);
    EXPECT_EQ(payment.field("业务拒绝处理码")->Text(), "");
    EXPECT_EQ(payment.field("业务拒绝信息")->Text(), "");
    EXPECT_FALSE(payment.mandatory("业务拒绝处理码"));
}
