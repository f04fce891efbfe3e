/*
 * Turns one read's sums into each row's cell text only when a page asks, storing no row text. The
 * constructor counts the day block and the totals block from the sums' sizes. wholeText maps a row
 * index to a day row, group row, blank row, heading or total row using those counts and each day's
 * firstGroup. text then cuts descriptions to their work-table field length.
 */
#include "reports/SalesReportRows.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "reports/WorkTableFit.h"

#include <algorithm>

namespace ovra {

namespace {

// These pictures format the quantities of group and total rows and the sales of every row; day
// rows show their quantity as a plain number.
const QString kQuantityPicture = QStringLiteral("#,###,##0");
const QString kSalesPicture = QStringLiteral("###,###,##0.00");
const QString kIndent = QStringLiteral("   ");

// These are column indexes in the order of the detail fields LineDescription, Quantity, Sales.
enum Column { Description, Quantity, Sales };

} // namespace

// Only one field is asked of workTableLengths, so front() is its length.
SalesReportRows::SalesReportRows(std::shared_ptr<const SalesSums> sums, bool showDates,
                                 bool showDetails, QString totalsHeading)
    : sums_(std::move(sums)), showDates_(showDates), showDetails_(showDetails),
      totalsHeading_(std::move(totalsHeading)),
      descriptionLength_(
          workTableLengths(QStringLiteral("CRSalesDetail"), {QStringLiteral("LineDescription")})
              .front()) {
    const auto days = qsizetype(sums_->days.size());
    // Example: 3 days with 5 groups between them give 5 + 6 - 1 = 10 rows, since no blank row
    // follows the last day.
    if (showDates_) {
        // With Details each day is its row, its groups' rows and a blank row before the next.
        dayRows_ = showDetails_ ? qsizetype(sums_->dayGroups.size()) + 2 * days - (days > 0 ? 1 : 0)
                                : days;
    }
    if (showDetails_) {
        // The totals block is two blank rows (whenever Dates is on), the heading, then one row per
        // group with counted lines.
        totalsRows_ = (showDates_ ? 2 : 0) + 1 + qsizetype(sums_->positionsWithSales.size());
    }
}

QString SalesReportRows::text(qsizetype row, qsizetype column) const {
    QString text = wholeText(row, column);
    // A description is cut to its field; quantities and sales keep every digit.
    if (column == Description && descriptionLength_ > 0 && text.size() > descriptionLength_) {
        text.truncate(descriptionLength_);
    }
    return text;
}

QString SalesReportRows::wholeText(qsizetype row, qsizetype column) const {
    // A row outside the count has empty text in every column.
    if (row < 0 || row >= count()) {
        return {};
    }
    const SalesSums& sums = *sums_;
    if (row < dayRows_) {
        if (!showDetails_) {
            return dayText(row, column);
        }
        // Day i starts at its first group's index plus the i day rows and i blank rows before it.
        const auto startOf = [&sums](qsizetype day) {
            return sums.days[std::size_t(day)].firstGroup + 2 * day;
        };
        qsizetype first = 0;
        qsizetype last = qsizetype(sums.days.size()) - 1;
        // Finds the last day whose start is at or before row; rounding middle up lets first
        // advance, so the loop ends. Example: day 0 with 2 groups spans rows 0–3 (row 3 blank),
        // and day 1 with firstGroup 2 starts at 2 + 2 = 4.
        while (first < last) {
            const qsizetype middle = (first + last + 1) / 2;
            if (startOf(middle) <= row) {
                first = middle;
            } else {
                last = middle - 1;
            }
        }
        const qsizetype within = row - startOf(first);
        if (within == 0) {
            return dayText(first, column);
        }
        // within 1 is the day's first group.
        const qsizetype group = sums.days[std::size_t(first)].firstGroup + within - 1;
        const qsizetype groupsEnd = std::size_t(first) + 1 < sums.days.size()
                                        ? sums.days[std::size_t(first) + 1].firstGroup
                                        : qsizetype(sums.dayGroups.size());
        if (group >= groupsEnd) {
            return {}; // the blank row between days
        }
        const SalesSums::DayGroup& sold = sums.dayGroups[std::size_t(group)];
        // A day group is passed as a used SalesTotal, so groupText serves both day and total rows.
        return groupText(sold.position, {sold.quantity, sold.value, true}, column);
    }
    qsizetype within = row - dayRows_;
    if (showDates_) {
        // These are the two blank rows that separate the days from the totals.
        if (within < 2) {
            return {};
        }
        within -= 2;
    }
    if (within == 0) {
        return column == Description ? totalsHeading_ : QString();
    }
    // A position indexes both groupTotals and descriptions.
    const qint32 position = sums.positionsWithSales[std::size_t(within - 1)];
    return groupText(position, sums.groupTotals[std::size_t(position)], column);
}

QString SalesReportRows::dayText(qsizetype day, qsizetype column) const {
    const SalesSums::Day& shown = sums_->days[std::size_t(day)];
    switch (column) {
    case Description:
        return FormatShortDate(shown.date) + QStringLiteral("  ") + GetDayName(shown.date);
    case Quantity:
        return QString::number(shown.sums.quantity);
    case Sales:
        return FormatPicture(shown.sums.value, kSalesPicture);
    default:
        return {};
    }
}

QString SalesReportRows::groupText(qint32 position, const SalesTotal& sums,
                                   qsizetype column) const {
    switch (column) {
    case Description: {
        const QStringView description = sums_->descriptions[std::size_t(position)];
        QString text;
        // Reserving the full length lets both appends happen without a reallocation.
        text.reserve(kIndent.size() + description.size());
        return text.append(kIndent).append(description);
    }
    case Quantity:
        return FormatPicture(sums.quantity, kQuantityPicture);
    case Sales:
        return FormatPicture(sums.value, kSalesPicture);
    default:
        return {};
    }
}

} // namespace ovra
