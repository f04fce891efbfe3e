#include "reports/InventoryReport.h"

#include "core/AmountOwners.h"
#include "core/NumberFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Currency.h"
#include "platform/DamagedAmounts.h"
#include "platform/Quantity.h"
#include "products/CatalogueQueries.h"
#include "reports/InventoryReportRows.h"
#include "schema/DamagedAmountHolders.h"

#include <array>
#include <memory>

namespace ovra {

namespace {

const QString kQuantityPicture = QStringLiteral("###,###,##0");
const QString kValuePicture = QStringLiteral("###,###,##0.00");

constexpr int kByItemNumber = 0;
constexpr int kFirstByNames = 1;
constexpr int kLastByNames = 3;

// By item number the engine walks the number's own index, which folds A to Z only; the rows then
// take the names' order (sortByItemNumber), which rarely moves any: sorting every item by the
// names' collation in the engine was a fifth of the report's work. The orders by style, colour and
// size join the names they sort by.
const std::array<QLatin1String, 5> kSortClauses = {
    QLatin1String(" ORDER BY Item.DisplayItemNumber"),
    QLatin1String(" ORDER BY Style.Description COLLATE OVRA_NAMES, Item.StyleNumber, "
                  "Color.Description COLLATE OVRA_NAMES, "
                  "Item.SizeSortNumber, Item.DisplayItemNumber COLLATE OVRA_NAMES"),
    QLatin1String(" ORDER BY Color.Description COLLATE OVRA_NAMES, Item.SizeSortNumber, "
                  "Style.Description COLLATE OVRA_NAMES, "
                  "Item.DisplayItemNumber COLLATE OVRA_NAMES"),
    QLatin1String(" ORDER BY Item.SizeSortNumber, Color.Description COLLATE OVRA_NAMES, "
                  "Style.Description COLLATE OVRA_NAMES, "
                  "Item.DisplayItemNumber COLLATE OVRA_NAMES"),
    QLatin1String(" ORDER BY Item.Inventory DESC, Item.DisplayItemNumber COLLATE OVRA_NAMES"),
};

enum class ValueBasis { Retail, Wholesale, Cost };

ValueBasis basisOf(int position) {
    switch (position) {
    case 0:
        return ValueBasis::Retail;
    case 1:
        return ValueBasis::Wholesale;
    default:
        return ValueBasis::Cost;
    }
}

// Which items the report lists; the style's number is bound after the status.
QString itemSelection(const InventoryChoice& choice) {
    QString where = QStringLiteral(" WHERE Item.TrackInventory <> 0 AND Item.Status = ?");
    if (choice.styleNumber > 0) {
        where += QLatin1String(" AND Item.StyleNumber = ?");
    }
    return where;
}

// Each listed item's cost of stock on hand in ten-thousandths, as the table ItemCost. The receipts
// run newest first; a receipt is reached while the newer ones have not covered the stock (the
// newest always is), and a reached receipt that covers more than what remains counts for that
// remainder only, rounded half away from zero to the cent. A transaction whose quantity is
// damaged is read with the receipts, whatever its sign, so that its item's first one is named
// (DamagedCost) and the item's cost is not used; the sum of the newer quantities passes over it,
// since a count beyond 64 bits would end the engine's sum with an error rather than be named. A
// damaged on-hand count is named by the item's own row, and what the engine makes of it here is
// not used either.
QString itemCostTable(const InventoryChoice& choice) {
    const QString quantity = QStringLiteral("t.Quantity");
    const QString damaged = damagedQuantityTest(quantity);
    return QStringLiteral("Receipt AS ("
                          " SELECT t.TransactionNumber, t.ItemNumber, t.Quantity, t.Cost,"
                          " Item.Inventory AS OnHand,"
                          " coalesce(sum(CASE WHEN %1 THEN NULL ELSE %2 END) OVER (PARTITION BY"
                          " t.ItemNumber ORDER BY t.TransactionDate DESC, t.TransactionNumber DESC"
                          " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS Newer"
                          " FROM InventoryTran t JOIN Item ON Item.ItemNumber = t.ItemNumber")
               .arg(damaged, quantity) +
           itemSelection(choice) +
           QStringLiteral(" AND (t.Quantity > 0 OR %1)),"
                          " ItemCost AS (SELECT ItemNumber, sum(CASE"
                          " WHEN Newer > 0 AND OnHand < Newer THEN 0"
                          " WHEN OnHand - Newer >= Quantity THEN Cost"
                          " WHEN (OnHand - Newer) * Cost >= 0"
                          " THEN (2 * (OnHand - Newer) * Cost + 100 * Quantity)"
                          " / (200 * Quantity) * 100"
                          " ELSE -((2 * (Newer - OnHand) * Cost + 100 * Quantity)"
                          " / (200 * Quantity) * 100) END) AS StockCost, ")
               .arg(damaged) +
           firstDamagedKeyOf(AmountHolder::InventoryCost, QStringLiteral("Receipt")) +
           QStringLiteral(" AS DamagedCost FROM Receipt GROUP BY ItemNumber) ");
}

QString itemQuery(const InventoryChoice& choice, ValueBasis basis) {
    const bool atCost = basis == ValueBasis::Cost;
    QString sql = atCost ? QStringLiteral("WITH ") + itemCostTable(choice) : QString();
    sql += QStringLiteral("SELECT Item.DisplayItemNumber, Item.StyleNumber, Item.ColorNumber,"
                          " Item.SizeNumber, Item.Inventory, ");
    switch (basis) {
    case ValueBasis::Retail:
        sql += QLatin1String("Item.RetailPrice");
        break;
    case ValueBasis::Wholesale:
        sql += QLatin1String("Item.WholesalePrice");
        break;
    case ValueBasis::Cost:
        sql += QLatin1String("coalesce(ItemCost.StockCost, 0), ItemCost.DamagedCost");
        break;
    }
    sql += QLatin1String(" FROM Item");
    if (choice.sortPosition >= kFirstByNames && choice.sortPosition <= kLastByNames) {
        sql += QLatin1String(" JOIN Style ON Item.StyleNumber = Style.StyleNumber"
                             " JOIN Color ON Item.ColorNumber = Color.ColorNumber"
                             " JOIN Size ON Item.SizeNumber = Size.SizeNumber");
    }
    if (atCost) {
        sql += QLatin1String(" LEFT JOIN ItemCost ON ItemCost.ItemNumber = Item.ItemNumber");
    }
    sql += itemSelection(choice);
    if (choice.sortPosition >= 0 && choice.sortPosition < int(kSortClauses.size())) {
        sql += kSortClauses[std::size_t(choice.sortPosition)];
    }
    return sql;
}

QVariantList selectionParameters(const InventoryChoice& choice) {
    QVariantList params{QStringLiteral("A")};
    if (choice.styleNumber > 0) {
        params << choice.styleNumber;
    }
    return params;
}

// The one statement the report reads its items with.
BoundStatement inventoryReportStatement(const InventoryChoice& choice) {
    const ValueBasis basis = basisOf(choice.valuePosition);
    QVariantList params = selectionParameters(choice);
    if (basis == ValueBasis::Cost) {
        params = params + params;
    }
    return {itemQuery(choice, basis), params};
}

} // namespace

QString allStylesEntry(const OptionValues& options) {
    return QStringLiteral("ALL ") + options.styleCategoryTitle.toUpper() + QLatin1Char('S');
}

QStringList inventorySortEntries(const OptionValues& options) {
    return {QStringLiteral("Sort by Item Num"), "Sort by " + options.styleCategoryTitle,
            "Sort by " + options.colorCategoryTitle, "Sort by " + options.sizeCategoryTitle,
            QStringLiteral("Sort by Inventory")};
}

QStringList inventoryValueEntries() {
    return {QStringLiteral("Retail"), QStringLiteral("Wholesale"), QStringLiteral("Cost")};
}

ReportData buildInventoryReport(Database& db, const InventoryChoice& choice,
                                const OptionValues& options) {
    return withCheckedSums(reportOwner(QStringLiteral("Inventory")), [&] {
        const ValueBasis basis = basisOf(choice.valuePosition);
        ReportData data;
        data.header = {{QStringLiteral("ReportTitle"), QStringLiteral("Inventory")},
                       {QStringLiteral("StyleTitle"), options.styleCategoryTitle},
                       {QStringLiteral("ColorTitle"), options.colorCategoryTitle},
                       {QStringLiteral("SizeTitle"), options.sizeCategoryTitle},
                       {QStringLiteral("ValueTitle"),
                        inventoryValueEntries()[basis == ValueBasis::Retail      ? 0
                                                : basis == ValueBasis::Wholesale ? 1
                                                                                 : 2]}};
        data.detailFields = {QStringLiteral("ItemNumber"), QStringLiteral("Style"),
                             QStringLiteral("Color"),      QStringLiteral("Size"),
                             QStringLiteral("Inventory"),  QStringLiteral("RetailValue")};
        const BoundStatement statement = inventoryReportStatement(choice);
        qint64 totalQuantity = 0;
        Currency totalValue;
        auto items = std::make_shared<InventoryReportRows>();
        using Name = InventoryReportRows::NameKind;
        // A few thousand styles and a few dozen colours and sizes, read once: each item finds its
        // names by number, where joining them cost the engine nearly half of its work, and an item
        // whose style, colour or size has no record is not listed, as the join would leave it out.
        for (const auto& names : {std::pair(Name::Style, QStringLiteral("Style")),
                                  std::pair(Name::Color, QStringLiteral("Color")),
                                  std::pair(Name::Size, QStringLiteral("Size"))}) {
            const Name kind = names.first;
            db.forEachStored(
                QStringLiteral("SELECT %1Number, Description FROM %1").arg(names.second), {},
                [&](const StoredRow& row) { items->addName(kind, row.integer(0), row.text(1)); });
        }
        DamagedAmountKeys damagedCosts(AmountHolder::InventoryCost);
        db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
            const qint32 style = items->placeOf(Name::Style, row.integer(1));
            const qint32 color = items->placeOf(Name::Color, row.integer(2));
            const qint32 size = items->placeOf(Name::Size, row.integer(3));
            if (style == InventoryReportRows::kNoName || color == InventoryReportRows::kNoName ||
                size == InventoryReportRows::kNoName) {
                return;
            }
            if (basis == ValueBasis::Cost && damagedCosts.meet(row, 6)) {
                return;
            }
            const qint64 onHand = heldQuantity(row, 4, [&] { return itemOwner(row.text(0)); });
            // A price is the item's own; a cost is worked out in the engine from its receipts.
            const Currency stored =
                basis == ValueBasis::Cost
                    ? summedAmount(row, 5)
                    : heldAmount(row, 5, [&] { return itemOwner(row.text(0)); });
            const Currency value = basis == ValueBasis::Cost ? stored : stored * onHand;
            if (onHand > 0) {
                totalQuantity = addQuantities(totalQuantity, onHand);
                totalValue += value;
            }
            items->add(row.utf8(0), style,
                       row.integer(2) > kNotApplicableColor ? color : InventoryReportRows::kNoName,
                       row.integer(3) > kNotApplicableSize ? size : InventoryReportRows::kNoName,
                       onHand, value);
        });
        damagedCosts.refuseIfMet(db);
        if (items->count() == 0) {
            data.addRow({QString(), QStringLiteral("No Items for Selected Style"), QString(),
                         QString(), QString(), QString()});
        } else {
            if (choice.sortPosition == kByItemNumber) {
                items->sortByItemNumber();
            }
            data.madeRows = std::move(items);
        }
        data.header.insert(QStringLiteral("TotalInventory"),
                           FormatPicture(totalQuantity, kQuantityPicture));
        data.header.insert(QStringLiteral("TotalValue"),
                           FormatPicture(totalValue, kValuePicture, options.currencySymbol));
        return data;
    });
}

} // namespace ovra
