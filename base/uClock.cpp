#include "base/uClock.h"

#include <QMutex>

namespace {
QMutex g_lock;
std::function<QDateTime()> g_source;
} // namespace

namespace Clock {

QDateTime now()
{
    {
        QMutexLocker guard(&g_lock);
        if (g_source)
            return g_source();
    }
    return QDateTime::currentDateTime();
}

void setSource(std::function<QDateTime()> source)
{
    QMutexLocker guard(&g_lock);
    g_source = std::move(source);
}

QString today8()
{
    return now().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace Clock
