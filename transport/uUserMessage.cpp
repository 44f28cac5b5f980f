/*
 * Routes user messages to a sink that can be installed, and falls back to the activity log; the
 * sink is copied under the mutex and called outside it.
 */
#include "transport/uUserMessage.h"

#include "app/uLog.h"

#include <QMutex>

namespace {

QMutex g_lock;
TUserMessageSink g_sink;

} // namespace

void SetUserMessageSink(TUserMessageSink sink)
{
    QMutexLocker guard(&g_lock);
    g_sink = std::move(sink);
}

void ShowUserMessage(const QString &text)
{
    TUserMessageSink sink;
    {
        QMutexLocker guard(&g_lock);
        sink = g_sink;
    }
    if (sink)
        sink(text);
    else
        WriteLog(text);
}
