/*
 * Opens an administration window by its menu key, modally over the parent, and reports in a
 * TAdminFollowUp what the main window must refresh afterwards. The keys alias the MenuKeys
 * constants, so the menu table and this dispatch compare the same strings. A key that matches no
 * branch opens nothing and yields an all-false follow-up.
 */
#include "gui/uAdminWindows.h"

#include "gui/uFrmBankExchange.h"
#include "gui/uFrmBankParamSet.h"
#include "gui/uFrmBusiSet.h"
#include "gui/uFrmConfigIni.h"
#include "gui/uFrmServerInfo.h"
#include "gui/uFrmSysParam.h"
#include "gui/uFrmWorkDateChange.h"
#include "workbench/uMenuTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QString &kConIni = MenuKeys::kConfig;
const QString &kServerInfo = MenuKeys::kServers;
const QString &kBankExchange = MenuKeys::kBankExchange;
const QString &kBankParamSet = MenuKeys::kBankParams;
const QString &kWorkDateChange = MenuKeys::kWorkDate;
const QString &kSysParam = MenuKeys::kSysParams;
const QString &kBusiSet = MenuKeys::kBusinessSet;

} // namespace

bool IsAdminWindowKey(const QString &key)
{
    // Built once on the first call; a key outside this list is not an administration window.
    static const QStringList keys = {kConIni,         kServerInfo, kBankExchange, kBankParamSet,
                                      kWorkDateChange, kSysParam,   kBusiSet};
    return keys.contains(key);
}

TAdminFollowUp RunAdminWindow(const QString &key, QWidget *parent)
{
    TAdminFollowUp followUp;
    // Each window lives on the stack only for its exec() call, so its Changed or MustEndProgram
    // state is read before the branch ends and destroys it.
    if (key == kConIni) {
        TfrmConfigIni window(parent);
        window.exec();
        // The configuration file is gone: the program ends.
        if (window.MustEndProgram())
            QCoreApplication::exit(1);
    } else if (key == kServerInfo) {
        TfrmServerInfo window(parent);
        window.exec();
    } else if (key == kBankExchange) {
        TfrmBankExchange window(parent);
        window.exec();
        followUp.bankChanged = window.Changed();
    } else if (key == kBankParamSet) {
        TfrmBankParamSet window(parent);
        window.exec();
        followUp.paramsChanged = window.Changed();
    } else if (key == kWorkDateChange) {
        TfrmWorkDateChange window(parent);
        // Only an accepted dialog counts as a work-date change; a rejected one leaves the flag
        // false.
        followUp.workDateChanged = window.exec() == QDialog::Accepted;
    } else if (key == kSysParam) {
        TfrmSysParam window(parent);
        window.exec();
    } else if (key == kBusiSet) {
        // Nothing follows: the receipts read the file again on their own.
        TfrmBusinessSet window(parent);
        window.exec();
        // Without the receipt settings file the program ends.
        if (window.MustEndProgram())
            QCoreApplication::exit(1);
    }
    return followUp;
}

bool RunConfigWindow(QWidget *parent)
{
    TfrmConfigIni window(parent);
    window.exec();
    // A save after which the window still demands the program end also gives false.
    return window.Saved() && !window.MustEndProgram();
}
