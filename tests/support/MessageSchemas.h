#pragma once

// Checks a second-generation message against its published format: the
// namespace its 报文类型号 calls for, well-formedness, and the schema under
// the reference folder (ReferenceData.h) with xmllint. Shared by the
// template tests and the window tests.

#include <QHash>
#include <QString>

// The namespaces that the lookup list "XmlNamespace" names, by 报文类型号
// (read from the open database).
QHash<QString, QString> ListedNamespaces();
// The listed namespace, else "urn:cnaps:std:<family>:2010:tech:xsd:<type>".
QString ExpectedNamespace(const QHash<QString, QString> &listed, const QString &messageType);
// Why the document is not well-formed or not in that namespace; empty when
// it is.
QString DocumentProblem(const QString &xml, const QString &expectedNamespace);

struct TSchemaCheck
{
    QString problem;        // empty when the message passes
    bool validated = false; // a schema was found and xmllint ran
};

// The document of a message text (from "<?xml" on) as its 报文类型号 calls
// for. Without a schema folder, a schema for the type or xmllint, only the
// namespace and well-formedness are checked.
TSchemaCheck CheckDocument(const QString &text, const QString &messageType, const QHash<QString, QString> &listed);
// The same for a whole message as it travels: the 报文类型号 is read from
// the header (MesgType, 20 characters from position 59).
TSchemaCheck CheckMessageText(const QString &text);
