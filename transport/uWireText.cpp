/*
 * Decides between UTF-8 and GBK for wire bytes, removes CR LF after tags, and cuts fixed-position
 * fields.
 */
#include "transport/uWireText.h"

#include "base/uGbk.h"

#include <QStringDecoder>

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    // A stateless decoder reports any malformed sequence through hasError, including one cut off
    // at the end of the bytes.
    return !decoder.hasError();
}

QString DecodeWireText(const QByteArray &bytes)
{
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Gbk::decode(bytes);
}

QString WireTextForLog(const QByteArray &bytes)
{
    if (bytes.contains("<?xml"))
        return QString::fromUtf8(bytes);
    return DecodeWireText(bytes);
}

QByteArray StripLineBreaksAfterTags(QByteArray bytes)
{
    return bytes.replace(">\r\n", ">");
}

QString StripLineBreaksAfterTags(QString text)
{
    return text.replace(QStringLiteral(">\r\n"), QStringLiteral(">"));
}

QByteArray WireField(const QByteArray &bytes, int first, int count)
{
    // Example: first 3, count 4 needs at least 6 bytes and gives bytes 2 to 5 (0-based). A first
    // of 0 or a shorter text gives empty.
    if (first < 1 || bytes.size() < first - 1 + count)
        return {};
    return bytes.mid(first - 1, count);
}
