/*
 * Runs the profit and loss report over the criteria's start and end dates, with or without
 * subaccounts. fill reads the Subaccounts box once and hands the same value both to the build and
 * to the step that shows the matching layout arrangement. The box and an accepted Select each
 * rebuild the report when the window is idle.
 */
#include "reports/ui/ProfitLossWindow.h"

#include "core/AppState.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/ProfitLossLayout.h"
#include "reports/ProfitLossReport.h"
#include "reports/ui/DateRangeDialog.h"
#include "reports/ui/ReportControls.h"

#include <QCheckBox>
#include <QPushButton>

namespace ovra {

ProfitLossWindow::ProfitLossWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRProfitLoss, profitLossLayout()),
      chkShowSubaccounts_(makeReportCheckBox(QStringLiteral("chkShowSubaccounts"), this,
                                             QStringLiteral("Subaccounts"), true)),
      cmdSelect_(makeReportButton(QStringLiteral("cmdSelect"), this, QStringLiteral("&Select"))) {
    setObjectName(QStringLiteral("frmCRProfitLoss"));
    setWindowTitle(QStringLiteral("Profit and Loss"));
    addControl(chkShowSubaccounts_);
    addControl(cmdSelect_);
    connect(chkShowSubaccounts_, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, &ProfitLossWindow::subaccountsClicked));
    connect(cmdSelect_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ProfitLossWindow::selectClicked));
}

// The box is read once: the arrangement shown and the rows built always agree.
ReportWindow::Fill ProfitLossWindow::fill() {
    const bool withSubaccounts = chkShowSubaccounts_->isChecked();
    return {
        [start = state_.criteria.startDate, end = state_.criteria.endDate, withSubaccounts,
         options = state_.options](Database& db) {
            return buildProfitLoss(db, start, end, withSubaccounts, options);
        },
        [this, withSubaccounts] { showProfitLossArrangement(editableLayout(), withSubaccounts); }};
}

void ProfitLossWindow::subaccountsClicked() {
    if (isIdle()) {
        displayReport();
    }
}

void ProfitLossWindow::selectClicked() {
    // EditReportDates updates state_.criteria in place, and fill reads the dates from there.
    if (isIdle() && EditReportDates(state_, this)) {
        displayReport();
    }
}

} // namespace ovra
