#pragma once

#include "core/Percentage.h"

#include <QString>
#include <vector>

namespace ovra {

class Database;

// The sales-tax percent of each US state (State) and Canadian province (Province). A row is
// read and written by its number, never by its name: two rows may share a name.
enum class TaxRegion { State, Province };

struct TaxRateEntry {
    qint32 number = 0;
    QString description;
    double rate = 0; // percent: 7.25 means 7.25 %
};

// Every row of the region in number order.
std::vector<TaxRateEntry> LoadTaxRates(Database& db, TaxRegion region);

// The position of the first row with a positive rate, or 0 when none has one.
int FirstTaxedPosition(const std::vector<TaxRateEntry>& entries);

double TaxRateOf(Database& db, TaxRegion region, qint32 number);
void SetTaxRate(Database& db, TaxRegion region, qint32 number, Percentage rate);

} // namespace ovra
