/*
 * Supplies the record-lock code with everything specific to customers. This covers the row read
 * again, the name shown in a list of locks, and the note on an add whose placeholder lock was
 * cleared. The helpers below all read the customer's DisplayCustomerNumber. A null result means
 * the row is gone; a 0 marks a placeholder, the value saveCustomer's add looks for before filling
 * it.
 */
#include "customers/LockedCustomers.h"

#include "customers/CustomerNumbering.h"
#include "platform/Database.h"
#include "schema/ModelColumns.h"

namespace ovra {

namespace {

std::optional<Row> rereadCustomer(Database& db, qint64 customerNumber) {
    // The statement text is built once, on the first call, and reused.
    static const QString sql = schema::selectModelColumns(QStringLiteral("Customer")) +
                               QStringLiteral(" WHERE CustomerNumber = ?");
    auto rows = db.query(sql, {customerNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

QVariant shownNumber(Database& db, qint64 customerNumber) {
    return db.scalar(
        QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE CustomerNumber = ?"),
        {customerNumber});
}

bool isPlaceholder(const QVariant& shownNumber) {
    // A null is excluded, so a deleted customer, whose lookup yields null, is not taken for a
    // placeholder.
    return !shownNumber.isNull() && shownNumber.toLongLong() == 0;
}

QString lockedCustomerText(Database& db, qint64 customerNumber) {
    const QVariant shown = shownNumber(db, customerNumber);
    if (shown.isNull()) {
        return QStringLiteral("A customer that has been deleted");
    }
    // A display number of 12 gives "Customer 12"; a placeholder gives "A new customer".
    return isPlaceholder(shown) ? QStringLiteral("A new customer")
                                : QStringLiteral("Customer %1").arg(shown.toLongLong());
}

// The add dialog no longer holds its placeholder, and its OK saves what was typed as a customer
// of its own key (see saveCustomer).
QString newCustomerWhenLockCleared(Database& db, qint64 customerNumber) {
    // An empty text for any other customer adds nothing to the question.
    return isPlaceholder(shownNumber(db, customerNumber))
               ? QStringLiteral(": saved as a new customer when OK is pressed in its window")
               : QString();
}

} // namespace

LockedRecordKind lockedCustomerKind() {
    // The values are given in the order of LockedRecordKind's members, so reordering them would
    // pair texts and callbacks with the wrong fields.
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
            newCustomerWhenLockCleared,
            removeAbandonedPlaceholder,
            removeUnheldPlaceholders};
}

} // namespace ovra
