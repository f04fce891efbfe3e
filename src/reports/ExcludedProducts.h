#pragma once

#include "core/ReportCriteria.h"
#include "platform/Database.h"

#include <QByteArray>
#include <QSet>
#include <optional>

namespace ovra {

// The styles (at ProductLevel::Style) or product lines the criteria leave out, for a report that
// tests the items, styles or lines it reads itself: a stored number is one of them where the
// engine's `=` finds it equal to one, as the lines' own test (NOT IN) compares. A number kept as a
// real (3.5) or a text is left out only by the same kept the same way, never by the whole number
// it would read as.
class ExcludedProducts {
public:
    explicit ExcludedProducts(const ReportCriteria& criteria);

    bool isEmpty() const { return numbers_.isEmpty() && oddKeys_.isEmpty(); }
    bool isByStyle() const { return isByStyle_; }
    // Whether the style or line in the row's column is one of them; Null is none.
    bool contains(const StoredRow& row, int column) const {
        if (const std::optional<qint64> number = row.count(column)) {
            return numbers_.contains(*number);
        }
        return !oddKeys_.isEmpty() && containsOdd(row, column);
    }

private:
    bool containsOdd(const StoredRow& row, int column) const;

    bool isByStyle_ = true;
    QSet<qint64> numbers_;
    QSet<QByteArray> oddKeys_;
};

} // namespace ovra
