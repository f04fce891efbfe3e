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

    Transaction transaction(db, Transaction::Kind::Immediate);
    const qint64 number =
        db.insertWithNextKey(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"),
                             newCustomerFields(placeholder));
    const auto lock = insertRecordLock(db, securityId, now, LockedRecord::Customer, number);
    const int openAdds =
        db.scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE DisplayCustomerNumber = 0"))
            .toInt();
    const double proposal = NextDisplayCustomerNumber(db) + openAdds - 1;
    transaction.commit();
    return {{number, lock}, proposal};
}

double proposedCopyNumber(Database& db) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    const double proposal = NextDisplayCustomerNumber(db);
    transaction.commit();
    return proposal;
}

void discardCustomerPlaceholder(Database& db, const CustomerPlaceholder& placeholder) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    db.exec(QStringLiteral(
                "DELETE FROM Customer WHERE CustomerNumber = ? AND DisplayCustomerNumber = 0"),
            {placeholder.customerNumber});
    releasePlaceholderLock(db, placeholder);
    transaction.commit();
}

void removeAbandonedPlaceholder(Database& db, qint64 customerNumber) {
    db.exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ? AND "
                           "DisplayCustomerNumber = 0 AND NOT EXISTS (SELECT 1 FROM OrderHeader "
                           "WHERE CustomerNumber = ?)"),
            {customerNumber, customerNumber});
}

namespace {

std::optional<Row> rereadCustomer(Database& db, qint64 customerNumber) {
    auto rows = db.query(QStringLiteral("SELECT * FROM Customer WHERE CustomerNumber = ?"),
                         {customerNumber});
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

LockedRecordHandlers customerLockHandlers() {
    return {rereadCustomer, lockedCustomerText, removeAbandonedPlaceholder};
}

void releasePlaceholderLock(Database& db, const CustomerPlaceholder& placeholder) {
    if (placeholder.lock) {
        releaseRecordLock(db, *placeholder.lock);
    }
}

CustomerForOrderCheck checkCustomerForOrder(Database& db, qint64 customerNumber) {
    QString holder = lockHolderText(db, LockedRecord::Customer, customerNumber);
    const QVariant shownNumber = db.scalar(
        QStringLiteral("SELECT DisplayCustomerNumber FROM Customer WHERE CustomerNumber = ?"),
        {customerNumber});
    if (shownNumber.isNull()) {
        return {CustomerForOrder::Gone, {}};
    }
    if (shownNumber.toDouble() == 0 && !holder.isEmpty()) {
        return {CustomerForOrder::BeingAdded, std::move(holder)};
    }
    return {};
}

} // namespace ovra
