#pragma once

namespace ovra {

class Database;

// Versions up to 5.1, and company files of version 6 written before passwords were hashed, kept
// every user's password in clear text. Each stored password that is not one of this program's
// hashes is hashed in place, in one transaction, with the freed bytes overwritten, so the user
// signs in with the password they always had and no clear text stays in the file. Returns how
// many were hashed. Throws DatabaseError.
int hashClearTextPasswords(Database& db);

} // namespace ovra
