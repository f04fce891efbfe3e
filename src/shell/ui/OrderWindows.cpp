#include "core/ui/ModalDialog.h"
#include "orders/ui/OrderDialog.h"
#include "shell/ui/MainWindow.h"

namespace ovra {

void MainWindow::registerOrderWindows() {
    registerWindow(WindowId::Order, [this] {
        OrderDialog dialog(state_, this);
        if (dialog.load()) {
            RunModal(state_, dialog);
        }
    });
}

} // namespace ovra
