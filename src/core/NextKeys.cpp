/*
 * Each key function passes one table and its key column to Database::nextKey; the display customer
 * number is worked out here by its own query instead, after a transaction check.
 */
#include "core/NextKeys.h"

namespace ovra {

namespace {
qint64 next(Database& db, const char* table, const char* column) {
    return db.nextKey(QLatin1String(table), QLatin1String(column));
}
} // namespace

qint64 NextReminderNumber(Database& db) {
    return next(db, "Reminder", "ReminderNumber");
}
qint64 NextSizeSortNumber(Database& db) {
    return next(db, "Size", "SizeSortNumber");
}
qint64 NextOrderNumber(Database& db) {
    return next(db, "OrderHeader", "OrderNumber");
}
qint64 NextTransactionNumber(Database& db) {
    return next(db, "Transaction", "TransactionNumber");
}
qint64 NextLockNumber(Database& db) {
    return next(db, "RecordLock", "LockNumber");
}
qint64 NextCountryNumber(Database& db) {
    return next(db, "Country", "CountryNumber");
}
qint64 NextSubaccountNumber(Database& db) {
    return next(db, "Subaccount", "SubaccountNumber");
}
qint64 NextCustomerNumber(Database& db) {
    return next(db, "Customer", "CustomerNumber");
}

double NextDisplayCustomerNumber(Database& db) {
    // The check comes first, so the number is read inside the write that will store it.
    db.requireImmediateTransaction(QStringLiteral("NextDisplayCustomerNumber"));
    return ProposedDisplayCustomerNumber(db);
}

double ProposedDisplayCustomerNumber(Database& db) {
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT max(DisplayCustomerNumber) FROM Customer"));
    // max() over an empty table is NULL, which gives 1; otherwise a stored 41 gives 42.
    return highest.isNull() ? 1.0 : highest.toDouble() + 1.0;
}

} // namespace ovra
