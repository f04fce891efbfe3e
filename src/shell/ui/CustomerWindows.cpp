/*
 * Registers the order-entry window's opener, which builds an OrderEntryWindow and hands it to
 * showChild.
 */
#include "customers/ui/OrderEntryWindow.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerCustomerWindows() {
    registerWindow(WindowId::OrderEntry,
                   [this] { showChild(new OrderEntryWindow(state_, *this)); });
}

} // namespace ovra
