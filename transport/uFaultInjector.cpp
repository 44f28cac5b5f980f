/*
 * Decides, from rules in the receipt settings file, which fault hits a receipt or a message, and
 * runs delayed work on one background thread. Each decision call takes the state lock and lets
 * refresh re-parse the file when its identity and bytes changed. It then draws from one generator
 * shared by all callers, so the order of calls fixes which draws each rule sees. TAnsweringScope
 * records per thread the received type being answered. The scheduler thread starts on the first
 * Add after start or Stop.
 */
#include "transport/uFaultInjector.h"

#include "base/uBusinessSet.h"
#include "base/uFileIdentity.h"
#include "base/uGbk.h"
#include "base/uLog.h"
#include "data/uDM.h"

#include <QFile>
#include <QMutex>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace FaultInjector {

namespace {

// Empty on any thread with no open TAnsweringScope.
thread_local QString t_answeringType;

struct TState
{
    QMutex lock;
    bool loaded = false;
    QString path;
    TFileIdentity identity;
    // The bytes of the last read. A file whose identity changed but whose bytes did not is neither
    // parsed again nor reseeded.
    QByteArray content;
    TFaultRules rules;
    std::mt19937_64 random;
};

TState &state()
{
    static TState instance;
    return instance;
}

// Delayed tasks by due time, run one after another on one thread.
class TScheduler
{
public:
    using TClock = std::chrono::steady_clock;

    ~TScheduler() { Stop(); }

    // The thread is created under the lock, so concurrent first calls start only one. m_stopping
    // is reset because Stop leaves it set.
    void Add(int delayMs, std::function<void()> task)
    {
        std::lock_guard guard(m_lock);
        if (!m_thread.joinable()) {
            m_stopping = false;
            m_thread = std::thread([this] { run(); });
        }
        m_tasks.emplace(TClock::now() + std::chrono::milliseconds(delayMs), std::move(task));
        m_wake.notify_all();
    }

    int Pending()
    {
        std::lock_guard guard(m_lock);
        return int(m_tasks.size());
    }

    void Stop()
    {
        // The thread is moved out under the lock and joined after releasing it. run needs the lock
        // to see m_stopping, so joining while holding it would never return. A task already
        // running finishes before join returns.
        std::thread thread;
        int dropped = 0;
        {
            std::lock_guard guard(m_lock);
            if (!m_thread.joinable())
                return;
            m_stopping = true;
            dropped = int(m_tasks.size());
            m_tasks.clear();
            thread.swap(m_thread);
            m_wake.notify_all();
        }
        thread.join();
        if (dropped > 0)
            WriteLog(QStringLiteral("故障注入：程序退出，%1条延迟的回执未发送").arg(dropped));
    }

private:
    void run()
    {
        std::unique_lock guard(m_lock);
        while (!m_stopping) {
            if (m_tasks.empty()) {
                m_wake.wait(guard);
                continue;
            }
            const auto first = m_tasks.begin();
            if (first->first > TClock::now()) {
                // An early wake, from a new task or a spurious one, just loops back to look at the
                // earliest task again.
                m_wake.wait_until(guard, first->first);
                continue;
            }
            // The task is taken out before unlocking, so Add and Stop can proceed while it runs
            // and Stop cannot drop it.
            std::function<void()> task = std::move(first->second);
            m_tasks.erase(first);
            guard.unlock();
            try {
                task();
            } catch (...) {
                WriteLog(QStringLiteral("故障注入：延迟的回执发送失败"));
            }
            guard.lock();
        }
        guard.unlock();
        TDM::ReleaseThreadConnection();
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::multimap<TClock::time_point, std::function<void()>> m_tasks;
    std::thread m_thread;
    bool m_stopping = false;
};

TScheduler &scheduler()
{
    static TScheduler instance;
    return instance;
}

// Re-reads the rules when the file changed. Called with the lock held.
void refresh(TState &s)
{
    const QString path = TBusinessSet::FilePath();
    const TFileIdentity identity = FileIdentity(path);
    if (s.loaded && path == s.path && FileUnchanged(s.identity, identity))
        return;
    QFile file(path);
    // An unreadable file counts as empty content and is parsed like any other.
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    s.path = path;
    s.identity = identity;
    if (s.loaded && content == s.content)
        return;
    QStringList errors;
    s.rules = FaultRules::ParseSection(Gbk::decode(content), &errors);
    for (const QString &error : errors)
        WriteLog(QStringLiteral("故障注入规则有误，未采用：") + error);
    if (s.rules.seed)
        s.random.seed(*s.rules.seed);
    else if (!s.loaded)
        s.random.seed(std::random_device{}());
    s.content = content;
    s.loaded = true;
}

} // namespace

// Saving the previous type and restoring it in the destructor lets scopes nest.
TAnsweringScope::TAnsweringScope(const QString &receivedType)
    : m_previous(t_answeringType)
{
    t_answeringType = receivedType;
}

TAnsweringScope::~TAnsweringScope()
{
    t_answeringType = m_previous;
}

QString AnsweringType()
{
    return t_answeringType;
}

TDecision Decide(const QString &receivedType, const QString &receiptType)
{
    TState &s = state();
    QMutexLocker guard(&s.lock);
    refresh(s);
    TDecision decision;
    for (const TFaultRule &rule : s.rules.rules) {
        if (rule.action == TFaultRule::Action::Reject || !rule.Matches(receivedType, receiptType))
            continue;
        // Each matching rule tried draws once: the same seed and the same
        // receipts in the same order give the same faults.
        const int draw = int(std::uniform_int_distribution<int>(0, 99)(s.random));
        // rate is a percentage: with rate 30, draws 0 to 29 hit and 30 to 99 pass. The first rule
        // that hits ends the loop, so later rules take no draw for this receipt.
        if (draw >= rule.rate)
            continue;
        decision.rule = rule;
        if (rule.action == TFaultRule::Action::Delay)
            decision.delayMs = int(std::uniform_int_distribution<int>(rule.delayMinMs, rule.delayMaxMs)(s.random));
        break;
    }
    return decision;
}

std::optional<TFaultRule> DecideReject(const QString &receivedType)
{
    TState &s = state();
    QMutexLocker guard(&s.lock);
    refresh(s);
    for (const TFaultRule &rule : s.rules.rules) {
        // Reject rules are matched with "*" as the receipt type.
        if (rule.action != TFaultRule::Action::Reject || !rule.Matches(receivedType, QStringLiteral("*")))
            continue;
        if (int(std::uniform_int_distribution<int>(0, 99)(s.random)) < rule.rate)
            return rule;
    }
    return std::nullopt;
}

bool ReceiptRulesInForce()
{
    TState &s = state();
    QMutexLocker guard(&s.lock);
    refresh(s);
    for (const TFaultRule &rule : s.rules.rules)
        if (rule.action != TFaultRule::Action::Reject)
            return true;
    return false;
}

void Schedule(int delayMs, std::function<void()> task)
{
    scheduler().Add(delayMs, std::move(task));
}

int PendingCount()
{
    return scheduler().Pending();
}

void StopScheduler()
{
    scheduler().Stop();
}

} // namespace FaultInjector
