// The seeded ibpsDetail templates of the message types the bank side sends
// in: well-formed markup, values the message store reads back, element order
// of the published formats, and messages the composer can build from them.

#include "TestRuntime.h"

#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "transport/uDetailRows.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The type codes every test here walks through; each must have rows in ibpsDetail and exactly one
// row in ibpsList.
const QStringList kIncomingTypes = {
    QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("122"), QStringLiteral("123"),
    QStringLiteral("124"), QStringLiteral("125"), QStringLiteral("127"), QStringLiteral("128"),
    QStringLiteral("130"), QStringLiteral("131"), QStringLiteral("132"), QStringLiteral("133"),
    QStringLiteral("134"), QStringLiteral("143"), QStringLiteral("151"), QStringLiteral("153"),
    QStringLiteral("314"), QStringLiteral("315"), QStringLiteral("392"), QStringLiteral("394"),
    QStringLiteral("396"), QStringLiteral("398"), QStringLiteral("403"), QStringLiteral("411"),
    QStringLiteral("418"), QStringLiteral("633"), QStringLiteral("710"), QStringLiteral("712"),
    QStringLiteral("714"), QStringLiteral("720"), QStringLiteral("722"), QStringLiteral("724")};

// These codes take the hvps family prefix and must have 大小额类型 = 1; 314 and 315 take ccms, and
// every other incoming code takes beps.
const QSet<QString> kHvpsTypes = {QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("143"),
                                  QStringLiteral("151"), QStringLiteral("153"), QStringLiteral("633"),
                                  QStringLiteral("710"), QStringLiteral("712"), QStringLiteral("714")};

// One ibpsDetail row. Kind 1 marks a markup row whose Tag holds a literal line such as an opening
// or closing tag, while other kinds hold a value. A mark of "7" marks an amount that carries a
// currency attribute.
struct TTemplateRow
{
    int order = 0;
    QString tag;
    QString name;
    int kind = 0;
    QString mark;
    QString param;
    QString xmlType;
    int listGroup = 0;
};

// EXPECT is used because ASSERT cannot return from a function with a value; a failed query still
// yields an empty list, which the callers' size checks then catch.
QList<TTemplateRow> TemplateRows(const QString &type)
{
    TRowSet rows;
    // Ordering by 顺序 relies on that column sorting numerically, which test_database_maker checks.
    EXPECT_TRUE(OpenQuery(QStringLiteral("select * from ibpsDetail where ibpstype = ? order by 顺序"), rows, {type}));
    QList<TTemplateRow> out;
    for (int i = 0; i < rows.rowCount(); ++i) {
        TTemplateRow row;
        row.order = rows.intValue(i, QStringLiteral("顺序"));
        row.tag = rows.value(i, QStringLiteral("Tag"));
        row.name = rows.value(i, QStringLiteral("要素名称"));
        row.kind = rows.intValue(i, QStringLiteral("Kind"));
        row.mark = rows.value(i, QStringLiteral("特殊标记"));
        row.param = rows.value(i, QStringLiteral("特殊标记参数"));
        row.xmlType = rows.value(i, QStringLiteral("Xml类型"));
        row.listGroup = rows.intValue(i, QStringLiteral("ListGroup"));
        out.append(row);
    }
    return out;
}

// Each row gets its own value, for example order 12 gives v12, so a value read back can be traced
// to the row it came from.
QString SampleValue(const TTemplateRow &row)
{
    return QStringLiteral("v") + QString::number(row.order);
}

// Every row once: markup rows as written, value rows with a value of their
// own, amounts with their currency attribute.
QString Skeleton(const QList<TTemplateRow> &rows)
{
    // The CRLF line ends match how the composer's output is split into lines.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n");
    for (const TTemplateRow &row : rows) {
        // A markup row goes in verbatim, so opening and closing rows must pair up for the result
        // to parse.
        if (row.kind == 1) {
            text += row.tag + QStringLiteral("\r\n");
            continue;
        }
        text += QLatin1Char('<') + row.tag;
        if (row.mark == QLatin1String("7"))
            text += QStringLiteral(" Ccy=\"CNY\"");
        // For example, order 5 with tag Amt and mark 7 gives <Amt Ccy="CNY">v5</Amt>.
        text += QLatin1Char('>') + SampleValue(row) + QStringLiteral("</") + row.tag + QStringLiteral(">\r\n");
    }
    return text + QStringLiteral("</Document>");
}

// The element paths below <Document> in document order, or an error text.
QStringList ElementPaths(const QString &xml, QString *error)
{
    // A stack of open element names is kept and the outermost entry, Document, is dropped, so
    // <Document><A><B/></A></Document> yields "A" and then "A/B".
    QStringList paths;
    QStringList stack;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            stack.append(reader.name().toString());
            if (stack.size() > 1)
                paths.append(stack.mid(1).join(QLatin1Char('/')));
        } else if (reader.isEndElement()) {
            stack.removeLast();
        }
    }
    // The error is written only on failure, so callers pass an empty string and test it
    // afterwards.
    if (reader.hasError())
        *error = reader.errorString() + QStringLiteral(" at line ") + QString::number(reader.lineNumber());
    return paths;
}

QString ReferenceFolder()
{
    // If the variable is unset, QDir("") resolves the relative candidates against the current
    // directory.
    const QString bin = qEnvironmentVariable("QUELLMAR_BIN_DIR");
    for (const QString &up : {QStringLiteral("../../../shared/reference"), QStringLiteral("../../shared/reference")}) {
        const QString dir = QDir(bin).absoluteFilePath(up);
        // cleanPath folds the ".." steps so the returned folder reads as a plain path.
        if (QFile::exists(dir + QStringLiteral("/cnaps2-messages.tsv")))
            return QDir::cleanPath(dir);
    }
    return {};
}

// Element paths of each message of the published tables, in document order.
QHash<QString, QStringList> PublishedPaths(const QString &folder)
{
    QHash<QString, QStringList> paths;
    QFile file(folder + QStringLiteral("/cnaps2-messages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return paths;
    file.readLine(); // header
    while (!file.atEnd()) {
        // Cell 0 is the message name and cell 1 an element path, and file order gives document
        // order. Requiring a third cell also keeps the line's trailing newline out of cells[1].
        const QStringList cells = QString::fromUtf8(file.readLine()).split(QLatin1Char('\t'));
        if (cells.size() > 2)
            paths[cells[0]].append(cells[1]);
    }
    return paths;
}

class SeedTemplatesTest : public ::testing::Test
{
protected:
    TestRuntime runtime;
};

TEST_F(SeedTemplatesTest, EveryIncomingTypeHasOrderedWellFormedRowsAndAListEntry)
{
    for (const QString &type : kIncomingTypes) {
        SCOPED_TRACE(type.toStdString());
        const QList<TTemplateRow> rows = TemplateRows(type);
        // More than five rows rules out a type seeded with only a header or a stub.
        ASSERT_GT(rows.size(), 5);

        QSet<QString> names;
        QSet<int> closedGroups;
        int previousGroup = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const TTemplateRow &row = rows[i];
            EXPECT_EQ(row.order, i + 1) << "顺序 runs 1..n without gaps";
            // Only value rows are checked for unique names; markup rows may repeat a name.
            if (row.kind == 0) {
                EXPECT_FALSE(names.contains(row.name)) << "element name used twice: " << row.name.toStdString();
                names.insert(row.name);
            }
            // Each list group must form one unbroken run. For example, groups 0,2,2,0,3 pass,
            // while 0,2,0,2 fails at the second 2 because that group was already closed; group 0
            // may recur.
            if (row.listGroup != previousGroup) {
                EXPECT_FALSE(row.listGroup != 0 && closedGroups.contains(row.listGroup))
                    << "ListGroup " << row.listGroup << " split";
                closedGroups.insert(previousGroup);
                previousGroup = row.listGroup;
            }
            if (row.mark == QLatin1String("7")) {
                // The currency parameter must be exactly this pattern and default, which the store
                // also returns as addValue.
                EXPECT_EQ(row.param, QStringLiteral("Ccy=\"%s\"|CNY"));
                // A "CNY" prefix would end up inside a decimal amount.
                EXPECT_NE(row.xmlType, QStringLiteral("AmountText"));
                EXPECT_NE(row.xmlType, QStringLiteral("SummaryAmountText"));
            }
        }

        QString error;
        const QStringList paths = ElementPaths(Skeleton(rows), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_FALSE(paths.isEmpty());
        // Exactly one path without a '/' means exactly one child directly under Document.
        EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const QString &p) { return !p.contains(u'/'); }), 1)
            << "one root element under <Document>";

        TRowSet list;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select * from ibpsList where ibpstype = ?"), list, {type}));
        ASSERT_EQ(list.rowCount(), 1);
        // For example, 111 gives hvps.111.001.01, 314 gives ccms.314.001.01 and 124 gives
        // beps.124.001.01.
        const QString family = kHvpsTypes.contains(type)                                             ? QStringLiteral("hvps")
                               : (type == QLatin1String("314") || type == QLatin1String("315")) ? QStringLiteral("ccms")
                                                                                                    : QStringLiteral("beps");
        EXPECT_EQ(list.value(0, QStringLiteral("报文类型号")), family + u'.' + type + QStringLiteral(".001.01"));
        // 1 selects the large-value work date, any other value the bulk one.
        EXPECT_EQ(list.intValue(0, QStringLiteral("大小额类型")) == 1, kHvpsTypes.contains(type));
        const QString loop = list.value(0, QStringLiteral("小额循环字段")).trimmed();
        // The batch field is optional; when it is set, the named element must open exactly once
        // and close exactly once among the markup rows.
        if (!loop.isEmpty()) {
            const auto tags = [&rows](const QString &tag) {
                return std::count_if(rows.begin(), rows.end(), [&tag](const TTemplateRow &r) { return r.tag == tag; });
            };
            EXPECT_EQ(tags(u'<' + loop + u'>'), 1) << "batch element " << loop.toStdString();
            EXPECT_EQ(tags(QStringLiteral("</") + loop + u'>'), 1);
        }
    }
}

TEST_F(SeedTemplatesTest, MessageStoreReadsEveryValueBackInTemplateOrder)
{
    for (const QString &type : kIncomingTypes) {
        SCOPED_TRACE(type.toStdString());
        const QList<TTemplateRow> rows = TemplateRows(type);
        const auto storeRows = DetailRows::Template(type);
        // The skeleton is parsed with the store's own template, so the store's reading and the
        // seeded rows are checked against each other.
        const QList<TDetailValue> values = DetailRows::ReadValues(Skeleton(rows), type, *storeRows);

        QHash<int, TDetailValue> byOrder;
        // Values are keyed by order, since names and tags may repeat across list groups.
        for (const TDetailValue &value : values)
            byOrder.insert(value.order, value);
        for (const TTemplateRow &row : rows) {
            // Markup rows carry no value to read back.
            if (row.kind == 1)
                continue;
            ASSERT_TRUE(byOrder.contains(row.order)) << row.order;
            const TDetailValue &value = byOrder[row.order];
            EXPECT_EQ(value.tag, row.tag);
            EXPECT_EQ(value.value, SampleValue(row)) << row.order << " " << row.tag.toStdString();
            // Only currency rows carry the additional value; all others must have an empty one.
            EXPECT_EQ(value.addValue, row.mark == QLatin1String("7") ? QStringLiteral("Ccy=\"%s\"|CNY") : QString());
        }
    }
}

TEST_F(SeedTemplatesTest, ElementsFollowThePublishedFormats)
{
    const QString folder = ReferenceFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "reference tables not found beside the checkout";
    const QHash<QString, QStringList> published = PublishedPaths(folder);

    int compared = 0;
    for (const QString &type : kIncomingTypes) {
        TRowSet list;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select * from ibpsList where ibpstype = ?"), list, {type}));
        const QString messageType = list.value(0, QStringLiteral("报文类型号"));
        // This skip happens before SCOPED_TRACE, so a skipped type adds nothing to the trace.
        if (!published.contains(messageType))
            continue; // carried in an ISO message or not published
        SCOPED_TRACE(messageType.toStdString());
        const QStringList order = published[messageType];
        QString error;
        const QStringList paths = ElementPaths(Skeleton(TemplateRows(type)), &error);
        // The index must never go down, though it may stay the same. With the published order A,
        // A/B, A/C and the paths A, A/C, A/B, the check fails at A/B because 1 is less than 2.
        int last = -1;
        for (const QString &path : paths) {
            const int at = int(order.indexOf(path));
            EXPECT_GE(at, 0) << "not in the published format: " << path.toStdString();
            EXPECT_GE(at, last) << "out of order: " << path.toStdString();
            last = qMax(last, at);
        }
        // Every published element has its row.
        for (const QString &path : order)
            EXPECT_TRUE(paths.contains(path)) << "missing: " << path.toStdString();
        ++compared;
    }
    // The count guards against a reference table that quietly matches fewer messages than
    // expected.
    EXPECT_EQ(compared, 20);
}

// The composer builds a well-formed message from every template with no
// value entered: optional parts vanish, mandatory elements stay as empty
// pairs, and an amount keeps its plain decimal value.
TEST_F(SeedTemplatesTest, ComposerBuildsWellFormedMessagesFromTheTemplates)
{
    TRowSet head;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select * from ibpsHEAD"), head));
    if (head.rowCount() == 0) {
        // A one-row header stands in until the header template is seeded.
        EXPECT_EQ(ExecSql(QStringLiteral("insert into ibpsHEAD (顺序, EName, CName, 默认值, 取值方法, 取值方法参数, 格式) "
                                         "values (1, 'h01', '报文头', '{H:}', '', '', '')")),
                  1);
    }

    for (const QString &type : kIncomingTypes) {
        SCOPED_TRACE(type.toStdString());
        TIbpsDetail engine;
        engine.LoadType(type);
        // Text before <?xml comes from the ibpsHEAD rows, so parsing starts at the declaration.
        const QString text = engine.BuildMessage(true);
        const qsizetype xmlAt = text.indexOf(QStringLiteral("<?xml"));
        ASSERT_GE(xmlAt, 0);
        QString error;
        const QStringList paths = ElementPaths(text.mid(xmlAt), &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_FALSE(paths.isEmpty());
    }

    TIbpsDetail engine;
    engine.LoadType(QStringLiteral("111"));
    QString text = engine.BuildMessage(true);
    // A mandatory element with no value stays as an empty pair, while optional accounts and
    // remittance parts drop out entirely.
    EXPECT_TRUE(text.contains(QStringLiteral("<EndToEndId></EndToEndId>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<MsgId></MsgId>"))) << "identifier from its counter";
    EXPECT_FALSE(text.contains(QStringLiteral("<DbtrAcct>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<RmtInf>")));

    // Values are addressed by element name. Setting them makes the optional parts appear, the
    // amount gains its currency attribute, and the remark comes out with the /H01/ prefix the
    // expected text shows.
    engine.SetValue(QStringLiteral("货币符号、金额"), QStringLiteral("100.00"));
    engine.SetValue(QStringLiteral("付款人账号"), QStringLiteral("6222000011112222"));
    engine.SetValue(QStringLiteral("备注"), QStringLiteral("货款"));
    text = engine.BuildMessage(true);
    EXPECT_TRUE(text.contains(QStringLiteral("<IntrBkSttlmAmt Ccy=\"CNY\">100.00</IntrBkSttlmAmt>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<DbtrAcct>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Id>6222000011112222</Id>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Ustrd>/H01/货款</Ustrd>")));
    // The creditor account is still absent because no value was set for it.
    EXPECT_FALSE(text.contains(QStringLiteral("<CdtrAcct>")));
}

} // namespace
