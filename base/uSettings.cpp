/*
 * Keeps all process-wide settings in one Values record guarded by a read-write lock. Each getter
 * copies one member out under a read lock, and each setter replaces it under a write lock, both
 * through the member-pointer helpers read and write. The parameter cache is a shared pointer to a
 * const table, so a reader keeps the snapshot it got even after a later SetParamCache swaps in
 * another. Reset puts back a default-constructed record.
 */
#include "base/uSettings.h"

#include <QReadWriteLock>

namespace {

struct Values
{
    int agentMode = 0;
    int agentPort = 0;
    QString localCode;
    QString currentProfile = QStringLiteral("SHA");
    QString sequenceRule;
    // Starts as an empty table rather than null; together with SetParamCache replacing null, this
    // means ParamCache never returns null.
    std::shared_ptr<const TStringHashedTable> paramCache = std::make_shared<TStringHashedTable>();
    // Defaults also restored by Reset: a 10000 ms write timeout and 16 × 1024 × 1024 = 16,777,216
    // bytes as the largest message.
    int writeTimeoutMs = 10000;
    qint64 maxMessageBytes = 16 * 1024 * 1024;
    bool signedOn = false;
    QString queueManager = QStringLiteral("BATMAN");
    QString queueName = QStringLiteral("TestQueue");
};

QReadWriteLock g_lock;
Values g_values;

template<typename T>
T read(T Values::*member)
{
    QReadLocker guard(&g_lock);
    // Returns a copy taken under the read lock, so the caller holds no reference into the shared
    // record.
    return g_values.*member;
}

template<typename T>
void write(T Values::*member, T value)
{
    QWriteLocker guard(&g_lock);
    g_values.*member = std::move(value);
}

} // namespace

namespace Settings {

int AgentMode() { return read(&Values::agentMode); }
void SetAgentMode(int mode) { write(&Values::agentMode, mode); }
// Only mode 1 counts as the server role; every other value, including the default 0, does not.
bool IsServerRole() { return AgentMode() == 1; }

int AgentPort() { return read(&Values::agentPort); }
void SetAgentPort(int port) { write(&Values::agentPort, port); }

QString LocalCode() { return read(&Values::localCode); }
void SetLocalCode(const QString &code) { write(&Values::localCode, code); }

QString CurrentProfile() { return read(&Values::currentProfile); }
void SetCurrentProfile(const QString &profile) { write(&Values::currentProfile, profile); }

QString SequenceRule() { return read(&Values::sequenceRule); }
void SetSequenceRule(const QString &rule) { write(&Values::sequenceRule, rule); }

std::shared_ptr<const TStringHashedTable> ParamCache() { return read(&Values::paramCache); }
void SetParamCache(std::shared_ptr<const TStringHashedTable> cache)
{
    if (!cache)
        cache = std::make_shared<TStringHashedTable>();
    write(&Values::paramCache, std::move(cache));
}

int WriteTimeoutMs() { return read(&Values::writeTimeoutMs); }
void SetWriteTimeoutMs(int milliseconds) { write(&Values::writeTimeoutMs, milliseconds); }
qint64 MaxMessageBytes() { return read(&Values::maxMessageBytes); }
void SetMaxMessageBytes(qint64 bytes) { write(&Values::maxMessageBytes, bytes); }

bool SignedOn() { return read(&Values::signedOn); }
void SetSignedOn(bool on) { write(&Values::signedOn, on); }

QString QueueManager() { return read(&Values::queueManager); }
QString QueueName() { return read(&Values::queueName); }
void SetQueue(const QString &manager, const QString &name)
{
    // Both names are replaced inside one write lock instead of through two separate write calls.
    QWriteLocker guard(&g_lock);
    g_values.queueManager = manager;
    g_values.queueName = name;
}

void Reset()
{
    QWriteLocker guard(&g_lock);
    // Assigning a fresh record also brings back the default profile, queue names and an empty
    // parameter cache.
    g_values = Values();
}

} // namespace Settings
