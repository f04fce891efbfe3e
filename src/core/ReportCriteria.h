#pragma once

#include "platform/StoredKey.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace ovra {

// Whether the sales reports choose products by style or by product line.
enum class ProductLevel { Style, Line };

// Which order lines count by the sign of their quantity.
enum class ReturnsChoice {
    Include, // sales and returns
    Exclude, // sales only (quantity 0 or more)
    Only,    // returns only (negative quantity)
};

// What the report commands and the criteria dialogs choose, for the whole run; never stored.
// The date range reports and other windows (batch receipts, e-mail lists) use the two dates only.
struct ReportCriteria {
    QDate startDate;  // ReportStartDate: the first day of the range, inclusive
    QDate endDate;    // ReportEndDate: the last day, inclusive
    QString subtitle; // ReportSubtitleText: at most 100 characters, no blanks around
    ProductLevel productLevel = ProductLevel::Style; // ProductFilterLevel
    bool isRetailIncluded = true;
    bool isWholesaleIncluded = true;
    ReturnsChoice returns = ReturnsChoice::Include;
    bool isByOrderDate = true; // false: the range applies to the paid date
    // The numbers NOT selected, each as its table keeps it, in the order of the dialog's lists;
    // empty: nothing excluded. Both product lists are kept; only the one of productLevel applies.
    QList<StoredKey> excludedStyles;
    QList<StoredKey> excludedLines;
    QList<StoredKey> excludedSources;
    QList<StoredKey> excludedOrderMethods;

    bool operator==(const ReportCriteria&) const = default;
};

// What the customers report hands the export and label windows.
struct CustomerReportHandOver {
    // SelectedCustomerNumbers: the customers of the last Customers by Order Date display, each
    // once, in the order they first appear; empty: none.
    std::vector<qint64> selectedCustomerNumbers;
    // IsLabelsFromCustomerReport: set by the report's Labels button; the label window builds
    // labels for selectedCustomerNumbers and clears it.
    bool isLabelsFromCustomerReport = false;
};

} // namespace ovra
