#pragma once

#include <QString>

// Per-bank parameters (ParamInfo under CurrentProfile) and system parameters
// (SysParam under "SYS").

inline const QString kCurrentWorkDate = QStringLiteral("当前工作日");
inline const QString kHvpsWorkDate = QStringLiteral("大额工作日");
inline const QString kBepsWorkDate = QStringLiteral("小额工作日");
inline const QString kSequenceRuleName = QStringLiteral("唯一序号取值规则");

// Rebuilds the process-wide ParamCache from the parameters of CurrentProfile;
// an empty current work date becomes today's date in the cache only.
void LoadParams();

// One parameter of CurrentProfile, read from the database; empty when absent.
// An empty current work date reads as today's date.
QString GetParam(const QString &name);

// Updates the parameter, or inserts it when the bank does not have it yet.
// Gives the rows changed; database errors throw TDbError.
int SetParam(const QString &name, const QString &value);

QString GetSysParam(const QString &name);
int SetSysParam(const QString &name, const QString &value);
