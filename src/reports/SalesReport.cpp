#include "reports/SalesReport.h"

#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/ChangeStamp.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "reports/CountedOrderCharges.h"
#include "reports/DamagedLineDates.h"
#include "reports/DamagedLinePrices.h"
#include "reports/ItemGroups.h"
#include "reports/ProductGroups.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/SalesReportRows.h"
#include "reports/SalesSumsReader.h"
#include "reports/StoredDay.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedAmountHolders.h"

#include <memory>
#include <optional>

namespace ovra {

namespace {

const QString kQuantityPicture = QStringLiteral("#,###,##0");
const QString kSalesPicture = QStringLiteral("###,###,##0.00");
const QString kTotalSalesPicture = QStringLiteral("#,###,##0.00");
const QString kTotalShipping = QStringLiteral("TotalShipping");
const QString kTotalTax = QStringLiteral("TotalTax");

GroupLevel levelOf(const ReportCriteria& criteria, const SalesReportView& view) {
    return groupLevelOf(criteria, view.itemLevel);
}

// Every line the criteria let through, read alone in the table's order: with the days shown its
// report date (its own or its order's, salesDate), else only a damaged one
// (DamagedLineDates::damagedOnlyColumn: a damaged date refuses the report whatever the boxes
// show); its item, and the quantity and price the guard checks and works its amount out from; with
// Tax and Shipping its order's number, so that the same read tells which orders are charged
// (CountedOrderCharges). The lines' days and groups are found and summed in memory
// (SalesSumsReader), so that the read grows as the lines do whatever the boxes show.
BoundStatement linesStatement(const SalesLineCondition& condition, const ReportCriteria& criteria,
                              const SalesReportView& view) {
    const QString date = view.showDates
                             ? salesDate(criteria.isByOrderDate)
                             : DamagedLineDates::damagedOnlyColumn(criteria.isByOrderDate);
    const QString order =
        view.taxAndShipping ? QStringLiteral(", OrderDetail.OrderNumber") : QString();
    return {selectOrderLinesAlone(QStringLiteral("%1, OrderDetail.ItemNumber, %2%3")
                                      .arg(date, DamagedLinePrices::guardedColumns(), order)) +
                condition.where,
            condition.params};
}

// The column of a line's order number in that statement, with Tax and Shipping.
constexpr int kLineOrderColumn = 4;

// The tax and shipping of every order with a counted line, each order once, summed in the engine:
// for the orders and charges CountedOrderCharges leaves to it.
BoundStatement chargesStatement(const ReportCriteria& criteria, bool periodHoldsMostOrders) {
    const SalesLineCondition condition = salesLineCondition(criteria);
    return {
        QStringLiteral("SELECT sum(ShippingCharge), sum(Tax), %1, %2 FROM OrderHeader WHERE")
                .arg(firstDamagedKeyOf(AmountHolder::OrderShipping, QStringLiteral("OrderHeader")),
                     firstDamagedKeyOf(AmountHolder::OrderTax, QStringLiteral("OrderHeader"))) +
            orderHasCountedLine(condition, periodHoldsMostOrders),
        condition.params};
}

// The charges, or a refusal naming the first damaged one.
CountedOrderCharges::Sums chargesSummedInEngine(Database& db, const ReportCriteria& criteria) {
    const BoundStatement charges =
        chargesStatement(criteria, holdsMostOrders(db, criteria.startDate, criteria.endDate));
    const Row found = db.query(charges.sql, charges.params).front();
    for (const auto& [holder, column] :
         {std::pair(AmountHolder::OrderShipping, 2), std::pair(AmountHolder::OrderTax, 3)}) {
        DamagedAmountKeys damaged(holder);
        damaged.meet(found.value(column));
        damaged.refuseIfMet(db);
    }
    return {summedAmount(found.value(0)), summedAmount(found.value(1))};
}

QString totalsHeading(GroupLevel level, const OptionValues& options) {
    switch (level) {
    case GroupLevel::Item:
        return QStringLiteral("Item Totals");
    case GroupLevel::Style:
        return options.styleCategoryTitle + QStringLiteral(" Totals");
    case GroupLevel::Line:
        break;
    }
    return options.lineCategoryTitle + QStringLiteral(" Totals");
}

// The sums, or a refusal naming the first damaged amount they met.
std::shared_ptr<const SalesSums> readCheckedSalesSums(Database& db, const ReportCriteria& criteria,
                                                      const SalesReportView& view) {
    auto sums = std::make_shared<SalesSums>();
    sums->criteria = criteria;
    // Taken before the lines are read: a change that comes while they are read makes the next
    // view read again.
    sums->readFrom = changeStamp(db);
    sums->level = levelOf(criteria, view);
    sums->hasDays = view.showDates;
    sums->hasDetails = view.showDetails;
    sums->hasCharges = view.taxAndShipping;
    std::vector<ProductGroup> groups =
        view.showDetails ? productGroups(db, sums->level) : std::vector<ProductGroup>{};
    const ItemGroups itemGroups(db, criteria, sums->level, groups);
    sums->descriptions.reserve(groups.size());
    for (ProductGroup& group : groups) {
        sums->descriptions.push_back(std::move(group.description));
    }
    SalesSumsReader reader(*sums, groups.size());
    const SalesLineCondition lines = salesLineConditionOnLines(
        criteria, criteria.startDate, criteria.endDate, criteria.isByOrderDate);
    const BoundStatement statement = linesStatement(lines, criteria, view);
    CountedOrderCharges orders;
    DamagedLinePrices damagedPrices(lines);
    DamagedLineDates damagedDates(lines, criteria.isByOrderDate);
    StoredDay day;
    const auto dateIsDamaged = [&](const StoredRow& row) {
        if (!view.showDates) {
            return damagedDates.meetDamagedOnly(row, 0);
        }
        day.read(row, 0);
        return damagedDates.meet(day, row, 0);
    };
    db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
        if (damagedPrices.meet(row, 2) || dateIsDamaged(row)) {
            return;
        }
        const qsizetype position = itemGroups.groupOf(row, 1);
        if (position == ItemGroups::kNotCounted) {
            return;
        }
        reader.add(day.date(), position, damagedPrices.quantity(), damagedPrices.amount());
        if (view.taxAndShipping) {
            orders.meet(row, kLineOrderColumn);
        }
    });
    damagedDates.refuseIfMet(db);
    damagedPrices.refuseIfMet(db);
    reader.finish();
    if (!view.taxAndShipping) {
        return sums;
    }
    std::optional<CountedOrderCharges::Sums> charges = orders.sum(db);
    if (!charges) {
        charges = chargesSummedInEngine(db, criteria);
    }
    sums->shipping = charges->shipping;
    sums->tax = charges->tax;
    return sums;
}

std::shared_ptr<const SalesSums> readSalesSums(Database& db, const ReportCriteria& criteria,
                                               const SalesReportView& view) {
    return withCheckedSums(reportOwner(QStringLiteral("Sales")),
                           [&] { return readCheckedSalesSums(db, criteria, view); });
}

// Whether the company is still as the sums were read from it, so that a view made from them shows
// what a new read would.
bool isCompanyAsRead(Database& db, const SalesSums& read) {
    return changeStamp(db) == read.readFrom;
}

// The report for the view, its rows made from the sums.
ReportData salesReportOf(std::shared_ptr<const SalesSums> sums, const SalesReportView& view,
                         const OptionValues& options) {
    const SalesSums& read = *sums;
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Sales")},
        {QStringLiteral("ReportSubtitle"), read.criteria.subtitle},
        {QStringLiteral("DateRange"),
         longDateRangeText(read.criteria.startDate, read.criteria.endDate)},
        {QStringLiteral("TotalQuantity"), FormatPicture(read.total.quantity, kQuantityPicture)},
        {QStringLiteral("TotalSales"),
         FormatPicture(read.total.value, kTotalSalesPicture, options.currencySymbol)},
        {kTotalShipping, QString()},
        {kTotalTax, QString()}};
    data.detailFields = {QStringLiteral("LineDescription"), QStringLiteral("Quantity"),
                         QStringLiteral("Sales")};
    if (view.taxAndShipping) {
        data.header.insert(kTotalShipping,
                           QStringLiteral("Total Shipping: ") +
                               FormatPicture(read.shipping, kSalesPicture, options.currencySymbol));
        data.header.insert(kTotalTax,
                           QStringLiteral("Total Tax: ") +
                               FormatPicture(read.tax, kSalesPicture, options.currencySymbol));
    }
    const QString heading = totalsHeading(read.level, options);
    data.madeRows = std::make_shared<SalesReportRows>(std::move(sums), view.showDates,
                                                      view.showDetails, heading);
    fitToWorkTables(
        data, QStringLiteral("CRSales"), QStringLiteral("CRSalesDetail"),
        {QStringLiteral("TotalQuantity"), QStringLiteral("TotalSales"), kTotalShipping, kTotalTax});
    return data;
}

} // namespace

ReportData buildSalesReport(Database& db, const ReportCriteria& criteria,
                            const SalesReportView& view, const OptionValues& options) {
    return salesReportOf(readSalesSums(db, criteria, view), view, options);
}

std::shared_ptr<const SalesSums> salesSumsShown(const ReportData& shown) {
    const auto* rows = dynamic_cast<const SalesReportRows*>(shown.madeRows.get());
    return rows ? rows->sums() : nullptr;
}

std::optional<ReportData> salesReportAgain(Database& db,
                                           const std::shared_ptr<const SalesSums>& sums,
                                           const ReportCriteria& criteria,
                                           const SalesReportView& view,
                                           const OptionValues& options) {
    if (!sums || !isCompanyAsRead(db, *sums)) {
        return std::nullopt;
    }
    const SalesSums& read = *sums;
    const bool holdsTheView = (read.hasDays || !view.showDates) &&
                              (read.hasDetails || !view.showDetails) &&
                              (read.hasCharges || !view.taxAndShipping);
    if (!holdsTheView || read.criteria != criteria || read.level != levelOf(criteria, view)) {
        return std::nullopt;
    }
    return salesReportOf(sums, view, options);
}

void clearTaxAndShipping(ReportData& data) {
    data.header.insert(kTotalShipping, QString());
    data.header.insert(kTotalTax, QString());
}

} // namespace ovra
