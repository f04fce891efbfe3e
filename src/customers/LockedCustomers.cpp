#include "customers/LockedCustomers.h"

#include "customers/CustomerNumbering.h"
#include "platform/Database.h"
#include "schema/ModelColumns.h"

namespace ovra {

namespace {

std::optional<Row> rereadCustomer(Database& db, qint64 customerNumber) {
    static const QString sql = schema::selectModelColumns(QStringLiteral("Customer")) +
                               QStringLiteral(" WHERE CustomerNumber = ?");
    auto rows = db.query(sql, {customerNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

QString lockedCustomerText(Database& db, qint64 customerNumber) {
    const QVariant shown = db.scalar(
        QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE CustomerNumber = ?"),
        {customerNumber});
    if (shown.isNull()) {
        return QStringLiteral("A customer that has been deleted");
    }
    return shown.toLongLong() == 0 ? QStringLiteral("A new customer")
                                   : QStringLiteral("Customer %1").arg(shown.toLongLong());
}

} // namespace

LockedRecordKind lockedCustomerKind() {
    return {QStringLiteral("Customer"),
            QStringLiteral("The customer has been deleted.\n\nClick Clear then All to refresh "
                           "customer list."),
            QStringLiteral("No Customer"),
            QStringLiteral("The customer record is currently being changed by "),
            QStringLiteral("Customer Record Locked"),
            QStringLiteral("This customer was restored, cleared or changed elsewhere while it was "
                           "open here: this program no longer holds its record lock.\n\n"),
            QStringLiteral("Customer Not Saved"),
            rereadCustomer,
            lockedCustomerText,
            removeAbandonedPlaceholder,
            removeUnheldPlaceholders};
}

} // namespace ovra
