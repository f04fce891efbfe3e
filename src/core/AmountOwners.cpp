#include "core/AmountOwners.h"

namespace ovra {

QString orderOwner(qint64 order) {
    return QStringLiteral("order %1").arg(order);
}

QString orderLineOwner(qint64 order, qint64 line) {
    return QStringLiteral("order %1, line %2").arg(order).arg(line);
}

QString itemOwner(const QString& displayItemNumber) {
    return QStringLiteral("item ") + displayItemNumber.trimmed();
}

QString transactionOwner(const StoredKey& transaction, const QString& account) {
    // An empty account name leaves the suffix off, giving just "transaction 7".
    const QString of = account.isEmpty() ? QString() : QStringLiteral(" of account ") + account;
    return QStringLiteral("transaction %1").arg(transaction.value().toString()) + of;
}

QString inventoryTransactionOwner(qint64 transaction, const QString& displayItemNumber) {
    return QStringLiteral("inventory transaction %1 of ").arg(transaction) +
           itemOwner(displayItemNumber);
}

QString reportOwner(const QString& title) {
    return QStringLiteral("the ") + title + QStringLiteral(" report");
}

} // namespace ovra
