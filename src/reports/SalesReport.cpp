#include "reports/SalesReport.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/ProductGroups.h"
#include "reports/ReportDateRange.h"
#include "reports/SalesLineSelection.h"
#include "reports/WorkTableFit.h"

namespace ovra {

namespace {

const QString kQuantityPicture = QStringLiteral("#,###,##0");
const QString kSalesPicture = QStringLiteral("###,###,##0.00");
const QString kTotalSalesPicture = QStringLiteral("#,###,##0.00");
const QString kIndent = QStringLiteral("   ");
const QString kTotalShipping = QStringLiteral("TotalShipping");
const QString kTotalTax = QStringLiteral("TotalTax");

struct Sums {
    qint64 quantity = 0;
    Currency value;
    bool isUsed = false;

    void add(qint64 moreQuantity, Currency moreValue) {
        quantity += moreQuantity;
        value += moreValue;
        isUsed = true;
    }
};

GroupLevel levelOf(const ReportCriteria& criteria, const SalesReportView& view) {
    return groupLevelOf(criteria, view.itemLevel);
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
    QString sql = selectSalesLines(QStringLiteral("%1, %2, sum(OrderDetail.Quantity),"
                                                  " sum(OrderDetail.Quantity * OrderDetail.Price)")
                                       .arg(day, key),
                                   level) +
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
    return {QStringLiteral("SELECT sum(ShippingCharge), sum(Tax) FROM OrderHeader WHERE") +
                orderHasCountedLine(condition, periodHoldsMostOrders),
            condition.params};
}

// The statement's rows are each one day's sums for one group, so a day's groups need only be put
// in the groups' order; the range's sums still add up per group.
class SalesRows {
public:
    SalesRows(ReportData& data, const std::vector<ProductGroup>& groups, bool showDetails)
        : data_(data), showDetails_(showDetails), positions_(groups), rangeSums_(groups.size()) {
        descriptions_.reserve(groups.size());
        for (const ProductGroup& group : groups) {
            descriptions_.push_back(kIndent + group.description);
        }
    }

    // One summed row of the statement, in the statement's order.
    void add(const QString& day, qint64 key, qint64 quantity, Currency value) {
        if (day != day_) {
            writeDayBlock();
            day_ = day;
        }
        dayTotal_.add(quantity, value);
        total_.add(quantity, value);
        if (!showDetails_) {
            return;
        }
        const qsizetype position = positions_.find(key);
        if (position < 0) {
            return;
        }
        dayGroups_.push_back({position, quantity, value});
        rangeSums_[std::size_t(position)].add(quantity, value);
    }

    // The last day's block, when days are shown.
    void finishDays() { writeDayBlock(); }

    void writeTotalsBlock(const QString& heading, bool afterDays) {
        if (afterDays) {
            data_.addRow({{}, {}, {}});
            data_.addRow({{}, {}, {}});
        }
        data_.addRow({heading, {}, {}});
        for (std::size_t position = 0; position < rangeSums_.size(); ++position) {
            if (rangeSums_[position].isUsed) {
                writeGroupRow(position, rangeSums_[position]);
            }
        }
    }

    const Sums& total() const { return total_; }

private:
    struct DayGroup {
        qsizetype position;
        qint64 quantity;
        Currency value;
    };

    void writeDayBlock() {
        const QDate date = QDate::fromString(day_, Qt::ISODate);
        if (date.isValid() && dayTotal_.isUsed && !isNoDateMarker(date.startOfDay())) {
            if (showDetails_ && isDayWritten_) {
                data_.addRow({{}, {}, {}});
            }
            isDayWritten_ = true;
            data_.addRow({FormatShortDate(date) + QStringLiteral("  ") + GetDayName(date),
                          QString::number(dayTotal_.quantity),
                          FormatPicture(dayTotal_.value, kSalesPicture)});
            std::sort(dayGroups_.begin(), dayGroups_.end(),
                      [](const DayGroup& a, const DayGroup& b) { return a.position < b.position; });
            for (const DayGroup& group : dayGroups_) {
                writeGroupRow(std::size_t(group.position), {group.quantity, group.value, true});
            }
        }
        dayGroups_.clear();
        dayTotal_ = {};
    }

    void writeGroupRow(std::size_t position, const Sums& sums) {
        data_.addRow({descriptions_[position], FormatPicture(sums.quantity, kQuantityPicture),
                      FormatPicture(sums.value, kSalesPicture)});
    }

    ReportData& data_;
    bool showDetails_;
    std::vector<QString> descriptions_; // indented, by position
    GroupPositions positions_;
    std::vector<Sums> rangeSums_;
    std::vector<DayGroup> dayGroups_; // the current day's groups as the statement gave them
    QString day_;
    Sums dayTotal_;
    Sums total_;
    bool isDayWritten_ = false;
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

} // namespace

ReportData buildSalesReport(Database& db, const ReportCriteria& criteria,
                            const SalesReportView& view, const OptionValues& options) {
    ReportData data;
    data.header = {
        {QStringLiteral("ReportTitle"), QStringLiteral("Sales")},
        {QStringLiteral("ReportSubtitle"), criteria.subtitle},
        {QStringLiteral("DateRange"), longDateRangeText(criteria.startDate, criteria.endDate)},
        {kTotalShipping, QString()},
        {kTotalTax, QString()}};
    data.detailFields = {QStringLiteral("LineDescription"), QStringLiteral("Quantity"),
                         QStringLiteral("Sales")};
    const GroupLevel level = levelOf(criteria, view);
    const std::vector<ProductGroup> groups =
        view.showDetails ? productGroups(db, level) : std::vector<ProductGroup>{};
    SalesRows rows(data, groups, view.showDetails);
    const BoundStatement sums = sumsStatement(criteria, view);
    db.forEachStored(sums.sql, sums.params, [&](const StoredRow& row) {
        rows.add(row.text(0), row.integer(1), row.integer(2), row.money(3));
    });
    if (view.showDates) {
        rows.finishDays();
    }
    if (view.showDetails) {
        rows.writeTotalsBlock(totalsHeading(level, options), view.showDates);
    }
    data.header.insert(QStringLiteral("TotalQuantity"),
                       FormatPicture(rows.total().quantity, kQuantityPicture));
    data.header.insert(
        QStringLiteral("TotalSales"),
        FormatPicture(rows.total().value, kTotalSalesPicture, options.currencySymbol));
    if (view.taxAndShipping) {
        const BoundStatement charges =
            chargesStatement(criteria, holdsMostOrders(db, criteria.startDate, criteria.endDate));
        const std::vector<Row> found = db.query(charges.sql, charges.params);
        const Currency shipping = Currency::fromStoredVariant(found.front().value(0));
        const Currency tax = Currency::fromStoredVariant(found.front().value(1));
        data.header.insert(kTotalShipping,
                           QStringLiteral("Total Shipping: ") +
                               FormatPicture(shipping, kSalesPicture, options.currencySymbol));
        data.header.insert(kTotalTax,
                           QStringLiteral("Total Tax: ") +
                               FormatPicture(tax, kSalesPicture, options.currencySymbol));
    }
    fitToWorkTables(data, QStringLiteral("CRSales"), QStringLiteral("CRSalesDetail"));
    return data;
}

void clearTaxAndShipping(ReportData& data) {
    data.header.insert(kTotalShipping, QString());
    data.header.insert(kTotalTax, QString());
}

} // namespace ovra
