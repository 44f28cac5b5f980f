#pragma once

#include <QList>
#include <QStringList>

// An in-memory copy of a query result: column names and rows of text values.
// Every value reads as text (NULL as empty text); integers are read from that
// text. A filter of equality tests ("a=1 and b='x'") restricts which rows are
// visited; row indexes always count the visible rows.
class TRowSet
{
public:
    void clear();
    void setColumns(const QStringList &columns);
    void appendRow(const QStringList &values);

    const QStringList &columns() const { return m_columns; }
    // Case-insensitive; -1 when the result has no such column.
    int fieldIndex(const QString &column) const;
    bool hasColumn(const QString &column) const { return fieldIndex(column) >= 0; }

    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    QString value(int row, const QString &column) const;
    QString value(int row, int column) const;
    int intValue(int row, const QString &column, int defaultValue = 0) const;
    // The first column of the first visible row, or empty text.
    QString firstValue() const;

    // Sets a filter such as "业务标志=1" or "pkgcode='X' and tag='Y'".
    // False (and no filter) when the expression cannot be read.
    bool setFilter(const QString &expression);
    void clearFilter();
    bool filtered() const { return m_filterOn; }

private:
    struct Condition
    {
        int column = -1;
        QString value;
        bool numeric = false;
    };
    bool matches(const QStringList &row) const;
    void applyFilter();

    QStringList m_columns;
    QList<QStringList> m_rows;
    QList<Condition> m_conditions;
    QList<int> m_visible; // row numbers passing the filter
    bool m_filterOn = false;
};
