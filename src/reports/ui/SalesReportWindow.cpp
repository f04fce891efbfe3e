/*
 * Builds the Sales report window: four boxes that start ticked and a Select button, each wired
 * through reportingErrors to a handler that does nothing unless the window is idle. The boxes'
 * states form a SalesReportView, which fill captures together with the criteria and the options.
 * Dates and Details set isShownAgain_ around a single displayReport, so that fill passes the shown
 * report's sums to salesReportAgain. When Tax and Shipping is turned off, the shown data is edited
 * in place rather than rebuilt.
 */
#include "reports/ui/SalesReportWindow.h"

#include "core/AppState.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/SalesLayouts.h"
#include "reports/SalesReport.h"
#include "reports/ui/ReportControls.h"
#include "reports/ui/ReportCriteriaDialog.h"

#include <QCheckBox>
#include <QPushButton>

namespace ovra {

SalesReportWindow::SalesReportWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRSales, salesLayout()),
      chkTotalShippingTax_(makeReportCheckBox(QStringLiteral("chkTotalShippingTax"), this,
                                              QStringLiteral("Tax and Shipping"), true)),
      chkShowItemLevel_(makeReportCheckBox(QStringLiteral("chkShowItemLevel"), this,
                                           QStringLiteral("Item Level"), true)),
      chkShowItems_(makeReportCheckBox(QStringLiteral("chkShowItems"), this,
                                       QStringLiteral("Details"), true)),
      chkShowDates_(
          makeReportCheckBox(QStringLiteral("chkShowDates"), this, QStringLiteral("Dates"), true)),
      cmdSelect_(makeReportButton(QStringLiteral("cmdSelect"), this, QStringLiteral("&Select"))) {
    setObjectName(QStringLiteral("frmCRSales"));
    setWindowTitle(QStringLiteral("Sales"));
    for (QCheckBox* box : {chkTotalShippingTax_, chkShowItemLevel_, chkShowItems_, chkShowDates_}) {
        addControl(box);
    }
    addControl(cmdSelect_);
    connect(chkShowItemLevel_, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, &SalesReportWindow::boxClicked));
    for (QCheckBox* box : {chkShowItems_, chkShowDates_}) {
        connect(box, &QCheckBox::clicked, this,
                reportingErrors(this, state_.messages, &SalesReportWindow::shownRowsBoxClicked));
    }
    connect(chkTotalShippingTax_, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, &SalesReportWindow::taxAndShippingClicked));
    connect(cmdSelect_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &SalesReportWindow::selectClicked));
}

SalesReportView SalesReportWindow::view() const {
    return {chkShowDates_->isChecked(), chkShowItems_->isChecked(), chkShowItemLevel_->isChecked(),
            chkTotalShippingTax_->isChecked()};
}

ReportWindow::Fill SalesReportWindow::fill() {
    // lastData is read only while the flag is set; otherwise shown is null and the closure always
    // builds the report from the database.
    std::shared_ptr<const SalesSums> shown = isShownAgain_ ? salesSumsShown(lastData()) : nullptr;
    return {[criteria = state_.criteria, view = view(), options = state_.options,
             shown = std::move(shown)](Database& db) {
                // When salesReportAgain gives no value, control falls through to buildSalesReport,
                // as if no sums had been shown.
                if (shown) {
                    if (std::optional<ReportData> again =
                            salesReportAgain(db, shown, criteria, view, options)) {
                        return std::move(*again);
                    }
                }
                return buildSalesReport(db, criteria, view, options);
            },
            {}};
}

void SalesReportWindow::boxClicked() {
    if (isIdle()) {
        displayReport();
    }
}

void SalesReportWindow::shownRowsBoxClicked() {
    if (!isIdle()) {
        return;
    }
    // The flag is true only for the span of this one displayReport call and is cleared right
    // after, so no other display reuses the sums.
    isShownAgain_ = true;
    displayReport();
    isShownAgain_ = false;
}

void SalesReportWindow::taxAndShippingClicked(bool on) {
    if (!isIdle()) {
        return;
    }
    // Turning the totals back on needs a full display, because the emptied totals are gone from
    // the shown data.
    if (on) {
        displayReport();
        return;
    }
    // The totals are emptied in editableData in place before displayReport(false) shows that data
    // again.
    clearTaxAndShipping(editableData());
    displayReport(false);
}

void SalesReportWindow::selectClicked() {
    if (isIdle() && EditReportCriteria(state_, ReportKind::Sales, this)) {
        displayReport();
    }
}

} // namespace ovra
