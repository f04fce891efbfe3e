/*
 * Drives the order number picker and the order dialog through the shared state.keys rather than
 * through arguments or return values. pickOrderNumber clears the key, runs the picker and reads
 * back the number and the cancel flag. showOrderInDisplayMode sets the display mode and change
 * flags, opens the order window, clears the only-mode flags again, and reports the change flag
 * that matches its display.
 */
#include "reports/ui/ReportOrderButtons.h"

#include "core/AppState.h"
#include "core/ui/ChildWindowHost.h"
#include "orders/ui/OrderNumberDialog.h"

#include <QWidget>

namespace ovra {

std::optional<qint64> pickOrderNumber(AppState& state, QWidget* window) {
    // Starting at 0 means a picker closed without a choice leaves a number below 1, which reads as
    // no order.
    state.keys.orderNumber = 0;
    state.keys.numberPickerMode = NumberPickerKind::Order;
    ShowOrderNumberDialog(state, window);
    window->window()->activateWindow();
    if (state.keys.isDialogCancelled || state.keys.orderNumber < 1) {
        return std::nullopt;
    }
    return state.keys.orderNumber;
}

bool showOrderInDisplayMode(AppState& state, ChildWindowHost& host, OrderDisplay display) {
    CurrentKeys& keys = state.keys;
    keys.orderDialogMode = OrderDialogMode::Display;
    keys.isPaidOnlyMode = display == OrderDisplay::PaidOnly;
    keys.isShippedOnlyMode = display == OrderDisplay::ShippedOnly;
    keys.isOrderPaidChanged = false;
    keys.isOrderShippedChanged = false;
    const bool shown = host.openWindow(WindowId::Order);
    // The only-mode flags are reset once openWindow returns, so they do not restrict a later
    // opening of the order dialog.
    keys.isPaidOnlyMode = false;
    keys.isShippedOnlyMode = false;
    // Locked always returns false because nothing in that mode can change.
    switch (display) {
    case OrderDisplay::Locked:
        return false;
    case OrderDisplay::PaidOnly:
        return shown && keys.isOrderPaidChanged;
    case OrderDisplay::ShippedOnly:
        break;
    }
    return shown && keys.isOrderShippedChanged;
}

} // namespace ovra
