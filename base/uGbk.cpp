#include "base/uGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt finds the GBK codec (through ICU) only when it is named in the
// constructor. Converters are not shared between threads: each thread keeps
// its own pair.
namespace Gbk {

QByteArray encode(const QString &text)
{
    // ASCII characters have the same single byte in GBK: they are copied,
    // and only the runs of other characters go through the converter (the
    // encoding is stateless, so runs convert as the whole text would).
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    QByteArray bytes;
    bytes.reserve(size);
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
    return encode(text).size();
}

} // namespace Gbk
