// gui/uAdminWindows.h  (owned by the other helper; you include it and the stub implements it)
#pragma once
#include <QString>
class QWidget;
struct TAdminFollowUp { bool workDateChanged = false; bool bankChanged = false; bool paramsChanged = false; };
// True for the menu keys of the administration windows of Part 1.4 (ConIni, TableSet/ServerInfo, BankExchange, BankParamSet, WorkDateChange, SysParamSet; match the menu table's keys).
bool IsAdminWindowKey(const QString &key);
// Shows the administration window for `key` modally over `parent`; returns what the main window must do after it.
TAdminFollowUp RunAdminWindow(const QString &key, QWidget *parent);
// The configuration window of the first start; returns false when the tester cancelled it.
bool RunConfigWindow(QWidget *parent);
