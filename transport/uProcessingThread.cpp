#include "transport/uProcessingThread.h"

#include "base/uFileIdentity.h"
#include "base/uLog.h"
#include "base/uRuntimeEvents.h"
#include "data/uDM.h"
#include "data/uParams.h"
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
    m_abandoned = false;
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
    m_abandoned = true;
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

bool TProcessingThread::abandoned()
{
    QMutexLocker guard(&m_lock);
    return m_abandoned;
}

bool TProcessingThread::moreWaiting()
{
    QMutexLocker guard(&m_lock);
    return !m_queue.empty() && !m_abandoned;
}

void TProcessingThread::run()
{
    std::vector<TItem> batch;
    for (;;) {
        batch.clear();
        {
            QMutexLocker guard(&m_lock);
            while (m_queue.empty() && !m_finishing) {
                if (m_answers) {
                    // Nothing to store with them: the receipts commit now.
                    guard.unlock();
                    commitAnswers();
                    guard.relock();
                    continue;
                }
                m_busy = false;
                m_itemQueued.wait(&m_lock);
            }
            if (m_queue.empty())
                break;
            // Every text that is waiting, up to a bound: one at a time
            // (ping-pong) is a batch of one.
            while (!m_queue.empty() && int(batch.size()) < kBatchLimit) {
                batch.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
            }
            m_busy = true;
            m_spaceFreed.wakeAll();
        }
        processBatch(batch);
    }
    commitAnswers();
    // This thread's database connection goes with the thread.
    TDM::ReleaseThreadConnection();
    QMutexLocker guard(&m_lock);
    m_busy = false;
    m_running = false;
    m_ended.wakeAll();
}

namespace {

// Runs one step for an item; a failure is logged with the listener's row.
template <typename TStep>
void guarded(const TProcessingThread::TItem &item, TStep step)
{
    QString failure;
    try {
        step();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    WriteLog(QString::number(item.rowIndex) + QStringLiteral(" - ") + QStringLiteral("报文处理出错")
             + QStringLiteral("：") + failure);
}

// Receipts of a batch are stored in one transaction too, but a transaction
// is not held across a slow write to the bank side longer than this.
constexpr qint64 kAnswerTransactionMs = 50;

} // namespace

void TProcessingThread::processBatch(std::vector<TItem> &batch)
{
    // Log lines go out in one append per file, events once their rows are
    // committed.
    TLogLinesHeld heldLines;
    TEventsHeld heldEvents;
    // Counters advanced by the batch's receipts are written once, at the
    // commit of the transaction that holds those receipts.
    TParamWritesHeld heldParams;
    // Receipts of a batch of several leave in fewer, fuller segments: what
    // the batch writes to the bank side goes out at each commit of its
    // receipts and at its end. A message that comes alone (the bank waits
    // for its answers) has each receipt go out as soon as it is written.
    TSendsHeldBack heldSends(batch.size() > 1);
    // The receipt settings and fault rules are read (or checked) once a
    // batch, as of its start.
    TFileChecksHeld heldFileChecks;

    // 1. Store every received text of the batch in one transaction, so that
    //    each is committed before anything answers it.
    //    The last batch's receipts, when their transaction is still open,
    //    are committed with them.
    std::vector<std::optional<TRoute>> routes(batch.size());
    bool stored = false;
    try {
        std::optional<TTransaction> own;
        TTransaction &transaction = m_answers ? *m_answers : own.emplace();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (batch[i].kind != TItem::Kind::Received)
                continue;
            RuntimeEvents::MessageReceived(batch[i].rowIndex);
            guarded(batch[i], [&] { routes[i] = StoreStep(batch[i].text); });
        }
        transaction.Commit();
        stored = true;
    } catch (const std::exception &e) {
        if (m_answers)
            WriteLog(QStringLiteral("回执保存提交失败：") + QString::fromLocal8Bit(e.what()));
        WriteLog(QStringLiteral("报文批量保存失败，逐条处理：") + QString::fromLocal8Bit(e.what()));
    }
    // The last batch's receipts are committed by now, or rolled back with
    // this batch's texts.
    m_answers.reset();
    m_answersEvents.Raise();

    // 2. Answer them in arrival order (or, when the batch could not be
    //    stored as one, process each on its own).
    std::optional<TTransaction> &transaction = m_answers;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        TItem &item = batch[i];
        if (abandoned())
            break;
        if (!transaction) {
            try {
                transaction.emplace();
                m_answersBegan = monotonicMs();
            } catch (const std::exception &) {
                // Each statement then commits on its own.
            }
        }
        if (item.kind == TItem::Kind::Relay) {
            guarded(item, [&] { TBase().ForwardToParticipant(item.text, false); });
        } else if (stored) {
            if (routes[i]) // a text whose store step failed is not answered
                guarded(item, [&] { AnswerStep(item.text, *routes[i], m_answerer); });
        } else {
            RuntimeEvents::MessageReceived(item.rowIndex);
            guarded(item, [&] { ProcessMessage(item.text, m_answerer); });
        }
        if (transaction && monotonicMs() - m_answersBegan >= kAnswerTransactionMs)
            commitAnswers();
    }
    // When the next texts are already waiting, their store commits these
    // receipts too (one commit instead of two, and no time lost in between:
    // it follows at once). Their events wait for that commit.
    if (transaction && monotonicMs() - m_answersBegan < kAnswerTransactionMs && moreWaiting())
        m_answersEvents = TEventsHeld::Take();
    else
        commitAnswers();
}

void TProcessingThread::commitAnswers()
{
    if (m_answers) {
        try {
            m_answers->Commit();
        } catch (const std::exception &e) {
            WriteLog(QStringLiteral("回执保存提交失败：") + QString::fromLocal8Bit(e.what()));
        }
        m_answers.reset();
        TSendsHeldBack::Release();
    }
    m_answersEvents.Raise();
}
