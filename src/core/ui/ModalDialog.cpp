/*
 * Runs a dialog modally inside the typing-focus and close-holding guards, through the state's
 * runner when one is set.
 */
#include "core/ui/ModalDialog.h"

#include "core/AppState.h"
#include "core/WaitHoldingClose.h"
#include "core/ui/TypingFocus.h"

#include <QDialog>

namespace ovra {

int RunModal(AppState& state, QDialog& dialog) {
    followTypingFocus();
    const TypingFocus typing(dialog.parentWidget());
    const WaitHoldingClose holding(state);
    takeClosesAskedDuringTheWait();
    const int result = state.runDialog ? state.runDialog(dialog) : dialog.exec();
    // Focus goes back while the close is still held; the hold ends only as the function returns.
    typing.giveBack();
    return result;
}

} // namespace ovra
