/*
 * Provides the small text helpers the stores use: reading an XML element from a copy so the
 * caller's text stays unchanged, stripping dashes, formatting the current time and choosing the
 * netting round.
 */
#include "transport/uStoreText.h"

#include "base/uClock.h"
#include "data/uCommonFunc.h"

namespace StoreText {

QString Element(const QString &text, const QString &name)
{
    QString copy = text;
    return GetXmlElementText(copy, name);
}

QString WithoutDashes(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('-'));
    return out;
}

QString StoreTime()
{
    return Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString NettingRound(bool settingsLoaded, const QString &processCode001)
{
    return settingsLoaded ? processCode001 : QStringLiteral("02");
}

} // namespace StoreText
