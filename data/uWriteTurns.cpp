#include "data/uWriteTurns.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The thread that last waited for the lock, and when.
std::atomic<const void *> g_lastWaiter{nullptr};
std::atomic<std::int64_t> g_lastWaitNs{0};

thread_local const char t_self = 0;
thread_local std::int64_t t_waitingSinceNs = 0;

// A waiter that has not asked again for this long has the lock (or gave up).
constexpr std::int64_t kStillWaitingNs = 2'000'000;
// The most a thread gives way for.
constexpr std::int64_t kGiveWayNs = 20'000'000;

int waitForLock(void *timeoutMs, int count)
{
    const std::int64_t now = nowNs();
    if (count == 0)
        t_waitingSinceNs = now;
    if (now - t_waitingSinceNs >= std::int64_t(reinterpret_cast<std::intptr_t>(timeoutMs)) * 1'000'000)
        return 0;
    g_lastWaiter.store(&t_self);
    g_lastWaitNs.store(now);
    std::this_thread::sleep_for(count < 50 ? std::chrono::microseconds(100) : std::chrono::microseconds(1000));
    return 1;
}

} // namespace

namespace WriteTurns {

void Watch(sqlite3 *db, int timeoutMs)
{
    if (db)
        sqlite3_busy_handler(db, waitForLock, reinterpret_cast<void *>(std::intptr_t(timeoutMs)));
}

void GiveWay()
{
    const std::int64_t start = nowNs();
    for (std::int64_t now = start;
         g_lastWaiter.load() != &t_self && now - g_lastWaitNs.load() < kStillWaitingNs && now - start < kGiveWayNs;
         now = nowNs())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

} // namespace WriteTurns
