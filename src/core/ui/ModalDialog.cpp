#include "core/ui/ModalDialog.h"

#include "core/AppState.h"

#include <QDialog>
#include <QScopeGuard>

namespace ovra {

int RunModal(AppState& state, QDialog& dialog) {
    ++state.windows.modalDialogDepth;
    const auto ended = qScopeGuard([&state] {
        if (--state.windows.modalDialogDepth == 0 && state.modalDialogsEnded) {
            state.modalDialogsEnded();
        }
    });
    return state.runDialog ? state.runDialog(dialog) : dialog.exec();
}

} // namespace ovra
