#pragma once

class QDialog;

namespace ovra {

class AppState;

// Runs a modal dialog through AppState's dialog runner, the seam tests answer dialogs through,
// or with exec() when none is set, holding a close of the main window meanwhile (WaitHoldingClose).
// Returns the dialog's result. The focus goes back to the box the user was typing in before a
// button opened it.
int RunModal(AppState& state, QDialog& dialog);

} // namespace ovra
