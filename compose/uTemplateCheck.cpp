/*
 * Checks message templates from their rows and from a test build, sending nothing. For each XML
 * type the ibpsDetail rows are read ordered by 顺序, and TTypeCheck reports structural faults of
 * groups, markup, names and types. A message is then built from the defaults with TIbpsDetail,
 * tested for well-formedness and, when a schema file is found, validated by xmllint. CMT types are
 * only checked by building from defaults. All problems are collected as text per type in a
 * TTemplateCheckResult, and a markup that fails to nest stops a type before its build.
 */
#include "compose/uTemplateCheck.h"

#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "compose/uIbpsDetailInfo.h"
#include "compose/uXmlDocument.h"
#include "data/uDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// This ibpsList column is optional and is read only when the result has it.
const QString kLoopColumn = QStringLiteral("小额循环字段");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// One template row with its 顺序, the number problems name it by.
struct TRow
{
    // order is the row's 顺序 as read, so problem texts point at the table and not at the list
    // position.
    int order = 0;
    TIbpsDetailInfo info;

    bool isMarkup() const { return info.Kind == 1; }
    QString label() const { return QStringLiteral("row ") + QString::number(order); }
};

// One tag of a markup row.
struct TTag
{
    QString name;
    bool closing = false;
    bool empty = false; // <X/>
};

// The tags of a markup row's text; false when the text holds anything else.
bool parseTags(const QString &text, QList<TTag> &tags)
{
    // Group 1 is the closing slash, group 2 the tag name and group 3 the self-closing slash.
    // Attributes between them are allowed but not checked.
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([^\s/<>]+)[^<>]*?(/?)\s*>)"));
    qsizetype at = 0;
    auto match = tag.globalMatch(text);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        // Non-blank text between tags means the row is not plain markup: "<A>x</A>" fails, while
        // "<A> </A>" passes with two tags.
        if (!text.mid(at, m.capturedStart() - at).trimmed().isEmpty())
            return false;
        tags.append({m.captured(2), !m.captured(1).isEmpty(), !m.captured(3).isEmpty()});
        at = m.capturedEnd();
    }
    // Trailing text fails as well, and a text without any tag is not markup either.
    return !text.mid(at).trimmed().isEmpty() ? false : !tags.isEmpty();
}

// What decides whether a row is written; an opening row and its closing row
// must agree on it.
QString inclusionOf(const TIbpsDetailInfo &row)
{
    // Flags 1 and 3 include their business columns in the rule; other flags contribute only the
    // number. For example, flag 1 with BusinessType "A" and an empty BusinessKind gives "1|A|".
    QString rule = QString::number(row.AdditionFlag);
    if (row.AdditionFlag == 1 || row.AdditionFlag == 3)
        rule += QLatin1Char('|') + row.BusinessType + QLatin1Char('|') + row.BusinessKind;
    if (row.LoadingCheckFlag == QStringLiteral("1") && !row.LoadingCheckField.isEmpty())
        rule += QStringLiteral("|check:") + row.LoadingCheckField;
    return rule;
}

// Blank pieces are dropped and the rest trimmed: "a||b " gives a and b.
QStringList namesIn(const QString &list)
{
    QStringList names;
    for (const QString &name : list.split(QLatin1Char('|'))) {
        if (!name.trimmed().isEmpty())
            names << name.trimmed();
    }
    return names;
}

struct TSchemaTypes
{
    QSet<QString> names;
    QSet<QString> openTypes; // content is xs:any
};

class TTypeCheck
{
public:
    // The 要素名称 of the value rows are collected once, for the checks that require a named element
    // to exist in the type.
    TTypeCheck(const QList<TRow> &rows, QStringList &problems)
        : FRows(rows)
        , FProblems(problems)
    {
        for (const TRow &row : FRows) {
            if (!row.isMarkup())
                FValueNames.insert(row.info.要素名称);
        }
    }

    void groups();
    // False when the markup rows do not nest: no message can be whole.
    bool markup();
    void loopElement(const QString &loop);
    void inclusionNames();
    void nameClashes();
    void marks(const QSet<QString> &parameters, const QString &profile);
    void dataTypes(const TSchemaTypes &schema, const QString &schemaName);

private:
    void add(const QString &text) { FProblems << text; }
    // Markup of rows [first, last) nests by itself; false after a problem.
    bool balanced(int first, int last, const QString &where);

    // These are references: every problem lands directly in the caller's list, and the check must
    // not outlive the caller's rows.
    const QList<TRow> &FRows;
    QStringList &FProblems;
    QSet<QString> FValueNames;
};

// A group number that comes back after another group started is reported as split, while group 0
// may recur freely. Child groups are tracked the same way but independently of their list group,
// so a child number reused under two list groups is also reported.
void TTypeCheck::groups()
{
    QSet<int> endedGroups;
    QSet<int> endedChildren;
    int previousGroup = 0;
    int previousChild = 0;
    for (const TRow &row : FRows) {
        const int group = row.info.ListGroup;
        const int child = row.info.ChildListGroup;
        if (group != previousGroup) {
            if (group != 0 && endedGroups.contains(group))
                add(QStringLiteral("ListGroup %1 is split: %2 stands apart from the group's earlier rows")
                        .arg(group)
                        .arg(row.label()));
            endedGroups.insert(previousGroup);
            previousGroup = group;
        }
        if (child != 0 && group == 0)
            add(row.label() + QStringLiteral(" has ChildListGroup %1 but no ListGroup").arg(child));
        if (child != previousChild) {
            if (child != 0 && endedChildren.contains(child))
                add(QStringLiteral("ChildListGroup %1 is split: %2 stands apart from the group's earlier rows")
                        .arg(child)
                        .arg(row.label()));
            endedChildren.insert(previousChild);
            previousChild = child;
        }
    }
}

// Keeps a stack of open tags over the markup rows of the range and skips self-closing tags. An
// empty where marks the whole-template pass, which alone reports non-tag rows and compares
// inclusion rules. The range passes prefix their problems with where and word them relative to the
// range.
bool TTypeCheck::balanced(int first, int last, const QString &where)
{
    struct TOpen
    {
        QString name;
        int index;
    };
    QList<TOpen> open;
    for (int i = first; i < last; ++i) {
        const TRow &row = FRows[i];
        if (!row.isMarkup())
            continue;
        QList<TTag> tags;
        if (!parseTags(row.info.Tag, tags)) {
            if (where.isEmpty())
                add(row.label() + QStringLiteral(" is a markup row (Kind 1) but ") + quoted(row.info.Tag)
                    + QStringLiteral(" is not made of tags"));
            // Only the whole-template pass reports a non-tag row, because markup() runs range
            // passes only after that pass succeeded.
            return false;
        }
        for (const TTag &tag : tags) {
            if (tag.empty)
                continue;
            if (!tag.closing) {
                open.append({tag.name, i});
                continue;
            }
            if (open.isEmpty()) {
                add(where + row.label() + QStringLiteral(" closes </") + tag.name
                    + (where.isEmpty() ? QStringLiteral("> which is not open") : QStringLiteral("> opened outside it")));
                return false;
            }
            const TOpen &top = open.last();
            if (top.name != tag.name) {
                add(where + row.label() + QStringLiteral(" closes </") + tag.name + QStringLiteral("> while <") + top.name
                    + QStringLiteral("> of ") + FRows[top.index].label() + QStringLiteral(" is open"));
                return false;
            }
            // The rules compared are those of the row that opened the tag and the row that closes
            // it. A mismatch is reported, but the walk goes on.
            if (where.isEmpty() && inclusionOf(FRows[top.index].info) != inclusionOf(row.info))
                add(QStringLiteral("<") + tag.name + QStringLiteral("> of ") + FRows[top.index].label()
                    + QStringLiteral(" and its closing ") + row.label()
                    + QStringLiteral(" have different inclusion rules (AdditionFlag, BusinessType, BusinessKind, "
                                     "LoadingCheckFlag, LoadingCheckField)"));
            open.removeLast();
        }
    }
    if (!open.isEmpty()) {
        const TOpen &top = open.last();
        add(where + QStringLiteral("<") + top.name + QStringLiteral("> of ") + FRows[top.index].label()
            + (where.isEmpty() ? QStringLiteral(" is never closed") : QStringLiteral(" is closed outside it")));
        return false;
    }
    return true;
}

// Returns false only when the whole template fails to nest. Problems inside one group are reported
// but still return true, so the build step runs.
bool TTypeCheck::markup()
{
    if (!balanced(0, int(FRows.size()), QString()))
        return false;
    // Every repetition of a group writes the group's rows alone, so their
    // markup must nest by itself.
    int i = 0;
    while (i < FRows.size()) {
        const int group = FRows[i].info.ListGroup;
        // Runs are found by contiguity. For example, ListGroup values 0,1,1,0 give the runs [0],
        // [1,2] and [3], so a split group is checked as separate runs. Child runs inside a group
        // run are found the same way.
        int end = i + 1;
        while (end < FRows.size() && FRows[end].info.ListGroup == group)
            ++end;
        if (group != 0) {
            balanced(i, end, QStringLiteral("ListGroup %1: ").arg(group));
            int c = i;
            while (c < end) {
                const int child = FRows[c].info.ChildListGroup;
                int childEnd = c + 1;
                while (childEnd < end && FRows[childEnd].info.ChildListGroup == child)
                    ++childEnd;
                if (child != 0)
                    balanced(c, childEnd, QStringLiteral("ChildListGroup %1: ").arg(child));
                c = childEnd;
            }
        }
        i = end;
    }
    return true;
}

// The loop element counts only rows whose Tag equals the bare "<name>" or "</name>"; a tag with
// attributes or spaces is not counted.
void TTypeCheck::loopElement(const QString &loop)
{
    if (loop.isEmpty())
        return;
    const QString openTag = QLatin1Char('<') + loop + QLatin1Char('>');
    const QString closeTag = QStringLiteral("</") + loop + QLatin1Char('>');
    QList<int> opens;
    QList<int> closes;
    for (int i = 0; i < FRows.size(); ++i) {
        if (FRows[i].info.Tag == openTag)
            opens << i;
        else if (FRows[i].info.Tag == closeTag)
            closes << i;
    }
    // The counts are checked before the order, so at most one of these two problems is reported.
    if (opens.size() != 1 || closes.size() != 1)
        add(kLoopColumn + QLatin1Char(' ') + quoted(loop) + QStringLiteral(" cannot be located: the type needs one ")
            + openTag + QStringLiteral(" row and one ") + closeTag + QStringLiteral(" row, it has %1 and %2")
                  .arg(opens.size())
                  .arg(closes.size()));
    else if (closes.first() < opens.first())
        add(kLoopColumn + QLatin1Char(' ') + quoted(loop) + QStringLiteral(": ") + closeTag + QStringLiteral(" (")
            + FRows[closes.first()].label() + QStringLiteral(") stands before ") + openTag + QStringLiteral(" (")
            + FRows[opens.first()].label() + QLatin1Char(')'));
}

// Flag 1 needs an element 业务类型编码 and, when BusinessKind is set, also 业务种类编码. Flag 3 needs every
// "|"-piece of BusinessType. LoadingCheckFlag "1" needs each name listed in LoadingCheckField.
void TTypeCheck::inclusionNames()
{
    auto need = [this](const TRow &row, const QString &rule, const QString &name) {
        if (!FValueNames.contains(name))
            add(row.label() + QStringLiteral(": ") + rule + QStringLiteral(" names ") + quoted(name)
                + QStringLiteral(", which is no element of the type"));
    };
    for (const TRow &row : FRows) {
        const TIbpsDetailInfo &info = row.info;
        if (info.AdditionFlag == 1) {
            need(row, QStringLiteral("AdditionFlag 1"), QStringLiteral("业务类型编码"));
            if (!info.BusinessKind.isEmpty())
                need(row, QStringLiteral("AdditionFlag 1"), QStringLiteral("业务种类编码"));
        } else if (info.AdditionFlag == 3) {
            const QStringList names = namesIn(info.BusinessType);
            if (names.isEmpty())
                add(row.label() + QStringLiteral(": AdditionFlag 3 names no element in BusinessType"));
            for (const QString &name : names)
                need(row, QStringLiteral("AdditionFlag 3"), name);
        }
        if (info.LoadingCheckFlag == QStringLiteral("1")) {
            for (const QString &name : namesIn(info.LoadingCheckField))
                need(row, QStringLiteral("LoadingCheckField"), name);
        }
    }
}

// Value rows are grouped by 要素名称 in a QMap, so duplicates are reported in name order with their 顺序
// numbers, such as "used by the value rows 3, 7".
void TTypeCheck::nameClashes()
{
    QMap<QString, QList<int>> valueRows;
    for (const TRow &row : FRows) {
        if (!row.isMarkup())
            valueRows[row.info.要素名称].append(row.order);
    }
    for (auto it = valueRows.cbegin(); it != valueRows.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        QStringList orders;
        for (int order : it.value())
            orders << QString::number(order);
        add(QStringLiteral("要素名称 ") + quoted(it.key()) + QStringLiteral(" is used by the value rows ")
            + orders.join(QStringLiteral(", ")));
    }
    // A markup row may carry a 要素名称 only when no value row uses it. Empty names on markup rows are
    // ignored.
    for (const TRow &row : FRows) {
        if (row.isMarkup() && !row.info.要素名称.isEmpty() && valueRows.contains(row.info.要素名称))
            add(QStringLiteral("markup ") + row.label() + QStringLiteral(" reuses the 要素名称 ") + quoted(row.info.要素名称)
                + QStringLiteral(" of value row ") + QString::number(valueRows[row.info.要素名称].first()));
    }
}

// Marks 1, 3 and 5 name a ParamInfo entry of the checked profile, and mark 9 names another element
// of the type. No other mark is checked.
void TTypeCheck::marks(const QSet<QString> &parameters, const QString &profile)
{
    for (const TRow &row : FRows) {
        if (row.isMarkup())
            continue;
        const QString &mark = row.info.特殊标记;
        const QString &parameter = row.info.特殊标记参数;
        if (mark == QStringLiteral("1") || mark == QStringLiteral("3") || mark == QStringLiteral("5")) {
            if (!parameters.contains(parameter))
                add(row.label() + QStringLiteral(" (") + row.info.要素名称 + QStringLiteral("): 特殊标记 ") + mark
                    + QStringLiteral(" names ") + quoted(parameter) + QStringLiteral(", no parameter of bank ")
                    + profile);
        } else if (mark == QStringLiteral("9")) {
            if (!FValueNames.contains(parameter))
                add(row.label() + QStringLiteral(" (") + row.info.要素名称 + QStringLiteral("): 特殊标记 9 names ")
                    + quoted(parameter) + QStringLiteral(", which is no element of the type"));
        }
    }
}

// Walks the rows in order with a stack holding the Xml类型 of each open tag. A value row below any
// aggregate whose type the schema marks open is skipped.
void TTypeCheck::dataTypes(const TSchemaTypes &schema, const QString &schemaName)
{
    static const QSet<QString> engineTypes = {QStringLiteral("AmountText"), QStringLiteral("SummaryAmountText")};
    // Xml类型 of the aggregates open at each row: below an open slot
    // (xs:any) the schema says nothing of the elements.
    QStringList openTypes;
    for (const TRow &row : FRows) {
        const QString &type = row.info.Xml类型;
        const bool inOpenSlot = std::any_of(openTypes.cbegin(), openTypes.cend(),
                                            [&schema](const QString &open) { return schema.openTypes.contains(open); });
        if (row.isMarkup()) {
            QList<TTag> tags;
            parseTags(row.info.Tag, tags);
            for (const TTag &tag : tags) {
                // Each opening tag pushes the row's own Xml类型, even when one row opens several
                // tags. Each closing tag pops one entry, and a closing tag on an empty stack is
                // ignored.
                if (tag.closing && !openTypes.isEmpty())
                    openTypes.removeLast();
                else if (!tag.closing && !tag.empty)
                    openTypes.append(type);
            }
            continue;
        }
        if (inOpenSlot)
            continue;
        // Rows never written (AdditionFlag 4) only give a window its control.
        const bool written = row.info.AdditionFlag == 0 || row.info.AdditionFlag == 1 || row.info.AdditionFlag == 3;
        // Skipped here are rows that are never written, rows without a type, the engine's own
        // types and built-in xs: types.
        if (!written || type.isEmpty() || engineTypes.contains(type) || type.startsWith(QStringLiteral("xs:")))
            continue;
        if (!schema.names.contains(type))
            add(row.label() + QStringLiteral(" (") + row.info.要素名称 + QStringLiteral("): Xml类型 ") + quoted(type)
                + QStringLiteral(" is no type of ") + schemaName);
    }
}

// The simple and complex types a schema defines, and those of them whose
// content is an open slot (xs:any).
TSchemaTypes schemaTypes(const QString &path)
{
    // Names come from both simpleType and complexType, matched by local name, so any namespace
    // prefix works. An xs:any marks the named complexType it sits in as open; an anonymous
    // complexType sets the current name to empty, so an xs:any directly inside it marks nothing.
    TSchemaTypes types;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return types;
    QXmlStreamReader reader(&file);
    QString complexType;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QStringLiteral("complexType"))
            complexType.clear();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QStringLiteral("simpleType") || reader.name() == QStringLiteral("complexType")) {
            const QString name = reader.attributes().value(QStringLiteral("name")).toString();
            if (!name.isEmpty())
                types.names.insert(name);
            if (reader.name() == QStringLiteral("complexType"))
                complexType = name;
        } else if (reader.name() == QStringLiteral("any") && !complexType.isEmpty()) {
            types.openTypes.insert(complexType);
        }
    }
    return types;
}

// The XML part of a built message is well-formed; else the reason.
QString wellFormedProblem(const QString &xml)
{
    // Depth 1 means inside the outermost element, so roots counts that element's children. For
    // example, <Document><A/></Document> gives 1.
    QXmlStreamReader reader(xml);
    int roots = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 1)
                ++roots;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A parse error takes precedence over the child count. The line number counts from the start
    // of the XML part.
    if (reader.hasError())
        return QStringLiteral("the message built from the defaults is not well-formed: ") + reader.errorString()
               + QStringLiteral(" (line %1 of the XML)").arg(reader.lineNumber());
    if (roots != 1)
        return QStringLiteral("the message built from the defaults has %1 elements under <Document>, not one").arg(roots);
    return {};
}

// Runs the validator on the XML; the first error lines, or nothing when valid.
QString schemaProblem(const QString &xmllint, const QString &xsd, const QString &xml)
{
    // The XML is given to the validator on standard input ("-"). The process gets 10 s to start
    // and 60 s to finish, after which it is killed.
    if (xmllint.isEmpty())
        return QStringLiteral("cannot be validated: xmllint not found");
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, QStringLiteral("-")});
    if (!process.waitForStarted(10000))
        return QStringLiteral("cannot be validated: ") + xmllint + QStringLiteral(" does not start");
    process.write(xml.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("cannot be validated: ") + xmllint + QStringLiteral(" does not finish");
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    QStringList errors;
    const QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        // Summary lines are dropped, "-:" positions become "line N", and namespace braces such as
        // "{urn:x}" are stripped from element names.
        if (line.isEmpty() || line.endsWith(QStringLiteral("fails to validate")))
            continue;
        if (line.startsWith(QStringLiteral("-:")))
            line = QStringLiteral("line ") + line.mid(2);
        static const QRegularExpression namespaceName(QStringLiteral(R"(\{[^{}]*\})"));
        line.remove(namespaceName);
        line.remove(QStringLiteral("Schemas validity error : "));
        errors << line;
    }
    // At most three errors are quoted; with five errors, for example, the text ends "(and 2
    // more)".
    const int shown = qMin(3, int(errors.size()));
    QString text = QStringLiteral("the message built from the defaults is not valid against ")
                   + QFileInfo(xsd).fileName() + QStringLiteral(": ") + errors.mid(0, shown).join(QStringLiteral("; "));
    if (errors.size() > shown)
        text += QStringLiteral(" (and %1 more)").arg(errors.size() - shown);
    return text;
}

// Row-based checks run first. The message is built only when the markup nests, and xmllint runs
// only on a well-formed build.
QStringList checkXmlType(const QString &type, const TTemplateCheckOptions &options, const QSet<QString> &parameters,
                         const QString &xmllint)
{
    QStringList problems;
    TRowSet rowSet;
    if (!OpenQuery(QStringLiteral("select * from ibpsdetail where ibpstype = ? order by 顺序"), rowSet, {type})) {
        problems << QStringLiteral("the template rows cannot be read");
        return problems;
    }
    QList<TRow> rows;
    for (int i = 0; i < rowSet.rowCount(); ++i)
        rows.append({rowSet.intValue(i, QStringLiteral("顺序")), TIbpsDetailInfo::FromRow(rowSet, i)});
    if (rows.isEmpty()) {
        problems << QStringLiteral("has no ibpsDetail rows");
        return problems;
    }

    TRowSet list;
    OpenQuery(QStringLiteral("select * from ibpsList where ibpstype = ?"), list, {type});
    // Only the first ibpsList row of the type is used.
    const QString messageType = list.isEmpty() ? QString() : list.value(0, QStringLiteral("报文类型号")).trimmed();
    const QString loop = list.isEmpty() || !list.hasColumn(kLoopColumn) ? QString()
                                                                         : list.value(0, kLoopColumn).trimmed();
    if (list.isEmpty())
        problems << QStringLiteral("has no ibpsList row");
    else if (messageType.isEmpty())
        problems << QStringLiteral("has no 报文类型号 in ibpsList");

    // The schema is the one of the document's namespace: its last segment
    // names the file (an ISO carrier validates against its ISO message).
    const QString schemaName = DocumentNamespace(messageType).section(QLatin1Char(':'), -1);
    // With no schema directory or no namespace, xsd stays empty, and both the type check and the
    // validation are skipped.
    const QString xsd = options.schemaDir.isEmpty() || schemaName.isEmpty()
                            ? QString()
                            : QDir(options.schemaDir).filePath(schemaName + QStringLiteral(".xsd"));
    const bool withSchema = !xsd.isEmpty() && QFile::exists(xsd);

    TTypeCheck check(rows, problems);
    check.groups();
    const bool nested = check.markup();
    check.loopElement(loop);
    check.inclusionNames();
    check.nameClashes();
    check.marks(parameters, options.profile);
    if (withSchema)
        check.dataTypes(schemaTypes(xsd), QFileInfo(xsd).fileName());

    if (!nested)
        return problems; // the built message could only repeat that fault

    // The message as "quellmar --compose TYPE" builds it from the defaults.
    TIbpsDetail engine;
    // Passing false keeps the bank's pending entries. The empty sequence number resets the message
    // to its defaults, and ApplyListDefaults gives each group one repetition so the list rows are
    // rendered.
    engine.LoadType(type, false);
    engine.LoadBySeqNo(QString(), false);
    engine.ApplyListDefaults();
    // Templates with child groups are built with the nested walk.
    const QString text = engine.HasChildGroups() ? engine.BuildMessageNested(true) : engine.BuildMessage(true);
    // The fixed-width header before "<?xml" is cut off, so only the XML part is checked.
    const qsizetype xmlAt = text.indexOf(QStringLiteral("<?xml"));
    if (text.isEmpty() || xmlAt < 0) {
        problems << QStringLiteral("no message is built from the defaults")
                        + (engine.LastMessage().isEmpty() ? QString() : QStringLiteral(": ") + engine.LastMessage());
        return problems;
    }
    const QString xml = text.mid(xmlAt);
    const QString malformed = wellFormedProblem(xml);
    if (!malformed.isEmpty()) {
        problems << malformed;
        return problems;
    }
    if (withSchema) {
        const QString invalid = schemaProblem(xmllint, xsd, xml);
        if (!invalid.isEmpty())
            problems << invalid;
    }
    return problems;
}

// CMT types get no row checks. Having no cmtINFO rows or an empty build from the defaults are the
// only problems reported.
QStringList checkCmtType(const QString &code)
{
    TCmtpDetail engine;
    engine.LoadType(code, false);
    if (engine.RowCount() == 0)
        return {QStringLiteral("has no cmtINFO rows")};
    engine.LoadBySeqNo(QString());
    if (engine.BuildMessage().isEmpty())
        return {QStringLiteral("no message is built from the defaults")
                + (engine.LastMessage().isEmpty() ? QString() : QStringLiteral(": ") + engine.LastMessage())};
    return {};
}

// Takes the first column only, trimmed, with blanks and repeats dropped and the first-seen order
// kept.
QStringList distinctValues(const QString &sql)
{
    TRowSet rows;
    OpenQuery(sql, rows);
    QStringList values;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString value = rows.value(i, 0).trimmed();
        if (!value.isEmpty() && !values.contains(value))
            values << value;
    }
    return values;
}

} // namespace

// Counts the distinct types that have at least one problem, not the problems themselves.
int TTemplateCheckResult::failedTypes() const
{
    QSet<QString> failed;
    for (const TTemplateProblem &problem : problems)
        failed.insert(problem.type);
    return int(failed.size());
}

QList<TTemplateProblem> TTemplateCheckResult::problemsOf(const QString &type) const
{
    QList<TTemplateProblem> out;
    for (const TTemplateProblem &problem : problems) {
        if (problem.type == type)
            out << problem;
    }
    return out;
}

// The profile's parameter names are read once and shared by all types. xmllint is searched on the
// PATH only when a schema directory is set and no explicit path is given. An explicit type list
// checks only those XML types; otherwise every ibpsDetail type is checked, then every CMT code
// labelled "CMT" plus the code.
TTemplateCheckResult CheckTemplates(const TTemplateCheckOptions &options)
{
    TTemplateCheckResult result;
    QSet<QString> parameters;
    {
        TRowSet rows;
        OpenQuery(QStringLiteral("select ParamName from ParamInfo where ParamID = ?"), rows, {options.profile});
        for (int i = 0; i < rows.rowCount(); ++i)
            parameters.insert(rows.value(i, 0).trimmed());
    }
    const QString xmllint = options.schemaDir.isEmpty() ? QString()
                            : options.xmllint.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xmllint"))
                                                        : options.xmllint;

    const QStringList types =
        options.types.isEmpty() ? distinctValues(QStringLiteral("select distinct IbpsType from ibpsDetail order by IbpsType"))
                                : options.types;
    for (const QString &type : types) {
        // Every checked type is listed, including one that has no problem.
        result.types << type;
        for (const QString &text : checkXmlType(type, options, parameters, xmllint))
            result.problems.append({type, text});
    }
    if (!options.types.isEmpty())
        return result;
    for (const QString &code : distinctValues(QStringLiteral("select cmtcode from cmtList order by cmtcode"))) {
        const QString label = QStringLiteral("CMT") + code;
        result.types << label;
        for (const QString &text : checkCmtType(code))
            result.problems.append({label, text});
    }
    return result;
}
