#include "base/uGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt finds the GBK codec (through ICU) only when it is named in the
// constructor. Converters are not shared between threads: each thread keeps
// its own pair.
namespace Gbk {

void appendEncoded(QByteArray &bytes, QStringView text)
{
    // ASCII characters have the same single byte in GBK: they are copied,
    // and only the runs of other characters go through the converter (the
    // encoding is stateless, so runs convert as the whole text would).
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QChar *data = text.data();
    const qsizetype size = text.size();
    if (bytes.capacity() < bytes.size() + size)
        bytes.reserve(qMax(bytes.size() + size, bytes.capacity() * 2));
    qsizetype at = 0;
    while (at < size) {
        qsizetype end = at;
        while (end < size && data[end].unicode() < 0x80)
            ++end;
        if (end > at) {
            const qsizetype filled = bytes.size();
            bytes.resize(filled + (end - at));
            char *out = bytes.data() + filled;
            for (qsizetype i = at; i < end; ++i)
                *out++ = char(data[i].unicode());
        }
        at = end;
        while (end < size && data[end].unicode() >= 0x80)
            ++end;
        if (end > at) {
            // Straight into the result: no second copy of a long run.
            const QStringView run(data + at, end - at);
            const qsizetype filled = bytes.size();
            bytes.resize(filled + encoder.requiredSpace(run.size()));
            char *written = encoder.appendToBuffer(bytes.data() + filled, run);
            bytes.resize(written - bytes.constData());
            encoder.resetState();
            at = end;
        }
    }
}

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    appendEncoded(bytes, text);
    if (bytes.capacity() > bytes.size() + 4096)
        bytes.squeeze();
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    decoder.resetState();
    return text;
}

qsizetype byteLength(const QString &text)
{
    // ASCII text (the usual case of the fixed-width fields) is counted in place.
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return encode(text).size();
    return text.size();
}

} // namespace Gbk
