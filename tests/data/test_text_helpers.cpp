/*
 * Tests text helpers used when messages are built and read. These cover "|"-joined lists and %s
 * filling, zero padding and trimming, date reformatting, time stamps and GUID text, element and
 * attribute readers over raw XML text, width patterns counted in GBK bytes, CMT field lookup,
 * counting whole characters, and choice-list splitting and selection. With consume set, the XML
 * readers cut the text they have read, so repeated calls walk through repeated elements. The
 * position-based readers can be given a folded copy of the text, and they must find exactly what
 * the plain searches find.
 */
#include "base/uClock.h"
#include "data/uChoiceList.h"
#include "data/uCommonFunc.h"
#include "data/uDateText.h"
#include "data/uSqlText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Builds a QString from UTF-8 bytes, so the case tables can hold Chinese text either literally or
// as byte escapes.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// --- "|"-joined lists and SQL text -----------------------------------------

TEST(SqlText, ListHeadAndTail)
{
    struct Case { const char *text, *head, *tail; };
    // The head is the text before the first '|' and the tail is everything after it. For example,
    // "a|b|c" gives "a" and "b|c". Text with no '|' gives an empty head and an empty tail, not the
    // whole text as head.
    const Case cases[] = {
        {"abc", "", ""},
        {"|x", "", "x"},
        {"a|b|c", "a", "b|c"},
        {"a|", "a", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListHead(q(c.text)), q(c.head));
        EXPECT_EQ(ListTail(q(c.text)), q(c.tail));
    }
}

TEST(SqlText, FillPlaceholdersInOrderWithoutQuoting)
{
    struct Case { const char *templ, *values, *expected; };
    // Each %s takes the next "|" value in order. Extra values are ignored, and missing ones leave
    // %s in place. Values are inserted verbatim, and one that itself holds %s is not filled again:
    // "%s%s" with "%s|b" gives "%s" and then "b", which is "%sb".
    const Case cases[] = {
        {"a=%s,b=%s", "1|2|3", "a=1,b=2"},
        {"a=%s,b=%s", "1", "a=1,b=%s"},
        {"x=%s", "it's", "x=it's"},
        {"no places", "1|2", "no places"},
        {"%s%s", "%s|b", "%sb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(FillPlaceholders(q(c.templ), q(c.values)), q(c.expected));
    }
    EXPECT_EQ(QuoteSql(QStringLiteral("it's")), QStringLiteral("'it''s'"));
}

// --- Padding, trimming and dates --------------------------------------------

TEST(TextHelpers, PadWithZeros)
{
    struct Case { const char *text; int length; bool left; const char *expected; };
    // The text is trimmed before padding, so " 12 " pads like "12". Text already at least as long
    // as the width is returned unchanged. Empty or blank text gives an empty string, not a run of
    // zeros.
    const Case cases[] = {
        {"12", 5, true, "00012"},
        {"12", 5, false, "12000"},
        {" 12 ", 5, true, "00012"},
        {"123456", 5, true, "123456"},
        {"12345", 5, false, "12345"},
        {"", 5, true, ""},
        {"   ", 5, true, ""},
        {"7", 0, true, "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PadWithZeros(q(c.text), c.length, c.left), q(c.expected));
    }
}

TEST(TextHelpers, TrimRemovesControlsAndBlanksButKeepsFullWidthBlank)
{
    // Tabs, CR, LF and blanks go from both ends, but the blank between "a" and "b" stays.
    EXPECT_EQ(TrimText(q("\t a b\r\n")), q("a b"));
    EXPECT_EQ(TrimText(q("\xe3\x80\x80x ")), q("\xe3\x80\x80x")); // U+3000 is a GBK character
    EXPECT_EQ(TrimText(QString()), QString());
}

TEST(DateText, Date8ToDashedAndDashedToSlashed)
{
    struct Case { const char *text, *expected; };
    // Only text of exactly eight characters is reformatted. Seven or nine characters give an empty
    // string.
    const Case dashed[] = {
        {"20130105", "2013-01-05"},
        {"2013105", ""},
        {"201301051", ""},
        {"", ""},
    };
    for (const Case &c : dashed)
        EXPECT_EQ(Date8ToDashed(q(c.text)), q(c.expected)) << c.text;

    const Case slashed[] = {
        {"2013-01-05", "2013/01/05"},
        {"2013-01-051", "2013/01/01"},
        {"", ""},
        {"2013/1/5", "2013/1/5"},
    };
    for (const Case &c : slashed)
        EXPECT_EQ(DashedToSlashed(q(c.text)), q(c.expected)) << c.text;
}

namespace {

// setTime fixes the clock at the given time on a fixed date. TearDown clears the source after each
// test, so a fixed time does not carry over into later tests.
class TimeStampClock : public ::testing::Test
{
protected:
    void TearDown() override { Clock::setSource({}); }
    static void setTime(int h, int m, int s, int ms)
    {
        Clock::setSource([=] { return QDateTime(QDate(2013, 1, 5), QTime(h, m, s, ms)); });
    }
};

} // namespace

TEST_F(TimeStampClock, TimeStamp8IsHoursMinutesSecondsHundredths)
{
    // The milliseconds are cut to hundredths without rounding: 456 ms gives "45" and 9 ms gives
    // "00".
    setTime(9, 7, 3, 456);
    EXPECT_EQ(TimeStamp8(), QStringLiteral("09070345"));
    setTime(23, 59, 59, 9);
    EXPECT_EQ(TimeStamp8(), QStringLiteral("23595900"));
    setTime(0, 0, 0, 0);
    EXPECT_EQ(TimeStamp8(), QStringLiteral("00000000"));
}

TEST(TextHelpers, NewGuidTextIs32UpperHexDigits)
{
    // Both texts must be 32 upper-case hex digits, and two calls must never give the same text.
    const QRegularExpression shape(QStringLiteral("^[0-9A-F]{32}$"));
    const QString first = NewGuidText();
    const QString second = NewGuidText();
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(shape.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

// --- XML element readers ----------------------------------------------------

TEST(XmlElementText, FindsElementIgnoringCaseAndKeepsContentCase)
{
    // The closing tag "</NM>" differs in case from "<Nm>" and still ends the element. With consume
    // false, the source text must come back unchanged.
    QString text = q("<Document><amt>12.5</amt><Nm>Ab Cd</NM></Document>");
    const QString before = text;
    EXPECT_EQ(GetXmlElementText(text, q("Amt"), false), q("12.5"));
    EXPECT_EQ(GetXmlElementText(text, q("nm"), false), q("Ab Cd"));
    EXPECT_EQ(GetXmlElementText(text, q("Missing"), false), QString());
    EXPECT_EQ(text, before);

    QString chinese = q("<Ustrd>附言：中文</Ustrd>");
    EXPECT_EQ(GetXmlElementText(chinese, q("USTRD"), false), q("附言：中文"));
}

TEST(XmlElementText, ConsumeDropsUpToTwoCharactersOfTheNameAndWalksRepeats)
{
    QString text = q("<Ustrd>one</Ustrd><Ustrd>two</Ustrd>");
    EXPECT_EQ(GetXmlElementText(text, q("Ustrd"), true), q("one"));
    // The text is cut through the closing "</" and the first two characters of the name, which
    // leaves "trd>" in front of the next element. A read that finds nothing leaves the text as it
    // was.
    EXPECT_EQ(text, q("trd><Ustrd>two</Ustrd>"));
    EXPECT_EQ(GetXmlElementText(text, q("Ustrd"), true), q("two"));
    EXPECT_EQ(text, q("trd>"));
    EXPECT_EQ(GetXmlElementText(text, q("Ustrd"), true), QString());
    EXPECT_EQ(text, q("trd>"));

    // An empty element is still consumed, so the next one is reached.
    QString empty = q("<A></A><A>x</A>");
    EXPECT_EQ(GetXmlElementText(empty, q("A"), true), QString());
    EXPECT_EQ(GetXmlElementText(empty, q("A"), true), q("x"));
}

TEST(XmlElementText, StripsMarkupTwiceOver)
{
    struct Case { const char *content, *expected; };
    // Worked results: one nested element gives its inner text, a "/>" tag vanishes, and two levels
    // of nesting give an empty string. "x>y>z" keeps only "z", and "a>b<c" keeps only "b".
    const Case cases[] = {
        {"<B>x</B>", "x"},
        {"plain", "plain"},
        {"x>y>z", "z"},
        {"a>b<c", "b"},
        {"<A><B>x</B></A>", ""},
        {"<B/>tail", "tail"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        QString text = q("<V>") + q(c.content) + q("</V>");
        EXPECT_EQ(GetXmlElementText(text, q("V"), false), q(c.expected));
    }
}

TEST(XmlElementText, EndBeforeStartOrMissingTagGivesEmptyAndKeepsText)
{
    // Each of these gives an empty result and leaves the text whole, even with consume set. This
    // holds for an end tag before the start tag, a missing start or end tag, empty text, and "<A
    // x=\"1\">", whose start tag is not the plain "<A>".
    const char *texts[] = {"</A><A>x", "<A>xyz", "xyz</A>", "<A x=\"1\">v</A>", "", "<", "</A"};
    for (const char *raw : texts) {
        SCOPED_TRACE(raw);
        QString text = q(raw);
        EXPECT_EQ(GetXmlElementText(text, q("A"), true), QString());
        EXPECT_EQ(text, q(raw));
    }
}

TEST(XmlElementText, DtlChckMsgGivesTheCharacterAfterNbOfTxs)
{
    // For the name "DtlChckMsg", the result is the single character right after "<NbOfTxs>", found
    // without regard to case. The text is not cut even with consume set.
    QString text = q("<Doc><dtlchckmsg><NBOFTXS>3</NbOfTxs><MT>x</MT></DtlChckMsg>");
    const QString before = text;
    EXPECT_EQ(GetXmlElementText(text, q("DtlChckMsg"), true), q("3"));
    EXPECT_EQ(text, before);

    struct Case { const char *text, *expected; };
    // If nothing follows "<NbOfTxs>", or if "<DtlChckMsg>" itself is absent, the result is empty,
    // even when an NbOfTxs element is present.
    const Case cases[] = {
        {"<DtlChckMsg><NbOfTxs>", ""},
        {"<DtlChckMsg>", ""},
        {"no such tag <NbOfTxs>1</NbOfTxs>", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        QString t = q(c.text);
        EXPECT_EQ(GetXmlElementText(t, q("DtlChckMsg"), false), q(c.expected)) << c.text;
    }

    // Only the exact name takes the special rule.
    QString plain = q("<DtlChckMsg>abc</DtlChckMsg>");
    EXPECT_EQ(GetXmlElementText(plain, q("dtlchckmsg"), false), q("abc"));
}

TEST(XmlAttributeElement, SplitsValueAndAttributeTemplateAndConsumes)
{
    // The value is the text between the tags. The template is the attribute with its value
    // replaced by %s, followed by "|" and the value, so ListHead and ListTail fed to
    // FillPlaceholders rebuild the attribute. The element name matches without regard to case, but
    // the attribute keeps its own spelling, as "ccy" shows.
    QString text = q("<Amt Ccy=\"CNY\">12.00</Amt><amt ccy=\"USD\">3.00</AMT>");
    TXmlAttributeElement first = SplitXmlAttributeElement(text, q("Amt"));
    EXPECT_EQ(first.value, q("12.00"));
    EXPECT_EQ(first.attributeTemplate, q("Ccy=\"%s\"|CNY"));
    EXPECT_EQ(FillPlaceholders(ListHead(first.attributeTemplate), ListTail(first.attributeTemplate)),
              q("Ccy=\"CNY\""));

    TXmlAttributeElement second = SplitXmlAttributeElement(text, q("Amt"));
    EXPECT_EQ(second.value, q("3.00"));
    EXPECT_EQ(second.attributeTemplate, q("ccy=\"%s\"|USD"));

    TXmlAttributeElement none = SplitXmlAttributeElement(text, q("Amt"));
    EXPECT_EQ(none.value, QString());
    EXPECT_EQ(none.attributeTemplate, QString());
}

TEST(XmlAttributeElement, ElementWithoutAttributeIsNotFound)
{
    // "<Amt>" has no attribute and is skipped, and "AmtX" is a different name. Nothing is found,
    // so the text stays whole.
    QString text = q("<Amt>1.00</Amt><AmtX Ccy=\"CNY\">2</AmtX>");
    const QString before = text;
    const TXmlAttributeElement element = SplitXmlAttributeElement(text, q("Amt"));
    EXPECT_EQ(element.value, QString());
    EXPECT_EQ(element.attributeTemplate, QString());
    EXPECT_EQ(text, before);
}

TEST(XmlReaders, NeverReadOutsideMalformedText)
{
    // Malformed texts and names are read three times over with both readers, including an empty
    // name and names made of markup. After each pass the text may only shrink.
    const char *texts[] = {
        "", "<", ">", "</", "<A", "<A>", "</A>", "<A></A", "<A x</A>", "<A \"</A>",
        "<A x=\"1</A>", "<A x=\">\"</A>", "<A x>", "</A><A x=\"1\">", "<A>\xe4\xb8\xad</A",
        "<DtlChckMsg><NbOfTxs", "<A><A></A></A>",
    };
    const char *names[] = {"A", "", "DtlChckMsg", "<", "/A"};
    for (const char *raw : texts) {
        for (const char *name : names) {
            SCOPED_TRACE(std::string(raw) + " / " + name);
            QString text = q(raw);
            for (int i = 0; i < 3; ++i) {
                const qsizetype before = text.size();
                GetXmlElementText(text, q(name), true);
                SplitXmlAttributeElement(text, q(name));
                EXPECT_LE(text.size(), before);
            }
        }
    }
}

// --- Formatting --------------------------------------------------------------

TEST(TextHelpers, FormatByPattern)
{
    struct Case { const char *value, *pattern, *expected; };
    // "%s" may take a width and a "-" for left alignment, ".n" caps the length, and a leading "0"
    // pads with zeros and turns inner blanks into zeros. Widths count GBK bytes, two per Chinese
    // character, so "中文" fills "%-6s" with only two blanks. "%.3s" stops at "中" rather than take
    // half a character.
    const Case cases[] = {
        {"abc", "%-6s", "abc   "},
        {"abc", "%6s", "   abc"},
        {"12", "0%5s", "00012"},
        {"12", "0%-5s", "12000"},
        {"a b", "0%5s", "00a0b"},        // every blank turns into "0"
        {"abcdef", "%3s", "abcdef"},     // a width never cuts
        {"abcdef", "%.2s", "ab"},
        {"x", "[%s]", "[x]"},
        {"5", "%%%s", "%5"},
        {"ab", "%0:s-%0:s", "ab-ab"},
        {"\xe4\xb8\xad\xe6\x96\x87", "%-6s", "\xe4\xb8\xad\xe6\x96\x87  "}, // widths in GBK bytes
        {"\xe4\xb8\xad\xe6\x96\x87", "%.3s", "\xe4\xb8\xad"},                 // never half a character
        {"abc", "", "abc"},
        {"abc", "s", "abc"},
        {"abc", "0", "abc"},
        {"", "%4s", "    "},
        {"", "0%4s", "0000"},
        // Patterns that cannot format one text leave the value as it is.
        {"abc", "%d", "abc"},
        {"abc", "%s%s", "abc"},
        {"abc", "%5", "abc"},
        {"abc", "%1:s", "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " with " + c.pattern);
        EXPECT_EQ(FormatByPattern(q(c.value), q(c.pattern)), q(c.expected));
    }
}

TEST(TextHelpers, GetCmtFieldValue)
{
    const QString cmt = q("{3::32A:CNY100.00:50C:\xe4\xbb\x98\xe6\xac\xbe\xe4\xba\xba}");
    struct Case { const char *text, *tag, *expected; };
    const QByteArray cmtBytes = cmt.toUtf8();
    // The value is the text between ":TAG:" and the next ':'. The tag must match exactly, so "32a"
    // finds nothing. A tag at the very end gives an empty string. The two cases that run to the
    // end show how "}" is handled: the closing brace of the CMT text is dropped, while ":ABC:x}y"
    // gives "x}".
    const Case cases[] = {
        {cmtBytes.constData(), "32A", "CNY100.00"},
        {cmtBytes.constData(), "50C", "\xe4\xbb\x98\xe6\xac\xbe\xe4\xba\xba"}, // closing "}" dropped
        {cmtBytes.constData(), "59", ""},
        {cmtBytes.constData(), "32a", ""},
        {":ABC:tail", "ABC", "tail"},
        {":ABC:x}y", "ABC", "x}"},
        {"x:ABC:", "ABC", ""},
        {"", "ABC", ""},
        {"::", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.tag);
        EXPECT_EQ(GetCmtFieldValue(q(c.text), q(c.tag)), q(c.expected));
    }
}

// --- Counting over double-byte text ----------------------------------------

TEST(TextHelpers, CopyCharsAndCharCountTakeWholeCharacters)
{
    const QString text = q("中文abc");
    // Characters are counted, not bytes or UTF-16 units: "中文abc" has 5.
    EXPECT_EQ(CharCount(text), 5);
    EXPECT_EQ(CharCount(QString()), 0);

    struct Case { int first, count; const char *expected; };
    // first is 1-based. A value below 1 counts as 1, a count of zero or less gives an empty
    // string, and a count past the end stops at the end. For example, (2,3) gives "文ab" and (5,9)
    // gives "c".
    const Case cases[] = {
        {1, 2, "中文"}, {2, 3, "文ab"}, {5, 9, "c"}, {6, 1, ""},
        {0, 2, "中文"}, {-3, 1, "中"}, {1, 0, ""}, {2, -1, ""}, {1, 100, "中文abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CopyChars(text, c.first, c.count), q(c.expected)) << c.first << "," << c.count;

    EXPECT_EQ(CopyChars(QString(), 1, 1), QString());

    // A character outside the basic plane is one character, never split.
    const QString wide = QString::fromUcs4(U"a\U0001F600b");
    EXPECT_EQ(CharCount(wide), 3);
    EXPECT_EQ(CopyChars(wide, 2, 1), QString::fromUcs4(U"\U0001F600"));
    EXPECT_EQ(CopyChars(wide, 3, 1), q("b"));
}

TEST(TextHelpers, HasDoubleByteChar)
{
    struct Case { const char *text; bool expected; };
    // Any non-ASCII character counts, including the full-width comma and U+3000. Blank-only or
    // empty text does not count.
    const Case cases[] = {
        {"abc 123", false},
        {"ab\xe4\xb8\xad", true},          // 中
        {"\xef\xbc\x8c", true},            // full-width comma
        {"  \xe3\x80\x80  ", true},        // full-width blank is no blank to trim
        {"   ", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HasDoubleByteChar(q(c.text)), c.expected) << c.text;
}

// --- Choice lists ------------------------------------------------------------

TEST(ChoiceList, SplitCodeText)
{
    struct Case { const char *text, *code, *name; };
    // After trimming, the code is the part before the first ASCII '-' and the name is the part
    // after the last one, so "a-b-c" gives "a" and "c". Without an ASCII '-', as in "OUR—…", both
    // the code and the name are the whole text.
    const Case cases[] = {
        {"PR09-已拒绝", "PR09", "已拒绝"},
        {"  RJ38-票据过期或未到 ", "RJ38", "票据过期或未到"},
        {"a-b-c", "a", "c"},
        {"beps.380.001.01-批量代收业务报文", "beps.380.001.01", "批量代收业务报文"},
        {"OUR—发起方付费", "OUR—发起方付费", "OUR—发起方付费"},
        {"PR09", "PR09", "PR09"},
        {"-x", "", "x"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitCodeText(q(c.text), true), q(c.code));
        EXPECT_EQ(SplitCodeText(q(c.text), false), q(c.name));
    }

    TChoiceList list;
    list.items = {q("PR02-已付款"), q("PR09-已拒绝")};
    // The list overload splits the selected item. With no item selected it gives an empty string,
    // and select(2) past the end leaves nothing selected.
    EXPECT_EQ(SplitCodeText(list, true), QString()); // nothing selected
    list.select(1);
    EXPECT_EQ(SplitCodeText(list, true), q("PR09"));
    EXPECT_EQ(SplitCodeText(list, false), q("已拒绝"));
    list.select(2);
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(list.text(), QString());
}

TEST(ChoiceList, SelectByCodeMatchesTheWholeCodeOnly)
{
    TChoiceList list;
    // Each item's code is taken after trimming and compared whole and with case. The first match
    // wins, so "PR09" picks index 1 over index 2. A code that matches no item, or an empty code,
    // sets selected to -1, so the last lines expect empty text.
    list.items = {q("PR02-已付款"), q(" PR09-已拒绝"), q("PR09-重复"), q("PR10")};

    struct Case { const char *code; int index; };
    const Case cases[] = {
        {"PR09", 1}, {"PR9", -1}, {"PR0", -1}, {"pr09", -1}, {"PR10", 3}, {"PR02", 0}, {"", -1},
    };
    for (const Case &c : cases) {
        list.selected = 0;
        EXPECT_EQ(SelectByCode(list, q(c.code)), c.index) << c.code;
        EXPECT_EQ(list.selected, c.index) << c.code;
    }
    list.selected = 2;
    SelectByCode(list, q("PR9"));
    EXPECT_EQ(list.text(), QString());
}

TEST(ChoiceList, FillComboFromListSelectsTheFirstItem)
{
    TChoiceList list;
    list.items = {q("old")};
    list.selected = 0;

    // The old items are replaced. With true, an empty first item is put in front, and the first
    // item is selected either way. An empty source list leaves nothing selected.
    FillComboFromList(list, {q("A-1"), q("B-2")}, true);
    EXPECT_EQ(list.items, (QStringList{QString(), q("A-1"), q("B-2")}));
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(list.text(), QString());

    FillComboFromList(list, {q("A-1"), q("B-2")}, false);
    EXPECT_EQ(list.items, (QStringList{q("A-1"), q("B-2")}));
    EXPECT_EQ(list.text(), q("A-1"));

    FillComboFromList(list, {}, false);
    EXPECT_TRUE(list.items.isEmpty());
    EXPECT_EQ(list.selected, -1);
}

// Tags are found where the general case-insensitive search finds them.
TEST(XmlReaders, TagSearchFindsWhatTheGeneralSearchFinds)
{
    // Both searches must return exactly the position QStringView::indexOf returns, with and
    // without case. The texts include non-ASCII letters and characters outside the basic plane,
    // and the start positions include 0, the last index, the end and past the end.
    const char *texts[] = {
        "<Doc><MsgId>M1</MsgId><MSGID>M2</msgid></Doc>",
        "<<MsgId><Kind>kelvin</kind><ſum>x</SUM><Straße>s</STRASSE>",
        "😀<Nm>😀</Nm><😀>e</😀><",
        "no tags at all", "<", "",
    };
    const char *tags[] = {"<MsgId>", "</MsgId>", "<kind>", "<KIND>", "<sum>", "</sum>", "<straße>", "<nm>",
                          "</😀>", "<", "<Missing>", "/msgid>"};
    for (const char *rawText : texts) {
        const QString text = q(rawText);
        for (const char *rawTag : tags) {
            const QString tag = q(rawTag);
            for (qsizetype from : {qsizetype(0), qsizetype(1), qsizetype(5), text.size() - 1, text.size(), text.size() + 3}) {
                EXPECT_EQ(FindTagIgnoringCase(text, tag, from), QStringView(text).indexOf(tag, from, Qt::CaseInsensitive))
                    << rawText << " / " << rawTag << " from " << from;
                EXPECT_EQ(FindTagExactly(text, tag, from), QStringView(text).indexOf(tag, from))
                    << rawText << " / " << rawTag << " from " << from;
            }
        }
    }
}

// Reading element after element on the folded text finds what the plain
// case-insensitive searches find, position for position.
TEST(XmlReaders, FoldedTextReadsAsThePlainSearches)
{
    // FoldedForSearch is built once per text and passed to the quick reads. The plain and quick
    // positions start at 0 and are moved by each read, so the reads walk the text in order. A name
    // ending in "*" is read as an attribute element. Each pair of results, and the positions after
    // each read, must be equal.
    const char *texts[] = {
        "<Doc><MsgId>M1</MsgId><Amt Ccy=\"CNY\">1.00</Amt><Ustrd>a</Ustrd><USTRD>b</USTRD></Doc>",
        "<a<MsgId>x</MsgId><Nm>张三</nM><Amt Ccy=\"CNY\">2</AMT>",
        "</MsgId><MsgId>late</MsgId><Nm>",
        "<DtlChckMsg><NbOfTxs>7</NbOfTxs></DtlChckMsg><Amt >3</Amt>",
        "<MsgId>no end",
        "<\u212Aind>kelvin</kind><Kind>k</KIND>",
        "",
    };
    const char *reads[] = {"MsgId", "Amt*", "Ustrd", "Ustrd", "Nm", "DtlChckMsg", "Kind", "Amt*", "Missing", "MsgId"};
    for (const char *raw : texts) {
        SCOPED_TRACE(raw);
        const QString text = q(raw);
        const QString folded = FoldedForSearch(text);
        qsizetype plain = 0;
        qsizetype quick = 0;
        for (const char *read : reads) {
            QString name = q(read);
            if (name.endsWith(QLatin1Char('*'))) {
                name.chop(1);
                const TXmlAttributeElement a = ReadXmlAttributeElement(text, plain, name);
                const TXmlAttributeElement b = ReadXmlAttributeElement(text, quick, name, &folded);
                EXPECT_EQ(a.value, b.value);
                EXPECT_EQ(a.attributeTemplate, b.attributeTemplate);
            } else {
                EXPECT_EQ(ReadXmlElementText(text, plain, name, true), ReadXmlElementText(text, quick, name, true, &folded));
            }
            EXPECT_EQ(plain, quick) << read;
        }
    }
}
