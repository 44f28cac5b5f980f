/*
 * Checks a stored or produced message text the way the tests need it. CheckMessageText reads the
 * type from the 20 header characters at offset 58 and loads the namespaces listed in datadsc.
 * CheckDocument then cuts the text at its XML declaration and asks DocumentProblem for
 * well-formedness, the Document namespace and a single child element. Only when those pass, a
 * reference schema folder is set and the named XSD file exists, it runs SchemaErrors. The result
 * records the first problem found and whether validation actually ran.
 */
#include "MessageSchemas.h"

#include "ReferenceData.h"

#include "data/uDM.h"

#include <QFile>
#include <QXmlStreamReader>

QHash<QString, QString> ListedNamespaces()
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select dat_value, dat_name from datadsc where dat_code = 'XmlNamespace'"), rows);
    QHash<QString, QString> spaces;
    for (int i = 0; i < rows.rowCount(); ++i)
        spaces.insert(rows.value(i, 0).trimmed(), rows.value(i, 1).trimmed());
    return spaces;
}

// Unlisted types get the built pattern: "hvps.711.001.01" becomes
// "urn:cnaps:std:hvps:2010:tech:xsd:hvps.711.001.01".
QString ExpectedNamespace(const QHash<QString, QString> &listed, const QString &messageType)
{
    if (listed.contains(messageType))
        return listed.value(messageType);
    const QString family = messageType.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("urn:cnaps:std:") + family + QStringLiteral(":2010:tech:xsd:") + messageType;
}

QString DocumentProblem(const QString &xml, const QString &expectedNamespace)
{
    QXmlStreamReader reader(xml);
    QString documentNamespace;
    // Depth counts open elements. The namespace is taken at depth 0, and each depth-1 start counts
    // as a root under Document.
    int depth = 0;
    int roots = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0)
                documentNamespace = reader.name() == QStringLiteral("Document") ? reader.namespaceUri().toString()
                                                                                : QStringLiteral("(no <Document>)");
            else if (depth == 1)
                ++roots;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Parse errors are reported before the namespace and root checks, so an empty string means all
    // three held.
    if (reader.hasError())
        return QStringLiteral("not well-formed: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    if (documentNamespace != expectedNamespace)
        return QStringLiteral("document namespace \"%1\", expected \"%2\"").arg(documentNamespace, expectedNamespace);
    if (roots != 1)
        return QStringLiteral("%1 elements under <Document>").arg(roots);
    return {};
}

TSchemaCheck CheckDocument(const QString &text, const QString &messageType, const QHash<QString, QString> &listed)
{
    TSchemaCheck check;
    const qsizetype xmlAt = text.indexOf(QStringLiteral("<?xml"));
    if (xmlAt < 0) {
        check.problem = QStringLiteral("no XML declaration");
        return check;
    }
    const QString xml = text.mid(xmlAt);
    const QString expected = ExpectedNamespace(listed, messageType);
    check.problem = DocumentProblem(xml, expected);
    const QString schemas = ReferenceSchemaFolder();
    if (!check.problem.isEmpty() || schemas.isEmpty())
        return check;
    // The schema named by the namespace's last segment: the type's own, or
    // the ISO message that carries it.
    const QString xsd = schemas + QLatin1Char('/') + expected.section(QLatin1Char(':'), -1) + QStringLiteral(".xsd");
    // A missing XSD leaves validated false with no problem, so the message counts as checked
    // structurally only.
    if (!QFile::exists(xsd))
        return check;
    bool ran = false;
    const QString errors = SchemaErrors(xsd, xml, &ran);
    check.validated = ran;
    if (!errors.isEmpty())
        check.problem = QStringLiteral("not valid against its schema:\n    ") + errors;
    return check;
}

TSchemaCheck CheckMessageText(const QString &text)
{
    return CheckDocument(text, text.mid(58, 20).trimmed(), ListedNamespaces());
}
