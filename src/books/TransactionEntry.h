#pragma once

#include "books/Refusal.h"
#include "core/NumberFormatting.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/StoredKey.h"

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

namespace ovra {

// One row of the Transaction table as the transaction dialog reads and writes it.
struct TransactionRecord {
    int accountType = 0;
    qint64 accountNumber = 0;
    qint64 subaccountNumber = 0; // 0: booked to the account itself
    QDate date;                  // invalid, as read, where the stored date is not a date
    Currency amount;
    qint64 payeeNumber = 0; // 0 for income
    QString notes;
    // As read: a stored date that is damaged, as text, for the user to type the date it means.
    std::optional<QString> damagedDate = std::nullopt;
};

Refusal NoAccountSelectedRefusal();
Refusal InvalidTransactionDateRefusal();
Refusal NoPayeeSelectedRefusal();

// The date typed into the date box, or nullopt when it is not a date.
std::optional<QDate> ReadTransactionDate(const QString& text);

// The warning a date far from today deserves before it is saved anyway: one in the future, or
// one more than 365 days back.
std::optional<Refusal> TransactionDateWarning(const QDate& date, const QDate& today);

// The amount box's amount, or why it cannot be saved: empty, not an amount (typed amounts keep
// two decimals), or above 250,000.00.
std::variant<Currency, Refusal> ReadTransactionAmount(const BoxAmount& box);

// The transactions are found by their numbers as the table keeps them: whole as the program writes
// them, or as another program left one (4.5, 'T1'), never taken for another row's number.

// The row, its date read as every list and report reads it.
std::optional<TransactionRecord> ReadTransaction(Database& db, const StoredKey& transactionNumber);

// Adds the transaction under a new number (changeNumber the whole number 0) or rewrites the row
// changeNumber. Returns the row's number, or nullopt when the row to change was deleted meanwhile.
std::optional<StoredKey> SaveTransaction(Database& db, const TransactionRecord& record,
                                         const StoredKey& changeNumber);

// Deletes the row and returns its amount, or nullopt when it was already gone.
std::optional<Currency> DeleteTransaction(Database& db, const StoredKey& transactionNumber);

} // namespace ovra
