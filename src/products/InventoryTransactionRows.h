#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The inventory transactions of one item as the inventory window and the item transactions list
// show them: fixed-column rows in the fixed-pitch font, newest first.
namespace ovra {

struct InventoryTranRow {
    qint64 transactionNumber = 0;
    QDateTime date;
    QString description;
    std::optional<qint64> quantity = 0; // nullopt when the stored quantity is damaged
};

// The item's transactions, newest first; on one date the higher number first.
std::vector<InventoryTranRow> itemTransactions(Database& db, qint64 itemNumber);

// The inventory window's row: the short date, a blank, the description (49), a blank and the
// quantity right-aligned in 10 (whole when wider; "damaged" for a damaged one).
QString inventoryTransactionRowText(const InventoryTranRow& row);

// The item transactions list's row: the short date, a blank, the description (60), a blank and
// the quantity right-aligned in 8, as above.
QString itemTransactionRowText(const InventoryTranRow& row);

// "Cost for Selected Transaction:  $1,234.50".
QString transactionCostText(const QString& currencySymbol, Currency cost);

} // namespace ovra
