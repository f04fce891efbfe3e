#pragma once

#include "platform/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace ovra {

// One line of an account list: an account, or one of its subaccounts directly below it.
struct AccountTreeEntry {
    enum class Level { Account, Subaccount };
    Level level = Level::Account;
    qint64 number = 0;        // AccountNumber, or SubaccountNumber for a subaccount
    qint64 accountNumber = 0; // the account itself, or the subaccount's parent
    QString description;
    bool isActive = true;

    bool isSubaccount() const { return level == Level::Subaccount; }
};

enum class InactiveRows { LeftOut, Listed };

// One account or subaccount row as the account dialog shows it.
struct AccountRecord {
    qint64 accountNumber = 0; // the account, or the subaccount's parent
    QString description;
    QString notes;
    bool isActive = true;
};

std::optional<AccountRecord> ReadAccount(Database& db, qint64 accountNumber);
std::optional<AccountRecord> ReadSubaccount(Database& db, qint64 subaccountNumber);

// The accounts of one type by name, each followed by its subaccounts by name. Leaving inactive
// rows out drops an inactive account together with all its subaccounts.
std::vector<AccountTreeEntry> LoadAccountTree(Database& db, int accountType, InactiveRows inactive);

// Every account of the type, active or not, by name: the parents a subaccount may be put under.
std::vector<AccountTreeEntry> LoadParentAccounts(Database& db, int accountType);

// The accounts window's and the transaction dialog's line: a subaccount is indented under a
// bullet, an inactive row is marked.
QString AccountListLine(const AccountTreeEntry& entry);
// The transactions window's account filter line: a subaccount is indented by seven blanks.
QString AccountFilterLine(const AccountTreeEntry& entry);

// A subaccount has transactions booked to it; an account has transactions booked to it or to
// any of its subaccounts.
bool IsSubaccountInUse(Database& db, qint64 subaccountNumber);
bool IsAccountInUse(Database& db, qint64 accountNumber);
bool HasSubaccounts(Database& db, qint64 accountNumber);

enum class AccountDeletion { Deleted, InUse, AlreadyGone };

// Each deletes the row unless a transaction uses it, testing and deleting in one transaction so
// that nobody books to it in between. An account's subaccounts go with it.
AccountDeletion DeleteSubaccount(Database& db, qint64 subaccountNumber);
AccountDeletion DeleteAccount(Database& db, qint64 accountNumber);

} // namespace ovra
