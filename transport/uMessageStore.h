#pragma once

#include <QString>

// The stores of received (rcvinfo/rcvdetail) and sent (sndinfo/snddetail)
// messages, and the status update of a received message once its receipt
// has gone out. Each operation logs its own failures and returns normally;
// each store runs in one transaction, so a message is stored whole or not
// at all.
namespace MessageStore {

// Stores a second-generation text as received from the bank side. `utf8`
// is the text exactly as it arrived (UTF-8); it is converted here.
void SaveReceived(const QByteArray &utf8);

// Stores a second-generation text that was sent (text in the program's own
// form) and marks the received message it answers.
void SaveSent(const QString &text);

// After a receipt of the given three-digit type was sent: updates the status
// (and work date or netting round) of the received message it answers.
void UpdateReceivedStatus(const QString &receipt, const QString &type);

// Message number at characters 64 to 66, or "999" for a text shorter than 68.
QString MessageNumber(const QString &text);

// The identifier a message is stored under: its first MsgId (markup
// stripped), else its first Id.
QString MessageIdentifier(const QString &text);

// Forgets the ibpsDetail template rows the stores have read (they are read
// once per message number and kept); call after the templates change.
void ClearTemplateCache();

} // namespace MessageStore
