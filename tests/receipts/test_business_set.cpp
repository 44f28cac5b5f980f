/*
 * Checks how TBusinessSet reads and writes businessset.ini, the per-type receipt settings file.
 * Each test builds a TestRuntime, writes the file GBK-encoded through writeSettings, then loads it
 * and reads the values back per three-digit type code: a switch (the "return" key), a status
 * choice index into the type's StatusList (the "PrcSts" key) and a process code (the "PrcCd" key).
 * The cases cover a missing file, an empty [business] section, parsing edge cases, saving in
 * KeyNames order, and TFileChecksHeld, which makes loads inside its scope reuse the first read.
 */
#include "TestRuntime.h"

#include "base/uBusinessSet.h"
#include "base/uFileIdentity.h"
#include "base/uGbk.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Truncates and rewrites the whole file, so each call replaces every earlier key instead of adding
// to it. The QFile closes when it leaves scope, so the bytes are on disk before the next load. If
// the open fails, the ASSERT ends only this helper, not the test.
void writeSettings(const TestRuntime &runtime, const QString &text)
{
    QFile file(runtime.path(QStringLiteral("businessset.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Gbk::encode(text));
}

// Type codes named by the keys, in key order, without repeats.
QStringList codesOfKeys()
{
    QStringList codes;
    // Each key starts with its three-digit type code, so "121return", "121PrcSts" and "121PrcCd"
    // all add "121", once. The contains check keeps the order in which codes first appear.
    for (const QString &key : TBusinessSet::KeyNames())
        if (!codes.contains(key.left(3)))
            codes << key.left(3);
    return codes;
}

} // namespace

TEST(BusinessSet, MissingFileGivesItsPathInTheMessage)
{
    TestRuntime runtime(false);
    TBusinessSet settings;
    QString error;
    // With no file, the load fails and the message names the native form of the path it looked
    // for. The getters still answer with defaults: switch 0 and the first entry of the status list
    // ("PR03:已轧差" for 121).
    EXPECT_FALSE(settings.LoadReceiptSettings(&error));
    EXPECT_EQ(error, QStringLiteral("未找到配置文件")
                         + QDir::toNativeSeparators(runtime.path(QStringLiteral("businessset.ini"))));
    EXPECT_EQ(settings.Switch(QStringLiteral("121")), 0);
    EXPECT_EQ(settings.StatusText(QStringLiteral("121")), QStringLiteral("PR03:已轧差"));
}

TEST(BusinessSet, SectionHeaderAloneSwitchesEverythingOffWithFirstStatusesAndNoCodes)
{
    TestRuntime runtime(false);
    writeSettings(runtime, QStringLiteral("[business]\r\n"));
    TBusinessSet settings;
    // Set to 1 before the load so that the expected 0 below shows the load overwrote it.
    settings.SetSwitch(QStringLiteral("121"), 1); // a load replaces earlier values
    ASSERT_TRUE(settings.LoadReceiptSettings());
    for (const QString &code : codesOfKeys()) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(settings.Switch(code), 0);
        EXPECT_EQ(settings.StatusIndex(code), 0);
        EXPECT_EQ(settings.StatusText(code), TBusinessSet::StatusList(code).value(0));
        EXPECT_EQ(settings.ProcessCode(code), QString());
    }
}

TEST(BusinessSet, ReadsValuesTrimsCodesAndRejectsOutOfRangeChoices)
{
    TestRuntime runtime(false);
    // 121return under [other] must not count. [Business] and 121RETURN are expected to be read
    // even though their case differs from the saved "[business]" and "121return". 121PrcSts=1
    // chooses the second entry of 121's list. "  CB01  " should come back trimmed. 9 is beyond
    // 123's list, "x" is not a number, and 990 and 001 have process codes but no status list.
    writeSettings(runtime, QStringLiteral("[other]\r\n121return=1\r\n[Business]\r\n121RETURN=1\r\n121PrcSts=1\r\n"
                                          "127PrcCd=  CB01  \r\n123PrcSts=9\r\n604PrcSts=x\r\n412PrcSts=2\r\n"
                                          "990PrcCd=C000\r\n001PrcCd=04\r\n"));
    TBusinessSet settings;
    ASSERT_TRUE(settings.LoadReceiptSettings());
    EXPECT_EQ(settings.Switch(QStringLiteral("121")), 1);
    // Index 1 of 121's list is "PR11:轧差排队". StatusCode is the part before the colon, "PR11".
    EXPECT_EQ(settings.StatusText(QStringLiteral("121")), QStringLiteral("PR11:轧差排队"));
    EXPECT_EQ(settings.StatusCode(QStringLiteral("121")), QStringLiteral("PR11"));
    EXPECT_EQ(settings.ProcessCode(QStringLiteral("127")), QStringLiteral("CB01"));
    // An index beyond the list leaves the choice empty, never an accepting one.
    EXPECT_EQ(settings.StatusIndex(QStringLiteral("123")), 9);
    EXPECT_EQ(settings.StatusText(QStringLiteral("123")), QString());
    EXPECT_EQ(settings.StatusCode(QStringLiteral("123")), QString());
    // A value that does not parse as a number gives index 0, the first choice.
    EXPECT_EQ(settings.StatusIndex(QStringLiteral("604")), 0); // unreadable number
    // Index 2 of 412's list {"SS00…", "SS01…", "SS02:拒绝"}.
    EXPECT_EQ(settings.StatusText(QStringLiteral("412")), QStringLiteral("SS02:拒绝"));
    EXPECT_EQ(settings.ProcessCode(QStringLiteral("990")), QStringLiteral("C000"));
    EXPECT_EQ(settings.ProcessCode(QStringLiteral("001")), QStringLiteral("04"));
}

TEST(BusinessSet, SaveWritesEveryKeyInTableOrderAndReadsBackTheSame)
{
    TestRuntime runtime(false);
    writeSettings(runtime, QStringLiteral("[business]\r\n"));
    TBusinessSet settings;
    ASSERT_TRUE(settings.LoadReceiptSettings());
    settings.SetSwitch(QStringLiteral("920"), 1);
    settings.SetSwitch(QStringLiteral("603"), 1);
    settings.SetStatusIndex(QStringLiteral("555"), 1);
    // The spaces around " 02 " are expected to be trimmed on save (it reads back as
    // "920PrcCd=02").
    settings.SetProcessCode(QStringLiteral("920"), QStringLiteral(" 02 "));
    settings.SetProcessCode(QStringLiteral("990"), QStringLiteral("C000"));
    QString error;
    ASSERT_TRUE(settings.SaveReceiptSettings(&error)) << error.toStdString();

    // The file ends with "\r\n", so splitting leaves an empty last element. The takeLast below
    // depends on that.
    QStringList lines = runtime.readText(QStringLiteral("businessset.ini")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeFirst(), QStringLiteral("[business]"));
    ASSERT_EQ(lines.takeLast(), QString());
    QStringList keys;
    for (const QString &line : lines)
        keys << line.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(keys, TBusinessSet::KeyNames());
    // 99 keys in total, including the empty ones such as "134PrcCd=". Save writes every key in the
    // table, not only those that were set.
    EXPECT_EQ(keys.size(), 99);
    EXPECT_EQ(keys.mid(0, 3), QStringList({"121return", "121PrcSts", "121PrcCd"}));
    EXPECT_EQ(keys.mid(keys.indexOf("990return"), 3), QStringList({"990return", "990PrcCd", "633PrcSts"}));
    // The table ends with these four keys, so the slice from "920return" to the end must match
    // exactly.
    EXPECT_EQ(keys.mid(keys.indexOf("920return")), QStringList({"920return", "603return", "920PrcCd", "000PrcCd"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("920PrcCd=02")));
    EXPECT_TRUE(lines.contains(QStringLiteral("555PrcSts=1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("134PrcCd=")));

    TBusinessSet reread;
    ASSERT_TRUE(reread.LoadReceiptSettings());
    EXPECT_EQ(reread.Switch(QStringLiteral("603")), 1);
    // Index 1 saved for 555 reads back as "PR05", the second entry of {"PR00:已转发", "PR05:已成功"}.
    EXPECT_EQ(reread.StatusCode(QStringLiteral("555")), QStringLiteral("PR05"));
    EXPECT_EQ(reread.ProcessCode(QStringLiteral("920")), QStringLiteral("02"));
    EXPECT_EQ(reread.ProcessCode(QStringLiteral("990")), QStringLiteral("C000"));
}

// While file checks are held (a batch of received messages), the settings
// are read once: a change shows in the next batch, not midway.
TEST(BusinessSet, HeldChecksReadTheFileOnceAndTheNextLoadSeesTheChange)
{
    TestRuntime runtime(false);
    writeSettings(runtime, QStringLiteral("[business]\r\n121return=1\r\n"));
    TBusinessSet settings;
    {
        // While held is alive, only the first LoadReceiptSettings reads the file. The rewrite
        // below is not seen until held is destroyed.
        TFileChecksHeld held;
        ASSERT_TRUE(settings.LoadReceiptSettings());
        EXPECT_EQ(settings.Switch(QStringLiteral("121")), 1);
        writeSettings(runtime, QStringLiteral("[business]\r\n121return=0\r\n124return=1\r\n"));
        ASSERT_TRUE(settings.LoadReceiptSettings());
        // Still 1: the second load inside the hold kept the values from the first read.
        EXPECT_EQ(settings.Switch(QStringLiteral("121")), 1);
    }
    // After the hold ends, the load reads the rewritten file: 121 becomes 0 and 124 becomes 1.
    ASSERT_TRUE(settings.LoadReceiptSettings());
    EXPECT_EQ(settings.Switch(QStringLiteral("121")), 0);
    EXPECT_EQ(settings.Switch(QStringLiteral("124")), 1);
}

TEST(BusinessSet, StatusListsByCode)
{
    const struct
    {
        const char *code;
        QStringList items;
    } cases[] = {
        {"121", {"PR03:已轧差", "PR11:轧差排队", "PR09:已拒绝"}},
        {"128", {"PR02:已付款", "PR09:已拒绝"}},
        {"133", {"PR00:已转发", "PR05:已成功", "PR09:已拒绝", "PR32:逾期退回", "PR21:已止付"}},
        {"131", {"PR02:已付款", "PR09:已拒绝", "PR32:逾期退回", "PR22:已冲正"}},
        {"333", {"PR00:已转发", "PR09:已拒绝"}},
        {"419", {"PR05:已成功", "PR09:已拒绝"}},
        {"412", {"SS00:同意整包止付", "SS01:同意部分止付", "SS02:拒绝"}},
        {"604", {"PR04:已清算", "PR12:清算排队", "PR09:已拒绝"}},
        {"633", {"PR04:已清算", "PR08:已撤销"}},
        {"315", {"PR00:已转发", "PR09:已拒绝"}},
        {"555", {"PR00:已转发", "PR05:已成功"}},
        {"990", {}},
        {"122", {}},
    };
    // StatusList is static and needs no loaded file. 990 and 122 have no status choices, so their
    // lists are empty.
    for (const auto &c : cases)
        EXPECT_EQ(TBusinessSet::StatusList(QString::fromLatin1(c.code)), c.items) << c.code;
}
