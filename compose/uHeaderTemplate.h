#pragma once

#include <QList>
#include <QString>

// The header rows of a message template (ibpsHEAD, cmtHEAD, pkgHEADADD),
// held in memory: the engines write each row's computed value into its
// 默认值 here, never back to the database.
struct THeaderRow
{
    QString EName;
    QString CName;
    QString 默认值;
    QString 格式;
    QString 取值方法;
    QString 取值方法参数;
};

class THeaderTemplate
{
public:
    // Reads "select * from <table> order by 顺序". False (and no rows) when
    // the query fails.
    bool Load(const QString &table);
    void Clear() { FRows.clear(); }

    QList<THeaderRow> &Rows() { return FRows; }
    const QList<THeaderRow> &Rows() const { return FRows; }
    bool IsEmpty() const { return FRows.isEmpty(); }

    // The row with that EName / CName, or null.
    THeaderRow *FindByEName(const QString &name);
    THeaderRow *FindByCName(const QString &name);

    // The 默认值 of every row formatted with its 格式, concatenated.
    QString Text() const;

private:
    QList<THeaderRow> FRows;
};
