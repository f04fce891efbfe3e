#include "core/ui/ModalDialog.h"

#include "core/AppState.h"
#include "core/ui/TypingFocus.h"

#include <QDialog>
#include <QScopeGuard>

namespace ovra {

int RunModal(AppState& state, QDialog& dialog) {
    followTypingFocus();
    const TypingFocus typing(dialog.parentWidget());
    ++state.windows.modalDialogDepth;
    const auto ended = qScopeGuard([&state] {
        if (--state.windows.modalDialogDepth == 0 && state.modalDialogsEnded) {
            state.modalDialogsEnded();
        }
    });
    const int result = state.runDialog ? state.runDialog(dialog) : dialog.exec();
    typing.giveBack();
    return result;
}

} // namespace ovra
