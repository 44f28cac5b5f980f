#include "transport/uProcessingThread.h"

#include "base/uLog.h"
#include "base/uRuntimeEvents.h"
#include "data/uDM.h"
#include "transport/uBase.h"
#include "transport/uRouting.h"
#include "transport/uSocket.h"

#include <QDeadlineTimer>

#include <exception>

TProcessingThread::TProcessingThread(TMessageAnswerer &answerer, int capacity)
    : m_answerer(answerer)
    , m_capacity(qMax(1, capacity))
{
}

TProcessingThread::~TProcessingThread()
{
    Finish(0);
    Join();
}

void TProcessingThread::Start()
{
    QMutexLocker guard(&m_lock);
    if (m_thread)
        return;
    m_finishing = false;
    m_running = true;
    m_thread = std::make_unique<std::thread>([this] { run(); });
}

bool TProcessingThread::Submit(TItem item, const TStopSignal *stop)
{
    QMutexLocker guard(&m_lock);
    while (!m_finishing && m_running && int(m_queue.size()) >= m_capacity) {
        if (stop && stop->raised())
            return false;
        // The stop signal has no condition of its own: look again soon.
        m_spaceFreed.wait(&m_lock, stop ? 50 : 1000);
    }
    if (m_finishing || !m_running || (stop && stop->raised()))
        return false;
    m_queue.push_back(std::move(item));
    m_itemQueued.wakeOne();
    return true;
}

bool TProcessingThread::Finish(int milliseconds)
{
    QMutexLocker guard(&m_lock);
    m_finishing = true;
    m_itemQueued.wakeAll();
    m_spaceFreed.wakeAll();
    const QDeadlineTimer deadline(milliseconds);
    while (m_running) {
        if (!m_ended.wait(&m_lock, deadline))
            return false;
    }
    return true;
}

int TProcessingThread::Abandon()
{
    QMutexLocker guard(&m_lock);
    const int count = int(m_queue.size());
    m_queue.clear();
    m_finishing = true;
    m_itemQueued.wakeAll();
    m_spaceFreed.wakeAll();
    return count;
}

void TProcessingThread::Join()
{
    std::unique_ptr<std::thread> thread;
    {
        QMutexLocker guard(&m_lock);
        thread = std::move(m_thread);
    }
    if (thread && thread->joinable())
        thread->join();
}

bool TProcessingThread::Idle()
{
    QMutexLocker guard(&m_lock);
    return m_queue.empty() && !m_busy;
}

void TProcessingThread::run()
{
    for (;;) {
        TItem item;
        {
            QMutexLocker guard(&m_lock);
            m_busy = false;
            while (m_queue.empty() && !m_finishing)
                m_itemQueued.wait(&m_lock);
            if (m_queue.empty())
                break;
            item = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            m_spaceFreed.wakeOne();
        }
        QString failure;
        try {
            if (item.kind == TItem::Kind::Relay) {
                TBase base;
                base.ForwardToParticipant(item.text, false);
                continue;
            }
            RuntimeEvents::MessageReceived(item.rowIndex);
            ProcessMessage(item.text, m_answerer);
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        if (!failure.isEmpty())
            WriteLog(QString::number(item.rowIndex) + QStringLiteral(" - ") + QStringLiteral("报文处理出错")
                     + QStringLiteral("：") + failure);
    }
    // This thread's database connection goes with the thread.
    TDM::ReleaseThreadConnection();
    QMutexLocker guard(&m_lock);
    m_busy = false;
    m_running = false;
    m_ended.wakeAll();
}
