/*
 * Reads accounts and subaccounts and turns them into list lines. LoadAccountTree flattens one
 * account type into a list in which each account is followed by its subaccounts.
 * LoadParentAccounts lists the accounts alone, and the two Read functions return one row's fields.
 * The in-use and has-subaccounts tests are single-row probes used by the deletions here and by the
 * account save. Each deletion runs its in-use check and its delete inside one immediate
 * transaction.
 */
#include "books/AccountTree.h"

#include "schema/TableDefinition.h"

namespace ovra {

namespace {

bool isActiveStatus(const QVariant& status) {
    // The comparison ignores case, so "a" and "A" both count as active; any other value, null
    // included, counts as inactive.
    return status.toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
}

std::optional<AccountRecord> readRecord(Database& db, const QString& sql, qint64 number) {
    // Only the first row is used; an empty result means there is no such row.
    const auto rows = db.query(sql, {number});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    return AccountRecord{row.value(0).toLongLong(), row.value(1).toString(),
                         row.value(2).toString(), isActiveStatus(row.value(3))};
}

} // namespace

std::optional<AccountRecord> ReadAccount(Database& db, qint64 accountNumber) {
    return readRecord(db,
                      QStringLiteral("SELECT AccountNumber, Description, Notes, Status FROM "
                                     "Account WHERE AccountNumber = ?"),
                      accountNumber);
}

// The first value read is the parent's AccountNumber, so the record holds the parent's number, not
// the subaccount's own.
std::optional<AccountRecord> ReadSubaccount(Database& db, qint64 subaccountNumber) {
    return readRecord(db,
                      QStringLiteral("SELECT AccountNumber, Description, Notes, Status FROM "
                                     "Subaccount WHERE SubaccountNumber = ?"),
                      subaccountNumber);
}

std::vector<AccountTreeEntry> LoadAccountTree(Database& db, int accountType,
                                              InactiveRows inactive) {
    const bool activeOnly = inactive == InactiveRows::LeftOut;
    // With activeOnly, the subaccount's status test sits in the ON clause rather than WHERE. That
    // way an active account whose subaccounts are all inactive still comes back, once, with null
    // subaccount columns. Ordering by number after description keeps each account's rows together
    // even when two accounts share a description, which the grouping below depends on.
    const QString sql =
        QStringLiteral("SELECT a.AccountNumber, a.Status, a.Description, s.SubaccountNumber, "
                       "s.Status, s.Description FROM Account a LEFT JOIN Subaccount s ON "
                       "s.AccountNumber = a.AccountNumber") +
        (activeOnly ? QStringLiteral(" AND s.Status = 'A'") : QString()) +
        QStringLiteral(" WHERE a.AccountType = ?") +
        (activeOnly ? QStringLiteral(" AND a.Status = 'A'") : QString()) +
        QStringLiteral(" ORDER BY a.Description COLLATE OVRA_NAMES, a.AccountNumber, s.Description "
                       "COLLATE OVRA_NAMES, "
                       "s.SubaccountNumber");
    std::vector<AccountTreeEntry> entries;
    qint64 lastAccount = 0;
    bool anyAccount = false;
    db.forEach(sql, {accountType}, [&](const QSqlQuery& row) {
        const qint64 account = row.value(0).toLongLong();
        // anyAccount makes the first row open an account whatever its number, 0 included. Example:
        // rows (3, none), (5, 9), (5, 11) give Account 3, Account 5, Subaccount 9, Subaccount 11.
        if (!anyAccount || account != lastAccount) {
            entries.push_back({AccountTreeEntry::Level::Account, account, account,
                               row.value(2).toString(), isActiveStatus(row.value(1))});
            lastAccount = account;
            anyAccount = true;
        }
        // A null subaccount number is the join's row for an account with no matching subaccount;
        // it adds the account alone.
        if (!row.value(3).isNull()) {
            entries.push_back({AccountTreeEntry::Level::Subaccount, row.value(3).toLongLong(),
                               account, row.value(5).toString(), isActiveStatus(row.value(4))});
        }
    });
    return entries;
}

std::vector<AccountTreeEntry> LoadParentAccounts(Database& db, int accountType) {
    std::vector<AccountTreeEntry> entries;
    db.forEach(
        QStringLiteral("SELECT AccountNumber, Status, Description FROM Account WHERE "
                       "AccountType = ? ORDER BY Description COLLATE OVRA_NAMES, AccountNumber"),
        {accountType}, [&](const QSqlQuery& row) {
            const qint64 account = row.value(0).toLongLong();
            // For an account entry both number fields hold the account's own number, as in
            // LoadAccountTree.
            entries.push_back({AccountTreeEntry::Level::Account, account, account,
                               row.value(2).toString(), isActiveStatus(row.value(1))});
        });
    return entries;
}

QString AccountListLine(const AccountTreeEntry& entry) {
    QString line =
        entry.isSubaccount() ? QStringLiteral("   \u2022 ") + entry.description : entry.description;
    if (!entry.isActive) {
        line += QStringLiteral(" INACTIVE");
    }
    return line;
}

QString AccountFilterLine(const AccountTreeEntry& entry) {
    // Unlike AccountListLine, this indents subaccounts by spaces alone and marks no inactive row.
    return entry.isSubaccount() ? QStringLiteral("       ") + entry.description : entry.description;
}

bool IsSubaccountInUse(Database& db, qint64 subaccountNumber) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE SubaccountNumber = ? LIMIT 1")
                          .arg(schema::kTransactionTable),
                      {subaccountNumber})
                .isNull();
}

bool IsAccountInUse(Database& db, qint64 accountNumber) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE AccountNumber = ? LIMIT 1")
                          .arg(schema::kTransactionTable),
                      {accountNumber})
                .isNull();
}

bool HasSubaccounts(Database& db, qint64 accountNumber) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM Subaccount WHERE AccountNumber = ? LIMIT 1"),
                      {accountNumber})
                .isNull();
}

AccountDeletion DeleteSubaccount(Database& db, qint64 subaccountNumber) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    // The check runs inside the transaction, so it and the delete are one unit; an early return
    // leaves without commit.
    if (IsSubaccountInUse(db, subaccountNumber)) {
        return AccountDeletion::InUse;
    }
    const int deleted = db.exec(QStringLiteral("DELETE FROM Subaccount WHERE SubaccountNumber = ?"),
                                {subaccountNumber});
    transaction.commit();
    // Zero rows deleted means the subaccount had already gone; the commit still runs, having
    // changed nothing.
    return deleted > 0 ? AccountDeletion::Deleted : AccountDeletion::AlreadyGone;
}

AccountDeletion DeleteAccount(Database& db, qint64 accountNumber) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    // Only the transaction table is probed here; whether the account still has subaccounts is not
    // checked before its row is deleted.
    if (IsAccountInUse(db, accountNumber)) {
        return AccountDeletion::InUse;
    }
    const int deleted =
        db.exec(QStringLiteral("DELETE FROM Account WHERE AccountNumber = ?"), {accountNumber});
    transaction.commit();
    // As with subaccounts, zero rows deleted reports AlreadyGone after an empty commit.
    return deleted > 0 ? AccountDeletion::Deleted : AccountDeletion::AlreadyGone;
}

} // namespace ovra
