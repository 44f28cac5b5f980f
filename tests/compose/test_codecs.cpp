// The small building blocks of the engines: Base64, the child-group list,
// counter arithmetic, amounts, time patterns and the template SQL filler.

#include "ComposeFixture.h"

#include "base/uGbk.h"
#include "compose/uBase64.h"
#include "compose/uChildList.h"
#include "compose/uCmtpDetail.h"
#include "compose/uDateTimePattern.h"
#include "compose/uSerials.h"
#include "compose/uTemplateSql.h"

// Each case checks both encoders against one text and the decoder back to the bytes. The cases
// cover empty input, both padding lengths, three bytes with no padding, raw high bytes and a GBK
// text.
TEST(Base64, RoundTripsAndPadsLikeTheStandard)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {QByteArray("\x00\xff\x10", 3), "AP8Q"},
        {Gbk::encode(QStringLiteral("中文附言")), "1tDOxLi90dQ="},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.bytes.toHex().constData();
        // Base64EncodeTable must agree with Base64Encode on every case.
        EXPECT_EQ(Base64EncodeTable(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text.toStdString();
    }
    // A text is encoded as its GBK bytes.
    EXPECT_EQ(Base64Encode(QStringLiteral("中文附言")), "1tDOxLi90dQ=");
    EXPECT_EQ(Gbk::decode(Base64Decode(Base64Encode(QStringLiteral("附言ab")))), QStringLiteral("附言ab"));
    // Every byte value survives a round trip.
    QByteArray all;
    // All 256 byte values, including 0 and the high bytes, must survive an encode followed by a
    // decode.
    for (int i = 0; i < 256; ++i)
        all += char(i);
    EXPECT_EQ(Base64Decode(Base64Encode(all)), all);
}

TEST(Base64, RejectsBadLengthAndForeignCharactersWithTheirTexts)
{
    struct Case
    {
        QString text;
        QString message;
    };
    // The length check comes first and runs on bytes: "中AB" and "YW中" are four bytes and reach the
    // character check, while "YWJ中" (five) and "中" (two) fail on length. The message gives the
    // rejected byte value in decimal after '#'.
    const Case cases[] = {
        {"YWJjZ", "Invalid Base64 length"},
        {"YQ=", "Invalid Base64 length"},
        {"YW*j", "#42: Invalid char in Base64"},
        {"YW j", "#32: Invalid char in Base64"},
        // Length and characters count in GBK bytes: 中 is 0xD6 0xD0.
        {QStringLiteral("中AB"), "#214: Invalid char in Base64"},
        {QStringLiteral("YW中"), "#214: Invalid char in Base64"},
        {QStringLiteral("YWJ中"), "Invalid Base64 length"},
        {QStringLiteral("中"), "Invalid Base64 length"},
    };
    for (const Case &c : cases) {
        try {
            Base64Decode(c.text);
            // Reaching this line means nothing was thrown; an exception of any other type is not
            // caught here and fails the test.
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EBase64Error &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(ChildList, CountsRunsOfChildKeysAndKeepsParentsContiguous)
{
    TChildList list;
    // Parent 1: child keys 1, 1, 2, 2, 3 (two fields per child) -> 3.
    for (const char *child : {"1", "1", "2", "2", "3"})
        list.SetEntry("1", "1", "v", QStringLiteral("f") + child + QString::number(list.Count()), child);
    EXPECT_EQ(list.ChildCount("1", "1"), 3);
    // Runs, not distinct keys: 1, 2, 1 -> 3.
    list.SetEntry("1", "2", "a", "x", "1");
    list.SetEntry("1", "2", "b", "x", "2");
    list.SetEntry("1", "2", "c", "y", "1");
    EXPECT_EQ(list.ChildCount("1", "2"), 3);
    // A parent/row pair that was never set has no children.
    EXPECT_EQ(list.ChildCount("2", "1"), 0);

    // SetEntry replaces the value of the entry with the same four keys.
    list.SetEntry("1", "2", "B", "x", "2");
    EXPECT_EQ(list.GetEntry("1", "2", "x", "2"), "B");
    // A lookup in a row that does not exist gives an empty text rather than failing.
    EXPECT_EQ(list.GetEntry("1", "9", "x", "2"), "");

    list.SetEntry("1", "3", "p3", "z", "1");
    list.SetEntry("2", "3", "other group", "z", "1");
    // Deleting row 2 of parent 1 moves row 3 down to 2, so its entry is then found under row 2 as
    // a single run. Parent 2's row 3 keeps its key, and row 1 is untouched.
    list.DeleteRow("1", "2");
    EXPECT_EQ(list.ChildCount("1", "2"), 1);
    EXPECT_EQ(list.GetEntry("1", "2", "z", "1"), "p3");
    EXPECT_EQ(list.GetEntry("2", "3", "z", "1"), "other group"); // other groups keep their keys
    EXPECT_EQ(list.ChildCount("1", "1"), 3);
}

TEST(ChildList, SumsAmountsExactly)
{
    TChildList list;
    // For parent 1, 0.10 + 0.20 + 1234567890123.45 - 0.3 + 5 sums exactly to 1234567890128.45, so
    // "x" adds nothing; parent 2's 100 lies outside the sum.
    const char *values[] = {"0.10", "0.20", "1234567890123.45", "x", "-0.3", "5"};
    int child = 0;
    for (const char *value : values)
        list.SetEntry("1", "1", value, "金额", QString::number(++child));
    list.SetEntry("2", "1", "100", "金额", "1");
    EXPECT_EQ(list.SumValues("1", "金额"), "1234567890128.45");
    // A field with no entries sums to "0".
    EXPECT_EQ(list.SumValues("1", "无此要素"), "0");
}

TEST(Serials, CounterArithmeticForShortAndLongCounters)
{
    struct Case
    {
        QString value;
        QString next;
    };
    // Up to 10 characters the result is the bare number, for example "0000000099" gives "100".
    // Longer counters keep their width, and the first two characters stay as a prefix, as AB does
    // in the last case.
    const Case cases[] = {
        {"5", "6"},
        {"9", "10"},
        {"0000000099", "100"}, // up to 10 characters: the plain number
        {"", "1"},
        {"100000000099", "100000000100"}, // 12 characters: the first two stay
        {"120000000009", "120000000010"},
        {"2013010100000001", "2013010100000002"},
        {"AB0000000099", "AB0000000100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IncrementCounterText(c.value), c.next) << c.value.toStdString();
}

TEST(CmtAmount, FormatsAmountsInFenWithoutFloatingPoint)
{
    struct Case
    {
        QString value;
        QString pattern;
        QString result;
    };
    // With 0%15s, amounts become fen padded to 15 digits; for example 123.4 becomes 12340. Digits
    // past the second decimal are dropped, not rounded, so 123.456 gives 12345. An empty pattern
    // or "x" gives the amount with two decimals.
    const Case cases[] = {
        {"123.4", "0%15s", "000000000012340"},
        {"123", "0%15s", "000000000012300"},
        {"123.456", "0%15s", "000000000012345"},
        {"5.", "0%15s", "000000000000500"},
        {"0.07", "0%15s", "000000000000007"},
        {"9999999999999.99", "0%15s", "999999999999999"},
        {"123.4", "", "123.40"},
        {"123.4", "x", "123.40"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCmtpDetail::FormatAmount(c.value, c.pattern), c.result) << c.value.toStdString();
}

TEST(DateTimePattern, FormatsTheTemplatePatterns)
{
    const QDateTime at(QDate(2013, 1, 2), QTime(9, 5, 7, 120));
    struct Case
    {
        QString pattern;
        QString result;
    };
    // Patterns accept yyyy, mm, dd, hh, nn, ss and zzz in either case. Text in double or single
    // quotes is copied literally, and the single letters h and n drop the leading zero.
    const Case cases[] = {
        {"yyyymmdd", "20130102"},
        {"hhnnss", "090507"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2013-01-02T09:05:07"},
        {"yyyymmddhhnnss", "20130102090507"},
        {"hh:mm", "09:05"}, // mm right after an hour means minutes
        {"YYYY/MM/DD hh:nn:ss.zzz", "2013/01/02 09:05:07.120"},
        {"'at' h:n", "at 9:5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTimePattern(c.pattern, at), c.result) << c.pattern.toStdString();
}

TEST(TemplateSql, PlaceholderValuesStayData)
{
    struct Case
    {
        QString sql;
        QString code;
        QString result;
    };
    // Each case places a code containing quotes or SQL words in a different spot: bare, inside
    // single quotes, inside a longer literal, after an escaped quote, or inside double quotes. In
    // the expected text the value stays one literal because the enclosing quote is doubled, and
    // single quotes are added where there were none.
    const Case cases[] = {
        {"select a from t where x = '{$CMTCODE}'", "121", "select a from t where x = '121'"},
        {"select a from t where x = '{$CMTCODE}'", "1' or '1'='1", "select a from t where x = '1'' or ''1''=''1'"},
        {"select a from t where x = {$CMTCODE}", "1 or 1=1", "select a from t where x = '1 or 1=1'"},
        {"select a from t where x = 'beps.{$CMTCODE}.001'", "1'--", "select a from t where x = 'beps.1''--.001'"},
        {"select 'it''s {$CMTCODE}' from t", "x'", "select 'it''s x''' from t"},
        {"select \"{$CMTCODE}\" from t", "a\"b", "select \"a\"\"b\" from t"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FillTemplateSql(c.sql, {{"{$CMTCODE}", c.code}}), c.result) << c.code.toStdString();
}

TEST_F(ComposeTest, TemplateSqlRunsWithTheProfileAsPlainValue)
{
    const QString sql = "select ParamValue from ParamInfo where ParamID = '{$PROFILE}' and ParamName = '参与者行号'";
    // The seed holds 313290000017 as bank SHA's 参与者行号, so the filled query returns it.
    EXPECT_EQ(TemplateSqlValue(sql, {{"{$PROFILE}", "SHA"}}), "313290000017");
    // A profile text that would widen the condition finds nothing.
    EXPECT_EQ(TemplateSqlValue(sql, {{"{$PROFILE}", "x' or ParamID <> '"}}), "");
    // A query the database rejects raises TDbError, while empty SQL gives an empty text.
    EXPECT_THROW(TemplateSqlValue("select nothing from nowhere", {}), TDbError);
    EXPECT_EQ(TemplateSqlValue("", {}), "");
}
