#include "core/ui/ModalDialog.h"

#include "core/AppState.h"

#include <QDialog>

namespace ovra {

int RunModal(AppState& state, QDialog& dialog) {
    return state.runDialog ? state.runDialog(dialog) : dialog.exec();
}

} // namespace ovra
