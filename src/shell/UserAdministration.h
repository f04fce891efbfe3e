#pragma once

#include "platform/Database.h"
#include "platform/StoredValues.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The ten user slots of the Security table as the administrator keeps them: names, sign-in IDs,
// passwords (stored only as hashes and never shown) and the rights strings.
namespace ovra {

inline constexpr int kAdministratorSlot = 1;
inline constexpr int kUserSlotCount = 10;
inline constexpr int kSecurityStringLength = 100;
inline constexpr int kUserTextMaxLength = 25;

struct UserSlot {
    int securityId = 0;
    QString userName; // User
    QString userId;   // UserID
    bool hasPassword = false;
    QDateTime logIn;
    QDateTime logOut;
    QString securityString;

    bool hasEverSignedIn() const { return !isNoDateMarker(logIn); }
    // Signed in since the last sign-in left no sign-out stamp.
    bool isSignedIn() const { return hasEverSignedIn() && isNoDateMarker(logOut); }
    bool hasRight(int position) const {
        return securityString.mid(position - 1, 1) == QLatin1String("Y");
    }
};

std::optional<UserSlot> readUserSlot(Database& db, int securityId);
// Every slot that holds a user, in slot order.
std::vector<UserSlot> readUserSlots(Database& db);

// What the user dialog's OK saves. Texts are taken trimmed; an empty password keeps the one
// stored, removePassword (the administrator's slot only) clears it.
struct UserEntry {
    QString userName;
    QString userId;
    QString password;
    bool removePassword = false;
};

enum class UserField { Name, UserId, Password };

struct UserEntryProblem {
    QString text;
    QString title;
    UserField field;
};

// The user dialog's checks in their order; nothing when the entry may be saved. A slot that
// holds no password yet needs one, except the administrator's.
std::optional<UserEntryProblem> checkUserEntry(Database& db, int securityId, const UserEntry& entry,
                                               bool hasStoredPassword);

// Adds the slot's user (no rights, never signed in) or changes its name, ID and password. Throws
// DatabaseError when a changed slot no longer exists.
void saveUser(Database& db, int securityId, const UserEntry& entry, bool isNew);
void deleteUser(Database& db, int securityId);

// Grants or denies right `position` (1 to 100) of a slot, reading the row again so that every
// other character stays as stored. Returns the new rights string.
QString setUserRight(Database& db, int securityId, int position, bool granted);

// Whether the typed password is the administrator's (slot 1), whatever user ID is remembered.
bool administratorPasswordMatches(Database& db, const QString& typed);
bool administratorHasPassword(Database& db);
// Whether the administrator's stored password is a damaged hash, which no password matches.
bool administratorPasswordDamaged(Database& db);

} // namespace ovra
