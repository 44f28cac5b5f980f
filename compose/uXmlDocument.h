#pragma once

#include <QString>

// The document element of a second-generation message carries the namespace
// of its message type, taken from the same 报文类型号 (ibpsList, e.g.
// "beps.121.001.01") as the header's MesgType. Most types use
// "urn:cnaps:std:" + family + ":2010:tech:xsd:" + 报文类型号, the family being
// the part before the first dot. The types published under another namespace
// (ISO 20022 carriers such as hvps.111.001.01, later ccms versions) are
// listed in the lookup list "XmlNamespace" of datadsc (dat_value 报文类型号,
// dat_name the namespace); the list is read through the kept template
// results, so it is read again only after a template table was written.

// The namespace of a type; empty for an empty 报文类型号.
QString DocumentNamespace(const QString &messageTypeName);

// The opening tag of the document element: <Document xmlns="..."> with the
// namespace, or a bare <Document> when 报文类型号 is empty.
QString DocumentOpenTag(const QString &messageTypeName);
