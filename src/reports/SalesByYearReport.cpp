/*
 * Builds the Sales by Year report and its window's period helpers. The criteria's dates are cut to
 * their month and day as "MM-dd" texts. The query keeps lines of the five years up to today's year
 * whose month and day fall between them, so each year column counts the same stretch of its own
 * year. buildSalesByYearReport names the years in the header, sums each product group into five
 * columns by the line's year, formats rows and totals, and passes the data to fitToWorkTables. The
 * period list, its preselection and chooseSalesByYearPeriod share entry numbers: 0 to 2 are the
 * fixed periods, kFirstMonthEntry onward the months.
 */
#include "reports/SalesByYearReport.h"

#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "reports/ProductGroups.h"
#include "reports/SalesLineSelection.h"
#include "reports/WorkTableFit.h"

namespace ovra {

namespace {

constexpr int kYears = 5;
// Entries 0 to 2 are the fixed periods; entry 3 is January and entry 14 December.
constexpr int kFirstMonthEntry = 3;
const QString kAmountPicture = QStringLiteral("##,###,##0.00");

// "03-15", compared as text: the stretch of the year a date falls in, whatever its year.
QString monthDay(const QDate& date) {
    return date.toString(QStringLiteral("MM-dd"));
}

// A stretch ending on February's last day ends with February in every year, so a column of a
// leap year counts its 29th even when this year's February has none.
QString endMonthDay(const QDate& date) {
    // An end of February 28 in a year without a leap day has daysInMonth 28, so it reads 02-29 and
    // a leap year's column keeps its 29th; February 15 stays 02-15.
    if (date.month() == 2 && date.day() == date.daysInMonth()) {
        return QStringLiteral("02-29");
    }
    return monthDay(date);
}

// The lines of the five years whose day of the year falls in the chosen stretch.
SalesLineCondition linesCondition(const ReportCriteria& criteria, const QDate& today) {
    const int year = today.year();
    const QString date = salesDate(criteria.isByOrderDate);
    // Characters 6 to 10 of the stored date are compared as text with the MM-dd bounds, which
    // match when the date is stored as yyyy-MM-dd.
    const SalesLineCondition inStretch{
        QStringLiteral(" AND substr(%1, 6, 5) >= ? AND substr(%1, 6, 5) <= ?").arg(date),
        {monthDay(criteria.startDate), endMonthDay(criteria.endDate)}};
    // The outer range runs from January 1 of the oldest year to December 31 of this one: with
    // today in year Y, it starts in Y-4.
    return salesLineConditionOnLines(criteria, QDate(year - kYears + 1, 1, 1), QDate(year, 12, 31),
                                     criteria.isByOrderDate, inStretch);
}

// Unlike the month report, every amount takes the prefix and keeps two decimals; in percent mode
// column 0, the oldest year, reads N/A.
QStringList yearTexts(const std::vector<Currency>& sums, bool percents, const QString& prefix) {
    QStringList texts;
    for (std::size_t column = 0; column < kYears; ++column) {
        if (!percents) {
            texts << FormatPicture(sums[column], kAmountPicture, prefix);
        } else if (column == 0) {
            texts << QStringLiteral("N/A");
        } else {
            texts << FormatPercentChange(sums[column - 1], sums[column]);
        }
    }
    return texts;
}

// Month entries show the month's name; the fixed periods and -1 show the two dates' month and day
// without a year.
QString periodText(const ReportCriteria& criteria, const SalesByYearView& view) {
    if (view.period >= kFirstMonthEntry) {
        return salesByYearPeriods().value(view.period);
    }
    return FormatMonthDay(criteria.startDate) + QStringLiteral("  to  ") +
           FormatMonthDay(criteria.endDate);
}

} // namespace

// The MM-dd texts order like days within a year: start 03-15 with end 03-01 gives true, while a
// February end becomes 02-29, so a stretch starting 02-29 still counts a day.
bool countsNoDay(const QDate& start, const QDate& end) {
    return monthDay(start) > endMonthDay(end);
}

QStringList salesByYearPeriods() {
    QStringList periods{QStringLiteral("Entire Year"), QStringLiteral("Year-to-Date"),
                        QStringLiteral("Month-to-Date")};
    for (int month = 1; month <= 12; ++month) {
        periods << GetMonthName(month, QStringLiteral("L"));
    }
    return periods;
}

// Year-to-Date is tested first, so on December 31 the whole-year range gives 1, not 0.
int preselectedSalesByYearPeriod(const ReportCriteria& criteria, const QDate& today) {
    const QDate january1(today.year(), 1, 1);
    if (criteria.startDate != january1) {
        return -1;
    }
    if (criteria.endDate == today) {
        return 1;
    }
    return criteria.endDate == QDate(today.year(), 12, 31) ? 0 : -1;
}

// Any period outside 0 to 14 leaves the criteria unchanged.
void chooseSalesByYearPeriod(ReportCriteria& criteria, int period, const QDate& today) {
    const int year = today.year();
    if (period == 0) {
        criteria.startDate = QDate(year, 1, 1);
        criteria.endDate = QDate(year, 12, 31);
    } else if (period == 1) {
        criteria.startDate = QDate(year, 1, 1);
        criteria.endDate = today;
    } else if (period == 2) {
        criteria.startDate = QDate(year, today.month(), 1);
        criteria.endDate = today;
    } else if (period >= kFirstMonthEntry && period < kFirstMonthEntry + 12) {
        const QDate first(year, period - kFirstMonthEntry + 1, 1);
        criteria.startDate = first;
        // For February the end is the 28th or 29th by this year's length, since daysInMonth comes
        // from this year.
        criteria.endDate = QDate(year, first.month(), first.daysInMonth());
    }
}

ReportData buildSalesByYearReport(Database& db, const ReportCriteria& criteria,
                                  const SalesByYearView& view, const OptionValues& options,
                                  const QDate& today) {
    const GroupLevel level = groupLevelOf(criteria, view.itemLevel);
    // With today in year Y, columns 1 to 5 are Y-4 to Y, and the bucket lambda below gives a
    // line's column as its year minus firstYear.
    const int firstYear = today.year() - kYears + 1;
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Sales by Year")},
        {QStringLiteral("ReportSubtitle"), criteria.subtitle},
        {QStringLiteral("DateRange"), periodText(criteria, view)},
        {QStringLiteral("ColumnHeading"),
         groupColumnHeading(level, options.styleCategoryTitle, options.lineCategoryTitle)}};
    data.detailFields << QStringLiteral("Description");
    // Each column adds its year's label to the header and its text field to the detail fields, in
    // matching order.
    for (int column = 1; column <= kYears; ++column) {
        data.header.insert(QStringLiteral("Year%1").arg(column),
                           QString::number(firstYear + column - 1));
        data.detailFields << QStringLiteral("Year%1Text").arg(column);
    }

    const std::vector<ProductGroup> groups = selectedProductGroups(db, level, criteria);
    const ColumnSums sums = withCheckedSums(reportOwner(QStringLiteral("Sales by Year")), [&] {
        // The condition's outer range ends on December 31 of this year, so no line reaches an
        // index past column 4.
        return sumColumnsByGroup(db, linesCondition(criteria, today), criteria.isByOrderDate,
                                 criteria, level, groups, kYears,
                                 [&](const QDate& day) { return day.year() - firstYear; });
    });
    for (std::size_t position = 0; position < groups.size(); ++position) {
        QStringList row{markedDescription(groups[position])};
        row << yearTexts(sums.groups[position], view.percents, {});
        data.addRow(std::move(row));
    }
    const QStringList totalTexts = yearTexts(sums.totals, view.percents, options.currencySymbol);
    for (int column = 1; column <= kYears; ++column) {
        data.header.insert(QStringLiteral("Year%1Total").arg(column), totalTexts[column - 1]);
    }
    // Each year's total and text field go to fitToWorkTables; unlike the month report, this one
    // has no GrandTotal field.
    QStringList figures;
    for (int column = 1; column <= kYears; ++column) {
        figures << QStringLiteral("Year%1Total").arg(column)
                << QStringLiteral("Year%1Text").arg(column);
    }
    fitToWorkTables(data, QStringLiteral("CRYearToYear"), QStringLiteral("CRYearToYearDetail"),
                    figures);
    return data;
}

} // namespace ovra
