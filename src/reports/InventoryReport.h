#pragma once

#include "core/OptionValues.h"
#include "platform/Database.h"
#include "reports/ReportData.h"

#include <QString>
#include <QStringList>

namespace ovra {

// What the inventory report's three lists choose.
struct InventoryChoice {
    qint64 styleNumber = 0; // 0: every style
    int sortPosition = 0;   // the entry of inventorySortEntries; -1 for none: the query's order
    int valuePosition = 0;  // the entry of inventoryValueEntries: 0 retail, 1 wholesale, else cost
};

// "ALL STYLES", after the user's word for a style.
QString allStylesEntry(const OptionValues& options);
// "Sort by Item Num", "Sort by Style", "Sort by Color", "Sort by Size", "Sort by Inventory".
QStringList inventorySortEntries(const OptionValues& options);
// "Retail", "Wholesale", "Cost".
QStringList inventoryValueEntries();

// The inventory valuation: the active, tracked items of the style (or of every style), each with
// its quantity on hand and that quantity's value on the chosen basis, and the totals of the items
// with stock on hand. Header fields: ReportTitle, StyleTitle, ColorTitle, SizeTitle, ValueTitle,
// TotalInventory, TotalValue; detail fields: ItemNumber, Style, Color, Size, Inventory,
// RetailValue.
//
// At cost, an item's stock is valued from its newest receipts back (on one date the higher
// transaction number first): whole receipts while they fit, the oldest one needed prorated and
// rounded to cents; units no receipt covers add nothing, and stock below zero is valued negative
// at the newest receipt's unit cost. Money stays exact throughout.
ReportData buildInventoryReport(Database& db, const InventoryChoice& choice,
                                const OptionValues& options);

} // namespace ovra
