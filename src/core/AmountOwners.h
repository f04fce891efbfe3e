#pragma once

#include <QString>

// The records that hold stored amounts as every damaged-value message names them
// (platform/DamagedAmounts.h), so that the user can find the one to correct.
namespace ovra {

QString orderOwner(qint64 order);                    // "order 12"
QString orderLineOwner(qint64 order, qint64 line);   // "order 12, line 3"
QString itemOwner(const QString& displayItemNumber); // "item AB-1", the number as shown
QString transactionOwner(qint64 transaction, const QString& account); // "transaction 7 of ..."
QString inventoryTransactionOwner(qint64 transaction, const QString& displayItemNumber);
QString reportOwner(const QString& title); // "the Sales report"

} // namespace ovra
