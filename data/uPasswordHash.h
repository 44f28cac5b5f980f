#pragma once

#include <QString>

// Salted password hashes for userTable.pass.
//
// Stored form: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>",
// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of the password with a 16-byte
// random salt and a 32-byte result.

// A new hash of the password with a fresh salt; empty text only when the
// system cannot supply random bytes.
QString HashPassword(const QString &plain);

// True when the password matches the stored hash. A stored text that is not
// a well-formed hash of the form above never matches.
bool VerifyPassword(const QString &plain, const QString &stored);
