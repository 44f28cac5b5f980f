// Every message type of a fresh database against the published formats: the
// message built from the template defaults (as "quellmar --compose TYPE"
// builds it) carries its namespace, is well-formed and is valid against the
// schema of its 报文类型号; the element paths of the templates follow the
// reference tables; every CMT type composes. Each test reports every type
// that fails, with the reason, in one failure message.

#include "MessageSchemas.h"
#include "ReferenceData.h"
#include "TestRuntime.h"

#include "base/uSettings.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "data/uDM.h"
#include "data/uParams.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct TListedType
{
    QString type;
    QString messageType; // 报文类型号
};

// ibpsList rows whose type has ibpsDetail rows, by type.
QList<TListedType> TemplatedTypes()
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(QStringLiteral("select distinct l.ibpstype, l.报文类型号 from ibpsList l, ibpsDetail d "
                                         "where l.ibpstype = d.IbpsType order by l.ibpstype"),
                          rows));
    QList<TListedType> types;
    for (int i = 0; i < rows.rowCount(); ++i)
        types.append({rows.value(i, 0).trimmed(), rows.value(i, 1).trimmed()});
    return types;
}

// The message from the defaults, as the command-line composer builds it and
// as a tester gets it from 新增 then 生成: every repeating group once from its
// defaults, nested groups when the type has child groups; a batch type builds
// its loop element once, from the defaults, like any other type.
QString ComposeFromDefaults(const QString &type, QString *reason)
{
    TIbpsDetail engine;
    engine.LoadType(type, false);
    engine.LoadBySeqNo(QString(), false);
    engine.ApplyListDefaults();
    const QString text = engine.HasChildGroups() ? engine.BuildMessageNested(false) : engine.BuildMessage(false);
    if (text.isEmpty())
        *reason = QStringLiteral("builds nothing: ") + engine.LastMessage();
    return text;
}

struct TReferenceElement
{
    QString path;
    bool mandatory = false; // minOccurs 1
};

// cnaps2-messages.tsv: the element paths of each message type, in order.
QHash<QString, QList<TReferenceElement>> ReferencePaths(const QString &folder)
{
    QHash<QString, QList<TReferenceElement>> paths;
    QFile file(folder + QStringLiteral("/cnaps2-messages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return paths;
    file.readLine(); // header
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (cells.size() > 3)
            paths[cells[0]].append({cells[1], cells[3] == QStringLiteral("1")});
    }
    return paths;
}

// The element paths a type's rows write (markup rows open and close
// aggregates, value rows are leaves), below <Document>. Rows never written
// (AdditionFlag other than 0, 1 and 3) give windows a control only.
QSet<QString> TemplatePaths(const QString &type, QString *error)
{
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([^\s/<>]+)[^<>]*?(/?)\s*>)"));
    TRowSet rows;
    OpenQuery(QStringLiteral("select * from ibpsDetail where ibpstype = ? order by 顺序"), rows, {type});
    QSet<QString> paths;
    QStringList open;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const int addition = rows.intValue(i, QStringLiteral("AdditionFlag"));
        if (addition != 0 && addition != 1 && addition != 3)
            continue;
        const QString text = rows.value(i, QStringLiteral("Tag")).trimmed();
        if (rows.intValue(i, QStringLiteral("Kind")) != 1) {
            paths.insert((open + QStringList{text}).join(QLatin1Char('/')));
            continue;
        }
        auto it = tag.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(2);
            if (!m.captured(1).isEmpty()) {
                if (open.isEmpty() || open.last() != name) {
                    *error = QStringLiteral("markup does not nest at row ") + rows.value(i, QStringLiteral("顺序"));
                    return paths;
                }
                open.removeLast();
                continue;
            }
            paths.insert((open + QStringList{name}).join(QLatin1Char('/')));
            if (m.captured(3).isEmpty())
                open.append(name);
        }
    }
    return paths;
}

class TemplateSchemas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::SetSequenceRule(QStringLiteral("0"));
        LoadParams();
    }

    TestRuntime runtime;
};

TEST_F(TemplateSchemas, EveryTypeComposesFromItsDefaultsIntoAValidMessageWithItsNamespace)
{
    const QString schemas = ReferenceSchemaFolder();
    if (schemas.isEmpty())
        std::printf("reference schemas not found beside the checkout: messages are checked without them\n");
    const QList<TListedType> types = TemplatedTypes();
    ASSERT_FALSE(types.isEmpty());

    const QHash<QString, QString> listedNamespaces = ListedNamespaces();
    QStringList failures;
    int validated = 0;
    const bool xmllintRan = !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
    for (const TListedType &listed : types) {
        const QString label = listed.type + QStringLiteral(" (") + listed.messageType + QStringLiteral("): ");
        QString reason;
        const QString text = ComposeFromDefaults(listed.type, &reason);
        if (reason.isEmpty()) {
            const TSchemaCheck check = CheckDocument(text, listed.messageType, listedNamespaces);
            reason = check.problem;
            validated += check.validated;
        }
        if (!reason.isEmpty())
            failures << label + reason;
    }
    if (!xmllintRan)
        std::printf("xmllint not found: messages are not validated against the schemas\n");
    std::printf("%d types with templates: %d pass, %d fail; %d validated against their schema\n", int(types.size()),
                int(types.size() - failures.size()), int(failures.size()), validated);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << types.size() << " types fail:\n"
                                    << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplateSchemas, TemplatePathsFollowTheReferenceTables)
{
    const QString folder = ReferenceFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "reference tables not found beside the checkout";
    const QHash<QString, QList<TReferenceElement>> reference = ReferencePaths(folder);
    ASSERT_FALSE(reference.isEmpty());

    QStringList failures;
    int compared = 0;
    for (const TListedType &listed : TemplatedTypes()) {
        if (!reference.contains(listed.messageType))
            continue; // carried in an ISO message or not published
        ++compared;
        QString error;
        const QSet<QString> paths = TemplatePaths(listed.type, &error);
        const QString label = listed.type + QStringLiteral(" (") + listed.messageType + QStringLiteral("): ");
        if (!error.isEmpty()) {
            failures << label + error;
            continue;
        }
        QSet<QString> known;
        QStringList missing;
        QSet<QString> optionalParents; // paths below an optional element
        for (const TReferenceElement &element : reference[listed.messageType]) {
            known.insert(element.path);
            const QString parent = element.path.section(QLatin1Char('/'), 0, -2);
            const bool underOptional = !parent.isEmpty() && optionalParents.contains(parent);
            if (!element.mandatory || underOptional)
                optionalParents.insert(element.path);
            else if (!paths.contains(element.path) && !element.path.endsWith(QStringLiteral("(any)")))
                missing << element.path;
        }
        // An open slot (xs:any) takes any element below its parent.
        auto inOpenSlot = [&known](const QString &path) {
            for (QString parent = path.section(QLatin1Char('/'), 0, -2); !parent.isEmpty();
                 parent = parent.section(QLatin1Char('/'), 0, -2)) {
                if (known.contains(parent + QStringLiteral("/(any)")))
                    return true;
            }
            return false;
        };
        QStringList unknown;
        for (const QString &path : paths) {
            if (!known.contains(path) && !inOpenSlot(path))
                unknown << path;
        }
        unknown.sort();
        if (!missing.isEmpty())
            failures << label + QStringLiteral("mandatory elements without a row: ") + missing.join(QStringLiteral(", "));
        if (!unknown.isEmpty())
            failures << label + QStringLiteral("rows of elements the format does not have: ")
                            + unknown.join(QStringLiteral(", "));
    }
    std::printf("%d types compared with the reference tables: %d differences\n", compared, int(failures.size()));
    EXPECT_GT(compared, 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(TemplateSchemas, EveryCmtTypeComposesFromItsDefaults)
{
    TRowSet codes;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select cmtcode from cmtList order by cmtcode"), codes));
    ASSERT_GT(codes.rowCount(), 0);
    QStringList failures;
    for (int i = 0; i < codes.rowCount(); ++i) {
        const QString code = codes.value(i, 0).trimmed();
        TCmtpDetail engine;
        engine.LoadType(code, false);
        engine.LoadBySeqNo(QString());
        const QString text = engine.BuildMessage();
        if (engine.RowCount() == 0)
            failures << code + QStringLiteral(": no cmtINFO rows");
        else if (text.isEmpty())
            failures << code + QStringLiteral(": builds nothing: ") + engine.LastMessage();
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

} // namespace
