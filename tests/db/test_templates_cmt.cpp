// The seeded first-generation templates: every CMT type of the CMT windows
// builds a whole message from its defaults (header of the declared widths,
// "{2:" block by business type, every field with its tag, amounts in fen
// with the currency symbol, "{C:" block), and every package of the package
// workbench has header and body rows whose defaults render at their widths.

#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uCmtpDetail.h"
#include "data/uCommonFunc.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

struct TCmtWindow
{
    const char *window;
    const char *code;   // code the window's engine loads
    // When true the engine is loaded with LoadTypeSmallValue instead of LoadType, and the message
    // is then checked against the package header table pkgHEADADD rather than cmtHEAD, with the
    // small-value flag "2".
    bool smallValue;    // LoadTypeSmallValue (301S, 302S, 303S)
    // filterTag and filterName together must match the Tag and 要素名称 of one template row of the
    // loaded type, or the first test fails for that window.
    const char *filterTag; // filter element of the list window
    const char *filterName;
};

// Each entry is one pass of the whole-message test. The S windows load the same code as their
// plain windows but through the small-value path, except Cmt302S, which loads 322 and must still
// write CmtCode 302 in its header.
const TCmtWindow kWindows[] = {
    {"Cmt100", "100", false, "011", "发起清算行行号"},   {"Cmt101", "101", false, "011", "发起清算行行号"},
    {"Cmt102", "102", false, "011", "发起清算行行号"},   {"Cmt103", "103", false, "011", "发起清算行行号"},
    {"Cmt105", "105", false, "011", "发起清算行行号"},   {"Cmt108", "108", false, "011", "发起清算行行号"},
    {"Cmt112", "112", false, "011", "发起清算行行号"},   {"Cmt122", "122", false, "011", "发起清算行行号"},
    {"Cmt123", "123", false, "011", "发起清算行行号"},   {"Cmt124", "124", false, "011", "发起清算行行号"},
    {"Cmt232", "232", false, "30A", "委托日期"},         {"Cmt233", "233", false, "30A", "委托日期"},
    {"Cmt234", "234", false, "30A", "委托日期"},         {"Cmt303", "303", false, "30A", "委托日期"},
    {"Cmt303S", "303", true, "30A", "委托日期"},         {"Cmt313", "313", false, "30A", "委托日期"},
    {"Cmt314", "314", false, "30A", "委托日期"},         {"Cmt319", "319", false, "30A", "委托日期"},
    {"Cmt320", "320", false, "30A", "委托日期"},         {"Cmt327", "327", false, "30A", "委托日期"},
    {"Cmt328", "328", false, "30A", "委托日期"},         {"Cmt407", "407", false, "30A", "委托日期"},
    {"Cmt408", "408", false, "30A", "委托日期"},         {"Cmt910", "910", false, "30A", "委托日期"},
    {"Cmt920", "920", false, "30A", "委托日期"},         {"Cmt324", "324", false, "30A", "原冲正委托日期"},
    {"Cmt325", "325", false, "30A", "原冲正委托日期"},   {"Cmt253", "253", false, "0BC", "支付交易序号"},
    {"Cmt301", "301", false, "CJ9", "查询日期"},         {"Cmt301S", "301", true, "CJ9", "查询日期"},
    {"Cmt309", "309", false, "CJ9", "查询日期"},         {"Cmt302", "302", false, "CJ1", "查复日期"},
    {"Cmt302S", "322", true, "CJ1", "查复日期"},         {"Cmt310", "310", false, "CJ1", "查复日期"},
    {"Cmt911", "911", false, "051", "原报文日期"},
};

// Codes whose messages take the package header even when loaded through LoadType; such messages
// are also never counted as large, whatever cmtList says.
const QSet<QString> kPackageHeaderCodes = {"319", "320", "324", "327", "328", "920"};

class FirstGenerationTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock is frozen and the sequence rule set before LoadParams, so every generated date
        // and number comes out the same on each run.
        TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 2), QTime(9, 5, 7, 120)));
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }

    // A failed query is recorded as a non-fatal failure with its SQL, and an empty row set is
    // still returned. Callers therefore assert on rowCount before indexing rows.
    static TRowSet Query(const QString &sql, const QVariantList &binds = {})
    {
        TRowSet rows;
        EXPECT_TRUE(OpenQuery(sql, rows, binds)) << sql.toStdString();
        return rows;
    }

    TestRuntime runtime;
};

// A format pattern that pads to a fixed width ("%-12s", "0%8s").
bool PadsToWidth(const QString &pattern)
{
    // Matches an optional leading 0, then %, an optional '-', a width starting with 1-9, then s.
    // "%-12s" and "0%8s" match; "%s" has no width and does not, and neither does "%012s", because
    // its width begins with 0.
    static const QRegularExpression padded(QStringLiteral("^0?%-?[1-9][0-9]*s$"));
    return padded.match(pattern).hasMatch();
}

// The values of the "{3:" block, field by field, read with the tags of the
// template rows in order; false when a tag is missing or out of order.
bool SplitFields(const QString &block, const QList<TCmtpDetailInfo> &rows, QStringList &values, QString &why)
{
    // at is a cursor into the block. Each row's ":TAG:" must begin exactly there, and its value
    // runs up to the first occurrence of the next row's marker at or after the cursor. For
    // ":011:123:30A:20130102" with rows 011 and 30A this gives "123" and "20130102".
    qsizetype at = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const QString marker = QLatin1Char(':') + rows[i].Tag + QLatin1Char(':');
        // A marker found anywhere other than at the cursor counts as a tag missing or out of
        // order. The text shown in why is the 20 characters actually found there.
        if (block.mid(at, marker.size()) != marker) {
            why = QStringLiteral("expected ") + marker + QStringLiteral(" at ") + block.mid(at, 20);
            return false;
        }
        at += marker.size();
        // The last row has no following marker, so its value runs to the end of the block.
        qsizetype end = block.size();
        if (i + 1 < rows.size()) {
            end = block.indexOf(QLatin1Char(':') + rows[i + 1].Tag + QLatin1Char(':'), at);
            if (end < 0) {
                why = QStringLiteral("no field after ") + marker;
                return false;
            }
        }
        // Values are appended in row order, so values[i] belongs to rows[i] in the caller.
        values << block.mid(at, end - at);
        at = end;
    }
    return true;
}

} // namespace

TEST_F(FirstGenerationTemplatesTest, EveryCmtWindowTypeBuildsAWholeMessageFromItsDefaults)
{
    // Expected shapes: "CNY" followed by 15 digits, for example CNY000000000012345; plain 15-digit
    // fen; and a tail of "}{C:", 32 uppercase hex digits and a closing "}" at the very end.
    static const QRegularExpression amountWithCurrency(QStringLiteral("^CNY[0-9]{15}$"));
    static const QRegularExpression amountInFen(QStringLiteral("^[0-9]{15}$"));
    static const QRegularExpression tail(QStringLiteral("\\}\\{C:[0-9A-F]{32}\\}$"));
    static const QRegularExpression digitsOrBlank(QStringLiteral("^[0-9 ]*$"));
    for (const TCmtWindow &w : kWindows) {
        SCOPED_TRACE(w.window);
        const QString code = QString::fromUtf8(w.code);
        const bool packageHeader = w.smallValue || kPackageHeaderCodes.contains(code);
        // cmtList must hold exactly one row for the code, and that row's ibpstype must equal the
        // code itself.
        const TRowSet list = Query(QStringLiteral("select * from cmtList where cmtcode = ?"), {code});
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.value(0, QStringLiteral("ibpstype")), code);

        TCmtpDetail engine;
        if (w.smallValue)
            engine.LoadTypeSmallValue(code, false);
        else
            engine.LoadType(code, false);
        ASSERT_GT(engine.RowCount(), 0);
        engine.SelectStored(1);
        const QString message = engine.BuildMessage();
        ASSERT_FALSE(message.isEmpty()) << engine.LastMessage().toStdString();

        // Header: contiguous rows of the declared widths, flag, code and banks where the receipts read them.
        const TRowSet header = Query(QStringLiteral("select * from %1 order by 顺序")
                                         .arg(packageHeader ? QStringLiteral("pkgHEADADD") : QStringLiteral("cmtHEAD")));
        ASSERT_GT(header.rowCount(), 0);
        // next is the 1-based offset the following header row must start at. Rows (1,3) and (4,5)
        // move next from 1 to 4 to 9, giving a header length of 8 with each field cut out by
        // EName.
        int next = 1;
        QHash<QString, QString> fields;
        for (int i = 0; i < header.rowCount(); ++i) {
            const int offset = header.intValue(i, QStringLiteral("相对位移"));
            const int length = header.intValue(i, QStringLiteral("长度"));
            EXPECT_EQ(offset, next) << header.value(i, QStringLiteral("EName")).toStdString();
            fields[header.value(i, QStringLiteral("EName"))] = message.mid(offset - 1, length);
            next = offset + length;
        }
        const qsizetype headerLength = next - 1;
        // The header ends at the first '}' in the message, so that brace must be the last
        // character of the summed header widths.
        EXPECT_EQ(message.indexOf(QLatin1Char('}')) + 1, headerLength) << message.toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("{1:")));
        // Large means 大小额类型 is 1 and the header is not a package header. LargeFlag is then "1",
        // and otherwise "2".
        const bool large = list.intValue(0, QStringLiteral("大小额类型")) == 1 && !packageHeader;
        EXPECT_EQ(fields.value(QStringLiteral("LargeFlag")), large ? QStringLiteral("1") : QStringLiteral("2"));
        EXPECT_EQ(fields.value(QStringLiteral("CmtCode")), code == QStringLiteral("322") ? QStringLiteral("302") : code);
        EXPECT_EQ(fields.value(QStringLiteral("Receiver")), GetParam(QStringLiteral("参与者行号")));
        EXPECT_TRUE(fields.value(QStringLiteral("MesgID")).startsWith(QStringLiteral("20130101")));

        // "{2:" block for payment types only, long for large-value headers.
        QString rest = message.mid(headerLength);
        // Only 业务类型 "1" writes a "{2:" block: the code, "0", and then 56 blanks if large or 16 if
        // not. For code 100, small, this is "{2:1000", 16 blanks and "}".
        if (list.value(0, QStringLiteral("业务类型")) == QStringLiteral("1")) {
            const QString second = QStringLiteral("{2:") + code + QLatin1Char('0')
                                   + QString(large ? 56 : 16, QLatin1Char(' ')) + QLatin1Char('}');
            ASSERT_TRUE(rest.startsWith(second)) << rest.left(80).toStdString();
            rest = rest.mid(second.size());
        }
        ASSERT_TRUE(rest.startsWith(QStringLiteral("{3:"))) << rest.left(40).toStdString();
        ASSERT_TRUE(tail.match(rest).hasMatch()) << rest.right(40).toStdString();
        // Strips the leading "{3:" and everything from the last "}{C:" onward, leaving only the
        // tagged fields.
        const QString block = rest.mid(3, rest.lastIndexOf(QStringLiteral("}{C:")) - 3);

        // Fields: every row in order, mandatory ones filled, padded ones at their width, amounts in fen.
        const QList<TCmtpDetailInfo> &rows = engine.Fields();
        QStringList values;
        QString why;
        ASSERT_TRUE(SplitFields(block, rows, values, why)) << why.toStdString();
        QSet<QString> names;
        for (int i = 0; i < rows.size(); ++i) {
            const TCmtpDetailInfo &row = rows[i];
            const QString &value = values[i];
            SCOPED_TRACE(row.Tag.toStdString() + " " + row.要素名称.toStdString() + " = [" + value.toStdString() + "]");
            // 要素名称 must be unique across the rows of one type.
            EXPECT_FALSE(names.contains(row.要素名称));
            names.insert(row.要素名称);
            if (row.是否强制项 == QStringLiteral("M")) {
                EXPECT_FALSE(value.trimmed().isEmpty());
            }
            // The checks are tried in order: special mark 7 needs the currency form; otherwise an
            // n field of length 15 needs 15 digits; otherwise a padding format needs the exact
            // declared length. Separately, any n field not marked 7 may hold only digits and
            // blanks, and may be empty.
            if (row.特殊标记 == QStringLiteral("7")) {
                EXPECT_TRUE(amountWithCurrency.match(value).hasMatch());
            } else if (row.属性符号 == QStringLiteral("n") && row.长度 == 15) {
                EXPECT_TRUE(amountInFen.match(value).hasMatch());
            } else if (PadsToWidth(row.格式)) {
                EXPECT_EQ(value.size(), row.长度);
            }
            if (row.属性符号 == QStringLiteral("n") && row.特殊标记 != QStringLiteral("7")) {
                EXPECT_TRUE(digitsOrBlank.match(value).hasMatch());
            }
        }
        // The list window filters on one element of the type.
        bool filter = false;
        // A single row carrying both the filter tag and the filter name is enough.
        for (const TCmtpDetailInfo &row : rows)
            filter = filter || (row.Tag == QString::fromUtf8(w.filterTag) && row.要素名称 == QString::fromUtf8(w.filterName));
        EXPECT_TRUE(filter) << w.filterTag << " " << w.filterName;
    }
}

// The default of each listed field must be one of the codes cmtBusinessKind offers for that type,
// and there must be at least two codes to choose from.
TEST_F(FirstGenerationTemplatesTest, BusinessKindCombosOfferTheDefaultOfTheirField)
{
    const struct
    {
        const char *code;
        const char *field;
    } combos[] = {{"100", "业务种类"}, {"101", "凭证种类"}, {"103", "业务种类"}, {"105", "业务种类"},
                  {"232", "业务种类"}, {"233", "业务种类"}, {"234", "业务种类"}};
    for (const auto &c : combos) {
        SCOPED_TRACE(c.code);
        TCmtpDetail engine;
        engine.LoadType(QString::fromUtf8(c.code), false);
        // The default is read right after LoadType, without loading or selecting any stored row.
        const QString value = engine.DefaultByName(QString::fromUtf8(c.field));
        ASSERT_FALSE(value.isEmpty());
        const TRowSet kinds = Query(QStringLiteral("select 业务种类编码 from cmtBusinessKind where cmtptype = ?"),
                                    {QString::fromUtf8(c.code)});
        QStringList codes;
        for (int i = 0; i < kinds.rowCount(); ++i)
            codes << kinds.value(i, 0);
        EXPECT_GE(codes.size(), 2);
        EXPECT_TRUE(codes.contains(value)) << value.toStdString();
    }
}

// Every parameter the first-generation templates name for a value or a
// counter is a parameter of the seeded bank.
TEST_F(FirstGenerationTemplatesTest, ParametersAndCountersTheTemplatesNameExist)
{
    // Each source must name at least one parameter. Every name must then exist exactly once under
    // ParamID 'SHA'.
    const QString sources[] = {
        "select 特殊标记参数 from cmtINFO where 特殊标记 in ('1','5')",
        "select 取值方法参数 from cmtHEAD where 取值方法 in ('1','5','8')",
        "select 取值方法参数 from pkgHEADADD where 取值方法 in ('1','5','8')",
        "select 取值方法参数 from pkgHEADData where 取值方法 in ('1','5')",
        "select 特殊标记参数 from pkgHEAD where 特殊标记 in ('1','5')",
        "select 特殊标记参数 from pkgInfo where 特殊标记 in ('1','5')",
    };
    for (const QString &sql : sources) {
        const TRowSet rows = Query(sql);
        EXPECT_GT(rows.rowCount(), 0) << sql.toStdString();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString name = rows.value(i, 0);
            const TRowSet param = Query(QStringLiteral("select ParamValue from ParamInfo where ParamID = 'SHA' and ParamName = ?"),
                                        {name});
            EXPECT_EQ(param.rowCount(), 1) << sql.toStdString() << ": " << name.toStdString();
        }
    }
}

TEST_F(FirstGenerationTemplatesTest, EveryPackageHasHeaderAndBodyRowsThatRenderAtTheirWidths)
{
    static const QRegularExpression amountWithCurrency(QStringLiteral("^CNY[0-9]{15}$"));
    // Basic header: contiguous rows with the package type row h12.
    const TRowSet basic = Query(QStringLiteral("select * from pkgHEADData order by 顺序"));
    // The same contiguity rule as the CMT header applies here. typeRow turns true as soon as any
    // row has EName h12.
    int next = 1;
    bool typeRow = false;
    for (int i = 0; i < basic.rowCount(); ++i) {
        EXPECT_EQ(basic.intValue(i, QStringLiteral("相对位移")), next);
        next += basic.intValue(i, QStringLiteral("长度"));
        typeRow = typeRow || basic.value(i, QStringLiteral("EName")) == QStringLiteral("h12");
    }
    EXPECT_TRUE(typeRow);

    // Element rows: unique names, defaults that render at the declared width,
    // sub-field and addenda rows whose record layouts and count fields exist.
    auto checkElements = [&](const TRowSet &rows, const QString &key) {
        // All tags are collected in a first pass, so a mark 3 or 4 parameter may name a tag that
        // appears later in the same rows.
        QSet<QString> names, tags;
        for (int i = 0; i < rows.rowCount(); ++i)
            tags.insert(rows.value(i, QStringLiteral("TAG")));
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString tag = rows.value(i, QStringLiteral("TAG"));
            const QString name = rows.value(i, QStringLiteral("要素名称"));
            const QString mark = rows.value(i, QStringLiteral("特殊标记"));
            const QString param = rows.value(i, QStringLiteral("特殊标记参数"));
            const QString def = rows.value(i, QStringLiteral("默认值"));
            const QString format = rows.value(i, QStringLiteral("格式"));
            const int length = rows.intValue(i, QStringLiteral("长度"));
            SCOPED_TRACE(key.toStdString() + " " + tag.toStdString() + " " + name.toStdString());
            EXPECT_FALSE(names.contains(name));
            names.insert(name);
            if (!def.isEmpty() && PadsToWidth(format)) {
                EXPECT_EQ(FormatByPattern(def, format).size(), length);
            }
            // A row whose 属性符号 is "M" must render its default through its format as "CNY" plus 15
            // digits.
            if (rows.value(i, QStringLiteral("属性符号")) == QStringLiteral("M")) {
                EXPECT_TRUE(amountWithCurrency.match(FormatByPattern(def, format)).hasMatch());
            }
            // Mark 3 names a count tag in the same rows, and the tag must have sub-field layouts.
            // The default is one record: with sub lengths 8, 12 and 附加数据, it must be 20 characters
            // long.
            if (mark == QStringLiteral("3")) {
                EXPECT_TRUE(tags.contains(param));
                const TRowSet sub = Query(QStringLiteral("select * from PKGSUBINFO where PKGCODE = ? and TAG = ? order by 顺序"),
                                          {key, tag});
                ASSERT_GT(sub.rowCount(), 0);
                // The default holds one record (variable addenda left empty).
                int width = 0;
                for (int s = 0; s < sub.rowCount(); ++s)
                    if (sub.value(s, QStringLiteral("要素名称")) != QStringLiteral("附加数据"))
                        width += sub.intValue(s, QStringLiteral("长度"));
                EXPECT_EQ(def.size(), width);
            }
            // Mark 4 rows only need their parameter to be one of the tags; their addenda layouts
            // are checked per business further down.
            if (mark == QStringLiteral("4")) {
                EXPECT_TRUE(tags.contains(param));
            }
        }
    };

    const TRowSet families = Query(QStringLiteral("select * from pkgTYPE order by 报文类型序号"));
    // At least six families must exist, each with a six-character 报文类型 and a header carrying an
    // element whose name starts with 明细业务总笔数.
    ASSERT_GE(families.rowCount(), 6);
    for (int f = 0; f < families.rowCount(); ++f) {
        const QString family = families.value(f, QStringLiteral("报文类型"));
        SCOPED_TRACE(family.toStdString());
        ASSERT_EQ(family.size(), 6);
        const TRowSet head = Query(QStringLiteral("select * from pkgHEAD where 报文类型 = ? order by 顺序"), {family});
        ASSERT_GT(head.rowCount(), 0);
        bool count = false;
        for (int i = 0; i < head.rowCount(); ++i)
            count = count || head.value(i, QStringLiteral("要素名称")).startsWith(QStringLiteral("明细业务总笔数"));
        EXPECT_TRUE(count);
        checkElements(head, family);

        // Every package of a family needs a five-character PKGCODE and a three-character
        // YAOSUJICODE. Its body rows are found by the YAOSUJICODE, not by the business code.
        const TRowSet packages = Query(QStringLiteral("select * from pkgLIST where 报文类型 = ?"), {family});
        ASSERT_GT(packages.rowCount(), 0);
        for (int p = 0; p < packages.rowCount(); ++p) {
            const QString business = packages.value(p, QStringLiteral("PKGCODE"));
            const QString set = packages.value(p, QStringLiteral("YAOSUJICODE"));
            SCOPED_TRACE(business.toStdString() + ":" + set.toStdString());
            EXPECT_EQ(business.size(), 5);
            EXPECT_EQ(set.size(), 3);
            const TRowSet body = Query(QStringLiteral("select * from pkgInfo where YAOSUJICODE = ? order by 顺序"), {set});
            ASSERT_GT(body.rowCount(), 0);
            checkElements(body, set);
            // Addenda: a record layout unless the workbench says the business has none.
            static const QSet<QString> noAddenda = {"00100", "00106", "20001", "00119", "00108"};
            for (int i = 0; i < body.rowCount(); ++i) {
                if (body.value(i, QStringLiteral("特殊标记")) != QStringLiteral("4") || noAddenda.contains(business))
                    continue;
                // Addenda layouts are keyed by the business code and the row's tag, not by the
                // element set.
                const TRowSet addenda = Query(QStringLiteral("select * from PKGADDINFO where PKGCODE = ? and TAG = ?"),
                                              {business, body.value(i, QStringLiteral("TAG"))});
                EXPECT_GT(addenda.rowCount(), 0);
            }
        }
    }
}
