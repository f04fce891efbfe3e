#pragma once

#include <QString>

namespace ovra {

// The longest password a user can set or type.
constexpr int kPasswordMaxLength = 25;

// A salted Argon2id hash of the password ("$argon2id$..."), or the empty text for no password.
// Throws std::invalid_argument for a password longer than kPasswordMaxLength.
QString hashPassword(const QString& password);

// Whether a stored password is a hash this program made, rather than the clear text that
// versions up to 5.1 (and version 6 files written before hashing) kept.
bool isPasswordHash(const QString& stored);

// The hash of a clear-text password found stored, whatever its length.
QString hashStoredClearText(const QString& clearText);

// A hash of no one's password (random bytes), made once with the same cost as every stored hash:
// checking a typed password against it takes as long as checking one against a user's.
const QString& unknownUserPasswordHash();

// How the cost a stored hash names (its memory and passes) stands to the cost of the hashes this
// program makes. A costlier hash, or one whose cost cannot be read, is damaged: checking a
// password against it could take minutes and gigabytes, so it is never checked. A cheaper one
// is replaced at its user's next sign-in.
enum class StoredHashCost { Own, Weaker, Damaged };
StoredHashCost storedHashCost(const QString& stored);

// Whether the typed password is the one whose hash is stored. An empty stored password means "no
// password" and matches only an empty typed one; the comparison is exact, case included. A
// damaged hash matches no password.
bool passwordMatches(const QString& stored, const QString& typed);

} // namespace ovra
