/*
 * Parses amounts into digit strings and scales them to a common number of fraction digits, so the
 * sum is exact integer arithmetic on the digits.
 */
#include "compose/uDecimalText.h"

#include "data/uCommonFunc.h"

namespace {

constexpr int kMaxScale = 10;

struct Parsed
{
    bool ok = false;
    bool negative = false;
    QString whole;
    QString fraction;
};

Parsed parse(const QString &raw)
{
    Parsed p;
    QString text = TrimText(raw);
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        p.negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    p.whole = point < 0 ? text : text.left(point);
    p.fraction = point < 0 ? QString() : text.mid(point + 1);
    auto digitsOnly = [](const QString &s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    // An empty whole part, or an empty fraction after the point, is rejected, so ".5" and "5." are
    // not numbers; more than 24 whole digits are also rejected.
    p.ok = !p.whole.isEmpty() && digitsOnly(p.whole) && digitsOnly(p.fraction)
           && (point < 0 || !p.fraction.isEmpty()) && p.whole.size() <= 24;
    return p;
}

} // namespace

bool IsDecimalText(const QString &text)
{
    return parse(text).ok;
}

QString SumDecimalTexts(const QStringList &values)
{
    QList<Parsed> numbers;
    int scale = 0;
    for (const QString &value : values) {
        Parsed p = parse(value);
        if (!p.ok)
            continue;
        // Fraction digits past the tenth are dropped, not rounded.
        p.fraction = p.fraction.left(kMaxScale);
        scale = qMax(scale, int(p.fraction.size()));
        numbers.append(p);
    }
    __int128 sum = 0;
    for (const Parsed &p : numbers) {
        // Each value is scaled by padding its fraction to the common scale: with "1.5" and "2.25"
        // the scale is 2, which gives 150 + 225 = 375, written "3.75".
        const QString digits = p.whole + p.fraction.leftJustified(scale, QLatin1Char('0'));
        __int128 n = 0;
        for (QChar c : digits)
            n = n * 10 + (c.unicode() - u'0');
        sum += p.negative ? -n : n;
    }
    const bool negative = sum < 0;
    if (negative)
        sum = -sum;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(sum % 10)));
        sum /= 10;
    } while (sum > 0);
    // A total smaller than one needs a leading zero: 5 at scale 1 becomes "05", which is written
    // "0.5".
    if (digits.size() <= scale)
        digits = digits.rightJustified(scale + 1, QLatin1Char('0'));
    QString out = scale > 0 ? digits.left(digits.size() - scale) + QLatin1Char('.') + digits.right(scale) : digits;
    return negative ? QLatin1Char('-') + out : out;
}
