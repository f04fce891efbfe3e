#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ovra::test {

class ShellTestProgram;

// Clicks a control as a user reaches it: a button is pressed, a label clicked, anything else
// takes the focus.
void clickControl(const QWidget& window, const QString& name);

// Runs the main window's command, then the clicks in the child window it opened until one opens
// a dialog and the rest in that dialog, and hands the window named `window` (the child window or
// the dialog, shown and active) to the walk. The walk runs while a dialog is open, so it may end
// it; a dialog still open afterwards is cancelled. False when the window never came, or never
// became the active one.
bool walkWindow(ShellTestProgram& program, const QString& command, QStringList clicks,
                const QString& window, const std::function<void(QWidget&)>& walk);

} // namespace ovra::test
