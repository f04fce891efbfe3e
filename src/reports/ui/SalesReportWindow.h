#pragma once

#include "reports/SalesReport.h"
#include "reports/ui/ReportWindow.h"

class QCheckBox;
class QPushButton;

namespace ovra {

// frmCRSales: quantity and sales by day and by item, style or line. Its four boxes start ticked
// each time it opens; each click displays the report again, Dates and Details from the sums the
// shown report was read with.
class SalesReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    SalesReportWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 2190; }

private:
    SalesReportView view() const;
    void boxClicked();
    // Dates or Details: the report made again from the sums already read, without a read.
    void shownRowsBoxClicked();
    // Off: the two totals emptied in the shown report, without a rebuild; on: a rebuild.
    void taxAndShippingClicked(bool on);
    void selectClicked();

    QCheckBox* chkTotalShippingTax_;
    QCheckBox* chkShowItemLevel_;
    QCheckBox* chkShowItems_;
    QCheckBox* chkShowDates_;
    QPushButton* cmdSelect_;
    bool isShownAgain_ = false; // the display under way reuses the shown report's sums
};

} // namespace ovra
