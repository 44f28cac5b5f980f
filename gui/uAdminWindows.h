#pragma once

#include <QString>

class QWidget;

// What the main window must do after an administration window closed.
struct TAdminFollowUp
{
    bool workDateChanged = false; // closed with 确定
    bool bankChanged = false;     // another simulated bank is in use
    bool paramsChanged = false;   // parameters of the bank in use changed
};

// True for the menu keys of the administration windows (MenuKeys: ConIni,
// BusiSet, TableSet, BankExchange, BankParamSet, WorkDateChange, SysParamSet).
bool IsAdminWindowKey(const QString &key);
// Shows the administration window of `key` modally over `parent`.
TAdminFollowUp RunAdminWindow(const QString &key, QWidget *parent);
// The configuration window of the first start; false when the tester closed
// it without saving.
bool RunConfigWindow(QWidget *parent);
