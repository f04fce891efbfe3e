#pragma once

#include "reports/ReportData.h"
#include "reports/SalesSums.h"

#include <memory>

namespace ovra {

// The Sales report's rows for one choice of its Dates and Details boxes, made from one read's
// sums (which every choice made from that read shares): with Dates each shown day's row, with
// Details its groups' rows under it and a blank row between days; with Details the totals block
// (after two blank rows when Dates shows days), its heading and a row per group with counted
// lines. Detail fields: LineDescription, Quantity, Sales.
class SalesReportRows final : public MadeRows {
public:
    SalesReportRows(std::shared_ptr<const SalesSums> sums, bool showDates, bool showDetails,
                    QString totalsHeading);

    qsizetype count() const override { return dayRows_ + totalsRows_; }
    QString text(qsizetype row, qsizetype column) const override;

    const std::shared_ptr<const SalesSums>& sums() const { return sums_; }

private:
    QString dayText(qsizetype day, qsizetype column) const;
    QString groupText(qint32 position, const SalesTotal& sums, qsizetype column) const;
    // The row's text before a description is cut to its field.
    QString wholeText(qsizetype row, qsizetype column) const;

    std::shared_ptr<const SalesSums> sums_;
    bool showDates_;
    bool showDetails_;
    QString totalsHeading_;
    qsizetype dayRows_ = 0;
    qsizetype totalsRows_ = 0;
    int descriptionLength_; // of its work-table field, 0 for no limit
};

} // namespace ovra
