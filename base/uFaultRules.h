#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Fault rules of the receipt settings file, section "FAULTS": what to do to
// a receipt instead of sending it plainly, for testers of a bank's error
// paths. One rule per key; the key names the rule, the value is
//
//     RECEIVED,RECEIPT,RATE,ACTION[:ARGUMENT]
//
// RECEIVED is the type of the received message the receipt answers, RECEIPT
// the receipt's own type (990, 900, 603, 604, a business reply ...), either
// "*" for any; RATE a whole percentage 0 to 100. ACTION is one of
//
//     delay:N or delay:N-M  send after N ms (or a uniformly drawn N..M ms)
//     drop                  send nothing
//     twice                 send the receipt two times
//     badlength             the 8-digit length header states one byte more
//                           than follows, then the connection is closed
//     truncate              the header states the full length, half the
//                           body follows, then the connection is closed
//     reset                 close the connection instead of answering
//     reject                (RECEIPT must be "*") answer the message with
//                           the rejecting status of every status choice
//                           instead of the configured one
//
// The key "seed" (a whole number) seeds the random choices, so a run with
// the same messages in the same order injects the same faults. Rules are
// tried in file order; the first matching rule whose rate draw hits decides.
struct TFaultRule
{
    enum class Action { Delay, Drop, Twice, BadLength, Truncate, Reset, Reject };

    QString name;
    QString received = QStringLiteral("*");
    QString receipt = QStringLiteral("*");
    int rate = 100;
    Action action = Action::Drop;
    int delayMinMs = 0;
    int delayMaxMs = 0;

    bool Matches(const QString &receivedType, const QString &receiptType) const;
    // The value as written in the file ("121,900,50,delay:200-400").
    QString Text() const;
    // "name=value", for log lines.
    QString Describe() const;
    static QString ActionName(Action action);
};

struct TFaultRules
{
    std::optional<quint64> seed;
    QList<TFaultRule> rules;

    bool IsEmpty() const { return rules.isEmpty(); }
};

namespace FaultRules {

inline const QString kSection = QStringLiteral("FAULTS");

// Parses one rule value; nothing (and the reason in *error) when malformed.
std::optional<TFaultRule> ParseRule(const QString &name, const QString &value, QString *error = nullptr);

// Parses the "FAULTS" section of INI text. Malformed rules are left out and
// their reasons collected in *errors.
TFaultRules ParseSection(const QString &iniText, QStringList *errors = nullptr);

// Reads the section from the receipt settings file (businessset.ini).
TFaultRules Load(QStringList *errors = nullptr);

// Replaces the section in the receipt settings file; every other line stays.
bool Save(const TFaultRules &rules, QString *error = nullptr);

} // namespace FaultRules
