/*
 * Reads one item's inventory transactions, newest first, and turns each into a fixed-column text
 * row. The inventory window's rows and the item transactions list's rows share one helper and
 * differ only in the description and quantity widths. The cost caption is built separately from a
 * currency symbol and an amount.
 */
#include "products/InventoryTransactionRows.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/Quantity.h"
#include "platform/StoredValues.h"

#include <QSqlQuery>

namespace ovra {

namespace {

// Builds the row as the short date, a blank, the description padded to descriptionWidth and a
// blank, then lets AppendLastNumber add the formatted quantity within quantityWidth, so both
// callers get the same layout.
QString transactionRowText(const InventoryTranRow& row, int descriptionWidth, int quantityWidth) {
    QString description = row.description;
    const QChar blank(QLatin1Char(' '));
    QString text = FormatShortDate(row.date) + blank +
                   PadText(description, descriptionWidth, QStringLiteral("R")) + blank;
    AppendLastNumber(text, FormatStoredCount(row.quantity), quantityWidth);
    return text;
}

} // namespace

std::vector<InventoryTranRow> itemTransactions(Database& db, qint64 itemNumber) {
    std::vector<InventoryTranRow> rows;
    db.forEach(QStringLiteral("SELECT TransactionNumber, TransactionDate, Description, Quantity "
                              "FROM InventoryTran WHERE ItemNumber = ? "
                              "ORDER BY TransactionDate DESC, TransactionNumber DESC"),
               {itemNumber}, [&](const QSqlQuery& q) {
                   // Columns are read by position in the SELECT's order, so the column list and
                   // these indexes must change together; checkedQuantity gives the row its
                   // optional quantity, which is nullopt for a damaged stored value.
                   rows.push_back({q.value(0).toLongLong(), dateTimeFromStored(q.value(1)),
                                   q.value(2).toString(), checkedQuantity(q.value(3))});
               });
    return rows;
}

QString inventoryTransactionRowText(const InventoryTranRow& row) {
    return transactionRowText(row, 49, 10);
}

QString itemTransactionRowText(const InventoryTranRow& row) {
    return transactionRowText(row, 60, 8);
}

QString transactionCostText(const QString& currencySymbol, Currency cost) {
    return QStringLiteral("Cost for Selected Transaction:  ") + currencySymbol + FormatAmount(cost);
}

} // namespace ovra
