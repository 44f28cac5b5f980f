/*
 * Runs a send on Qt's global thread pool. Start counts it in a process-wide atomic and builds a
 * fresh TBase there. The watcher's finished handler uncounts it, emits the result and schedules
 * the worker's deletion.
 */
#include "gui/uSendWorker.h"

#include "transport/uBase.h"

#include <QtConcurrent>

#include <atomic>

namespace {
std::atomic<int> g_running{0};
}

TSendWorker *TSendWorker::Start(const QString &text, TEngineKind kind)
{
    auto *worker = new TSendWorker;
    // Counted before the task starts, so Running is already above zero when Start returns.
    ++g_running;
    connect(&worker->m_watcher, &QFutureWatcher<bool>::finished, worker, [worker] {
        --g_running;
        emit worker->Finished(worker->m_watcher.result());
        worker->deleteLater();
    });
    worker->m_watcher.setFuture(QtConcurrent::run([text, kind] {
        TBase base;
        return kind == TEngineKind::Xml ? base.SendXml(text) : base.SendCmt(text);
    }));
    return worker;
}

int TSendWorker::Running()
{
    return g_running.load();
}
