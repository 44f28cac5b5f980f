#pragma once

#include "base/uHasedTable.h"

#include <QString>
#include <memory>

// The process-wide settings. Written on the main thread, read from every
// thread: each value is replaced whole under one lock, and the parameter
// cache is handed out as an immutable snapshot, so no reader ever sees a
// half-replaced value.
namespace Settings {

int AgentMode();
void SetAgentMode(int mode);
bool IsServerRole(); // AgentMode() == 1

int AgentPort();
void SetAgentPort(int port);

QString LocalCode();
void SetLocalCode(const QString &code);

QString CurrentProfile();
void SetCurrentProfile(const QString &profile);

QString SequenceRule();
void SetSequenceRule(const QString &rule);

std::shared_ptr<const TStringHashedTable> ParamCache();
void SetParamCache(std::shared_ptr<const TStringHashedTable> cache);

// Limits of the transport, from the configuration file: how long a write to
// the bank side may take before it counts as failed, and the largest message
// body a peer may announce.
int WriteTimeoutMs();
void SetWriteTimeoutMs(int milliseconds);
qint64 MaxMessageBytes();
void SetMaxMessageBytes(qint64 bytes);

bool SignedOn();
void SetSignedOn(bool on);

// Values kept from the configuration file that no operation uses.
QString QueueManager();
QString QueueName();
void SetQueue(const QString &manager, const QString &name);

// Puts every setting back to its state before start-up (used by tests).
void Reset();

} // namespace Settings
