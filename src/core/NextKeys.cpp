#include "core/NextKeys.h"

namespace ovra {

namespace {
qint64 next(Database& db, const char* table, const char* column) {
    return db.nextKey(QLatin1String(table), QLatin1String(column));
}
} // namespace

qint64 NextItemNumber(Database& db) {
    return next(db, "Item", "ItemNumber");
}
qint64 NextLineNumber(Database& db) {
    return next(db, "Line", "LineNumber");
}
qint64 NextColorNumber(Database& db) {
    return next(db, "Color", "ColorNumber");
}
qint64 NextReminderNumber(Database& db) {
    return next(db, "Reminder", "ReminderNumber");
}
qint64 NextContactNumber(Database& db) {
    return next(db, "Contact", "ContactNumber");
}
qint64 NextSizeNumber(Database& db) {
    return next(db, "Size", "SizeNumber");
}
qint64 NextInventoryTranNumber(Database& db) {
    return next(db, "InventoryTran", "TransactionNumber");
}
qint64 NextSizeSortNumber(Database& db) {
    return next(db, "Size", "SizeSortNumber");
}
qint64 NextStyleNumber(Database& db) {
    return next(db, "Style", "StyleNumber");
}
qint64 NextOrderMethodNumber(Database& db) {
    return next(db, "OrderMethod", "OrderMethodNumber");
}
qint64 NextOrderNumber(Database& db) {
    return next(db, "OrderHeader", "OrderNumber");
}
qint64 NextTransactionNumber(Database& db) {
    return next(db, "Transaction", "TransactionNumber");
}
qint64 NextSourceNumber(Database& db) {
    return next(db, "Source", "SourceNumber");
}
qint64 NextLockNumber(Database& db) {
    return next(db, "RecordLock", "LockNumber");
}
qint64 NextCountryNumber(Database& db) {
    return next(db, "Country", "CountryNumber");
}
qint64 NextPayeeNumber(Database& db) {
    return next(db, "Payee", "PayeeNumber");
}
qint64 NextSubaccountNumber(Database& db) {
    return next(db, "Subaccount", "SubaccountNumber");
}
qint64 NextCustomerNumber(Database& db) {
    return next(db, "Customer", "CustomerNumber");
}
qint64 NextAccountNumber(Database& db) {
    return next(db, "Account", "AccountNumber");
}

double NextDisplayCustomerNumber(Database& db) {
    db.requireImmediateTransaction(QStringLiteral("NextDisplayCustomerNumber"));
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT max(DisplayCustomerNumber) FROM Customer"));
    return highest.isNull() ? 1.0 : highest.toDouble() + 1.0;
}

} // namespace ovra
