#pragma once

#include <QStringList>

// Lists read from the lookup tables, and one field of the newest received
// message. Each list gives what it read before any failure.

// Codes of every simulated bank.
QStringList GetProfileList();

// dat_value + separator + dat_name for every row of a datadsc list.
QStringList GetDataDscList(const QString &code, const QString &separator);

// 报文类型号 + separator + ibpsname of every type whose 报文类型号 starts
// with the prefix (compared in lower case).
QStringList GetMessageTypeList(const QString &prefix, const QString &separator);

// tagvalue of template row `orderNo` in the newest rcvinfo row stored under
// the message identifier `ibpsNo`; empty when there is none. An empty order
// number reads as 0; one that is not a number finds nothing.
QString GetLastReceivedValue(const QString &ibpsNo, const QString &orderNo);
