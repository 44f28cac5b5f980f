#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Standard Base64 (RFC 4648 alphabet, "=" padding) over byte strings in the
// local code page.

// Raised by Base64Decode with "Invalid Base64 length" or
// "#<code>: Invalid char in Base64"; no partial result is returned.
class EBase64Error : public std::runtime_error
{
public:
    explicit EBase64Error(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// 3 bytes give 4 characters; a final group of 1 or 2 bytes is filled with
// "==" or "="; an empty input gives an empty text.
QString Base64Encode(const QByteArray &bytes);
// Same result as Base64Encode (kept for the callers that name it so).
QString Base64EncodeTable(const QByteArray &bytes);

// The length must be a multiple of 4 and every character in the alphabet
// (with "="). "=" decodes as zero bits; the result is shortened by the number
// of characters from the first "=" to the end. Throws EBase64Error.
QByteArray Base64Decode(const QString &text);
