/*
 * Plugs the order dialog and the quick item dialog into the main window's dispatch; the order
 * dialog runs modally only when its load succeeds.
 */
#include "core/ui/ModalDialog.h"
#include "orders/ui/OrderDialog.h"
#include "orders/ui/QuickItemDialog.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerOrderWindows() {
    registerWindow(WindowId::Order, [this] {
        OrderDialog dialog(state_, this);
        if (dialog.load()) {
            RunModal(state_, dialog);
        }
    });
    registerWindow(WindowId::QuickItem, [this] { ShowQuickItemDialog(state_, this); });
}

} // namespace ovra
