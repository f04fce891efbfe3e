/*
 * Splits the excluded styles or lines by how each key is stored, so contains tests a whole number
 * by number and any other key by its odd key.
 */
#include "reports/ExcludedProducts.h"

#include "platform/OddKeys.h"

namespace ovra {

ExcludedProducts::ExcludedProducts(const ReportCriteria& criteria)
    : isByStyle_(criteria.productLevel == ProductLevel::Style) {
    for (const StoredKey& key : isByStyle_ ? criteria.excludedStyles : criteria.excludedLines) {
        if (const std::optional<qint64> number = key.number()) {
            numbers_.insert(*number);
        } else {
            oddKeys_.insert(key.oddKey());
        }
    }
}

bool ExcludedProducts::containsOdd(const StoredRow& row, int column) const {
    return oddKeys_.contains(oddKeyOf(row, column));
}

} // namespace ovra
