/*
 * Drives the program as a user would. clickControl acts on one named control. walkWindow runs a
 * main-window command and a list of clicks until it reaches a named child window or modal dialog,
 * then hands that window to a callback. Dialogs are reached by temporarily replacing the state's
 * runDialog hook, which is put back before walkWindow returns.
 */
#include "WindowWalk.h"

#include "ShellTestProgram.h"
#include "core/ui/ChildWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace ovra::test {

void clickControl(const QWidget& window, const QString& name) {
    auto* control = window.findChild<QWidget*>(name);
    // On a missing control the test fails here and the function returns without clicking.
    QVERIFY2(control, qPrintable(window.objectName() + QLatin1Char('/') + name));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
    } else if (qobject_cast<QLabel*>(control)) {
        QTest::mouseClick(control, Qt::LeftButton);
    } else {
        control->setFocus(Qt::MouseFocusReason);
    }
    // Lets the click's effects, such as a window opening, settle before the next step.
    QApplication::processEvents();
}

bool walkWindow(ShellTestProgram& program, const QString& command, QStringList clicks,
                const QString& window, const std::function<void(QWidget&)>& walk) {
    bool found = false;
    bool active = true;
    // The replacement lambda captures locals by reference, so the saved hook is restored on both
    // return paths.
    const auto answering = program.state.runDialog;
    program.state.runDialog = [&](QDialog& dialog) {
        if (dialog.objectName() != window) {
            // A dialog on the way (the administrator's password) is answered as it stands.
            if (auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOK"))) {
                ok->click();
            }
            return dialog.result();
        }
        found = true;
        dialog.show();
        dialog.activateWindow();
        active = QTest::qWaitForWindowActive(&dialog);
        // `clicks` is shared by reference with the loop below: whatever remains when a click opens
        // the target dialog is clicked inside that dialog.
        while (!clicks.isEmpty()) {
            clickControl(dialog, clicks.takeFirst());
        }
        walk(dialog);
        if (dialog.isVisible()) {
            dialog.reject();
        }
        return dialog.result();
    };
    program.window->runCommand(command);
    QApplication::processEvents();
    // A click that opens the target dialog runs the hook to completion, which sets found and ends
    // this loop.
    while (!found && !clicks.isEmpty()) {
        ChildWindow* child = program.window->shownChild();
        if (!child) {
            break;
        }
        clickControl(*child, clicks.takeFirst());
    }
    // No dialog matched, so the target must be the shown child window; `active` keeps its true
    // value here because no activation wait is done.
    if (!found) {
        ChildWindow* child = program.window->shownChild();
        if (!child || child->objectName() != window) {
            program.state.runDialog = answering;
            return false;
        }
        found = true;
        walk(*child);
    }
    program.state.runDialog = answering;
    return found && active;
}

} // namespace ovra::test
