#pragma once

class QWidget;

namespace ovra {

class AppState;

// Shows the help page of a context number in the program's help window, or says that the help
// pages are not installed.
void ShowHelp(AppState& state, QWidget* owner, int context);

// F1 anywhere in the window shows the help page of the context number. Calling it again changes
// the context, for a window whose topic depends on its mode.
void setHelpContext(AppState& state, QWidget& window, int context);

} // namespace ovra
