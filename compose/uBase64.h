#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Standard Base64 (RFC 4648 alphabet, "=" padding) over byte strings in the
// local code page: a text is taken as its GBK bytes, so 中 counts as the two
// bytes 0xD6 0xD0 both when encoding and when decoding.

// Raised by Base64Decode with "Invalid Base64 length" or
// "#<code>: Invalid char in Base64" (the code of the first byte outside the
// alphabet, 0 to 255); no partial result is returned.
class EBase64Error : public std::runtime_error
{
public:
    explicit EBase64Error(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// 3 bytes give 4 characters; a final group of 1 or 2 bytes is filled with
// "==" or "="; an empty input gives an empty text.
QString Base64Encode(const QByteArray &bytes);
// Base64Encode of the GBK bytes of the value.
QString Base64Encode(const QString &value);
// Same result as Base64Encode (kept for the callers that name it so).
QString Base64EncodeTable(const QByteArray &bytes);

// Works on the GBK bytes of the text: their number must be a multiple of 4
// and every byte in the alphabet (with "="). "=" decodes as zero bits; the
// result is shortened by the number of bytes from the first "=" to the end.
// Throws EBase64Error.
QByteArray Base64Decode(const QString &text);
