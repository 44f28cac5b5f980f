/*
 * Forwards runtime events to the one installed TRuntimeEvents object as Qt signal emits, or holds
 * them back per thread. Each RuntimeEvents function wraps its emit in a callable that captures its
 * arguments by copy and passes it to raise. While the calling thread has a live TEventsHeld, raise
 * queues the callable; otherwise it runs it at once against the installed instance. Later, either
 * the outermost holder's destructor or TTaken::Raise after Take runs the queued callables in the
 * order they were raised. If no instance is installed at that moment, they are dropped.
 */
#include "base/uRuntimeEvents.h"

#include <atomic>
#include <utility>

namespace {

// Read when each event is actually emitted, not when it is raised, so held events go to whatever
// instance is installed when they are released.
std::atomic<TRuntimeEvents *> g_current{nullptr};

// Events of the calling thread held back while a TEventsHeld lives.
thread_local int t_holdDepth = 0;
thread_local std::vector<std::function<void(TRuntimeEvents *)>> t_held;

template <typename TEmit>
void raise(TEmit emitter)
{
    if (t_holdDepth > 0) {
        t_held.emplace_back(std::move(emitter));
        return;
    }
    if (TRuntimeEvents *events = g_current.load())
        emitter(events);
}

} // namespace

namespace RuntimeEvents {

void Install(TRuntimeEvents *events)
{
    g_current.store(events);
}

TRuntimeEvents *Current()
{
    return g_current.load();
}

void ParametersChanged()
{
    raise([=](TRuntimeEvents *events) { emit events->parametersChanged(); });
}

void BankChanged(const QString &profile)
{
    raise([=](TRuntimeEvents *events) { emit events->bankChanged(profile); });
}

void ListeningChanged(const QList<int> &ports)
{
    raise([=](TRuntimeEvents *events) { emit events->listeningChanged(ports); });
}

void ParticipantChanged(bool connected)
{
    raise([=](TRuntimeEvents *events) { emit events->participantChanged(connected); });
}

void MessageReceived(int rowIndex)
{
    raise([=](TRuntimeEvents *events) { emit events->messageReceived(rowIndex); });
}

void MessageStored(const QString &type, const QString &identifier)
{
    raise([=](TRuntimeEvents *events) { emit events->messageStored(type, identifier); });
}

void ReceiptSent(const QString &type, bool written)
{
    raise([=](TRuntimeEvents *events) { emit events->receiptSent(type, written); });
}

} // namespace RuntimeEvents

TEventsHeld::TEventsHeld()
{
    ++t_holdDepth;
}

TEventsHeld::~TEventsHeld()
{
    // Only the outermost holder releases the queue; inner ones just lower the depth.
    if (--t_holdDepth > 0)
        return;
    std::vector<std::function<void(TRuntimeEvents *)>> held;
    // Swapped out first, so the thread's queue is empty again for the next holder; with no
    // instance installed the held events are simply discarded.
    held.swap(t_held);
    if (TRuntimeEvents *events = g_current.load())
        for (const auto &emitter : held)
            emitter(events);
}

TEventsHeld::TTaken TEventsHeld::Take()
{
    TTaken taken;
    // Leaves the thread's queue empty, so the holders' destructors later emit only what is raised
    // after this call.
    taken.m_events.swap(t_held);
    return taken;
}

void TEventsHeld::TTaken::Raise()
{
    // Emptied before emitting, so a second Raise emits nothing.
    const auto events = std::exchange(m_events, {});
    if (TRuntimeEvents *current = g_current.load())
        for (const auto &emitter : events)
            emitter(current);
}
