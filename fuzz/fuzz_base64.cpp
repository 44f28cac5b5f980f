// Base64Decode over arbitrary texts, and the round trip of arbitrary bytes.
// A text either decodes or raises EBase64Error; a decoded result is never
// longer than three bytes per four characters; encoding then decoding gives
// the bytes back.
#include "compose/uBase64.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString text = QString::fromUtf8(bytes);
    try {
        const QByteArray decoded = Base64Decode(text);
        if (decoded.size() > text.size() / 4 * 3)
            abort();
    } catch (const EBase64Error &) {
    }

    const QString encoded = Base64Encode(bytes);
    if (encoded.size() != (bytes.size() + 2) / 3 * 4)
        abort();
    try {
        if (Base64Decode(encoded) != bytes)
            abort();
    } catch (const EBase64Error &) {
        abort();
    }
    return 0;
}
