/*
 * Routes "now" through an optional replacement function. The function is kept under a mutex, and
 * an atomic flag lets the usual system-clock case skip the lock.
 */
#include "base/uClock.h"

#include <QMutex>

#include <atomic>

namespace {
QMutex g_lock;
std::function<QDateTime()> g_source;
std::atomic<bool> g_replaced{false}; // read without the lock on every call
} // namespace

namespace Clock {

QDateTime now()
{
    // The flag is read without the lock; if it is set, the source is checked again under the lock
    // because setSource may have cleared it in between. An empty source falls through to the
    // system clock.
    if (g_replaced.load(std::memory_order_acquire)) {
        QMutexLocker guard(&g_lock);
        if (g_source)
            return g_source();
    }
    return QDateTime::currentDateTime();
}

bool IsReplaced()
{
    return g_replaced.load(std::memory_order_acquire);
}

void setSource(std::function<QDateTime()> source)
{
    QMutexLocker guard(&g_lock);
    g_source = std::move(source);
    // The flag follows whether the function is non-empty; the release store pairs with the acquire
    // loads in now() and IsReplaced().
    g_replaced.store(bool(g_source), std::memory_order_release);
}

QString today8()
{
    return now().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace Clock
