/*
 * Provides the template-row builders, the SQL helpers and the message-slicing helpers used by the
 * composition tests, plus the ComposeTest fixture. A test builds a list of TplRow values with
 * Markup, Element and InGroup, and InsertTemplate writes them into ibpsDetail in list order.
 * SetParamOf replaces one ParamInfo entry, and DocumentLineOf and BodyOf cut a composed message at
 * its Document element. SetUp freezes the clock and sets the sequence rule before LoadParams runs,
 * so everything a test composes sees the same time and parameter cache.
 */
#pragma once

// Shared set-up of the composition tests: a fresh database with the seed
// templates, counters in ParamInfo (SequenceRule "0"), the parameter cache of
// bank SHA and a frozen clock; plus small template rows written by the tests.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

// One ibpsDetail row of a test template.
struct TplRow
{
    // InsertTemplate binds these fields in declaration order, tag through cmttag, to the columns
    // it lists; the int fields default to 0 and the strings to a null QString.
    QString tag;
    QString name;
    int kind = 0;
    int indent = 0;
    QString def;
    QString mark;
    QString param;
    QString m;
    QString xml;
    int df = 0;
    int af = 0;
    QString bt;
    QString bk;
    int lg = 0;
    int clg = 0;
    QString lcf;
    QString lcfield;
    QString cmttag;
};

// Builds a markup row with Kind 1 and no name, optionally placed in list group lg and child group
// clg.
inline TplRow Markup(const QString &tag, int indent, int lg = 0, int clg = 0)
{
    TplRow row;
    row.tag = tag;
    row.kind = 1;
    row.indent = indent;
    row.lg = lg;
    row.clg = clg;
    return row;
}

// Builds a data element row with Kind 0; mandatory puts "M" into m, otherwise m stays an empty
// QString.
inline TplRow Element(const QString &tag, const QString &name, int indent, bool mandatory = false,
                      const QString &def = QString())
{
    TplRow row;
    row.tag = tag;
    row.name = name;
    row.indent = indent;
    row.m = mandatory ? QStringLiteral("M") : QString();
    row.def = def;
    return row;
}

// Takes the row by value and returns a copy with its group numbers set, so it can wrap an
// Element(...) call inline.
inline TplRow InGroup(TplRow row, int lg, int clg = 0)
{
    row.lg = lg;
    row.clg = clg;
    return row;
}

inline void InsertTemplate(const QString &type, const QList<TplRow> &rows)
{
    // 顺序 is numbered from 1 by pre-increment, so the template's rows keep the order of the list.
    int order = 0;
    for (const TplRow &r : rows) {
        ExecSql(QStringLiteral("insert into ibpsDetail (IbpsType, 顺序, Tag, 要素名称, Kind, Indent, 默认值, 特殊标记, "
                               "特殊标记参数, 是否强制项, Xml类型, DisplayFlag, AdditionFlag, BusinessType, "
                               "BusinessKind, ListGroup, ChildListGroup, LoadingCheckFlag, LoadingCheckField, CMTTag) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {type, ++order, r.tag, r.name, r.kind, r.indent, r.def, r.mark, r.param, r.m, r.xml, r.df, r.af, r.bt,
                 r.bk, r.lg, r.clg, r.lcf, r.lcfield, r.cmttag});
    }
}

inline void SetParamOf(const QString &bank, const QString &name, const QString &value)
{
    // The delete runs before the insert, so a name already present for the bank ends with exactly
    // one row holding the new value.
    ExecSql(QStringLiteral("delete from ParamInfo where ParamID = ? and ParamName = ?"), {bank, name});
    ExecSql(QStringLiteral("insert into ParamInfo (ParamID, ParamName, ParamValue) values (?,?,?)"), {bank, name, value});
}

// The line that opens the document element, without its CR LF.
inline QString DocumentLineOf(const QString &message)
{
    const qsizetype from = message.indexOf(QStringLiteral("<Document"));
    const qsizetype end = message.indexOf(QStringLiteral("\r\n"), from);
    // If the tag or the line end is missing, the fixed text "<no document>" is returned, so a
    // failed assertion shows that text instead of a wrong slice.
    if (from < 0 || end < 0)
        return QStringLiteral("<no document>");
    return message.mid(from, end - from);
}

// The XML body between the document's opening line and "</Document>".
inline QString BodyOf(const QString &message)
{
    const qsizetype from = message.indexOf(QStringLiteral("<Document"));
    // start is the '>' that ends the opening line, and the +3 skips '>' and CR LF. For example,
    // "<Document a>\r\n<X/>\r\n</Document>" gives start 11 and to 20, which yields "<X/>\r\n".
    const qsizetype start = message.indexOf(QStringLiteral(">\r\n"), from);
    const qsizetype to = message.lastIndexOf(QStringLiteral("</Document>"));
    if (from < 0 || start < 0 || to < start)
        return QStringLiteral("<no document>");
    return message.mid(start + 3, to - start - 3);
}

inline int CountOf(const QString &text, const QString &part)
{
    // QString::count may count overlapping matches; the result is narrowed to int so it compares
    // with int literals in EXPECT_EQ.
    return int(text.count(part));
}

class ComposeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A new runtime is made for every test, and TearDown releases it before the next test's
        // SetUp makes another.
        runtime = std::make_unique<TestRuntime>();
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(9, 5, 7, 120)));
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }
    void TearDown() override { runtime.reset(); }

    std::unique_ptr<TestRuntime> runtime;
};
