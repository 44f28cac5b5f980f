/*
 * Encodes bytes as standard Base64 and decodes it back. Any QString is taken as its GBK bytes,
 * both as encoder input and as decoder input. Encoding works on 24-bit groups built from three
 * bytes and writes four 6-bit alphabet indexes. Decoding rebuilds each 24-bit group from four
 * characters and then trims the output by the padding length.
 */
#include "compose/uBase64.h"

#include "base/uGbk.h"

namespace {

// Index 64 is "=", matching alphabetIndex; the encoder masks every index with 63, so it only ever
// picks the first 64 characters.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Index of the character in the alphabet ("=" is 64), or -1.
int alphabetIndex(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == '=')
        return 64;
    return -1;
}

} // namespace

EBase64Error::EBase64Error(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString Base64Encode(const QByteArray &bytes)
{
    QString out;
    // Each started group of three bytes gives four characters; for example, 4 bytes reserve (6 /
    // 3) * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; i += 3) {
        // A short final group reads zero bits for its missing bytes and pads their places; for
        // example, "Ma" gives group 0x4D6100, indexes 19, 22, 4, and the text "TWE=".
        const qsizetype left = n - i;
        const unsigned b0 = data[i];
        const unsigned b1 = left > 1 ? data[i + 1] : 0;
        const unsigned b2 = left > 2 ? data[i + 2] : 0;
        const unsigned group = (b0 << 16) | (b1 << 8) | b2;
        out += QLatin1Char(kAlphabet[(group >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(group >> 12) & 63]);
        out += left > 1 ? QLatin1Char(kAlphabet[(group >> 6) & 63]) : QLatin1Char('=');
        out += left > 2 ? QLatin1Char(kAlphabet[group & 63]) : QLatin1Char('=');
    }
    return out;
}

QString Base64Encode(const QString &value)
{
    return Base64Encode(Gbk::encode(value));
}

QString Base64EncodeTable(const QByteArray &bytes)
{
    return Base64Encode(bytes);
}

QByteArray Base64Decode(const QString &text)
{
    const QByteArray bytes = Gbk::encode(text);
    // The length is checked before any byte is read, so a text such as "TWE" throws at once.
    if (bytes.size() % 4 != 0)
        throw EBase64Error(QStringLiteral("Invalid Base64 length"));
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    QByteArray out;
    out.reserve(bytes.size() / 4 * 3);
    for (qsizetype i = 0; i < bytes.size(); i += 4) {
        unsigned group = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = data[i + k];
            const int index = alphabetIndex(c);
            if (index < 0)
                throw EBase64Error(QStringLiteral("#%1: Invalid char in Base64").arg(int(c)));
            // "=" adds zero bits wherever it stands, not only in the final group.
            group = (group << 6) | unsigned(index == 64 ? 0 : index);
        }
        out += char((group >> 16) & 0xFF);
        out += char((group >> 8) & 0xFF);
        out += char(group & 0xFF);
    }
    // The output is cut by the byte count from the first "=" to the end; for example, "TWE="
    // decodes to three bytes, then 4 - 3 = 1 is chopped, leaving "Ma". qMin stops the chop at the
    // output size when the "=" run is longer.
    const qsizetype pad = bytes.indexOf('=');
    if (pad >= 0)
        out.chop(qMin(out.size(), bytes.size() - pad));
    return out;
}
