/*
 * Picture of the order number dialog in Order mode, with order 4 set in keys before the dialog is
 * made.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "orders/ui/OrderNumberDialog.h"

OVRA_PICTURE(orderNumberDialog, "order-number-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.numberPickerMode = ovra::NumberPickerKind::Order;
    state.keys.orderNumber = 4;
    ovra::OrderNumberDialog dialog(state, &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}
