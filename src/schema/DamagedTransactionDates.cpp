/*
 * Finds and words the first transaction whose stored date is damaged. firstDamagedTransactionDate
 * counts the damaged dates through the dates' index before any scan, then reads the
 * lowest-numbered matching transaction along with its account's description. The two text
 * functions build the refusal message from that result, and the second adds where the user can
 * type the date again.
 */
#include "schema/DamagedTransactionDates.h"

#include "core/AmountOwners.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "schema/TableDefinition.h"

namespace ovra {

std::optional<DamagedTransactionDate>
firstDamagedTransactionDate(Database& db, const QString& condition, const QVariantList& params) {
    const QString date = QStringLiteral("TransactionDate");
    // A zero count skips the scan of the transactions entirely; condition does not apply to this
    // count, so the scan below may still find nothing.
    if (db.scalar(QStringLiteral("SELECT ") +
                  damagedIndexedDatesCount(schema::kTransactionTable, date))
            .toLongLong() == 0) {
        return std::nullopt;
    }
    std::optional<DamagedTransactionDate> first;
    db.forEachStored(
        QStringLiteral("SELECT t.TransactionNumber, t.TransactionDate, a.Description FROM %1 t "
                       "LEFT JOIN Account a ON a.AccountNumber = t.AccountNumber WHERE %2%3 "
                       "ORDER BY t.TransactionNumber LIMIT 1")
            .arg(schema::kTransactionTable, damagedDateTest(QStringLiteral("t.TransactionDate")),
                 condition),
        params, [&](const StoredRow& row) {
            // With ORDER BY and LIMIT 1 this callback runs at most once, and first stays empty
            // when no row passes condition.
            first = DamagedTransactionDate{row.integer(0), row.text(2), row.variant(1)};
        });
    return first;
}

QString damagedTransactionDateText(const DamagedTransactionDate& damaged) {
    return damagedDateText(QStringLiteral("date"),
                           transactionOwner(damaged.transactionNumber, damaged.account),
                           damaged.value);
}

QString damagedTransactionDateToMendText(const DamagedTransactionDate& damaged) {
    return damagedTransactionDateText(damaged) +
           QStringLiteral(" It is listed first in every period of its account type in Update > "
                          "Account Transactions, where Change opens it to type its date.");
}

} // namespace ovra
