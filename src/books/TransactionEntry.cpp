/*
 * Turns what the transaction dialog typed into values or Refusal texts, and reads, writes and
 * deletes one transaction row by its StoredKey. rowValues maps a TransactionRecord onto seven
 * stored columns, storing the date in its stored form and trimming the notes. ReadTransaction
 * reads the same columns back by position and keeps a damaged date's raw text. When another user
 * has deleted the row first, a save or delete returns nullopt instead of writing.
 */
#include "books/TransactionEntry.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/DamagedDates.h"
#include "platform/StoredValues.h"
#include "schema/TableDefinition.h"

namespace ovra {

namespace {

// 25,000,000 cents is 250,000.00. That amount itself passes, and only a larger one is refused.
const Currency kLargestAmount = Currency::fromCents(25'000'000);

Refusal amountRefusal(const char* text) {
    return {QString::fromLatin1(text), QStringLiteral("Invalid Amount")};
}

// Notes are trimmed here, so a record's notes are stored trimmed whether the row is inserted or
// updated.
FieldValues rowValues(const TransactionRecord& record) {
    return {{QStringLiteral("AccountType"), record.accountType},
            {QStringLiteral("AccountNumber"), record.accountNumber},
            {QStringLiteral("SubaccountNumber"), record.subaccountNumber},
            {QStringLiteral("TransactionDate"), storedDate(record.date)},
            {QStringLiteral("Amount"), record.amount.toVariant()},
            {QStringLiteral("PayeeNumber"), record.payeeNumber},
            {QStringLiteral("Notes"), TrimBlanks(record.notes)}};
}

} // namespace

Refusal NoAccountSelectedRefusal() {
    return {QStringLiteral("Must select Account from list."),
            QStringLiteral("Account Not Selected")};
}

Refusal InvalidTransactionDateRefusal() {
    return {QStringLiteral("Transaction date is not a valid date format."),
            QStringLiteral("Invalid Transaction Date")};
}

Refusal NoPayeeSelectedRefusal() {
    return {QStringLiteral("Must select Payee."), QStringLiteral("No Payee Selected")};
}

std::optional<QDate> ReadTransactionDate(const QString& text) {
    // Only the calendar day of the parsed value is kept.
    const auto read = ParseUserDate(text);
    if (!read) {
        return std::nullopt;
    }
    return read->date();
}

std::optional<Refusal> TransactionDateWarning(const QDate& date, const QDate& today) {
    // daysTo is positive for a future date. With today on March 1, a date of March 4 gives 3 and
    // "3 days in the future". Today itself gives 0 and no warning. A date exactly 365 days back
    // passes, and one 366 days back warns.
    const qint64 days = today.daysTo(date);
    if (days == 1) {
        return Refusal{QStringLiteral("WARNING: Transaction Date is 1 day in the future."),
                       QStringLiteral("Future Transaction Date")};
    }
    if (days > 1) {
        return Refusal{
            QStringLiteral("WARNING: Transaction Date is %1 days in the future.").arg(days),
            QStringLiteral("Future Transaction Date")};
    }
    if (days < -365) {
        return Refusal{QStringLiteral("WARNING: Transaction Date is over 1 year old."),
                       QStringLiteral("Transaction Date Over 1 Year Old")};
    }
    return std::nullopt;
}

std::variant<Currency, Refusal> ReadTransactionAmount(const BoxAmount& box) {
    // An empty box is tested first, then an unreadable one, then the upper bound.
    if (box.blank) {
        return Refusal{QStringLiteral("Must enter Amount."), QStringLiteral("No Amount Entered")};
    }
    if (!box.amount) {
        return amountRefusal(kEnterAnAmountText);
    }
    if (*box.amount > kLargestAmount) {
        return amountRefusal("Amount cannot be > 250,000.00");
    }
    return *box.amount;
}

std::optional<TransactionRecord> ReadTransaction(Database& db, const StoredKey& transactionNumber) {
    const auto rows = db.query(QStringLiteral("SELECT AccountType, AccountNumber, "
                                              "SubaccountNumber, TransactionDate, Amount, "
                                              "PayeeNumber, Notes FROM %1 WHERE "
                                              "TransactionNumber = ?")
                                   .arg(schema::kTransactionTable),
                               {transactionNumber.value()});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    // The raw stored value is kept so that a damaged date can be offered to the user as text.
    const QVariant storedDate = row.value(3);
    const StoredDate date = readStoredDate(storedDate);
    // These values are positional and must follow TransactionRecord's field order: type, account,
    // subaccount, date, amount, payee, notes, damaged date.
    return TransactionRecord{row.value(0).toInt(),
                             row.value(1).toLongLong(),
                             row.value(2).toLongLong(),
                             date.day,
                             Currency::fromStoredVariant(row.value(4)),
                             row.value(5).toLongLong(),
                             row.value(6).toString(),
                             date.isDamaged() ? std::optional(storedDate.toString())
                                              : std::nullopt};
}

std::optional<StoredKey> SaveTransaction(Database& db, const TransactionRecord& record,
                                         const StoredKey& changeNumber) {
    // Only the whole number 0 means a new row. A key another program stored, such as 4.5, is never
    // taken for 0.
    if (changeNumber == StoredKey(0)) {
        return db.insertWithNextKey(schema::kTransactionTable, QStringLiteral("TransactionNumber"),
                                    rowValues(record));
    }
    // An update that touches no row means the row was deleted meanwhile, and nothing is written.
    if (db.update(schema::kTransactionTable, rowValues(record),
                  QStringLiteral("TransactionNumber = ?"), {changeNumber.value()}) == 0) {
        return std::nullopt;
    }
    return changeNumber;
}

std::optional<Currency> DeleteTransaction(Database& db, const StoredKey& transactionNumber) {
    // The amount is read and the row deleted within one immediate transaction, so the returned
    // amount is that of the row actually deleted.
    Transaction transaction(db, Transaction::Kind::Immediate);
    const QVariant amount =
        db.scalar(QStringLiteral("SELECT Amount FROM %1 WHERE TransactionNumber = ?")
                      .arg(schema::kTransactionTable),
                  {transactionNumber.value()});
    // A null result, whether from no row or from a null Amount, returns nullopt without deleting
    // anything.
    if (amount.isNull()) {
        return std::nullopt;
    }
    db.exec(
        QStringLiteral("DELETE FROM %1 WHERE TransactionNumber = ?").arg(schema::kTransactionTable),
        {transactionNumber.value()});
    transaction.commit();
    // The caller can take this amount off a list's total, as TransactionList::removeTransaction
    // does.
    return Currency::fromStoredVariant(amount);
}

} // namespace ovra
