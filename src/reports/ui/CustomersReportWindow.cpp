/*
 * Runs the customers report, built from the shared criteria and the inactives box. The window
 * keeps the customer numbers of the report shown in AppState::customerReport, where the label and
 * export windows find them. Each handler first checks that the window is idle. The inactives box
 * and an accepted Select rebuild the report. Labels closes the report and opens the label window.
 * Export shows an export dialog on the stored numbers, and Order shows a picked order locked.
 */
#include "reports/ui/CustomersReportWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ModalDialog.h"
#include "customers/ui/ExportDialog.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/CustomersReport.h"
#include "reports/SalesLayouts.h"
#include "reports/ui/ReportControls.h"
#include "reports/ui/ReportCriteriaDialog.h"
#include "reports/ui/ReportOrderButtons.h"

#include <QCheckBox>
#include <QPushButton>

namespace ovra {

CustomersReportWindow::CustomersReportWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRCustomer, customersLayout()),
      chkInactiveCustomers_(makeReportCheckBox(QStringLiteral("chkInactiveCustomers"), this,
                                               QStringLiteral("Include Inactives"), true)),
      cmdSelect_(makeReportButton(QStringLiteral("cmdSelect"), this, QStringLiteral("&Select"))),
      cmdLabels_(makeReportButton(QStringLiteral("cmdLabels"), this, QStringLiteral("&Labels"))),
      cmdExport_(makeReportButton(QStringLiteral("cmdExport"), this, QStringLiteral("&Export"))),
      cmdOrder_(makeReportButton(QStringLiteral("cmdOrder"), this, QStringLiteral("&Order"))) {
    setObjectName(QStringLiteral("frmCRCustomer"));
    setWindowTitle(QStringLiteral("Customers by Order Date"));
    addControl(chkInactiveCustomers_);
    for (QPushButton* button : {cmdSelect_, cmdLabels_, cmdExport_, cmdOrder_}) {
        addControl(button);
    }
    connect(chkInactiveCustomers_, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, &CustomersReportWindow::inactivesClicked));
    connect(cmdSelect_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomersReportWindow::selectClicked));
    connect(cmdLabels_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomersReportWindow::labelsClicked));
    connect(cmdExport_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomersReportWindow::exportClicked));
    connect(cmdOrder_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomersReportWindow::orderClicked));
}

// A rebuild that fails keeps the report shown before, and with it the customers it hands on.
ReportWindow::Fill CustomersReportWindow::fill() {
    // A shared vector carries the customer numbers from the build function to the second function,
    // which hands them on.
    auto customers = std::make_shared<std::vector<qint64>>();
    return {[criteria = state_.criteria, inactives = chkInactiveCustomers_->isChecked(),
             options = state_.options, customers](Database& db) {
                // The rows and the customer list come from one build, so the numbers handed on
                // match the rows shown.
                CustomersReport report = buildCustomersReport(db, criteria, inactives, options);
                *customers = std::move(report.customers);
                return std::move(report.data);
            },
            [this, customers] {
                // Replaces whatever numbers the previous display handed on.
                state_.customerReport.selectedCustomerNumbers = std::move(*customers);
            }};
}

void CustomersReportWindow::inactivesClicked() {
    if (isIdle()) {
        displayReport();
    }
}

void CustomersReportWindow::selectClicked() {
    // Rebuilds only when the criteria edit returns true. The fill reads the criteria afresh from
    // state_, so the new criteria take effect.
    if (isIdle() && EditReportCriteria(state_, ReportKind::Customers, this)) {
        displayReport();
    }
}

// The report closes and the label window opens on its customers.
void CustomersReportWindow::labelsClicked() {
    if (!isIdle()) {
        return;
    }
    // The rights are checked after the idle test, so a busy window ignores the click without
    // showing a denial.
    if (!state_.user.rights.allows(Right::AllowLabels)) {
        showAccessDenied(state_.messages);
        return;
    }
    // The steps after closeWindow use only these locals, never members of this window.
    AppState& state = state_;
    ChildWindowHost& host = host_;
    BusyScope busy(state);
    // The flag is set while the busy scope holds, before this window closes and the label window
    // opens.
    state.customerReport.isLabelsFromCustomerReport = true;
    closeWindow();
    host.openWindow(WindowId::Labels);
}

void CustomersReportWindow::exportClicked() {
    if (!isIdle()) {
        return;
    }
    if (!state_.user.rights.allows(Right::AllowExport)) {
        showAccessDenied(state_.messages);
        return;
    }
    // Exports the numbers stored by the last display's second function, so the file covers the
    // customers of the report shown.
    ExportDialog exportDialog(state_, state_.customerReport.selectedCustomerNumbers, this);
    RunModal(state_, exportDialog);
}

void CustomersReportWindow::orderClicked() {
    // Only a successful pick shows an order, and the report is not rebuilt afterwards.
    if (isIdle() && pickOrderNumber(state_, this)) {
        showOrderInDisplayMode(state_, host_, OrderDisplay::Locked);
    }
}

} // namespace ovra
