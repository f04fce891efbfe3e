/*
 * Reads and writes the user slots of the Security table. Rows become UserSlot values, and entries
 * are checked in a fixed order before saveUser inserts or updates them. Rights are changed one
 * character at a time in each slot's SecurityString. Writes that take more than one statement run
 * in an immediate transaction, so that they commit together. Passwords go into the table here only
 * through setUserPassword and are compared only through passwordMatches; a read slot records only
 * whether one is stored.
 */
#include "shell/UserAdministration.h"

#include "core/PasswordHash.h"
#include "core/SignIn.h"
#include "platform/StoredValues.h"
#include "platform/TextComparison.h"

namespace ovra {

namespace {

// Column list shared by both readers; each caller appends its own WHERE clause.
const QString kSelectSlots = QStringLiteral(
    "SELECT SecurityIDNumber, User, UserID, Password, LogIn, LogOut, SecurityString FROM Security");
const QString kAdministratorName = QStringLiteral("ADMINISTRATOR");

UserSlot slotFromRow(const Row& row) {
    UserSlot slot;
    slot.securityId = row.value(QStringLiteral("SecurityIDNumber")).toInt();
    slot.userName = row.value(QStringLiteral("User")).toString();
    slot.userId = row.value(QStringLiteral("UserID")).toString();
    // Only whether a password is stored leaves the database; the stored value itself is never put
    // in the slot.
    slot.hasPassword = !row.value(QStringLiteral("Password")).toString().isEmpty();
    slot.logIn = dateTimeFromStored(row.value(QStringLiteral("LogIn")));
    slot.logOut = dateTimeFromStored(row.value(QStringLiteral("LogOut")));
    slot.securityString = row.value(QStringLiteral("SecurityString")).toString();
    return slot;
}

// True when a row other than securityId matches the value in that column. The parameters follow
// the placeholders in order: first the value compared, then the slot to leave out.
bool anotherSlotHas(Database& db, const QString& column, const QString& value, int securityId) {
    return !db.query(QStringLiteral("SELECT SecurityIDNumber FROM Security WHERE ") +
                         sameNameSql(column) + QStringLiteral(" AND SecurityIDNumber <> ?"),
                     {value, securityId})
                .empty();
}

QString storedPassword(Database& db, int securityId) {
    return db
        .scalar(QStringLiteral("SELECT Password FROM Security WHERE SecurityIDNumber = ?"),
                {securityId})
        .toString();
}

} // namespace

// Nothing when no row has that slot number.
std::optional<UserSlot> readUserSlot(Database& db, int securityId) {
    const auto rows =
        db.query(kSelectSlots + QStringLiteral(" WHERE SecurityIDNumber = ?"), {securityId});
    if (rows.empty()) {
        return std::nullopt;
    }
    return slotFromRow(rows.front());
}

std::vector<UserSlot> readUserSlots(Database& db) {
    std::vector<UserSlot> users;
    // Only slots 1 to 10 are read, so a row numbered outside that range never shows as a user.
    for (const Row& row : db.query(kSelectSlots + QStringLiteral(" WHERE SecurityIDNumber "
                                                                 "BETWEEN 1 AND 10 ORDER BY "
                                                                 "SecurityIDNumber"))) {
        users.push_back(slotFromRow(row));
    }
    return users;
}

std::optional<UserEntryProblem> checkUserEntry(Database& db, int securityId, const UserEntry& entry,
                                               bool hasStoredPassword) {
    const QString name = entry.userName.trimmed();
    const QString userId = entry.userId.trimmed();
    // The administrator's slot is spared the password requirement and both reserved-name checks,
    // so slot 1 may itself be named Administrator.
    const bool isAdministrator = securityId == kAdministratorSlot;
    // The checks run in the dialog's order and the first failure is returned, so a blank User ID
    // is reported before a duplicate name.
    if (name.isEmpty()) {
        return UserEntryProblem{QStringLiteral("Must enter User Name."),
                                QStringLiteral("No User Name"), UserField::Name};
    }
    if (userId.isEmpty()) {
        return UserEntryProblem{QStringLiteral("Must enter User ID."), QStringLiteral("No User ID"),
                                UserField::UserId};
    }
    // A blank typed password is accepted when one is already stored, since saving a blank keeps
    // the stored one.
    if (!isAdministrator && !hasStoredPassword && entry.password.trimmed().isEmpty()) {
        return UserEntryProblem{QStringLiteral("Must enter Password."),
                                QStringLiteral("No Password"), UserField::Password};
    }
    // The name is compared upper-cased, so both 'administrator' and 'Administrator' are refused
    // outside slot 1.
    if (!isAdministrator && name.toUpper() == kAdministratorName) {
        return UserEntryProblem{QStringLiteral("User Name cannot be 'Administrator'."),
                                QStringLiteral("Invalid User Name"), UserField::Name};
    }
    if (anotherSlotHas(db, QStringLiteral("User"), name, securityId)) {
        return UserEntryProblem{QStringLiteral("User Name already on database."),
                                QStringLiteral("Duplicate User Name"), UserField::Name};
    }
    if (!isAdministrator && userId.toUpper() == kAdministratorName) {
        return UserEntryProblem{QStringLiteral("User ID cannot be 'Administrator'."),
                                QStringLiteral("Invalid User ID"), UserField::UserId};
    }
    if (anotherSlotHas(db, QStringLiteral("UserID"), userId, securityId)) {
        return UserEntryProblem{QStringLiteral("User ID already on database."),
                                QStringLiteral("Duplicate User ID"), UserField::UserId};
    }
    return std::nullopt;
}

void saveUser(Database& db, int securityId, const UserEntry& entry, bool isNew) {
    const QString name = entry.userName.trimmed();
    const QString userId = entry.userId.trimmed();
    const QString password = entry.password.trimmed();
    // The insert or update and the password write are committed together by the single commit at
    // the end.
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (isNew) {
        // A new slot gets the no-date marker in both stamps, so hasEverSignedIn is false. It also
        // gets a full-length rights string of 'N', so it holds no rights.
        const QString neverSignedIn = storedDateTime(noDateMarker());
        // The password column starts empty; a typed password is written by setUserPassword below,
        // in the same transaction.
        db.insert(QStringLiteral("Security"), {{QStringLiteral("SecurityIDNumber"), securityId},
                                               {QStringLiteral("User"), name},
                                               {QStringLiteral("UserID"), userId},
                                               {QStringLiteral("Password"), QStringLiteral("")},
                                               {QStringLiteral("LogIn"), neverSignedIn},
                                               {QStringLiteral("LogOut"), neverSignedIn},
                                               {QStringLiteral("SecurityString"),
                                                QString(kSecurityStringLength, QLatin1Char('N'))}});
    } else {
        const QString sql = QStringLiteral("UPDATE Security SET User = ?, UserID = ? "
                                           "WHERE SecurityIDNumber = ?");
        // Zero rows changed means the slot's row is gone; throwing here skips the commit.
        if (db.exec(sql, {name, userId, securityId}) == 0) {
            throw DatabaseError(sql, QStringLiteral("The user was deleted on another computer."));
        }
    }
    // A non-empty password replaces the stored one, and an empty one keeps it. removePassword
    // clears it only in slot 1 and is ignored for any other slot.
    if (!password.isEmpty()) {
        setUserPassword(db, securityId, password);
    } else if (entry.removePassword && securityId == kAdministratorSlot) {
        setUserPassword(db, securityId, QString());
    }
    transaction.commit();
}

void deleteUser(Database& db, int securityId) {
    db.exec(QStringLiteral("DELETE FROM Security WHERE SecurityIDNumber = ?"), {securityId});
}

QString setUserRight(Database& db, int securityId, int position, bool granted) {
    // The read and the write sit in one transaction, so the string changed is the one just read.
    Transaction transaction(db, Transaction::Kind::Immediate);
    QString rights =
        db.scalar(QStringLiteral("SELECT SecurityString FROM Security WHERE SecurityIDNumber = ?"),
                  {securityId})
            .toString();
    // A short string grows with "N", so that the character changed lands at its own position.
    rights = rights.leftJustified(kSecurityStringLength, QLatin1Char('N'), true);
    // Positions count from 1, so right 1 is character 0. Example: a stored 'YN' is padded to 100
    // characters, and granting position 3 gives 'YNY' followed by 97 'N'. A string longer than 100
    // is cut to 100 by the padding call.
    rights[position - 1] = granted ? QLatin1Char('Y') : QLatin1Char('N');
    db.exec(QStringLiteral("UPDATE Security SET SecurityString = ? WHERE SecurityIDNumber = ?"),
            {rights, securityId});
    transaction.commit();
    return rights;
}

// A missing slot 1 gives false; the comparison with the stored value is left to passwordMatches.
bool administratorPasswordMatches(Database& db, const QString& typed) {
    const auto rows =
        db.query(QStringLiteral("SELECT Password FROM Security WHERE SecurityIDNumber = ?"),
                 {kAdministratorSlot});
    return !rows.empty() &&
           passwordMatches(rows.front().value(QStringLiteral("Password")).toString(), typed);
}

bool administratorHasPassword(Database& db) {
    return !storedPassword(db, kAdministratorSlot).isEmpty();
}

bool administratorPasswordDamaged(Database& db) {
    const QString stored = storedPassword(db, kAdministratorSlot);
    // An empty stored password counts as absent, not damaged.
    return !stored.isEmpty() && storedHashCost(stored) == StoredHashCost::Damaged;
}

} // namespace ovra
