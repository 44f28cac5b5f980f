#pragma once

#include <QString>

// Small readers over a second-generation message text used by the stores.
namespace StoreText {

// Content of the first element of that name (the text itself is not consumed).
QString Element(const QString &text, const QString &name);

// The text without its "-" characters (2013-01-05 -> 20130105).
QString WithoutDashes(const QString &text);

// Local time now as yyyymmddhhnnss.
QString StoreTime();

// The netting round stored with every message: the receipt settings'
// 001PrcCd, or "02" when there is no settings file.
QString NettingRound(bool settingsLoaded, const QString &processCode001);

} // namespace StoreText
