/*
 * Produces and checks the four-part PBKDF2 hash texts. HashPassword draws a random salt, derives
 * 32 bytes through Derive and joins scheme, iteration count, salt and hash with "$".
 * VerifyPassword splits a stored text, rejects any malformed part, derives again with the stored
 * salt and count, and compares the two results. Both sides go through Derive, so they share
 * SHA-256 and the output length.
 */
#include "data/uPasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Bounds on the iteration count of a stored hash: a damaged or hostile value
// must not stall a sign-on.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

bool Derive(const QByteArray &password, const QByteArray &salt, int iterations,
            QByteArray *out)
{
    // The buffer is sized first because OpenSSL writes kHashBytes bytes straight into it; any
    // OpenSSL failure gives false.
    out->resize(kHashBytes);
    return PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                             reinterpret_cast<const unsigned char *>(salt.constData()),
                             int(salt.size()), iterations, EVP_sha256(), kHashBytes,
                             reinterpret_cast<unsigned char *>(out->data()))
        == 1;
}

bool DecodeBase64(const QString &text, QByteArray *out)
{
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    *out = *result;
    return true;
}

} // namespace

QString HashPassword(const QString &plain)
{
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        return QString();
    QByteArray hash;
    if (!Derive(plain.toUtf8(), salt, kIterations, &hash))
        return QString();
    return kScheme + u'$' + QString::number(kIterations) + u'$'
        + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(hash.toBase64());
}

bool VerifyPassword(const QString &plain, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;

    // Digits only: toInt would also take a sign or surrounding blanks.
    const QString &iterText = parts[1];
    // Nine digits at most keep toInt inside int range, and the bounds check below still applies.
    if (iterText.isEmpty() || iterText.size() > 9)
        return false;
    for (QChar c : iterText) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int iterations = iterText.toInt();
    if (iterations < kMinIterations || iterations > kMaxIterations)
        return false;

    QByteArray salt, expected;
    // An empty salt is refused, and the stored hash must decode to exactly 32 bytes, so the
    // comparison stays within both buffers.
    if (!DecodeBase64(parts[2], &salt) || salt.isEmpty())
        return false;
    if (!DecodeBase64(parts[3], &expected) || expected.size() != kHashBytes)
        return false;

    QByteArray actual;
    if (!Derive(plain.toUtf8(), salt, iterations, &actual))
        return false;
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
}
