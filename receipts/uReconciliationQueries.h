#pragma once

#include "data/uRowSet.h"
#include "receipts/uMoney.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Look-ups of the reconciliation replies over the message stores. Every value
// that comes from a request is bound, never spliced into the statement; a
// failing query throws TDbError so that the answer in progress ends.

// Which store a counted message lives in, seen from the bank: messages the
// bank sent are the simulator's received ones (rcvinfo, column sender),
// messages the bank received are the simulator's sent ones (sndinfo,
// column receiver).
enum class TSide { BankSent, BankReceived };

// "SR00" (the bank sent) selects the bank-sent messages, anything else the
// bank-received ones.
TSide SideOfCode(const QString &sendReceiveCode);

// checkparam, read whole once per reply: where the value of a reconciliation
// parameter sits in a stored message of a type.
class TCheckParams
{
public:
    void Load();
    // 顺序 of the checkparam row of (type, parameter); else 顺序 of the first
    // ibpsDetail row of the type whose tag is `fallbackTag`; else -1.
    int OrderNumber(const QString &type, const QString &parameter, const QString &fallbackTag) const;

private:
    TRowSet m_rows;
};

// The messages a counting query selects: one store side, one work date, one
// bank node, one type and one status, optionally one netting round.
struct TStoredFilter
{
    TSide side = TSide::BankSent;
    QString workDate; // yyyymmdd
    QString bank;
    QString type;
    QString status;
    std::optional<QString> round;
};

// One selected message: its id, its returnstatus and the stored values of
// the requested fields (empty where the message has no such field).
struct TStoredMessage
{
    QString id;
    QString status;
    QStringList fields;
};

// The selected messages in the order they were stored, each with the values
// of the fields numbered `orderNumbers` (-1 reads as empty).
QList<TStoredMessage> StoredMessages(const TStoredFilter &filter, const QList<int> &orderNumbers = {});

// Number of selected messages.
int CountMessages(const TStoredFilter &filter);

// Sum of the amounts stored as field `orderNumber` of the selected messages
// (values that are not numbers add nothing).
TMoney AmountTotal(const TStoredFilter &filter, int orderNumber);

// Field `orderNumber` of the selected message stored last; empty when there
// is none.
QString LastFieldValue(const TStoredFilter &filter, int orderNumber);

// Number of selected messages that carry a field numbered `orderNumber`.
int CountWithField(const TStoredFilter &filter, int orderNumber);

// The netting rounds of the selected messages on both sides, sorted, each
// once (the filter's side and round are ignored).
QStringList NettingRounds(const TStoredFilter &filter);

// The stored text (column ibpsdetail) of a message of that type and
// identifier exchanged with the bank; nothing when there is none. Bank codes
// are compared without surrounding blanks.
std::optional<QString> StoredMessageText(TSide side, const QString &type, const QString &bank, const QString &identifier);

// checkdetail rows of a statistics kind in 顺序 order, optionally only those
// of one status and one type, or of one reported type name.
TRowSet CheckDetailRows(int kind);
TRowSet CheckDetailRowsFor(int kind, const QString &status, const QString &type);
TRowSet CheckDetailRowsByName(int kind, const QString &messageTypeName);
