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

// One parameter of CurrentProfile as the database holds it; empty when
// absent. An empty current work date reads as today's date. The thread keeps
// the profile's parameters in memory and reads them again when another
// connection has committed or a transaction was rolled back.
QString GetParam(const QString &name);

// Updates the parameter, or inserts it when the bank does not have it yet.
// Gives the rows changed; database errors throw TDbError. While a
// TParamWritesHeld lives on the thread and a transaction is open, the value
// is held in memory (GetParam reads it) and written once, just before the
// outermost transaction commits; a rollback forgets it. Then 1 is returned.
int SetParam(const QString &name, const QString &value);

// Holds the calling thread's parameter writes until its transactions commit
// (counters advanced many times in a batch are written once).
class TParamWritesHeld
{
public:
    TParamWritesHeld();
    ~TParamWritesHeld();
    TParamWritesHeld(const TParamWritesHeld &) = delete;
    TParamWritesHeld &operator=(const TParamWritesHeld &) = delete;
};

QString GetSysParam(const QString &name);
int SetSysParam(const QString &name, const QString &value);
