/*
 * Tests the binder that ties form controls to engine elements by name. FakeSource stands in for
 * the engine and keeps a mandatory flag, data type and value for each element. Form registers
 * TFieldModel controls with a TIbpsControl. Each test adds elements and then calls LoadControls
 * before it inspects any control, because that call applies the data-type rules and fills in the
 * values. Later calls to SaveControls, CheckControls or EnableField are checked against the
 * control state or against the values written back to the engine.
 */
#include "workbench/uFieldBinder.h"

#include <QHash>
#include <gtest/gtest.h>

#include <memory>

using namespace FieldRules;

namespace {

// An engine of a few elements: name -> (mandatory, data type, value).
class FakeSource : public TFieldSource
{
public:
    struct TElement
    {
        QString mandatory;
        QString type;
        QString value;
    };
    // QHash::value returns a default TElement for an unknown name, so every getter gives an empty
    // string for an element that was never added.
    QHash<QString, TElement> elements;

    QString Mandatory(const QString &name) const override { return elements.value(name).mandatory; }
    QString DataType(const QString &name) const override { return elements.value(name).type; }
    QString Value(const QString &name) const override { return elements.value(name).value; }
    // operator[] inserts a missing element, so saving to an unknown name creates it with an empty
    // mandatory flag and type.
    void SetValue(const QString &name, const QString &value) override { elements[name].value = value; }
    // Brackets are added around the name, which is why the expected complaint messages below begin
    // with "[a]" or "[b]".
    QString DisplayName(const QString &name) const override { return QStringLiteral("[") + name + "]"; }
};

// A form: the binder, its engine and the controls it owns.
struct Form
{
    FakeSource source;
    TIbpsControl binder;
    std::vector<std::unique_ptr<TFieldModel>> controls;

    // The binder reads every element through this pointer, so the source must stay a member of the
    // same Form.
    explicit Form(TIbpsControl::TMode mode = TIbpsControl::TMode::Xml) : binder(mode) { binder.Engine = &source; }

    TFieldModel &add(const QString &name, TControlKind kind, const QString &mandatory, const QString &type,
                     const QString &value = {})
    {
        // QHash::insert replaces an element that already has this name, so adding a name twice
        // keeps only the later data.
        source.elements.insert(name, {mandatory, type, value});
        return bind(name, kind);
    }
    // A further field of an element already there.
    TFieldModel &bind(const QString &name, TControlKind kind)
    {
        // Each model sits behind a unique_ptr, so the raw pointer given to the binder keeps its
        // address when the vector reallocates.
        controls.push_back(std::make_unique<TFieldModel>(kind));
        binder.AddControl(name, controls.back().get());
        return *controls.back();
    }
};

// Simulates typing: each key is checked against the text accepted so far and appended only if the
// filter allows it. For example, "1.2.3" under ActiveCurrencyAndAmount keeps "1.2" and then
// refuses the second dot, giving "1.23".
QString typed(const TFieldControl &control, const QString &keys)
{
    QString text;
    for (QChar key : keys)
        if (control.keyFilter(text, key))
            text += key;
    return text;
}

} // namespace

// The amount normalisers cut extra decimals rather than round them ("0.125" gives "0.12"), while
// NormalizeCmtAmount rounds ("12.345" gives "12.35"). Twenty-five nines keep only sixteen integer
// digits.
TEST(FieldRules, NormalisersCutAndPad)
{
    struct Case
    {
        QString (*rule)(const QString &);
        QString input;
        QString expected;
    };
    const QString digits25(25, QLatin1Char('9'));
    const Case cases[] = {
        {NormalizeAmount, "", ""},
        {NormalizeAmount, "-", ""},
        {NormalizeAmount, "7", "7.00"},
        {NormalizeAmount, "7.", "7.00"},
        {NormalizeAmount, "12.3", "12.30"},
        {NormalizeAmount, "0.125", "0.12"},
        {NormalizeAmount, digits25, QString(16, QLatin1Char('9')) + ".00"},
        {NormalizeSignedAmount, "-3.5", "-3.50"},
        {NormalizeSignedAmount, "+", ""},
        {NormalizeSignedAmount, "+12", "+12.00"},
        {NormalizeRate, "", ""},
        {NormalizeRate, "3", "3.00000000"},
        {NormalizeRate, "12", "1.00000000"},
        {NormalizeRate, "0.5", "0.50000000"},
        {NormalizeRate, ".5", ".50000000"},
        {NormalizeCmtAmount, "12.345", "12.35"},
        {NormalizeCmtAmount, "abc", "abc"},
        {NormalizeCmtAmount, "+", ""},
    };
    // The input is streamed on failure so that the failing row can be identified.
    for (const Case &c : cases)
        EXPECT_EQ(c.rule(c.input), c.expected) << c.input.toStdString();
}

TEST(FieldRules, DataTypesGiveLengthFilterAndNormaliser)
{
    struct Case
    {
        QString type;
        int maxLength;
        QString keys;     // typed one after the other into an empty field
        QString accepted; // what the filter lets through
        QString leaveFrom;
        QString leaveTo;
    };
    // A type with no recognised pattern, such as MaxXText, gets maxLength 0 and no filter or
    // normaliser that the cases exercise.
    const Case cases[] = {
        {"Max18NumericText", 18, "1a2.3", "123", "", ""},
        {"Max35Text", 35, "", "", "abc", "abc"},
        {"Exact12NumericText", 12, "9x8", "98", "", ""},
        {"Exact4Text", 4, "", "", "", ""},
        {"ActiveCurrencyAndAmount", 19, "1.2.3", "1.23", "5", "5.00"},
        {"SummaryAmountText", 24, "-1-2", "-12", "-3.5", "-3.50"},
        {"PercentageRate", 10, "0.5.", "0.5", "3", "3.00000000"},
        {"ISODate", 10, "2013-01-0a2", "2013-01-02", "", ""},
        {"ISODateTime", 19, "2013-01-02T10:00x", "2013-01-02T10:00", "", ""},
        {"MaxXText", 0, "", "", "", ""},
    };
    for (const Case &c : cases) {
        // A fresh Form per case keeps one type's rules from carrying over into the next case.
        Form form;
        TFieldModel &edit = form.add("f", TControlKind::Edit, "", c.type);
        form.binder.LoadControls();
        EXPECT_EQ(edit.maxLength, c.maxLength) << c.type.toStdString();
        if (!c.keys.isEmpty()) {
            ASSERT_TRUE(edit.keyFilter) << c.type.toStdString();
            EXPECT_EQ(typed(edit, c.keys), c.accepted) << c.type.toStdString();
            // Backspace, QChar(8), must pass every filter whatever the text or type.
            EXPECT_TRUE(edit.keyFilter("x", QChar(8))) << "backspace";
        }
        if (!c.leaveFrom.isEmpty()) {
            edit.SetText(c.leaveFrom);
            // Leave runs the exit normaliser, so "5" becomes "5.00" for ActiveCurrencyAndAmount.
            edit.Leave();
            EXPECT_EQ(edit.Text(), c.leaveTo) << c.type.toStdString();
        }
    }
}

// The first part shows that a handler set on a control before LoadControls is kept, and only the
// missing handlers are filled in. The second part shows that Cmt mode uses its own table of rules.
TEST(FieldRules, AWindowsOwnHandlersWinAndCmtHasItsOwnRules)
{
    Form form;
    TFieldModel &amount = form.add("金额", TControlKind::Edit, "", "ActiveCurrencyAndAmount");
    // Set before loading, so the binder must not overwrite it with the amount normaliser.
    amount.exitNormaliser = [](const QString &) { return QStringLiteral("own"); };
    form.binder.LoadControls();
    amount.Leave();
    EXPECT_EQ(amount.Text(), "own");
    EXPECT_TRUE(amount.keyFilter); // the filter was still missing, so it came

    Form cmt(TIbpsControl::TMode::Cmt);
    TFieldModel &fixed = cmt.add("f", TControlKind::Edit, "M", "Exact4Text", "12");
    TFieldModel &sum = cmt.add("s", TControlKind::Edit, "", "SummaryAmountText");
    cmt.binder.LoadControls();
    // The value "12" is shorter than 4 and the element is mandatory, yet there is neither a length
    // limit nor a complaint in Cmt mode.
    EXPECT_EQ(fixed.maxLength, 0); // no Exact rule in CMT
    // In Cmt mode SummaryAmountText is limited to 19 characters, against 24 in Xml mode.
    EXPECT_EQ(sum.maxLength, 19);
    EXPECT_FALSE(sum.keyFilter("", QChar(3))); // CMT filters know only backspace
    EXPECT_EQ(cmt.binder.CheckControls(), ""); // nor a fixed-length check
}

// A combo is matched by the code before the dash: "A100" selects index 1 and fires the change
// handler once. An unparsable date still ends up checked, with a valid date, and a second control
// bound to the same name receives the same value.
TEST(FieldBinder, LoadAndSaveByElementName)
{
    Form form;
    TFieldModel &name = form.add("付款人名称", TControlKind::Edit, "M", "Max60Text", "张三");
    TFieldModel &combo = form.add("业务类型编码", TControlKind::Combo, "M", "Max4Text", "A100");
    combo.items = {"", "A100-普通汇兑", "A200-其他"};
    int changes = 0;
    combo.changeHandler = [&changes] { ++changes; };
    TFieldModel &date = form.add("委托日期", TControlKind::Date, "", "ISODate", "2013-01-02");
    TFieldModel &bad = form.add("原日期", TControlKind::Date, "", "ISODate", "not a date");
    TFieldModel &twin = form.bind("付款人名称", TControlKind::Memo);
    form.binder.LoadControls();

    EXPECT_EQ(name.Text(), "张三");
    EXPECT_FALSE(name.inputMethod);
    EXPECT_EQ(combo.index, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(date.checked);
    EXPECT_EQ(date.date, QDate(2013, 1, 2));
    EXPECT_EQ(date.displayFormat, "yyyy-MM-dd");
    EXPECT_TRUE(bad.checked);
    EXPECT_TRUE(bad.date.isValid()); // today
    EXPECT_EQ(twin.Text(), "张三");   // both fields of one name are filled

    // Both controls write to one element in binding order, so the later twin's "王五" overwrites
    // this text before the test reads it.
    name.SetText("  李四 ");
    twin.SetText("王五");
    combo.SetCurrentIndex(2);
    // An unchecked date is saved as an empty value.
    date.checked = false;
    form.binder.SaveControls();
    EXPECT_EQ(form.source.Value("付款人名称"), "王五"); // the later field last
    EXPECT_EQ(form.source.Value("业务类型编码"), "A200");
    EXPECT_EQ(form.source.Value("委托日期"), "");

    // A code that no entry carries: no selection, the rule still runs.
    form.source.SetValue("业务类型编码", "Z999");
    form.binder.LoadControls();
    // The change handler fires on every load, even when no entry matches the code.
    EXPECT_EQ(combo.index, -1);
    EXPECT_EQ(changes, 2);
}

// CheckControls returns the complaint of the first failing control in binding order, or an empty
// string when all pass. Hidden tabs, hidden panels and disabled controls skip the mandatory check,
// but the ASCII-only check still runs on invisible fields and on a combo's code.
TEST(FieldBinder, ChecksInBindingOrderWithTheirMessages)
{
    struct Case
    {
        const char *what;
        // Adds the elements of one case to a fresh Form.
        std::function<void(Form &)> build;
        QString complaint;
    };
    const Case cases[] = {
        {"mandatory empty edit", [](Form &f) { f.add("a", TControlKind::Edit, "M", "Max35Text"); }, "[a]不能为空！"},
        {"first failure wins",
         [](Form &f) {
             f.add("a", TControlKind::Edit, "", "Max35Text");
             f.add("b", TControlKind::Memo, "M", "Max35Text");
             f.add("c", TControlKind::Edit, "M", "Max35Text");
         },
         "[b]不能为空！"},
        {"fixed length",
         [](Form &f) { f.add("a", TControlKind::Edit, "", "Exact8NumericText", "1234"); },
         "[a]不为空时，值的长度应该固定为8！"},
        {"fixed length empty and optional", [](Form &f) { f.add("a", TControlKind::Edit, "", "Exact8NumericText"); }, ""},
        {"hidden tab",
         [](Form &f) { f.add("a", TControlKind::Edit, "M", "Max35Text").tabShown = false; }, ""},
        {"hidden panel",
         [](Form &f) { f.add("a", TControlKind::Edit, "M", "Max35Text").containerVisible = false; }, ""},
        {"disabled", [](Form &f) { f.add("a", TControlKind::Edit, "M", "Max35Text").enabled = false; }, ""},
        {"Chinese in an ASCII field even when hidden",
         [](Form &f) {
             TFieldModel &m = f.add("a", TControlKind::Edit, "", "Max35Text", "中文");
             m.asciiOnly = true;
             m.visible = false;
         },
         "[a]不能包含中文字符!"},
        {"Chinese code of a combo",
         [](Form &f) {
             TFieldModel &m = f.add("a", TControlKind::Combo, "", "Max35Text", "中");
             m.items = {"中-文"};
             m.asciiOnly = true;
         },
         "[a]不能包含中文字符!"},
        {"mandatory empty combo", [](Form &f) { f.add("a", TControlKind::Combo, "M", "Max4Text"); }, "[a]不能为空！"},
        {"mandatory unchecked date", [](Form &f) { f.add("a", TControlKind::Date, "M", "ISODate"); }, "[a]没有选择！"},
    };
    for (const Case &c : cases) {
        Form form;
        c.build(form);
        form.binder.LoadControls();
        EXPECT_EQ(form.binder.CheckControls(), c.complaint) << c.what;
    }

    // A failed check also moves focus to the offending control.
    Form focus;
    TFieldModel &edit = focus.add("a", TControlKind::Edit, "M", "Max35Text");
    focus.binder.LoadControls();
    focus.binder.CheckControls();
    EXPECT_TRUE(edit.focused);
}

// Disabling a field clears its text and greys it, and enabling it again restores the saved text.
// Only the first control bound to the name is affected.
TEST(FieldBinder, DisablingSetsTextAsideAndEnablingBringsItBack)
{
    Form form;
    TFieldModel &edit = form.add("a", TControlKind::Edit, "M", "Max35Text", "ABC");
    TFieldModel &empty = form.add("b", TControlKind::Memo, "", "Max35Text");
    TFieldModel &combo = form.add("c", TControlKind::Combo, "", "Max4Text", "B");
    combo.items = {"", "A-1", "B-2"};
    TFieldModel &twin = form.bind("a", TControlKind::Edit);
    form.binder.LoadControls();

    form.binder.EnableField("a", false, true);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_TRUE(edit.grey);
    EXPECT_FALSE(edit.enabled);
    EXPECT_TRUE(twin.enabled); // the first of the name only
    // Element "a" is mandatory and its text is now empty, yet it raises no complaint while it is
    // disabled.
    EXPECT_EQ(form.binder.CheckControls(), ""); // a disabled mandatory field passes
    form.binder.EnableField("a", true, true);
    EXPECT_EQ(edit.Text(), "ABC");
    EXPECT_FALSE(edit.grey);
    // After the round trip, the first entry still reports Mandatory as 1.
    EXPECT_EQ(form.binder.EntryAt(0).Mandatory, 1);

    form.binder.EnableField("b", false, false);
    // The memo had no text to set aside, so it stays ungreyed.
    EXPECT_FALSE(empty.grey); // a memo greys only when it set text aside
    form.binder.EnableField("b", true, false);
    EXPECT_EQ(empty.Text(), "");

    form.binder.EnableField("c", false, false);
    // Disabling a combo moves it to index 0, and enabling it returns it to the saved index 2.
    EXPECT_EQ(combo.index, 0);
    form.binder.EnableField("c", true, false);
    EXPECT_EQ(combo.index, 2);

    // Names that are not bound are ignored by both calls and do not fail.
    form.binder.EnableField("nobody", false, false); // ignored
    form.binder.SetMandatory("nobody", true);
}
