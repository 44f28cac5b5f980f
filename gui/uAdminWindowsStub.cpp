// Stand-in for the administration windows until they are built: the keys
// are known, no window opens, nothing follows.
#include "gui/uAdminWindows.h"

#include <QStringList>

bool IsAdminWindowKey(const QString &key)
{
    static const QStringList keys{QStringLiteral("ConIni"),       QStringLiteral("TableSet"),
                                  QStringLiteral("ServerInfo"),   QStringLiteral("BankExchange"),
                                  QStringLiteral("BankParamSet"), QStringLiteral("WorkDateChange"),
                                  QStringLiteral("SysParamSet")};
    return keys.contains(key);
}

TAdminFollowUp RunAdminWindow(const QString &, QWidget *)
{
    return {};
}

bool RunConfigWindow(QWidget *)
{
    return true;
}
