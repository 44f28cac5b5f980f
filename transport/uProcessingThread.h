#pragma once

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

#include "base/uRuntimeEvents.h"
#include "data/uDM.h"

#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class TMessageAnswerer;
class TStopSignal;

// The one thread that processes what comes in: the listeners' texts (routing,
// storage and automatic receipts) and the texts client-role copies hand to
// the agent server (relayed to the bank side), in arrival order, never on the
// thread that runs the windows. What is waiting is taken as a batch: its
// received texts are stored and committed together, then answered one by one.
//
// Texts arrive through a bounded queue: while the thread is behind and the
// queue is full, a listener or agent connection waits before it reads on, so
// a slow bank endpoint slows intake instead of filling memory.
class TProcessingThread
{
public:
    // A text read by the listener of a server-table row, or a body an
    // agent connection read (relayed as it is).
    struct TItem
    {
        enum class Kind { Received, Relay };
        Kind kind = Kind::Received;
        int rowIndex = 0;
        QByteArray text;
    };

    explicit TProcessingThread(TMessageAnswerer &answerer, int capacity = 256);
    ~TProcessingThread();
    TProcessingThread(const TProcessingThread &) = delete;
    TProcessingThread &operator=(const TProcessingThread &) = delete;

    void Start();

    // Queues a text, waiting while the queue is full. False when the thread
    // is finishing or `stop` was raised while waiting: the text is dropped.
    bool Submit(TItem item, const TStopSignal *stop = nullptr);

    // Takes no more texts; the thread processes what is queued, then ends.
    // Gives true when it ended within `milliseconds` (it keeps going
    // otherwise; call Join to wait for it).
    bool Finish(int milliseconds);
    // Drops what is still queued (it was never answered); gives how many.
    int Abandon();
    void Join();

    // True when nothing is queued or being processed.
    bool Idle();

    // The most texts stored in one transaction.
    static constexpr int kBatchLimit = 256;

private:
    void run();
    // Stores the batch's received texts in one transaction, then answers
    // them in arrival order; receipts' rows go into transactions of their
    // own. When more texts are already waiting, the last of those stays open
    // and the next batch's texts are stored and committed in it.
    void processBatch(std::vector<TItem> &batch);
    // Commits the receipts' transaction, if one is open, and raises the
    // events of its rows.
    void commitAnswers();
    bool abandoned();
    bool moreWaiting();

    TMessageAnswerer &m_answerer;
    const int m_capacity;
    QMutex m_lock;
    QWaitCondition m_itemQueued;
    QWaitCondition m_spaceFreed;
    QWaitCondition m_ended;
    std::deque<TItem> m_queue;
    bool m_busy = false;
    bool m_finishing = false;
    bool m_abandoned = false; // texts taken into a batch are not answered any more
    bool m_running = false;
    std::unique_ptr<std::thread> m_thread;

    // Used on the processing thread only: the receipts' transaction, when
    // open, when it began and the events of its rows.
    std::optional<TTransaction> m_answers;
    qint64 m_answersBegan = 0;
    TEventsHeld::TTaken m_answersEvents;
};
