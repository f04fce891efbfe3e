/*
 * Maps each report window id to the code that opens it, and holds the two paths most reports
 * share. A sales-type report takes default criteria for today, lets the user change or cancel them
 * when isSelectBeforeReports is on, stores them in state_ with the report kind, and only then
 * makes its window. Date-range reports do the same with just a start and end date. Each report
 * opened through showReportWindow first unloads the open forms, and its viewer takes focus only
 * when that window really is the child shown.
 */
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DateFormatting.h"
#include "core/ui/ModalDialog.h"
#include "receipts/ui/ReceiptOptionsDialog.h"
#include "receipts/ui/ReceiptWindow.h"
#include "reports/ReportDefaults.h"
#include "reports/ui/AccountTransactionListWindow.h"
#include "reports/ui/CustomersReportWindow.h"
#include "reports/ui/DateRangeDialog.h"
#include "reports/ui/InventoryReportWindow.h"
#include "reports/ui/ProfitLossWindow.h"
#include "reports/ui/ReceivablesReportWindow.h"
#include "reports/ui/ReportCriteriaDialog.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/SalesComparisonWindows.h"
#include "reports/ui/SalesReportWindow.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

// The report windows the Reports menu and toolbar open.
void MainWindow::registerReportWindows() {
    registerWindow(WindowId::CRInventory, [this] {
        // The report kind is set before the window is made, so it already holds when the window is
        // constructed.
        state_.keys.reportKind = ReportKind::Inventory;
        showReportWindow(new InventoryReportWindow(state_, *this), true);
    });
    registerWindow(WindowId::CRReceipt,
                   [this] { showReportWindow(new ReceiptWindow(state_, *this), true); });
    // The receipt window's Show and the options window's Show.
    registerWindow(WindowId::ReceiptStuff, [this] {
        ReceiptOptionsDialog dialog(state_, this);
        RunModal(state_, dialog);
    });
    // The transactions window's Printable button opens its list over it, leaving it loaded.
    registerWindow(WindowId::CRAccountTran, [this] {
        // Opened with showChild rather than showReportWindow, so the open forms are not unloaded
        // and the transactions window stays loaded beneath it.
        auto* window = new AccountTransactionListWindow(state_, *this);
        showChild(window);
        // showChild may leave another child shown; focus goes to the viewer only if this window is
        // the one shown.
        if (shownChild() == window) {
            window->viewer()->setFocus();
        }
    });
    registerWindow(WindowId::CRSales, [this] {
        openSalesReport(ReportKind::Sales, [this] { return new SalesReportWindow(state_, *this); });
    });
    registerWindow(WindowId::CRSalesByYear, [this] {
        openSalesReport(ReportKind::SalesByYear,
                        [this] { return new SalesByYearReportWindow(state_, *this); });
    });
    registerWindow(WindowId::CRSalesByMonth, [this] {
        openSalesReport(ReportKind::SalesByMonth,
                        [this] { return new SalesByMonthReportWindow(state_, *this); });
    });
    registerWindow(WindowId::CRCustomer, [this] {
        openSalesReport(ReportKind::Customers,
                        [this] { return new CustomersReportWindow(state_, *this); });
    });
    registerWindow(WindowId::CRReceivables, [this] {
        // With no commanded kind this is the unpaid receivables report; any other commanded kind
        // gives the not-shipped list.
        const ReportKind kind =
            commandReportKind_ == ReportKind::None ? ReportKind::Receivables : commandReportKind_;
        const bool unpaid = kind == ReportKind::Receivables;
        // The last argument is !unpaid, so the viewer takes focus for the not-shipped list but not
        // for unpaid receivables.
        openDateRangeReport(
            kind,
            [this, unpaid] {
                return new ReceivablesReportWindow(
                    state_, *this, unpaid ? ReceivablesKind::Unpaid : ReceivablesKind::NotShipped);
            },
            !unpaid);
    });
    registerWindow(WindowId::CRProfitLoss, [this] {
        openDateRangeReport(
            ReportKind::ProfitLoss, [this] { return new ProfitLossWindow(state_, *this); }, true);
    });
}

void MainWindow::showReportWindow(ReportWindow* window, bool focusViewer) {
    BusyScope busy(state_);
    // The other open forms are unloaded before the new window is shown, and all of it runs inside
    // the busy scope.
    unloadOpenForms();
    showChild(window);
    if (focusViewer && shownChild() == window) {
        window->viewer()->setFocus();
    }
}

void MainWindow::openSalesReport(ReportKind kind,
                                 const std::function<ReportWindow*()>& makeWindow) {
    ReportCriteria criteria = salesCriteriaDefaults(kind, GetToday(state_.clock));
    if (state_.options.isSelectBeforeReports) {
        const std::optional<ReportCriteria> chosen =
            ChooseReportCriteria(state_, kind, criteria, this);
        if (!chosen) {
            return;
        }
        criteria = *chosen;
    }
    // Reached only when no choice was offered or the user confirmed one; on Cancel neither the
    // criteria nor the report kind changes and no window is made.
    state_.criteria = criteria;
    state_.keys.reportKind = kind;
    showReportWindow(makeWindow(), true);
}

void MainWindow::openDateRangeReport(ReportKind kind,
                                     const std::function<ReportWindow*()>& makeWindow,
                                     bool focusViewer) {
    DateRange range = dateRangeDefaults(kind, GetToday(state_.clock));
    if (state_.options.isSelectBeforeReports) {
        const std::optional<DateRange> chosen = ChooseDateRange(state_, range, this);
        if (!chosen) {
            return;
        }
        range = *chosen;
    }
    // Only the two dates are replaced; every other field of state_.criteria keeps the value an
    // earlier report left in it.
    state_.criteria.startDate = range.start;
    state_.criteria.endDate = range.end;
    state_.keys.reportKind = kind;
    showReportWindow(makeWindow(), focusViewer);
}

} // namespace ovra
