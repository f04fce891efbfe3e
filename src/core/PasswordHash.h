#pragma once

#include <QString>

namespace ovra {

// The longest password a user can set or type.
constexpr int kPasswordMaxLength = 25;

// A salted Argon2id hash of the password ("$argon2id$..."), or the empty text for no password.
// Throws std::invalid_argument for a password longer than kPasswordMaxLength.
QString hashPassword(const QString& password);

// Whether the typed password is the one whose hash is stored. An empty stored password means "no
// password" and matches only an empty typed one; the comparison is exact, case included.
bool passwordMatches(const QString& stored, const QString& typed);

} // namespace ovra
