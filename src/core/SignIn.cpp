#include "core/SignIn.h"

#include "core/PasswordHash.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

// Callers append the condition; the columns are those makeCurrent and the password check read.
const QString kSelectUser =
    QStringLiteral("SELECT SecurityIDNumber, User, UserID, Password, SecurityString "
                   "FROM Security WHERE ");

// The selected slot starts as the user's own; rights are loaded last because loadUserRights reads
// the SecurityString set just before.
void makeCurrent(const Row& row, CurrentUser& user) {
    user.securityId = row.value(QStringLiteral("SecurityIDNumber")).toInt();
    user.selectedSecurityId = user.securityId;
    user.userName = row.value(QStringLiteral("User")).toString();
    user.userId = row.value(QStringLiteral("UserID")).toString();
    user.securityString = row.value(QStringLiteral("SecurityString")).toString();
    loadUserRights(user);
}

} // namespace

QString signedInCaption(const QString& userName) {
    return QStringLiteral("Ovra Small Business Software - ") + userName;
}

void showSignedInUser(AppState& state, const QString& userName) {
    if (state.setMainWindowCaption) {
        state.setMainWindowCaption(signedInCaption(userName));
    }
}

SignInOutcome signInUser(AppState& state) {
    state.keys.passwordMode = PasswordMode::SignIn;
    const std::optional<Row> administrator = silentSignInRow(state.company());
    if (!administrator) {
        return SignInOutcome::DialogNeeded;
    }
    signInSilently(state, *administrator);
    return SignInOutcome::SignedIn;
}

std::optional<Row> silentSignInRow(Database& db) {
    auto rows = db.query(kSelectUser + QStringLiteral("SecurityIDNumber = 1"));
    if (rows.empty()) {
        return std::nullopt;
    }
    const QVariant password = rows.front().value(QStringLiteral("Password"));
    // Only an empty text signs in silently: a NULL password, or any stored hash, needs the dialog.
    if (password.isNull() || !password.toString().isEmpty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

void signInSilently(AppState& state, const Row& administrator) {
    // Slot 1 is stamped by number, since silentSignInRow only returns that slot.
    stampSignIn(state.company(), 1, state.clock.nowToSecond());
    makeCurrent(administrator, state.user);
    showSignedInUser(state, state.user.userName);
}

SignInCandidate findSignInCandidate(Database& db, const QString& userId) {
    // Any letter case of "Administrator" picks slot 1 by number, whatever UserID that slot holds.
    const bool isAdministrator =
        userId.compare(QLatin1String(kAdministratorId), Qt::CaseInsensitive) == 0;
    const auto rows = isAdministrator
                          ? db.query(kSelectUser + QStringLiteral("SecurityIDNumber = 1"))
                          : db.query(kSelectUser + QStringLiteral("UserID = ?"), {userId});
    if (rows.empty()) {
        // An unknown ID still gets a hash, so the matching below runs and takes its usual time.
        return {std::nullopt, unknownUserPasswordHash()};
    }
    return {rows.front(), rows.front().value(QStringLiteral("Password")).toString()};
}

SignInCheck verifySignIn(Database& db, const QString& userId, const QString& password,
                         const QDateTime& now, CurrentUser& user) {
    const SignInVerdict verdict = checkSignIn(db, userId, password);
    if (verdict.check == SignInCheck::SignedIn) {
        signInChecked(db, verdict, now, user);
    }
    return verdict.check;
}

SignInVerdict checkSignIn(Database& db, const QString& userId, const QString& password) {
    if (userId.isEmpty()) {
        return {};
    }
    SignInCandidate candidate = findSignInCandidate(db, userId);
    // An empty stored hash counts as the program's own cost, so it is neither called damaged nor
    // rehashed.
    const StoredHashCost cost = candidate.passwordHash.isEmpty()
                                    ? StoredHashCost::Own
                                    : storedHashCost(candidate.passwordHash);
    // A damaged hash is reported only for an existing user, before any matching is tried.
    if (candidate.user && cost == StoredHashCost::Damaged) {
        return {SignInCheck::StoredPasswordDamaged, std::nullopt, {}, std::nullopt};
    }
    const bool matches = passwordMatches(candidate.passwordHash, password);
    // An unknown ID and a wrong password give the same default Refused verdict.
    if (!candidate.user || !matches) {
        return {};
    }
    return {SignInCheck::SignedIn, std::move(candidate.user), candidate.passwordHash,
            cost == StoredHashCost::Weaker ? std::optional(hashPassword(password)) : std::nullopt};
}

void signInChecked(Database& db, const SignInVerdict& verdict, const QDateTime& now,
                   CurrentUser& user) {
    // Called only with a SignedIn verdict, whose user row is set.
    const Row& row = *verdict.user;
    const int securityId = row.value(QStringLiteral("SecurityIDNumber")).toInt();
    // Stamps LogIn and LogOut as stampSignIn does, and swaps the hash in the same UPDATE; COLLATE
    // BINARY makes the comparison exact.
    if (verdict.rehash) {
        // Only while the stored hash is still the one checked: a password set meanwhile stays.
        db.exec(QStringLiteral("UPDATE Security SET LogIn = ?, LogOut = ?, Password = CASE WHEN "
                               "Password = ? COLLATE BINARY THEN ? ELSE Password END "
                               "WHERE SecurityIDNumber = ?"),
                {storedDateTime(now), storedDateTime(noDateMarker()), verdict.checkedHash,
                 *verdict.rehash, securityId});
    } else {
        stampSignIn(db, securityId, now);
    }
    makeCurrent(row, user);
}

QString damagedStoredPasswordText(const QString& userId) {
    return QStringLiteral("The stored password of %1 is damaged, so no password can be checked "
                          "against it.\n\nAnother administrator can set the password again in "
                          "Security Control, or the company can be restored from a back-up.")
        .arg(userId);
}

void loadUserRights(CurrentUser& user) {
    user.rights = UserRights::fromSecurityString(user.securityString);
}

void stampSignIn(Database& db, int securityId, const QDateTime& now) {
    db.exec(QStringLiteral("UPDATE Security SET LogIn = ?, LogOut = ? WHERE SecurityIDNumber = ?"),
            {storedDateTime(now), storedDateTime(noDateMarker()), securityId});
}

void stampSignOut(Database& db, int securityId, const QDateTime& now) {
    db.exec(QStringLiteral("UPDATE Security SET LogOut = ? WHERE SecurityIDNumber = ?"),
            {storedDateTime(now), securityId});
}

void setUserPassword(Database& db, int securityId, const QString& password) {
    db.exec(QStringLiteral("UPDATE Security SET Password = ? WHERE SecurityIDNumber = ?"),
            {hashPassword(password), securityId});
}

} // namespace ovra
