#include "base/uRuntimeEvents.h"

#include <atomic>

namespace {

std::atomic<TRuntimeEvents *> g_current{nullptr};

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
    if (TRuntimeEvents *events = g_current.load())
        emit events->parametersChanged();
}

void BankChanged(const QString &profile)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->bankChanged(profile);
}

void ListeningChanged(const QList<int> &ports)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->listeningChanged(ports);
}

void ParticipantChanged(bool connected)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->participantChanged(connected);
}

void MessageReceived(int rowIndex)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->messageReceived(rowIndex);
}

void MessageStored(const QString &type, const QString &identifier)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->messageStored(type, identifier);
}

void ReceiptSent(const QString &type, bool written)
{
    if (TRuntimeEvents *events = g_current.load())
        emit events->receiptSent(type, written);
}

} // namespace RuntimeEvents
