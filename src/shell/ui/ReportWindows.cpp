#include "core/AppState.h"
#include "core/BusyScope.h"
#include "receipts/ui/ReceiptWindow.h"
#include "reports/ui/AccountTransactionListWindow.h"
#include "reports/ui/InventoryReportWindow.h"
#include "reports/ui/ReportViewer.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

// The report windows the Reports menu and toolbar open.
void MainWindow::registerReportWindows() {
    registerWindow(WindowId::CRInventory,
                   [this] { showReportWindow(new InventoryReportWindow(state_, *this), true); });
    registerWindow(WindowId::CRReceipt,
                   [this] { showReportWindow(new ReceiptWindow(state_, *this), true); });
    // The transactions window's Printable button opens its list over it, leaving it loaded.
    registerWindow(WindowId::CRAccountTran, [this] {
        auto* window = new AccountTransactionListWindow(state_, *this);
        showChild(window);
        if (shownChild() == window) {
            window->viewer()->setFocus();
        }
    });
}

void MainWindow::showReportWindow(ReportWindow* window, bool focusViewer) {
    BusyScope busy(state_);
    unloadOpenForms();
    showChild(window);
    if (focusViewer && shownChild() == window) {
        window->viewer()->setFocus();
    }
}

} // namespace ovra
