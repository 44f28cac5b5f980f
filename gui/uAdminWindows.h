// gui/uAdminWindows.h
#pragma once
#include <QString>
class QWidget;
struct TAdminFollowUp { bool workDateChanged = false; bool bankChanged = false; bool paramsChanged = false; };
// True for the menu keys of the administration windows (ConIni, TableSet/ServerInfo, BankExchange, BankParamSet, WorkDateChange, SysParamSet; match the menu table's keys).
bool IsAdminWindowKey(const QString &key);
// Shows the administration window for `key` modally over `parent`; returns what the main window must do after it.
TAdminFollowUp RunAdminWindow(const QString &key, QWidget *parent);
// The configuration window of the first start; returns false when the tester cancelled it.
bool RunConfigWindow(QWidget *parent);
