/*
 * Reads and writes the tax-rate rows of the State or Province table. Every query picks its table
 * and key column from the region through tableOf and keyOf, so both tables must name their key
 * column after the table and share the Description and TaxRate columns.
 */
#include "settings/TaxRates.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

QString tableOf(TaxRegion region) {
    return region == TaxRegion::State ? QStringLiteral("State") : QStringLiteral("Province");
}

// State gives "StateNumber" and Province gives "ProvinceNumber".
QString keyOf(TaxRegion region) {
    return tableOf(region) + QStringLiteral("Number");
}

} // namespace

std::vector<TaxRateEntry> LoadTaxRates(Database& db, TaxRegion region) {
    std::vector<TaxRateEntry> entries;
    for (const Row& row : db.query(QStringLiteral("SELECT %1, Description, TaxRate FROM %2 "
                                                  "ORDER BY %1")
                                       .arg(keyOf(region), tableOf(region)))) {
        entries.push_back(
            {row.value(0).toInt(), row.value(1).toString(), realFromStored(row.value(2))});
    }
    return entries;
}

// An empty list also gives 0, so a caller gets the same position whether the first row is taxed or
// no row is.
int FirstTaxedPosition(const std::vector<TaxRateEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].rate > 0) {
            return int(i);
        }
    }
    return 0;
}

// The number is bound as a parameter; only the table and column names are pasted into the text.
double TaxRateOf(Database& db, TaxRegion region, qint32 number) {
    return realFromStored(db.scalar(
        QStringLiteral("SELECT TaxRate FROM %1 WHERE %2 = ?").arg(tableOf(region), keyOf(region)),
        {number}));
}

void SetTaxRate(Database& db, TaxRegion region, qint32 number, Percentage rate) {
    db.exec(QStringLiteral("UPDATE %1 SET TaxRate = ? WHERE %2 = ?")
                .arg(tableOf(region), keyOf(region)),
            {rate.toStored(), number});
}

} // namespace ovra
