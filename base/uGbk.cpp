#include "base/uGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <atomic>
#include <cstring>

// Qt finds the GBK codec (through ICU) only when it is named in the
// constructor. Converters are not shared between threads: each thread keeps
// its own pair.
namespace Gbk {

namespace {

// The GBK bytes of each character of the Basic Multilingual Plane once the
// converter has given them: bits 0-15 the bytes (first byte low), bits 16-17
// their count; 0 while unknown. GBK is stateless, so a character's bytes
// are the same in any text. Shared by every thread (a race writes the same
// value twice).
std::atomic<quint32> g_known[0x10000];

// Encodes a run of characters outside ASCII straight into the result.
void encodeRun(QByteArray &bytes, QStringView run)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const qsizetype filled = bytes.size();
    bytes.resize(filled + encoder.requiredSpace(run.size()));
    char *written = encoder.appendToBuffer(bytes.data() + filled, run);
    bytes.resize(written - bytes.constData());
    encoder.resetState();
}

// One character outside ASCII and outside the surrogates.
void appendCharacter(QByteArray &bytes, char16_t c)
{
    quint32 known = g_known[c].load(std::memory_order_relaxed);
    if (known == 0) {
        QByteArray one;
        encodeRun(one, QStringView(&c, 1));
        if (one.isEmpty() || one.size() > 2) {
            bytes.append(one);
            return;
        }
        known = quint32(quint8(one[0])) | (one.size() == 2 ? quint32(quint8(one[1])) << 8 : 0u)
                | (quint32(one.size()) << 16);
        g_known[c].store(known, std::memory_order_relaxed);
    }
    bytes.append(char(known & 0xff));
    if ((known >> 16) == 2)
        bytes.append(char((known >> 8) & 0xff));
}

// The end of the run of ASCII characters starting at `at`, four characters
// to a test while it lasts.
qsizetype asciiRunEnd(const QChar *data, qsizetype at, qsizetype size)
{
    while (at + 4 <= size) {
        quint64 word;
        std::memcpy(&word, data + at, sizeof word);
        if (word & 0xFF80FF80FF80FF80ULL)
            break;
        at += 4;
    }
    while (at < size && data[at].unicode() < 0x80)
        ++at;
    return at;
}

} // namespace

void appendEncoded(QByteArray &bytes, QStringView text)
{
    // ASCII characters have the same single byte in GBK: they are copied;
    // other characters take the bytes the converter gave them before, and
    // runs with surrogates go through the converter as a whole.
    const QChar *data = text.data();
    const qsizetype size = text.size();
    if (bytes.capacity() < bytes.size() + size)
        bytes.reserve(qMax(bytes.size() + size, bytes.capacity() * 2));
    qsizetype at = 0;
    while (at < size) {
        qsizetype end = asciiRunEnd(data, at, size);
        if (end > at) {
            const qsizetype filled = bytes.size();
            bytes.resize(filled + (end - at));
            char *out = bytes.data() + filled;
            for (qsizetype i = at; i < end; ++i)
                *out++ = char(data[i].unicode());
        }
        at = end;
        bool surrogates = false;
        while (end < size && data[end].unicode() >= 0x80) {
            surrogates = surrogates || data[end].isSurrogate();
            ++end;
        }
        if (end > at) {
            if (surrogates) {
                encodeRun(bytes, QStringView(data + at, end - at));
            } else {
                for (qsizetype i = at; i < end; ++i)
                    appendCharacter(bytes, data[i].unicode());
            }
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
