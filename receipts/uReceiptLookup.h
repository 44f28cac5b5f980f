#pragma once

#include "data/uRowSet.h"

#include <QString>
#include <QVariantList>

// Small look-ups shared by the receipt builders.

// Runs a select for a receipt; a failing query throws TDbError so that the
// answer in progress ends (the listener logs it).
TRowSet ReceiptRows(const QString &sql, const QVariantList &binds = {});

// ReceiptRows for selects over template and code tables only (ibpsHEAD,
// ibpsReturn, ibpsDetail, ibpsList, the CMT templates, checkparam,
// checkdetail): the rows are read once and kept while those tables are
// unchanged (OpenTemplateQuery).
TRowSet TemplateRows(const QString &sql, const QVariantList &binds = {});

// TRowSet::intValue of a column found beforehand (-1: none, which reads 0).
int ColumnInt(const TRowSet &rows, int row, int column);

// 报文类型号 of a type in ibpsList ("ccms.900.001.02"); empty when unknown.
QString MessageTypeName(const QString &type);

// True when 大小额类型 of the type in ibpsList is 1 (large-value).
bool IsLargeValueType(const QString &type);

// The work date of a receipt type: 大额工作日 for a large-value type, else
// 小额工作日.
QString ReceiptWorkDate(const QString &type);

// Running number of the receipts: the counter's current value (empty for an
// empty counter, which is then left alone), stored back advanced: up to 10
// characters as a 64-bit integer plus one (a value that is no number counts
// as 1), longer ones in their last 10 characters, zero-filled to 10 behind the
// unchanged front part.
QString TakeReceiptCounter(const QString &counterName);
QString AdvanceReceiptCounter(const QString &value);

// Dated running number: the type's work date followed by the counter
// left-padded with "0" to `width`; the counter is stored back as its integer
// value plus one (no number counts as 1).
QString TakeDatedReceiptCounter(const QString &counterName, const QString &type, int width);

// "<tag attributes>value</tag>" appended to `out` (no blank and attributes
// when `attributes` is empty); the value is written as given.
void AppendElement(QString &out, const QString &tag, const QString &value, const QString &attributes = {});

// A value read from the received header block (or any other plain text)
// made fit to be element content: & < > and " written as entities.
QString XmlText(const QString &value);

// Content of the first element `name` of the received text (nothing consumed).
QString ReceivedElement(const QString &received, const QString &name);

// The `count` characters that follow the first occurrence of `marker`; empty
// when the marker is missing.
QString TextAfterMarker(const QString &text, const QString &marker, int count);
