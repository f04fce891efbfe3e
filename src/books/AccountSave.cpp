/*
 * Checks an account dialog's edit and writes it. SaveAccount trims the name and opens an immediate
 * transaction. It then runs the refusals that look at saved rows, and writeAccountRows carries out
 * the one of seven cases that AccountSaveCaseOf picks. A change of level or parent deletes the old
 * row, inserts one under the next key and repoints the transaction table's rows to the new
 * numbers. The transaction is committed only when the result holds no refusal, so a refused save
 * writes nothing.
 */
#include "books/AccountSave.h"

#include "books/AccountTree.h"
#include "core/TextFormatting.h"
#include "platform/TextComparison.h"
#include "schema/TableDefinition.h"

namespace ovra {

namespace {

// focusName tells the dialog to put the cursor back on the name field.
AccountSaveResult refused(const char* text, const char* title, bool focusName = false) {
    AccountSaveResult result;
    result.refusal = Refusal{QString::fromLatin1(text), QString::fromLatin1(title)};
    result.focusName = focusName;
    return result;
}

AccountSaveResult recordGone() {
    AccountSaveResult result;
    result.refusal = RecordDeletedRefusal();
    return result;
}

// The row being changed keeps its own name only while it stays at its level: a subaccount that
// becomes an account is a new account, and must not take the name of one.
bool isNameTaken(Database& db, const AccountEdit& edit, const QString& name) {
    // Example: a changed subaccount 7 that stays a subaccount does not match its own row. An
    // account turned into a subaccount is checked against every subaccount of its type.
    const bool isSameLevel = !edit.isAdding && edit.wasSubaccount == edit.isSubaccount;
    const QString table =
        edit.isSubaccount ? QStringLiteral("Subaccount") : QStringLiteral("Account");
    const QString key =
        edit.isSubaccount ? QStringLiteral("SubaccountNumber") : QStringLiteral("AccountNumber");
    // The name is looked up in the table of the level the row will have, not the one it has, and
    // only within the same account type.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND AccountType = ?")
                      .arg(table, sameNameSql(QStringLiteral("Description")));
    QVariantList params{name, edit.accountType};
    if (isSameLevel) {
        sql += QStringLiteral(" AND %1 <> ?").arg(key);
        params.append(edit.isSubaccount ? edit.subaccountNumber : edit.accountNumber);
    }
    // LIMIT 1 stops at the first match; a null scalar means no row matched.
    return !db.scalar(sql + QStringLiteral(" LIMIT 1"), params).isNull();
}

FieldValues rowValues(const AccountEdit& edit) {
    // Status is stored as "A" or "I". Name and notes are trimmed just as the name was before its
    // checks.
    return {{QStringLiteral("AccountType"), edit.accountType},
            {QStringLiteral("Status"), edit.isActive ? QStringLiteral("A") : QStringLiteral("I")},
            {QStringLiteral("Description"), TrimBlanks(edit.name)},
            {QStringLiteral("Notes"), TrimBlanks(edit.notes)}};
}

qint64 addAccount(Database& db, const AccountEdit& edit) {
    return db.insertWithNextKey(QStringLiteral("Account"), QStringLiteral("AccountNumber"),
                                rowValues(edit));
}

qint64 addSubaccount(Database& db, const AccountEdit& edit) {
    // The caller has already made sure parentAccount is set. The parent number comes first,
    // followed by the fields every row shares.
    FieldValues fields{{QStringLiteral("AccountNumber"), *edit.parentAccount}};
    const FieldValues values = rowValues(edit);
    fields.insert(fields.end(), values.begin(), values.end());
    return db.insertWithNextKey(QStringLiteral("Subaccount"), QStringLiteral("SubaccountNumber"),
                                fields);
}

bool deleteRow(Database& db, const char* table, const char* key, qint64 number) {
    // Returns whether any row went; zero means the row was already removed.
    return db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(QLatin1String(table), QLatin1String(key)),
                   {number}) > 0;
}

bool updateRow(Database& db, const AccountEdit& edit, const char* table, const char* key,
               qint64 number) {
    return db.update(QLatin1String(table), rowValues(edit),
                     QStringLiteral("%1 = ?").arg(QLatin1String(key)), {number}) > 0;
}

// Moves every transaction row matched by where to the given account and subaccount.
// SubaccountToAccount passes 0 as the subaccount.
void repoint(Database& db, qint64 account, qint64 subaccount, const QString& where,
             const QVariantList& whereParams) {
    QVariantList params{account, subaccount};
    params.append(whereParams);
    db.exec(QStringLiteral("UPDATE %1 SET AccountNumber = ?, SubaccountNumber = ? WHERE ")
                    .arg(schema::kTransactionTable) +
                where,
            params);
}

} // namespace

AccountSaveCase AccountSaveCaseOf(const AccountEdit& edit) {
    if (edit.isAdding) {
        return edit.isSubaccount ? AccountSaveCase::AddSubaccount : AccountSaveCase::AddAccount;
    }
    if (!edit.isSubaccount) {
        return edit.wasSubaccount ? AccountSaveCase::SubaccountToAccount
                                  : AccountSaveCase::ChangeAccount;
    }
    if (!edit.wasSubaccount) {
        return AccountSaveCase::AccountToSubaccount;
    }
    // Both before and after a subaccount: the same parent is a plain change, and a different
    // parent is a move. An unset parent compares unequal and gives MoveSubaccount, but
    // refusalByRowsSaved stops that edit before any write.
    return edit.parentAccount == edit.accountNumber ? AccountSaveCase::ChangeSubaccount
                                                    : AccountSaveCase::MoveSubaccount;
}

namespace {

// The refusals that look at the rows already saved: the name taken, no account chosen for a
// subaccount, an account that cannot become a subaccount.
std::optional<AccountSaveResult> refusalByRowsSaved(Database& db, const AccountEdit& edit,
                                                    const QString& name) {
    // The name is tested first, so a taken name is reported even when no parent is chosen.
    if (isNameTaken(db, edit, name)) {
        return edit.isSubaccount
                   ? refused("Subaccount Name already on database.", "Duplicate Subaccount Name",
                             true)
                   : refused("Account Name already on database.", "Duplicate Account Name", true);
    }
    if (edit.isSubaccount && !edit.parentAccount) {
        return refused("Select Account from dropdown list.", "No Account Selected for Subaccount");
    }
    // This case implies isSubaccount, so the check above has already made sure the parent is set.
    if (AccountSaveCaseOf(edit) == AccountSaveCase::AccountToSubaccount) {
        if (*edit.parentAccount == edit.accountNumber) {
            return refused("Cannot make Account a Subaccount of itself.", "Invalid Update");
        }
        // Deleting the account row would leave its Subaccount rows pointing at an account number
        // that no longer exists.
        if (HasSubaccounts(db, edit.accountNumber)) {
            return refused("Cannot change Account with Subaccounts to a Subaccount.",
                           "Invalid Update");
        }
    }
    return std::nullopt;
}

// Writes the rows of the save's case and repoints the transactions of a row that changes level or
// parent; a row gone meanwhile is refused.
AccountSaveResult writeAccountRows(Database& db, const AccountEdit& edit,
                                   AccountSaveCase saveCase) {
    AccountSaveResult result;
    // The defaults name the row as it was, which ChangeAccount and ChangeSubaccount keep; every
    // other case overwrites what moves.
    result.accountLevel = edit.wasSubaccount ? AccountLevel::Subaccount : AccountLevel::Account;
    result.accountNumber = edit.accountNumber;
    result.subaccountNumber = edit.subaccountNumber;
    switch (saveCase) {
    case AccountSaveCase::AddAccount:
        result.accountLevel = AccountLevel::Account;
        result.accountNumber = addAccount(db, edit);
        break;
    case AccountSaveCase::AddSubaccount:
        result.accountLevel = AccountLevel::Subaccount;
        result.accountNumber = *edit.parentAccount;
        result.subaccountNumber = addSubaccount(db, edit);
        break;
    case AccountSaveCase::ChangeAccount:
        if (!updateRow(db, edit, "Account", "AccountNumber", edit.accountNumber)) {
            return recordGone();
        }
        break;
    case AccountSaveCase::ChangeSubaccount:
        if (!updateRow(db, edit, "Subaccount", "SubaccountNumber", edit.subaccountNumber)) {
            return recordGone();
        }
        break;
    case AccountSaveCase::SubaccountToAccount:
        if (!deleteRow(db, "Subaccount", "SubaccountNumber", edit.subaccountNumber)) {
            return recordGone();
        }
        result.accountLevel = AccountLevel::Account;
        // The former subaccount comes back as a new account with the next number, and its
        // transactions move to that account with subaccount 0.
        result.accountNumber = addAccount(db, edit);
        repoint(db, result.accountNumber, 0, QStringLiteral("SubaccountNumber = ?"),
                {edit.subaccountNumber});
        break;
    case AccountSaveCase::AccountToSubaccount:
        if (!deleteRow(db, "Account", "AccountNumber", edit.accountNumber)) {
            return recordGone();
        }
        result.accountLevel = AccountLevel::Subaccount;
        result.accountNumber = *edit.parentAccount;
        result.subaccountNumber = addSubaccount(db, edit);
        // Example: account 12 made a subaccount of 5 deletes row 12 and adds a subaccount with a
        // new number under 5. Every transaction of account 12 then moves to 5 and that new number.
        repoint(db, result.accountNumber, result.subaccountNumber,
                QStringLiteral("AccountNumber = ?"), {edit.accountNumber});
        break;
    case AccountSaveCase::MoveSubaccount:
        if (!deleteRow(db, "Subaccount", "SubaccountNumber", edit.subaccountNumber)) {
            return recordGone();
        }
        // accountLevel keeps its default, Subaccount.
        result.accountNumber = *edit.parentAccount;
        result.subaccountNumber = addSubaccount(db, edit);
        // Both old numbers are matched, so only the moved subaccount's transactions change and not
        // the rest of its old parent's.
        repoint(db, result.accountNumber, result.subaccountNumber,
                QStringLiteral("AccountNumber = ? AND SubaccountNumber = ?"),
                {edit.accountNumber, edit.subaccountNumber});
        break;
    }
    return result;
}

} // namespace

AccountSaveResult SaveAccount(Database& db, const AccountEdit& edit) {
    // A name of blanks only counts as empty and is refused before the transaction opens.
    const QString name = TrimBlanks(edit.name);
    if (name.isEmpty()) {
        return edit.isSubaccount
                   ? refused("Enter Subaccount Name.", "No Subaccount Name Entered", true)
                   : refused("Enter Account Name.", "No Account Name Entered", true);
    }
    // The checks and the writes run in one transaction; the early returns below leave before
    // commit.
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (std::optional<AccountSaveResult> refusal = refusalByRowsSaved(db, edit, name)) {
        return *refusal;
    }
    AccountSaveResult result = writeAccountRows(db, edit, AccountSaveCaseOf(edit));
    // A row gone meanwhile fails at its delete or update, before anything is written, and is left
    // uncommitted like the other refusals.
    if (!result.refusal) {
        transaction.commit();
    }
    return result;
}

} // namespace ovra
