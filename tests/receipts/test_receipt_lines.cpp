#include "TestRuntime.h"

#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptRules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Template rows as ibpsReturn holds them (column names in the letter case of
// the table; the walk finds them regardless).
TRowSet WalkRows(const QList<QStringList> &values)
{
    TRowSet rows;
    rows.setColumns({QStringLiteral("顺序"), QStringLiteral("Indent"), QStringLiteral("kind"), QStringLiteral("Tag"),
                     QStringLiteral("默认值"), QStringLiteral("特殊标记"), QStringLiteral("特殊标记参数")});
    for (const QStringList &row : values)
        rows.appendRow(row);
    return rows;
}

// Every kind of row in one walk, each line whole: KIND 1 text, a mark the
// member overrides (a value and a whole element), a mark left to the
// evaluator (mark 7 with attributes, mark 9 reading an earlier row), a tag
// rule, the row's default, and indents written as a number with blanks or a
// fraction.
TEST(ReceiptLines, WritesEachRowKindOnItsOwnIndentedLine)
{
    TReceiptContext context;
    context.indentUnit = QStringLiteral("\t");
    context.receiptText = QStringLiteral("H\r\n");
    const TRowSet rows = WalkRows({
        {"1", " 1 ", "1", " <Grp> ", "", "", ""},
        {"2", "2", "0", "Ovr", "d2", "a", ""},
        {"3", "2.7", "0", "Whole", "", "b", ""},
        {"4", "2", "0", "Amt", "1.00", "7", "Ccy=\"%s\"|CNY"},
        {"5", "2", "0", "Same", "", "9", "4"},
        {"6", "x", "0", " Rule ", "unused", "0", ""},
        {"7", "-3", "", "Plain", "p&v", "", ""},
        {"8", "1", "1", "</Grp>", "", "", ""},
    });
    TRowRules rules{QStringLiteral("124"),
                    {{QStringLiteral("a"), Rule::Fixed(QStringLiteral("ov"))},
                     {QStringLiteral("b"), Rule::IndentOnly()}},
                    {{QStringLiteral("Rule"), [](const TRuleInput &input) -> std::optional<TRuleValue> {
                          return TRuleValue{input.Tag() + QStringLiteral("!")};
                      }}}};
    WalkReceiptRows(context, QString(), QStringLiteral("124"), QString(), rows, rules);
    EXPECT_EQ(context.receiptText, QStringLiteral("H\r\n"
                                                  "\t<Grp>\r\n"
                                                  "\t\t<Ovr>ov</Ovr>\r\n"
                                                  "\t\t\r\n"
                                                  "\t\t<Amt Ccy=\"CNY\">1.00</Amt>\r\n"
                                                  "\t\t<Same>1.00</Same>\r\n"
                                                  "<Rule>Rule!</Rule>\r\n"
                                                  "<Plain>p&v</Plain>\r\n"
                                                  "\t</Grp>\r\n"));
}

// A rule that fails ends the walk with the text as it was before that row's
// line: no indent or half element is left behind.
TEST(ReceiptLines, AFailingRuleLeavesNoPartOfItsLine)
{
    TReceiptContext context;
    context.receiptText = QStringLiteral("H\r\n");
    const TRowSet rows = WalkRows({{"1", "1", "0", "A", "a", "", ""},
                                   {"2", "4", "0", "Fails", "", "", ""},
                                   {"3", "1", "0", "C", "c", "", ""}});
    const TRowRules rules{QStringLiteral("124"),
                          {},
                          {{QStringLiteral("Fails"), [](const TRuleInput &) -> std::optional<TRuleValue> {
                                throw std::runtime_error("no value");
                            }}}};
    EXPECT_THROW(WalkReceiptRows(context, QString(), QStringLiteral("124"), QString(), rows, rules), std::runtime_error);
    EXPECT_EQ(context.receiptText, QStringLiteral("H\r\n <A>a</A>\r\n"));
}

// "\\r" and "\\n" written as two characters in the header values become CR
// and LF, also across the values of two rows; any other backslash stays.
TEST(ReceiptLines, HeaderLineBreaksWrittenAsTwoCharactersBecomeControlCharacters)
{
    TestRuntime runtime;
    struct Case
    {
        const char *first; // the first header row's value
        const char *second; // the second's; the other rows give nothing
        const char *header;
    };
    const Case cases[] = {
        {"{H:", "02", "{H:02"},
        {"}\\r\\n", "", "}\r\n"},
        {"\\\\r", "\\n\\", "\\\r\n\\"},
        {"\\x\\", "r", "\\x\r"},
        {"\\", "", "\\"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        TReceiptContext context;
        const QString built =
            BuildHeaderBlock(context, QStringLiteral("pkgHeadRe"), QStringLiteral("990"),
                             [&](const QString &, const TRowSet &, int row) -> std::optional<QString> {
                                 return QString::fromUtf8(row == 0 ? c.first : row == 1 ? c.second : "");
                             });
        EXPECT_EQ(built.left(built.indexOf(QStringLiteral("<?xml"))), QString::fromUtf8(c.header));
        EXPECT_EQ(context.receiptText, built);
    }
}

} // namespace
