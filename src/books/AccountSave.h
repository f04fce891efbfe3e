#pragma once

#include "books/Refusal.h"
#include "core/WindowModes.h"
#include "platform/Database.h"

#include <QString>
#include <optional>

namespace ovra {

// What the account dialog holds when OK is pressed.
struct AccountEdit {
    bool isAdding = true;        // EditMode::Add
    int accountType = 0;         // CurrentAccountType: the type of every row written
    bool wasSubaccount = false;  // change mode: AccountLevel::Subaccount
    qint64 accountNumber = 0;    // CurrentAccountNumber: the account, or the subaccount's parent
    qint64 subaccountNumber = 0; // CurrentSubaccountNumber
    bool isSubaccount = false;   // "Subaccount Of" is set
    std::optional<qint64> parentAccount; // the account chosen in the list, none when none is
    QString name;
    QString notes;
    bool isActive = true;
};

enum class AccountSaveCase {
    AddAccount,
    AddSubaccount,
    ChangeAccount,
    ChangeSubaccount,
    SubaccountToAccount,
    AccountToSubaccount,
    MoveSubaccount,
};

// Which of the seven saves an edit asks for; a subaccount edit needs its parent chosen.
AccountSaveCase AccountSaveCaseOf(const AccountEdit& edit);

struct AccountSaveResult {
    std::optional<Refusal> refusal; // set: nothing was written
    bool focusName = false;         // the refusal is about the name
    // The row saved, as the accounts window reselects it (AccountLevel, CurrentAccountNumber,
    // CurrentSubaccountNumber).
    AccountLevel accountLevel = AccountLevel::Account;
    qint64 accountNumber = 0;
    qint64 subaccountNumber = 0;
};

// Checks the edit and writes it in one immediate transaction: the name tests, the refusals of
// turning an account into a subaccount, the deletion of a row that changes level or parent, its
// re-addition under a fresh number, and the re-pointing of its transactions. A refusal or an
// error (DatabaseError) leaves every row as it was.
AccountSaveResult SaveAccount(Database& db, const AccountEdit& edit);

} // namespace ovra
