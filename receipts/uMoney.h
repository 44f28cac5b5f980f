#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money as a fixed-point number of 1/10000 units (four decimal places),
// never binary floating point. Stored amounts are parsed from their decimal
// text, summed exactly and printed with two decimals.
class TMoney
{
public:
    TMoney() = default;
    static TMoney FromUnits(qint64 units) { return TMoney(units); }

    // Decimal text such as "100", "100.5", "-0.01" or "+12.34567" (blanks
    // around it allowed). More than four decimals are rounded half away from
    // zero. Empty, not a number, or more than 14 integer digits: nothing.
    static std::optional<TMoney> Parse(const QString &text);

    qint64 Units() const { return m_units; }
    bool IsNegative() const { return m_units < 0; }

    // Adds exactly; throws std::overflow_error when the sum leaves the range.
    TMoney &operator+=(const TMoney &other);
    bool operator==(const TMoney &other) const { return m_units == other.m_units; }

    // Two decimals, rounded half away from zero: "100.00", "-0.50".
    QString Plain() const;
    // Two decimals behind "+" unless negative: "+100.00", "-0.50".
    QString Signed() const;

private:
    explicit TMoney(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// The running sum of a column of stored amounts: values that are not numbers
// add nothing.
class TMoneySum
{
public:
    // Adds the value `times` times (for equal amounts counted together);
    // throws std::overflow_error when the sum leaves the range.
    void Add(const QString &storedValue, qint64 times = 1);
    const TMoney &Total() const { return m_total; }

private:
    TMoney m_total;
};
