/*
 * Gives the namespace of a second-generation message's document element, preferring an entry of
 * the XmlNamespace list and otherwise composing it from the type name, and builds the opening
 * Document tag from it.
 */
#include "compose/uXmlDocument.h"

#include "data/uDM.h"

namespace {

// The namespace the "XmlNamespace" list gives the type; empty when it lists
// none or no database is open.
QString ListedNamespace(const QString &name)
{
    if (!TDM::IsOpen())
        return QString();
    TRowSet rows;
    if (!OpenTemplateQuery(QStringLiteral("select dat_value, dat_name from datadsc where dat_code = 'XmlNamespace' "
                                          "order by 顺序"),
                           rows))
        return QString();
    // Matching ignores case and surrounding spaces; the first matching entry in 顺序 order wins.
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.value(i, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return rows.value(i, 1).trimmed();
    }
    return QString();
}

} // namespace

QString DocumentNamespace(const QString &messageTypeName)
{
    const QString name = messageTypeName.trimmed();
    if (name.isEmpty())
        return QString();
    const QString listed = ListedNamespace(name);
    if (!listed.isEmpty())
        return listed;
    // For beps.121.001.01 the family is beps, giving
    // urn:cnaps:std:beps:2010:tech:xsd:beps.121.001.01; a name without a dot is its own family.
    const QString family = name.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("urn:cnaps:std:") + family + QStringLiteral(":2010:tech:xsd:") + name;
}

QString DocumentOpenTag(const QString &messageTypeName)
{
    const QString space = DocumentNamespace(messageTypeName);
    if (space.isEmpty())
        return QStringLiteral("<Document>");
    return QStringLiteral("<Document xmlns=\"") + space + QStringLiteral("\">");
}
