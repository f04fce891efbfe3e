#include "core/AppState.h"
#include "core/ui/ModalDialog.h"
#include "products/ui/InventoryWindow.h"
#include "products/ui/ProductsWindow.h"
#include "products/ui/SizeOrderDialog.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerProductsWindows() {
    registerWindow(WindowId::Products, [this] { showChild(new ProductsWindow(state_, *this)); });
    registerWindow(WindowId::Inventory, [this] { showChild(new InventoryWindow(state_, *this)); });
    // From the menu the open child window closes first and the home screen follows.
    registerWindow(WindowId::OrderSizes, [this] {
        SizeOrderDialog dialog(state_, this);
        if (dialog.load()) {
            RunModal(state_, dialog);
        }
    });
}

} // namespace ovra
