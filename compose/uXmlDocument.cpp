#include "compose/uXmlDocument.h"

QString DocumentNamespace(const QString &messageTypeName)
{
    const QString name = messageTypeName.trimmed();
    if (name.isEmpty())
        return QString();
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
