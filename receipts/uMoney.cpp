/*
 * Exact money arithmetic on a 64-bit count of 1/10000 units. Parse turns decimal text into units,
 * while += and TMoneySum::Add accumulate them with overflow checks that throw. Plain and Signed
 * round the magnitude to cents for output.
 */
#include "receipts/uMoney.h"

#include <stdexcept>

namespace {

constexpr int kFractionDigits = 4;
// Fourteen significant integer digits keep integerPart below 10^14, so integerPart * 10000 in
// Parse stays below 10^18 and cannot overflow qint64.
constexpr int kMaxIntegerDigits = 14;

} // namespace

std::optional<TMoney> TMoney::Parse(const QString &text)
{
    const QString s = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    qint64 integerPart = 0;
    int integerDigits = 0;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        integerPart = integerPart * 10 + (s[i].unicode() - '0');
        // Leading zeros leave integerPart at 0 and are not counted, so "000123" counts three
        // digits.
        if (integerPart != 0 && ++integerDigits > kMaxIntegerDigits)
            return std::nullopt;
        ++i;
    }
    // A sign directly followed by '.' leaves s[i-1] as the sign, so "-.5" still parses through its
    // fraction digit, while "-" or "." alone fail the check below.
    const bool hadIntegerDigits = i > 0 && s[i - 1].isDigit();
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    bool hadFractionDigits = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            const int digit = s[i].unicode() - '0';
            if (fractionDigits < kFractionDigits) {
                fraction = fraction * 10 + digit;
                ++fractionDigits;
            } else if (fractionDigits == kFractionDigits) {
                roundUp = digit >= 5;
                ++fractionDigits;
            }
            hadFractionDigits = true;
            ++i;
        }
    }
    if (i != s.size() || (!hadIntegerDigits && !hadFractionDigits))
        return std::nullopt;
    // Pads a short fraction to four places: "-0.01" has fraction 1, times 100 gives 100, so the
    // result is -100 units.
    for (int d = qMin(fractionDigits, kFractionDigits); d < kFractionDigits; ++d)
        fraction *= 10;
    // The round-up is added to the magnitude before the sign is applied, so rounding goes away
    // from zero for both signs.
    qint64 units = integerPart * 10000 + fraction + (roundUp ? 1 : 0);
    return TMoney(negative ? -units : units);
}

TMoney &TMoney::operator+=(const TMoney &other)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        throw std::overflow_error("amount sum out of range");
    m_units = sum;
    return *this;
}

QString TMoney::Plain() const
{
    // Round the four decimals to two, half away from zero, on the magnitude.
    const quint64 magnitude = m_units < 0 ? quint64(0) - quint64(m_units) : quint64(m_units);
    // (magnitude + 50) / 100 turns 1/10000 units into cents with halves rounded up: 12345 units
    // become 123 cents ("1.23"), and 12350 become 124.
    const quint64 cents = (magnitude + 50) / 100;
    // An amount that rounds to zero cents prints "0.00" without a minus.
    const bool negative = m_units < 0 && cents != 0;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(cents / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString TMoney::Signed() const
{
    const QString plain = Plain();
    return plain.startsWith(QLatin1Char('-')) ? plain : QLatin1Char('+') + plain;
}

void TMoneySum::Add(const QString &storedValue, qint64 times)
{
    const std::optional<TMoney> value = TMoney::Parse(storedValue);
    if (!value)
        return;
    qint64 product = 0;
    // The product is checked here, and += then checks the sum in turn.
    if (__builtin_mul_overflow(value->Units(), times, &product))
        throw std::overflow_error("amount sum out of range");
    m_total += TMoney::FromUnits(product);
}
