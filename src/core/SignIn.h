#pragma once

#include "core/AppState.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace ovra {

// The sign-in ID that always names the administrator, slot 1.
inline constexpr char kAdministratorId[] = "Administrator";

enum class SignInOutcome { SignedIn, DialogNeeded };

// The main window's caption names the signed-in user: at every sign-in, and when the
// administrator renames slot 1.
QString signedInCaption(const QString& userName);
void showSignedInUser(AppState& state, const QString& userName);

// Signs the administrator in silently while the administrator has no password; otherwise the
// caller shows the sign-in dialog. Sets PasswordMode to SignIn either way.
SignInOutcome signInUser(AppState& state);
// The same in two steps, so that the read may run beside the window: the administrator's row
// while the administrator has no password (none: the dialog is needed), then its sign-in, which
// stamps it and makes it the current user.
std::optional<Row> silentSignInRow(Database& db);
void signInSilently(AppState& state, const Row& administrator);

// The slot a sign-in ID names ("Administrator" slot 1, any other ID the slot with that UserID,
// case ignored) and the hash its password is checked against. For an ID no slot holds there is
// no row, and the hash is one of no one's password with the cost of a stored one, so a sign-in
// takes as long whether or not the ID exists and its time tells nobody which IDs do.
struct SignInCandidate {
    std::optional<Row> user;
    QString passwordHash;
};
SignInCandidate findSignInCandidate(Database& db, const QString& userId);

// What the sign-in dialog checks: "Administrator" names slot 1, any other ID the slot with that
// UserID (case ignored); the password must match exactly. On success stamps the sign-in, replaces
// a stored hash cheaper than the program's own in the same write, and makes that user the current
// one with rights loaded; otherwise changes nothing. A stored hash that is damaged is never
// checked (see storedHashCost).
enum class SignInCheck { SignedIn, Refused, StoredPasswordDamaged };
SignInCheck verifySignIn(Database& db, const QString& userId, const QString& password,
                         const QDateTime& now, CurrentUser& user);
// The same in two steps. The check reads and hashes only, so that it may run beside the window
// (a hash takes a good part of a second); a sign-in it allows is then stamped by signInChecked,
// which writes.
struct SignInVerdict {
    SignInCheck check = SignInCheck::Refused;
    std::optional<Row> user;       // the user signing in, when SignedIn
    QString checkedHash;           // the stored hash the password matched
    std::optional<QString> rehash; // the program's own hash of it, where the stored one is weaker
};
SignInVerdict checkSignIn(Database& db, const QString& userId, const QString& password);
void signInChecked(Database& db, const SignInVerdict& verdict, const QDateTime& now,
                   CurrentUser& user);

// What the user is told when the stored password of the ID is damaged, and what to do.
QString damagedStoredPasswordText(const QString& userId);
inline const QString kDamagedStoredPasswordTitle = QStringLiteral("Stored Password Damaged");

// Turns the current user's SecurityString into the right flags.
void loadUserRights(CurrentUser& user);

// A user counts as signed in while LogOut holds the empty-date marker and LogIn does not.
void stampSignIn(Database& db, int securityId, const QDateTime& now);
void stampSignOut(Database& db, int securityId, const QDateTime& now);

// Stores the password of a user slot as a hash; the empty text removes the password.
void setUserPassword(Database& db, int securityId, const QString& password);

} // namespace ovra
