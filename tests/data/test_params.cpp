/*
 * Tests the parameter store. TStringHashedTable is a case-insensitive keyed table that keeps
 * insertion order. GetParam and SetParam read and write ParamInfo rows for the profile chosen with
 * Settings::SetCurrentProfile, and TParamWritesHeld with TTransaction holds those writes back
 * until a commit. LoadParams builds the shared parameter cache, and StatusBarPanels builds its
 * text from that cache. Each database test first builds a TestRuntime, which gives it a fresh
 * database; some tests also freeze its clock or write from a second connection.
 */
#include "TestRuntime.h"

#include "base/uHasedTable.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "workbench/uStatusText.h"

#include <gtest/gtest.h>

// Putting a key that is already present, matched without regard to case, drops the old entry and
// appends a new one with the new spelling. So "A" replaces "a", takes value 3 and moves behind
// "B". Removing an absent key changes nothing, and getting an absent key gives an empty string.
TEST(StringHashedTable, PutMovesKeyToTheEndAndKeysIgnoreCase)
{
    TStringHashedTable table;
    table.Put(QStringLiteral("a"), QStringLiteral("1"));
    table.Put(QStringLiteral("B"), QStringLiteral("2"));
    table.Put(QStringLiteral("A"), QStringLiteral("3"));
    EXPECT_EQ(table.Keys(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(table.Values(), QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(table.Get(QStringLiteral("a")), QStringLiteral("3"));
    table.Remove(QStringLiteral("missing"));
    table.Remove(QStringLiteral("b"));
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Get(QStringLiteral("b")), QString());
}

// The first SetParam inserts and the second updates; each returns 1. The final count covers every
// row of profile NEW, so a value of 1 also proves that the update added no second row.
TEST(Params, SetParamInsertsThenUpdates)
{
    TestRuntime runtime;
    Settings::SetCurrentProfile(QStringLiteral("NEW"));
    // A parameter with no row reads as an empty string rather than failing.
    EXPECT_EQ(GetParam(QStringLiteral("货币符号")), QString());
    EXPECT_EQ(SetParam(QStringLiteral("货币符号"), QStringLiteral("CNY")), 1);
    EXPECT_EQ(SetParam(QStringLiteral("货币符号"), QStringLiteral("RMB")), 1);
    EXPECT_EQ(GetParam(QStringLiteral("货币符号")), QStringLiteral("RMB"));
    TRowSet rows;
    OpenQuery(QStringLiteral("select count(*) from ParamInfo where ParamID='NEW'"), rows);
    EXPECT_EQ(rows.firstValue(), QStringLiteral("1"));
}

// Counters held for the commit: read back at once by their own thread,
// gone with a rollback, and after a commit still followed by what other
// connections write.
TEST(Params, HeldWritesLandAtTheCommitAndTheKeptValuesStayTrue)
{
    TestRuntime runtime;
    Settings::SetCurrentProfile(QStringLiteral("HLD"));
    // Reads the stored value straight from ParamInfo. This bypasses GetParam, so it shows what has
    // actually reached the table.
    const auto stored = [](const QString &name) {
        TRowSet rows;
        OpenQuery(QStringLiteral("select ParamValue from ParamInfo where ParamID='HLD' and ParamName=?"), rows, {name});
        return rows.firstValue();
    };
    // These writes happen before the holder exists, so they go straight to the table and set up
    // the starting value 1.
    SetParam(QStringLiteral("a"), QStringLiteral("1"));
    SetParam(QStringLiteral("b"), QStringLiteral("1"));
    // While the holder is in scope, a SetParam made inside a transaction becomes visible to
    // GetParam on this thread at once. It reaches ParamInfo only when the transaction commits.
    TParamWritesHeld held;
    // There are three committed rounds, and each one moves "a" up by one, from 1 to 4. Each round
    // checks the read before the write, the read-your-own-write, the untouched table and the table
    // after the commit.
    for (int round = 2; round <= 4; ++round) {
        TTransaction transaction;
        EXPECT_EQ(GetParam(QStringLiteral("a")), QString::number(round - 1));
        SetParam(QStringLiteral("a"), QString::number(round));
        EXPECT_EQ(GetParam(QStringLiteral("a")), QString::number(round));
        EXPECT_EQ(stored(QStringLiteral("a")), QString::number(round - 1)); // held until the commit
        transaction.Commit();
        EXPECT_EQ(stored(QStringLiteral("a")), QString::number(round));
        EXPECT_EQ(GetParam(QStringLiteral("a")), QString::number(round));
    }
    // Another connection changes "b" behind this one. GetParam must return "outside", so values
    // kept after earlier commits do not hide writes from elsewhere.
    ASSERT_TRUE(runtime.execElsewhere(
        QStringLiteral("update ParamInfo set ParamValue='outside' where ParamID='HLD' and ParamName='b'")));
    EXPECT_EQ(GetParam(QStringLiteral("b")), QStringLiteral("outside"));
    {
        TTransaction transaction;
        SetParam(QStringLiteral("a"), QStringLiteral("lost"));
    }
    EXPECT_EQ(GetParam(QStringLiteral("a")), QStringLiteral("4"));
    EXPECT_EQ(stored(QStringLiteral("a")), QStringLiteral("4"));
}

TEST(Params, EmptyCurrentWorkDateReadsAsTodayButStaysEmpty)
{
    TestRuntime runtime;
    // The clock is frozen at 2024-02-29 10:00, so "today" in the cache is exactly 20240229.
    TestRuntime::freezeClock(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    SetParam(kCurrentWorkDate, QString());
    SetParam(kHvpsWorkDate, QStringLiteral("20130105"));
    SetParam(kBepsWorkDate, QStringLiteral("2013-01-05"));
    LoadParams();
    const auto cache = Settings::ParamCache();
    // An empty current work date is replaced by today's date as eight digits in the cache and in
    // GetParam. The query below shows that the stored row for profile SHA stays empty.
    EXPECT_EQ(cache->Get(kCurrentWorkDate), QStringLiteral("20240229"));
    EXPECT_EQ(GetParam(kCurrentWorkDate), QStringLiteral("20240229"));
    TRowSet rows;
    OpenQuery(QStringLiteral("select ParamValue from ParamInfo where ParamID='SHA' and ParamName='当前工作日'"), rows);
    EXPECT_EQ(rows.firstValue(), QString());

    // The panels show the 8-digit dates dashed; for example, 20240229 becomes 2024-02-29 and the
    // stored 20130105 becomes 2013-01-05.
    EXPECT_EQ(StatusBarPanels(),
              QStringList({QStringLiteral("仿真行：SHA"), QStringLiteral("当前工作日：2024-02-29"),
                           QStringLiteral("大额工作日：2013-01-05"), QStringLiteral("小额工作日：")}));
}

// Loading for profile NONE, which has no rows, gives a new empty cache. The pointer taken before
// still holds its entries, so LoadParams swaps in a new table instead of clearing the old one.
// Unlike an empty stored work date, a missing one leaves the work-date panel blank after its
// label.
TEST(Params, BankWithoutRowsGivesAnEmptyCacheAndReplacesTheOldOneWhole)
{
    TestRuntime runtime;
    LoadParams();
    const auto before = Settings::ParamCache();
    EXPECT_GT(before->Count(), 0);
    Settings::SetCurrentProfile(QStringLiteral("NONE"));
    LoadParams();
    EXPECT_EQ(Settings::ParamCache()->Count(), 0);
    EXPECT_GT(before->Count(), 0); // a reader's snapshot is never emptied under it
    EXPECT_EQ(StatusBarPanels()[1], QStringLiteral("当前工作日："));
}

TEST(Params, SystemParameters)
{
    TestRuntime runtime;
    // A fresh database holds "0" for the sequence rule. SetSysParam reports 1 on change, and an
    // unknown name reads as an empty string.
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("0"));
    EXPECT_EQ(SetSysParam(kSequenceRuleName, QStringLiteral("1")), 1);
    EXPECT_EQ(GetSysParam(kSequenceRuleName), QStringLiteral("1"));
    EXPECT_EQ(GetSysParam(QStringLiteral("absent")), QString());
}
