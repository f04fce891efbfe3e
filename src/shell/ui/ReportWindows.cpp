#include "core/AppState.h"
#include "core/BusyScope.h"
#include "receipts/ui/ReceiptWindow.h"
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
