#pragma once

#include "base/uFaultRules.h"

#include <QString>

#include <functional>
#include <optional>

// Applies the fault rules of the receipt settings file (uFaultRules.h) to
// receipts as they are sent (TBase::SendReceipt): decides, with a seedable
// random draw, which rule hits a receipt, and runs delayed receipts on a
// scheduler thread of its own, so a delay never holds the processing thread
// or the receipts of other messages.
namespace FaultInjector {

// The type of the received message the calling thread is answering, while
// the scope lives (the processing thread sets it around each answer).
class TAnsweringScope
{
public:
    explicit TAnsweringScope(const QString &receivedType);
    ~TAnsweringScope();
    TAnsweringScope(const TAnsweringScope &) = delete;
    TAnsweringScope &operator=(const TAnsweringScope &) = delete;

private:
    QString m_previous;
};
// "*"-matching only when no scope is open (a receipt sent by other paths).
QString AnsweringType();

struct TDecision
{
    std::optional<TFaultRule> rule; // none: send plainly
    int delayMs = 0;                // the drawn delay of a delay rule
};

// The rules are read from the receipt settings file and parsed again when
// its content changes; a changed content with a seed restarts the random
// sequence from that seed (without one, from a random seed once).
// Reject rules are left to DecideReject.
TDecision Decide(const QString &receivedType, const QString &receiptType);
// Before a message is answered: the reject rule that hits it, if any.
std::optional<TFaultRule> DecideReject(const QString &receivedType);
// True when any rule other than a reject rule is in force: a receipt may
// then not go out plainly (Decide says, drawing its number).
bool ReceiptRulesInForce();

// Runs `task` on the scheduler thread after `delayMs`. Tasks still waiting
// when the scheduler stops are dropped, with a log line.
void Schedule(int delayMs, std::function<void()> task);
// Delayed tasks not yet run.
int PendingCount();
// Ends the scheduler thread (the transport stops it); a later Schedule
// starts it again.
void StopScheduler();

} // namespace FaultInjector
