// Fixed-point amounts of the reconciliation replies: stored decimal texts
// are read exactly, summed without binary floating point and printed with
// two decimals and the "+" sign rule.

#include "receipts/uMoney.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One Parse case: the text, whether Parse must accept it, and the expected amount in
// ten-thousandths, which is checked only when the text must parse.
struct TParseCase
{
    const char *text;
    bool number;
    qint64 units;
};

TEST(ReconciliationMoney, ParsesDecimalTextIntoTenThousandths)
{
    // Units are ten-thousandths, so "100" gives 1000000 and "0.00005" rounds half away from zero
    // to 1, as "-2.00005" goes to -20001. "99999999999999.9999" is the largest accepted text, yet
    // "100000000000000" is refused although its 10^18 units would fit a qint64. Currency prefixes,
    // grouping commas, exponents, a second point and a lone sign or point are all refused.
    const TParseCase cases[] = {
        {"100", true, 1000000},        {"100.00", true, 1000000},   {" 12.5 ", true, 125000},
        {"-0.01", true, -100},         {"+3.1415", true, 31415},    {".5", true, 5000},
        {"7.", true, 70000},           {"0.00005", true, 1},        {"0.00004", true, 0},
        {"-2.00005", true, -20001},    {"99999999999999.9999", true, 999999999999999999LL},
        {"", false, 0},                {"abc", false, 0},           {"1.2.3", false, 0},
        {"CNY100.00", false, 0},       {"1,000.00", false, 0},      {"+", false, 0},
        {".", false, 0},               {"100000000000000", false, 0}, {"1e3", false, 0},
    };
    for (const TParseCase &c : cases) {
        const std::optional<TMoney> money = TMoney::Parse(QString::fromLatin1(c.text));
        EXPECT_EQ(money.has_value(), c.number) << c.text;
        // Units are compared only when both sides agree on a number: a mismatch is already
        // reported by the has_value check, and an empty optional must not be dereferenced.
        if (money && c.number) {
            EXPECT_EQ(money->Units(), c.units) << c.text;
        }
    }
}

struct TSumCase
{
    QStringList values;
    const char *plain;
    const char *signedText;
};

TEST(ReconciliationMoney, SumsExactlyAndPrintsTwoDecimalsWithTheSignRule)
{
    // A sum of no values is zero. Texts that fail to parse add nothing, so the fourth case totals
    // like the third. Signed puts "+" before zero and positive totals, and negatives keep only
    // their "-".
    const TSumCase cases[] = {
        {{}, "0.00", "+0.00"},
        {{"100"}, "100.00", "+100.00"},
        // 0.1 + 0.2 is exactly 0.30 here, as in no binary floating point.
        {{"0.1", "0.2"}, "0.30", "+0.30"},
        {{"50.25", "0.755"}, "51.01", "+51.01"}, // 51.005 rounds half away from zero
        {{"50.25", "not a number", "", "0.755"}, "51.01", "+51.01"},
        {{"-10", "2.5"}, "-7.50", "-7.50"},
        {{"-0.004"}, "0.00", "+0.00"}, // rounds to zero: no negative zero
        {{"-0.005"}, "-0.01", "-0.01"},
        {{"0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1", "0.1"}, "1.00", "+1.00"},
        {{"12345678901234.56", "0.44"}, "12345678901235.00", "+12345678901235.00"},
    };
    for (const TSumCase &c : cases) {
        // A fresh sum for each case, so no total carries into the next.
        TMoneySum sum;
        for (const QString &value : c.values)
            sum.Add(value);
        EXPECT_EQ(sum.Total().Plain(), QString::fromLatin1(c.plain)) << c.values.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(sum.Total().Signed(), QString::fromLatin1(c.signedText)) << c.values.join(QLatin1Char(',')).toStdString();
    }
}

TEST(ReconciliationMoney, ASumBeyondTheRangeFailsInsteadOfWrapping)
{
    TMoneySum sum;
    // Twenty copies of 999999999999999999 units come to about 2e19, past the roughly 9.22e18 a
    // qint64 holds, so some Add must throw before the loop ends. The test does not fix which call
    // throws.
    EXPECT_THROW(
        {
            for (int i = 0; i < 20; ++i)
                sum.Add(QStringLiteral("99999999999999.9999"));
        },
        std::overflow_error);
}

} // namespace
