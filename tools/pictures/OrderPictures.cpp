#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/RecordLocks.h"
#include "orders/ui/OrderDialog.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The sample company's second order (three lines, an invoice), opened as order entry's Change.
std::unique_ptr<ovra::OrderDialog> openSampleOrder(ovra::pictures::PictureSession& session) {
    ovra::AppState& state = session.state();
    state.keys.orderDialogMode = ovra::OrderDialogMode::Update;
    state.keys.editMode = ovra::EditMode::Change;
    state.keys.orderNumber = 2;
    auto dialog = std::make_unique<ovra::OrderDialog>(state, &session.mainWindow());
    dialog->load();
    return dialog;
}

} // namespace

OVRA_PICTURE(orderDialog, "order-dialog.png") {
    const auto dialog = openSampleOrder(session);
    return session.grab(*dialog);
}

// The same order as another program left its date: named beside the empty date box.
OVRA_PICTURE(orderDialogDamagedDate, "order-dialog-damaged-date.png") {
    session.state().company().exec(
        QStringLiteral("UPDATE OrderHeader SET OrderDate = ? WHERE OrderNumber = 2"),
        {QStringLiteral("2026-12-16T10:00:00")});
    const auto dialog = openSampleOrder(session);
    return session.grab(*dialog);
}

OVRA_PICTURE(orderLineEditor, "order-line-editor.png") {
    const auto dialog = openSampleOrder(session);
    dialog->findChild<QListWidget*>(QStringLiteral("lstOrderLines"))->setCurrentRow(1);
    dialog->findChild<QPushButton*>(QStringLiteral("cmdChange"))->click();
    return session.grab(*dialog);
}
