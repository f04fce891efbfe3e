#pragma once

#include "platform/StoredKey.h"

#include <QString>

// The records that hold stored amounts as every damaged-value message names them
// (platform/DamagedAmounts.h), so that the user can find the one to correct.
namespace ovra {

QString orderOwner(qint64 order);                    // "order 12"
QString orderLineOwner(qint64 order, qint64 line);   // "order 12, line 3"
QString itemOwner(const QString& displayItemNumber); // "item AB-1", the number as shown
// "transaction 7 of ...", the number as the table keeps it ("transaction 4.5 of ...").
QString transactionOwner(const StoredKey& transaction, const QString& account);
QString inventoryTransactionOwner(qint64 transaction, const QString& displayItemNumber);
QString reportOwner(const QString& title); // "the Sales report"

} // namespace ovra
