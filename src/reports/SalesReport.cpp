#include "reports/SalesReport.h"

#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/ChangeStamp.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/ProductGroups.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/SalesReportRows.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedAmountHolders.h"

#include <algorithm>
#include <memory>

namespace ovra {

namespace {

const QString kQuantityPicture = QStringLiteral("#,###,##0");
const QString kSalesPicture = QStringLiteral("###,###,##0.00");
const QString kTotalSalesPicture = QStringLiteral("#,###,##0.00");
const QString kIndent = QStringLiteral("   ");
const QString kTotalShipping = QStringLiteral("TotalShipping");
const QString kTotalTax = QStringLiteral("TotalTax");

GroupLevel levelOf(const ReportCriteria& criteria, const SalesReportView& view) {
    return groupLevelOf(criteria, view.itemLevel);
}

// Whether the lines are read without their items: by item, with every item's key at hand to drop
// the lines of an item that is gone, and no condition on the item.
bool readsLinesAlone(const ReportCriteria& criteria, const SalesReportView& view) {
    return view.showDetails && levelOf(criteria, view) == GroupLevel::Item &&
           !conditionTestsTheItem(criteria);
}

// The counted lines summed by day (with Dates) and by group (with Details), days in order.
BoundStatement sumsStatement(const ReportCriteria& criteria, const SalesReportView& view) {
    const SalesLineCondition condition = salesLineCondition(criteria);
    const QString day =
        view.showDates
            ? QStringLiteral("substr(%1, 1, 10)").arg(salesDateColumn(criteria.isByOrderDate))
            : QStringLiteral("NULL");
    // Without Details nothing is read of the items but their keys.
    const GroupLevel level = view.showDetails ? levelOf(criteria, view) : GroupLevel::Item;
    const QString key = view.showDetails ? groupKeyColumn(level) : QStringLiteral("NULL");
    const QString columns =
        QStringLiteral("%1, %2, sum(OrderDetail.Quantity),"
                       " sum(OrderDetail.Quantity * OrderDetail.Price), %3")
            .arg(day, key,
                 firstDamagedKeyOf(AmountHolder::OrderLinePrice, QStringLiteral("OrderDetail")));
    QString sql = (readsLinesAlone(criteria, view) ? selectOrderLinesAlone(columns)
                                                   : selectSalesLines(columns, level)) +
                  condition.where;
    QStringList grouping;
    if (view.showDates) {
        grouping << QStringLiteral("1");
    }
    if (view.showDetails) {
        grouping << QStringLiteral("2");
    }
    if (!grouping.isEmpty()) {
        sql += QStringLiteral(" GROUP BY ") + grouping.join(QStringLiteral(", "));
    }
    // Days in order; ordered as grouped, the engine sorts the lines once for both.
    if (view.showDates) {
        sql += QStringLiteral(" ORDER BY ") + grouping.join(QStringLiteral(", "));
    }
    return {sql, condition.params};
}

// The tax and shipping of every order with a counted line, each order once.
BoundStatement chargesStatement(const ReportCriteria& criteria, bool periodHoldsMostOrders) {
    const SalesLineCondition condition = salesLineCondition(criteria);
    return {
        QStringLiteral("SELECT sum(ShippingCharge), sum(Tax), %1, %2 FROM OrderHeader WHERE")
                .arg(firstDamagedKeyOf(AmountHolder::OrderShipping, QStringLiteral("OrderHeader")),
                     firstDamagedKeyOf(AmountHolder::OrderTax, QStringLiteral("OrderHeader"))) +
            orderHasCountedLine(condition, periodHoldsMostOrders),
        condition.params};
}

// Takes the statement's rows, each one day's sums for one group with the days in order, into the
// sums: a day's groups need only be put in the groups' order, and the range's sums still add up
// per group.
class SalesSumsReader {
public:
    // dropsUnknownKeys: the statement read the lines without their items, so a line whose key
    // is not a group's is of an item that is gone, and counts nowhere.
    SalesSumsReader(SalesSums& sums, const std::vector<ProductGroup>& groups, bool dropsUnknownKeys)
        : sums_(sums), positions_(groups), dropsUnknownKeys_(dropsUnknownKeys) {
        sums_.descriptions.reserve(groups.size());
        for (const ProductGroup& group : groups) {
            sums_.descriptions.push_back(kIndent + group.description);
        }
        sums_.groupTotals.resize(groups.size());
    }

    // One summed row of the statement, in the statement's order.
    void add(QByteArrayView day, qint64 key, qint64 quantity, Currency value) {
        const qsizetype position = sums_.hasDetails ? positions_.find(key) : -1;
        if (position < 0 && dropsUnknownKeys_) {
            return;
        }
        if (day != QByteArrayView(day_)) {
            finishDay();
            day_ = day.toByteArray();
        }
        dayTotal_.add(quantity, value);
        sums_.total.add(quantity, value);
        if (position < 0) {
            return;
        }
        if (sums_.hasDays) {
            sums_.dayGroups.push_back({qint32(position), quantity, value});
        }
        sums_.groupTotals[std::size_t(position)].add(quantity, value);
    }

    void finish() {
        finishDay();
        for (std::size_t position = 0; position < sums_.groupTotals.size(); ++position) {
            if (sums_.groupTotals[position].isUsed) {
                sums_.positionsWithSales.push_back(qint32(position));
            }
        }
    }

private:
    // Keeps the day just read when the report shows it, its groups in the groups' order; a day
    // it does not show still counts in the range's sums.
    void finishDay() {
        const QDate date = QDate::fromString(QString::fromLatin1(day_), Qt::ISODate);
        const auto firstGroup = qsizetype(dayStart_);
        if (sums_.hasDays && date.isValid() && dayTotal_.isUsed &&
            !isNoDateMarker(date.startOfDay())) {
            std::sort(sums_.dayGroups.begin() + firstGroup, sums_.dayGroups.end(),
                      [](const SalesSums::DayGroup& a, const SalesSums::DayGroup& b) {
                          return a.position < b.position;
                      });
            sums_.days.push_back({date, dayTotal_, firstGroup});
        } else {
            sums_.dayGroups.resize(dayStart_);
        }
        dayStart_ = sums_.dayGroups.size();
        dayTotal_ = {};
    }

    SalesSums& sums_;
    GroupPositions positions_;
    bool dropsUnknownKeys_;
    QByteArray day_; // as stored: YYYY-MM-DD
    SalesTotal dayTotal_;
    std::size_t dayStart_ = 0; // the current day's first group in dayGroups
};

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
    const std::vector<ProductGroup> groups =
        view.showDetails ? productGroups(db, sums->level) : std::vector<ProductGroup>{};
    SalesSumsReader reader(*sums, groups, readsLinesAlone(criteria, view));
    const BoundStatement statement = sumsStatement(criteria, view);
    DamagedAmountKeys damagedLines(AmountHolder::OrderLinePrice);
    db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
        if (!damagedLines.meet(row, 4)) {
            reader.add(row.utf8(0), row.integer(1), row.integer(2), summedAmount(row, 3));
        }
    });
    damagedLines.refuseIfMet(db);
    reader.finish();
    if (view.taxAndShipping) {
        const BoundStatement charges =
            chargesStatement(criteria, holdsMostOrders(db, criteria.startDate, criteria.endDate));
        const Row found = db.query(charges.sql, charges.params).front();
        for (const auto& [holder, column] :
             {std::pair(AmountHolder::OrderShipping, 2), std::pair(AmountHolder::OrderTax, 3)}) {
            DamagedAmountKeys damaged(holder);
            damaged.meet(found.value(column));
            damaged.refuseIfMet(db);
        }
        sums->shipping = summedAmount(found.value(0));
        sums->tax = summedAmount(found.value(1));
    }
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

std::optional<ReportData> salesReportAgain(Database& db, const ReportData& shown,
                                           const ReportCriteria& criteria,
                                           const SalesReportView& view,
                                           const OptionValues& options) {
    const auto* rows = dynamic_cast<const SalesReportRows*>(shown.madeRows.get());
    if (!rows || !isCompanyAsRead(db, *rows->sums())) {
        return std::nullopt;
    }
    const SalesSums& read = *rows->sums();
    const bool holdsTheView = (read.hasDays || !view.showDates) &&
                              (read.hasDetails || !view.showDetails) &&
                              (read.hasCharges || !view.taxAndShipping);
    if (!holdsTheView || read.criteria != criteria || read.level != levelOf(criteria, view)) {
        return std::nullopt;
    }
    return salesReportOf(rows->sums(), view, options);
}

void clearTaxAndShipping(ReportData& data) {
    data.header.insert(kTotalShipping, QString());
    data.header.insert(kTotalTax, QString());
}

} // namespace ovra
