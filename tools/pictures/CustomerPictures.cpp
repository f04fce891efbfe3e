#include "PictureRegistry.h"
#include "PictureSession.h"
#include "customers/ui/CustomerDialog.h"
#include "customers/ui/ExportDialog.h"
#include "customers/ui/WebMapDialog.h"

#include <QLineEdit>

OVRA_PICTURE(customerDialog, "customer-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.editMode = ovra::EditMode::Change;
    state.keys.customerNumber = 3;
    ovra::CustomerDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

// An export of every customer into the user's documents folder, named as the user names it; the
// folder is typed so the picture does not show the session's temporary data folder.
OVRA_PICTURE(exportDialog, "export-dialog.png") {
    ovra::ExportDialog dialog(session.state(), std::nullopt, &session.mainWindow());
    dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
        ->setText(QStringLiteral("Customers December"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Dir1"))
        ->setText(QStringLiteral("/home/ruth/Documents/"));
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(webMap, "web-map.png") {
    ovra::WebMapDialog dialog(session.state(), &session.mainWindow());
    dialog.load(3);
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}
