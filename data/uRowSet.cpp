/*
 * Keeps a query result as text rows. When a filter is on, it also keeps m_visible, the ascending
 * indexes of the matching rows. Reads by row go through rowCount and value, which map a visible
 * row number to a stored one. setFilter parses the expression into Conditions, and applyFilter
 * then rebuilds m_visible over the rows already held; appendRow extends m_visible for each row
 * added later. clear and setColumns drop the filter together with the data.
 */
#include "data/uRowSet.h"

void TRowSet::clear()
{
    m_columns.clear();
    m_rows.clear();
    clearFilter();
}

void TRowSet::setColumns(const QStringList &columns)
{
    // Condition column indexes refer to the old columns, so the filter goes with them.
    clear();
    m_columns = columns;
}

void TRowSet::appendRow(const QStringList &values)
{
    m_rows.append(values);
    // Testing each appended row keeps m_visible in step without a full applyFilter.
    if (m_filterOn && matches(values))
        m_visible.append(int(m_rows.size() - 1));
}

int TRowSet::fieldIndex(const QString &column) const
{
    // Names of another length never compare equal (letter case folds one
    // code unit to one), so most columns are passed over without comparing.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].size() == column.size() && m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TRowSet::rowCount() const
{
    return m_filterOn ? int(m_visible.size()) : int(m_rows.size());
}

QString TRowSet::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return {};
    // With a filter that matches stored rows 2 and 5, row 1 reads stored row 5.
    const QStringList &values = m_rows[m_filterOn ? m_visible[row] : row];
    return column < values.size() ? values[column] : QString();
}

QString TRowSet::value(int row, const QString &column) const
{
    return value(row, fieldIndex(column));
}

int TRowSet::intValue(int row, const QString &column, int defaultValue) const
{
    bool ok = false;
    const QString text = value(row, column).trimmed();
    const int number = text.toInt(&ok);
    if (ok)
        return number;
    // Text such as "12.7" fails toInt but reads as a double and is truncated to 12; empty or
    // non-numeric text gives defaultValue.
    const double real = text.toDouble(&ok);
    return ok ? int(real) : defaultValue;
}

QString TRowSet::firstValue() const
{
    return value(0, 0);
}

bool TRowSet::setFilter(const QString &expression)
{
    // The old filter is dropped first, so every failing return below leaves no filter at all.
    clearFilter();
    QList<Condition> conditions;
    qsizetype pos = 0;
    const QString text = expression;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos].isSpace())
            ++pos;
    };
    while (true) {
        skipBlanks();
        const qsizetype eq = text.indexOf(QLatin1Char('='), pos);
        if (eq < 0)
            return false;
        Condition condition;
        // The column name is the text before the next "=", trimmed; a name the result lacks fails
        // the whole expression.
        condition.column = fieldIndex(text.mid(pos, eq - pos).trimmed());
        if (condition.column < 0)
            return false;
        pos = eq + 1;
        skipBlanks();
        if (pos < text.size() && text[pos] == QLatin1Char('\'')) {
            ++pos;
            QString value;
            bool closed = false;
            while (pos < text.size()) {
                if (text[pos] == QLatin1Char('\'')) {
                    // Inside quotes a doubled quote stands for one, as QuoteSql writes it:
                    // 'O''Brien' gives O'Brien.
                    if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                value += text[pos++];
            }
            if (!closed)
                return false;
            condition.value = value;
        } else {
            // An unquoted value runs to the next blank and must read as a number, so it is
            // compared numerically: "1" matches a cell holding "1.0".
            const qsizetype start = pos;
            while (pos < text.size() && !text[pos].isSpace())
                ++pos;
            condition.value = text.mid(start, pos - start);
            bool ok = false;
            condition.value.toDouble(&ok);
            if (!ok)
                return false;
            condition.numeric = true;
        }
        conditions.append(condition);
        skipBlanks();
        if (pos >= text.size())
            break;
        // Conditions may be joined only by "and", in any letter case; any other text after a
        // condition fails the expression.
        if (text.mid(pos, 3).compare(QStringLiteral("and"), Qt::CaseInsensitive) != 0)
            return false;
        pos += 3;
    }
    m_conditions = conditions;
    m_filterOn = true;
    applyFilter();
    return true;
}

void TRowSet::clearFilter()
{
    m_filterOn = false;
    m_conditions.clear();
    m_visible.clear();
}

bool TRowSet::matches(const QStringList &row) const
{
    for (const Condition &condition : m_conditions) {
        // A row shorter than the condition's column compares as empty text.
        const QString cell = condition.column < row.size() ? row[condition.column] : QString();
        if (condition.numeric) {
            bool ok = false;
            const double number = cell.trimmed().toDouble(&ok);
            // The trimmed cell must parse as a number equal to the value; text conditions compare
            // exactly, case and blanks included.
            if (!ok || number != condition.value.toDouble())
                return false;
        } else if (cell != condition.value) {
            return false;
        }
    }
    return true;
}

void TRowSet::applyFilter()
{
    m_visible.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (matches(m_rows[i]))
            m_visible.append(int(i));
}
