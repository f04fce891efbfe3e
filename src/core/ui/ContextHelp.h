#pragma once

class QEvent;
class QObject;
class QWidget;

namespace ovra {

class AppState;

// Shows the help page of a context number in the program's help window, or says that the help
// pages are not installed.
void ShowHelp(AppState& state, QWidget* owner, int context);

// F1 anywhere in the window shows the help page of the context number. Calling it again changes
// the context, for a window whose topic depends on its mode.
void setHelpContext(AppState& state, QWidget& window, int context);

// For the application's event filter: an F1 that no window's shortcut claimed shows the page of the
// window it was pressed in (its help context, or the page of the report it shows), else the help's
// contents page, so that F1 opens help in every window. True when the event was such an F1.
bool showUnclaimedHelp(AppState& state, QObject* receiver, QEvent* event);

} // namespace ovra
