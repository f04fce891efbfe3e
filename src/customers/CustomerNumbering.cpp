/*
 * Manages the placeholder rows that hold a new customer's internal number while its add dialog is
 * open, and the record locks on those rows. addCustomerPlaceholder inserts the row and locks it in
 * one immediate transaction. The discard and removal functions delete a placeholder only while its
 * display number is still 0, and most of them also require that no order names it.
 * checkCustomerForOrder tells a new order whether its customer exists and whether another user is
 * still adding it.
 */
#include "customers/CustomerNumbering.h"

#include "core/NextKeys.h"
#include "customers/CustomerRecord.h"
#include "platform/Database.h"

namespace ovra {

OpenedAdd addCustomerPlaceholder(Database& db, int securityId, const QDateTime& now) {
    CustomerRecord placeholder;
    placeholder.dateAdded = now.date();
    placeholder.dateChanged = now.date();
    placeholder.firstName = QStringLiteral("Dummy");
    placeholder.lastName = QStringLiteral("Name");

    // The immediate transaction keeps other writers out, so the insert, the lock, the count and
    // the proposal see one state.
    Transaction transaction(db, Transaction::Kind::Immediate);
    const qint64 number =
        db.insertWithNextKey(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"),
                             newCustomerFields(placeholder));
    const auto lock = insertRecordLock(db, securityId, now, LockedRecord::Customer, number);
    // The count includes this add's own placeholder, hence the - 1. With a next number of 500 and
    // three open adds including this one, 502 is proposed.
    const int openAdds =
        db.scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE DisplayCustomerNumber = 0"))
            .toInt();
    const double proposal = NextDisplayCustomerNumber(db) + openAdds - 1;
    transaction.commit();
    return {{number, lock}, proposal};
}

double proposedCopyNumber(Database& db) {
    return ProposedDisplayCustomerNumber(db);
}

void discardCustomerPlaceholder(Database& db, const CustomerPlaceholder& placeholder) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    // While this dialog still holds its lock, its row is deleted only if it is still a
    // placeholder; a row already given a display number stays.
    if (holdsRecordLock(db, LockedRecord::Customer, placeholder.customerNumber)) {
        db.exec(QStringLiteral(
                    "DELETE FROM Customer WHERE CustomerNumber = ? AND DisplayCustomerNumber = 0"),
                {placeholder.customerNumber});
    } else {
        removeLostPlaceholder(db, placeholder);
    }
    // Runs in the same transaction as the delete, so the row and its lock go together.
    releasePlaceholderLock(db, placeholder);
    transaction.commit();
}

void removeUnheldPlaceholders(Database& db) {
    // Deletes every display-0 row that no Customer lock names and no order header refers to.
    db.exec(QStringLiteral("DELETE FROM Customer WHERE DisplayCustomerNumber = 0 AND NOT EXISTS "
                           "(SELECT 1 FROM RecordLock WHERE Record = 'Customer' AND RecordKey = "
                           "Customer.CustomerNumber) AND NOT EXISTS (SELECT 1 FROM OrderHeader "
                           "WHERE OrderHeader.CustomerNumber = Customer.CustomerNumber)"));
}

void removeLostPlaceholder(Database& db, const CustomerPlaceholder& placeholder) {
    // An empty holder text means no lock holds the key. Otherwise another lock holds it and the
    // row stays.
    if (lockHolderText(db, LockedRecord::Customer, placeholder.customerNumber).isEmpty()) {
        removeAbandonedPlaceholder(db, placeholder.customerNumber);
    }
}

void removeAbandonedPlaceholder(Database& db, qint64 customerNumber) {
    // The number is bound twice, once for the row and once for the order test.
    db.exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ? AND "
                           "DisplayCustomerNumber = 0 AND NOT EXISTS (SELECT 1 FROM OrderHeader "
                           "WHERE CustomerNumber = ?)"),
            {customerNumber, customerNumber});
}

void releasePlaceholderLock(Database& db, const CustomerPlaceholder& placeholder) {
    // A placeholder without a lock has nothing to release.
    if (placeholder.lock) {
        releaseRecordLock(db, *placeholder.lock);
    }
}

CustomerForOrderCheck checkCustomerForOrder(Database& db, qint64 customerNumber) {
    // The lock holder is read before the row.
    QString holder = lockHolderText(db, LockedRecord::Customer, customerNumber);
    const QVariant shownNumber = db.scalar(
        QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE CustomerNumber = ?"),
        {customerNumber});
    // No row, or a null display number, means the customer is gone.
    if (shownNumber.isNull()) {
        return {CustomerForOrder::Gone, {}};
    }
    // A display number of 0 counts as being added only while some lock holds it. An unheld
    // placeholder falls through to Ready.
    if (shownNumber.toDouble() == 0 && !holder.isEmpty()) {
        return {CustomerForOrder::BeingAdded, std::move(holder)};
    }
    // Ready, with an empty holder text.
    return {};
}

} // namespace ovra
