#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

// What happens in the running simulator that windows follow: Qt signals,
// emitted from whichever thread the event happens on (windows connect with
// the default connection type and receive them on their own thread). The
// runtime owns the one instance and installs it; without one, the emit
// helpers below do nothing.
class TRuntimeEvents : public QObject
{
    Q_OBJECT

public:
    explicit TRuntimeEvents(QObject *parent = nullptr) : QObject(parent) {}

signals:
    // The parameter cache was rebuilt (work dates, bank parameters).
    void parametersChanged();
    // Another simulated bank is in use.
    void bankChanged(const QString &profile);
    // The listeners now running, by port.
    void listeningChanged(const QList<int> &ports);
    // Row 0's participant connection was opened or closed by the tester.
    void participantChanged(bool connected);
    // A text from the bank side was taken for processing (listener row).
    void messageReceived(int rowIndex);
    // A received second-generation message was stored.
    void messageStored(const QString &type, const QString &identifier);
    // A receipt went out to the bank side (or failed to).
    void receiptSent(const QString &type, bool written);
};

namespace RuntimeEvents {

void Install(TRuntimeEvents *events);
TRuntimeEvents *Current();

void ParametersChanged();
void BankChanged(const QString &profile);
void ListeningChanged(const QList<int> &ports);
void ParticipantChanged(bool connected);
void MessageReceived(int rowIndex);
void MessageStored(const QString &type, const QString &identifier);
void ReceiptSent(const QString &type, bool written);

} // namespace RuntimeEvents

// Holds the events the calling thread raises while it lives and raises them,
// in order, when the outermost one ends: a batch of received messages tells
// the windows of its stored rows only once they are committed.
class TEventsHeld
{
public:
    TEventsHeld();
    ~TEventsHeld();
    TEventsHeld(const TEventsHeld &) = delete;
    TEventsHeld &operator=(const TEventsHeld &) = delete;

    // Events taken out of the calling thread's holders, to be raised later:
    // rows whose transaction outlives the holder are told of after it
    // commits.
    class TTaken
    {
    public:
        // Raises them in order, now, held or not; then it is empty.
        void Raise();

    private:
        friend class TEventsHeld;
        std::vector<std::function<void(TRuntimeEvents *)>> m_events;
    };
    // What the calling thread's holders have gathered so far.
    static TTaken Take();
};
