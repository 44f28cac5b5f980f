#pragma once

#include <QString>

// The document element of a second-generation message carries the namespace
// of its message type: "urn:cnaps:std:" + family + ":2010:tech:xsd:" +
// 报文类型号, the family being the part of 报文类型号 (ibpsList, e.g.
// "beps.121.001.01") before its first dot. The composer and the receipts
// take 报文类型号 from the same place as the header's MesgType.
//
// Every type gets the year 2010: 报文类型号 alone does not tell which of the
// later types were published under another year.

// The namespace of a type; empty for an empty 报文类型号.
QString DocumentNamespace(const QString &messageTypeName);

// The opening tag of the document element: <Document xmlns="..."> with the
// namespace, or a bare <Document> when 报文类型号 is empty.
QString DocumentOpenTag(const QString &messageTypeName);
