#pragma once

#include <QString>

// Reading back what the received message carried, and marking it.

// The element <NAME Ccy="CNY">...</NAME> of the text exactly as written
// (names compare without regard to case); empty unless the opening tag with
// exactly that attribute text and the closing tag are both found, in that
// order.
QString CopyAmountElement(const QString &text, const QString &name);

// Field number `orderNo` of the received message stored under the identifier
// (rcvdetail.tagvalue); empty unless exactly one message and one field row
// are found.
QString StoredFieldValue(const QString &identifier, int orderNo);

// Writes the netting round into the zhacha column of the received and of the
// sent message stored under the identifier, each only when exactly one row
// has that identifier.
void MarkNettingRound(const QString &identifier, const QString &round);
