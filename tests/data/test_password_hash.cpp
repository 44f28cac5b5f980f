/*
 * Tests the password hash text. HashPassword writes "pbkdf2-sha256$rounds$salt$hash" with 120000
 * rounds, a 16-byte salt that is new on each call and a 32-byte result, with salt and hash in
 * Base64. VerifyPassword takes the rounds and salt from the stored text, so a hash made elsewhere
 * with 1000 rounds still verifies. A table of damaged stored strings checks that any malformed or
 * altered part makes verification fail.
 */
#include "data/uPasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Made independently of this code (PBKDF2-HMAC-SHA256, 1000 rounds, salt
// bytes 0..15) over the UTF-8 bytes of "密码Quellmar".
const QString kKnownHash = QStringLiteral(
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$khurux4J+fDmULPSgKZELgDPjtbGlUaYMbxGwSWn31E=");

TEST(PasswordHash, HashHasTheStoredFormAndVerifies)
{
    const QString stored = HashPassword(QStringLiteral("admin"));
    const QStringList parts = stored.split(u'$');
    // The text must split on '$' into exactly four parts: scheme, rounds, salt and hash.
    ASSERT_EQ(parts.size(), 4) << stored.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("120000"));
    // The sizes are checked after Base64 decoding: 16 bytes of salt and 32 bytes of SHA-256
    // output.
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);

    EXPECT_TRUE(VerifyPassword(QStringLiteral("admin"), stored));
}

// Near misses must all fail: a change of case, a trailing blank, a missing last letter and the
// empty password.
TEST(PasswordHash, OtherPasswordsDoNotVerify)
{
    const QString stored = HashPassword(QStringLiteral("admin"));
    for (const QString &wrong : {QStringLiteral("Admin"), QStringLiteral("admin "),
                                 QStringLiteral("admi"), QString()}) {
        EXPECT_FALSE(VerifyPassword(wrong, stored)) << wrong.toStdString();
    }
}

// The same password hashed twice gives different text because each call takes its own salt. Each
// text still verifies its own password.
TEST(PasswordHash, SaltMakesEveryHashDifferent)
{
    const QString first = HashPassword(QStringLiteral("same"));
    const QString second = HashPassword(QStringLiteral("same"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("same"), first));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("same"), second));
}

TEST(PasswordHash, MatchesAnIndependentlyMadeHashOfUtf8Text)
{
    EXPECT_TRUE(VerifyPassword(QStringLiteral("密码Quellmar"), kKnownHash));
    // Only the case of one letter differs from the known password, so the test shows that the text
    // is hashed exactly, without case folding.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("密码quellmar"), kKnownHash));

    const QString chinese = HashPassword(QStringLiteral("仿真密码"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("仿真密码"), chinese));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("仿真"), chinese));
}

// The password is always the right one, so every case can fail only through how the stored text is
// read. Most cases are the known hash with one part swapped by with().
TEST(PasswordHash, MalformedOrTamperedStoredTextNeverVerifies)
{
    const QString password = QStringLiteral("密码Quellmar");
    const QStringList good = kKnownHash.split(u'$');
    auto with = [&](int index, const QString &value) {
        QStringList parts = good;
        parts[index] = value;
        return parts.join(u'$');
    };

    const struct {
        const char *what;
        QString stored;
    } cases[] = {
        {"empty", QString()},
        {"plain password", password},
        {"only separators", QStringLiteral("$$$")},
        {"extra part", kKnownHash + QStringLiteral("$x")},
        {"three parts", good.mid(0, 3).join(u'$')},
        {"other scheme", with(0, QStringLiteral("pbkdf2-sha1"))},
        {"iterations not a number", with(1, QStringLiteral("abc"))},
        {"iterations signed", with(1, QStringLiteral("+1000"))},
        {"iterations zero", with(1, QStringLiteral("0"))},
        {"iterations negative", with(1, QStringLiteral("-1000"))},
        {"iterations overflow", with(1, QStringLiteral("99999999999999999999"))},
        {"other iteration count", with(1, QStringLiteral("1001"))},
        {"salt empty", with(2, QString())},
        {"salt not base64", with(2, QStringLiteral("!!!!"))},
        {"salt changed", with(2, QStringLiteral("AQECAwQFBgcICQoLDA0ODw=="))},
        {"hash empty", with(3, QString())},
        {"hash not base64", with(3, QStringLiteral("密码"))},
        {"hash too short", with(3, good[3].left(40))},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(VerifyPassword(password, c.stored)) << c.what;
}

} // namespace
