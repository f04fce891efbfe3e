/*
 * Deletes a customer only after re-checking, inside one immediate transaction, that the row still
 * exists, has no orders and is not locked. Each refusal returns before commit; only the path that
 * reaches the delete commits.
 */
#include "customers/CustomerDeletion.h"

#include "core/RecordLocks.h"
#include "platform/Database.h"

namespace ovra {

qint64 CountCustomerOrders(Database& db, qint64 customerNumber) {
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE CustomerNumber = ?"),
                {customerNumber})
        .toLongLong();
}

DeletionOutcome DeleteCustomer(Database& db, qint64 customerNumber) {
    using Refusal = DeletionOutcome::Refusal;
    Transaction transaction(db, Transaction::Kind::Immediate);
    if (db.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE CustomerNumber = ?"),
                  {customerNumber})
            .isNull()) {
        // The customer was deleted by someone else after the caller read it.
        return {Refusal::Gone, {}};
    }
    if (CountCustomerOrders(db, customerNumber) > 0) {
        return {Refusal::HasOrders, {}};
    }
    // A non-empty holder text means the record is locked; it is returned so the message can name
    // the holder.
    QString holder = lockHolderText(db, LockedRecord::Customer, customerNumber);
    if (!holder.isEmpty()) {
        return {Refusal::Locked, std::move(holder)};
    }
    db.exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ?"), {customerNumber});
    transaction.commit();
    return {};
}

} // namespace ovra
