/*
 * Builds the Sales by Month report data and the year helpers of its window.
 * buildSalesByMonthReport fills the header and lists the detail fields. It then sums the sales
 * lines of each selected product group into twelve columns by the month of each line's date,
 * formats one row per group and puts the month totals in the header. Last, it passes the data and
 * its figure fields to fitToWorkTables. The year helpers only read or write the criteria's start
 * and end dates.
 */
#include "reports/SalesByMonthReport.h"

#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "reports/ProductGroups.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/WorkTableFit.h"

#include <array>

namespace ovra {

namespace {

constexpr int kYearsListed = 10;
const QString kAmountPicture = QStringLiteral("##,###,##0");
const std::array<const char*, 12> kMonthFields = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Needs at least twelve sums. In percent mode January has no month before it and reads N/A;
// February's text is the change from sums[0] to sums[1], and so on. Only January's amount takes
// the prefix, which the totals pass as the currency symbol and the rows leave empty.
QStringList monthTexts(const std::vector<Currency>& sums, bool percents,
                       const QString& januaryPrefix) {
    QStringList texts;
    texts.reserve(12);
    for (std::size_t month = 0; month < 12; ++month) {
        if (!percents) {
            texts << FormatPicture(sums[month], kAmountPicture,
                                   month == 0 ? januaryPrefix : QString());
        } else if (month == 0) {
            texts << QStringLiteral("N/A");
        } else {
            texts << FormatPercentChange(sums[month - 1], sums[month]);
        }
    }
    return texts;
}

} // namespace

QStringList salesByMonthYears(const QDate& today) {
    QStringList years;
    for (int back = 0; back < kYearsListed; ++back) {
        years << QString::number(today.year() - back);
    }
    return years;
}

// Only this year and last year are recognised: with today in year Y, January 1 to December 31 of
// Y-1 gives 1, and any other whole year of the list gives -1.
int preselectedSalesByMonthYear(const ReportCriteria& criteria, const QDate& today) {
    for (const int back : {0, 1}) {
        const int year = today.year() - back;
        if (criteria.startDate == QDate(year, 1, 1) && criteria.endDate == QDate(year, 12, 31)) {
            return back;
        }
    }
    return -1;
}

void chooseWholeYear(ReportCriteria& criteria, int year) {
    criteria.startDate = QDate(year, 1, 1);
    criteria.endDate = QDate(year, 12, 31);
}

ReportData buildSalesByMonthReport(Database& db, const ReportCriteria& criteria,
                                   const SalesByMonthView& view, const OptionValues& options) {
    const GroupLevel level = groupLevelOf(criteria, view.itemLevel);
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Sales by Month")},
        {QStringLiteral("ReportSubtitle"), criteria.subtitle},
        {QStringLiteral("DateRange"),
         view.isYearChosen ? QString::number(criteria.startDate.year())
                           : longDateRangeText(criteria.startDate, criteria.endDate)},
        {QStringLiteral("ColumnHeading"),
         groupColumnHeading(level, options.styleCategoryTitle, options.lineCategoryTitle)},
        {QStringLiteral("GrandTotal"), QString()}};
    // Description first, then JanText to DecText, the same order each row's texts are appended in
    // below.
    data.detailFields << QStringLiteral("Description");
    for (const char* month : kMonthFields) {
        data.detailFields << QLatin1String(month) + QStringLiteral("Text");
    }

    const std::vector<ProductGroup> groups = selectedProductGroups(db, level, criteria);
    // The bucket lambda turns a line's date into a column by its month: March gives column 2,
    // December column 11.
    const ColumnSums sums = withCheckedSums(reportOwner(QStringLiteral("Sales by Month")), [&] {
        return sumColumnsByGroup(db,
                                 salesLineConditionOnLines(criteria, criteria.startDate,
                                                           criteria.endDate,
                                                           criteria.isByOrderDate),
                                 criteria.isByOrderDate, criteria, level, groups, 12,
                                 [](const QDate& day) { return day.month() - 1; });
    });
    // The loop relies on sums.groups holding an entry for each group, in the order of groups.
    for (std::size_t position = 0; position < groups.size(); ++position) {
        QStringList row{markedDescription(groups[position])};
        row << monthTexts(sums.groups[position], view.percents, {});
        data.addRow(std::move(row));
    }
    const QStringList totalTexts = monthTexts(sums.totals, view.percents, options.currencySymbol);
    // The totals go into the header as JanTotal to DecTotal, not into the rows.
    for (std::size_t month = 0; month < 12; ++month) {
        data.header.insert(QLatin1String(kMonthFields[month]) + QStringLiteral("Total"),
                           totalTexts[qsizetype(month)]);
    }
    // GrandTotal stays empty but is still listed with each month's total and text field for
    // fitToWorkTables.
    QStringList figures{QStringLiteral("GrandTotal")};
    for (const char* month : kMonthFields) {
        figures << QLatin1String(month) + QStringLiteral("Total")
                << QLatin1String(month) + QStringLiteral("Text");
    }
    fitToWorkTables(data, QStringLiteral("CRMonthToMonth"), QStringLiteral("CRMonthToMonthDetail"),
                    figures);
    return data;
}

} // namespace ovra
