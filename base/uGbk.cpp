#include "base/uGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <atomic>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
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

// Copies the run of ASCII characters starting at `at` to `out` (one byte
// each, as in GBK) and gives where the run ends; eight characters to a step
// while it lasts.
qsizetype copyAsciiRun(char *out, const char16_t *data, qsizetype at, qsizetype size)
{
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    while (at + 8 <= size) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, high), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(units, units));
        out += 8;
        at += 8;
    }
#endif
    while (at < size && data[at] < 0x80)
        *out++ = char(data[at++]);
    return at;
}

} // namespace

void appendEncoded(QByteArray &bytes, std::span<const QStringView> texts)
{
    // ASCII characters have the same single byte in GBK: they are copied;
    // other characters take the bytes the converter gave them before, and
    // runs with surrogates go through the converter as a whole. Bytes are
    // written through a pointer into room for two bytes a character (the
    // most a character outside the surrogates takes), made once for all the
    // texts and cut to size at the end.
    qsizetype left = 0; // characters not yet encoded, in all the texts
    for (QStringView text : texts)
        left += text.size();
    char *out = nullptr;
    // Room after the bytes written so far for the characters left.
    const auto makeRoom = [&](qsizetype written) {
        const qsizetype need = written + 2 * left;
        if (bytes.capacity() < need)
            bytes.reserve(qMax(need, bytes.capacity() * 2));
        bytes.resize(need);
        out = bytes.data() + written;
    };
    makeRoom(bytes.size());
    for (QStringView text : texts) {
        const char16_t *data = text.utf16();
        const qsizetype size = text.size();
        qsizetype at = 0;
        while (at < size) {
            const qsizetype asciiStart = at;
            at = copyAsciiRun(out, data, at, size);
            out += at - asciiStart;
            left -= at - asciiStart;
            qsizetype end = at;
            bool surrogates = false;
            while (end < size && data[end] >= 0x80) {
                surrogates = surrogates || QChar::isSurrogate(data[end]);
                ++end;
            }
            for (; at < end && !surrogates; ++at) {
                --left;
                quint32 known = g_known[data[at]].load(std::memory_order_relaxed);
                if (known == 0) {
                    // Learned from the converter (bytes of another length are
                    // written as given, not kept).
                    QByteArray one;
                    encodeRun(one, QStringView(data + at, 1));
                    if (one.isEmpty() || one.size() > 2) {
                        bytes.resize(out - bytes.constData());
                        bytes.append(one);
                        makeRoom(bytes.size());
                        continue;
                    }
                    known = quint32(quint8(one[0])) | (one.size() == 2 ? quint32(quint8(one[1])) << 8 : 0u)
                            | (quint32(one.size()) << 16);
                    g_known[data[at]].store(known, std::memory_order_relaxed);
                }
                *out++ = char(known & 0xff);
                if ((known >> 16) == 2)
                    *out++ = char((known >> 8) & 0xff);
            }
            if (surrogates) {
                bytes.resize(out - bytes.constData());
                encodeRun(bytes, QStringView(data + at, end - at));
                left -= end - at;
                at = end;
                makeRoom(bytes.size());
            }
        }
    }
    bytes.resize(out - bytes.constData());
}

void appendEncoded(QByteArray &bytes, QStringView text)
{
    appendEncoded(bytes, std::span<const QStringView>(&text, 1));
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
