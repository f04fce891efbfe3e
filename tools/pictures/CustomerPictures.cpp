#include "PictureRegistry.h"
#include "PictureSession.h"
#include "customers/ui/CustomerDialog.h"

OVRA_PICTURE(customerDialog, "customer-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.editMode = QStringLiteral("C");
    state.keys.customerNumber = 3;
    ovra::CustomerDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}
