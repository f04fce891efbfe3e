/*
 * Runs the program once for each picture and takes its images. The constructor installs the
 * template and the zip codes into a temporary data folder and starts the program. run sends
 * commands to the main window. The grab methods show a window, process events, swap the temporary
 * path in its texts for a user's folder, and render it. Modal dialogs that a command opens are
 * caught by replacing AppState::runDialog for the length of one action.
 */
#include "PictureSession.h"

#include "core/ui/ChildWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <stdexcept>

namespace ovra::pictures {

namespace {

// Where a user's data folder lives: the session's temporary folder stands for it, so that no
// picture shows a temporary path.
const QString kUsersFolder = QStringLiteral("/home/ruth/.local/share/Ovra Small Business/");

} // namespace

PictureSession::PictureSession() : program_(fixture_) {
    // A first start, as a user has it: the sample company made from the installed template.
    fixture_.installTemplate();
    fixture_.installZipCodes();
    // A failed start throws with the last message's text, and PicturesMain counts it as a failed
    // picture.
    if (!program_.start()) {
        throw std::runtime_error("the program did not start: " +
                                 program_.messages.last().text.toStdString());
    }
    QApplication::processEvents();
}

void PictureSession::run(const QString& command) {
    // Processing events lets the window lay out and paint what the command opened before any grab.
    program_.window->runCommand(command);
    QApplication::processEvents();
}

QImage PictureSession::grabMainWindow() {
    QApplication::processEvents();
    showUsersFolder(*program_.window);
    return program_.window->grab().toImage();
}

QImage PictureSession::grabShownChild() {
    QApplication::processEvents();
    ChildWindow* child = program_.window->shownChild();
    if (!child) {
        return {};
    }
    // A child window sits inside a parent frame, so the parent is grabbed to include the frame and
    // title bar; a child with no parent is grabbed alone.
    QWidget* frame = child->parentWidget() ? child->parentWidget() : child;
    showUsersFolder(*frame);
    return frame->grab().toImage();
}

QImage PictureSession::grabDialogOf(const QString& command) {
    return grabDialogDuring([&] { run(command); });
}

QImage PictureSession::grabDialogOfButton(const QString& button) {
    ChildWindow* child = program_.window->shownChild();
    auto* control = child ? child->findChild<QAbstractButton*>(button) : nullptr;
    if (!control) {
        return {};
    }
    return grabDialogDuring([control] {
        control->click();
        QApplication::processEvents();
    });
}

QImage PictureSession::grabDialogDuring(const std::function<void()>& action) {
    QImage image;
    const auto runDialog = program_.state.runDialog;
    // The replacement grabs only the first dialog and answers Rejected to every dialog, so a
    // command that opens several carries on as if each one were cancelled.
    program_.state.runDialog = [&](QDialog& dialog) {
        if (image.isNull()) {
            image = grab(dialog);
        }
        return int(QDialog::Rejected);
    };
    action();
    program_.state.runDialog = runDialog;
    return image;
}

QImage PictureSession::grab(QWidget& window) {
    // The window is shown and events are processed first, so the widget has its size and layout
    // when it is grabbed; it is hidden afterwards.
    window.show();
    QApplication::processEvents();
    showUsersFolder(window);
    QImage image = window.grab().toImage();
    window.hide();
    return image;
}

QImage PictureSession::grabAndCancel(QDialog& dialog) {
    QImage image = grab(dialog);
    dialog.reject();
    return image;
}

void PictureSession::showUsersFolder(QWidget& window) const {
    const QString temporary = fixture_.root();
    const auto shown = [&](QString text) { return text.replace(temporary, kUsersFolder); };
    for (auto* label : window.findChildren<QLabel*>()) {
        if (label->text().contains(temporary)) {
            label->setText(shown(label->text()));
        }
    }
    // Muted: a box that names a folder lists the folder's files as it changes.
    for (auto* box : window.findChildren<QLineEdit*>()) {
        if (box->text().contains(temporary)) {
            const QSignalBlocker muted(box);
            box->setText(shown(box->text()));
        }
    }
    // Group titles, list rows and the window title are rewritten without a check, because replace
    // leaves any text without the path unchanged.
    for (auto* frame : window.findChildren<QGroupBox*>()) {
        frame->setTitle(shown(frame->title()));
    }
    for (auto* list : window.findChildren<QListWidget*>()) {
        for (int row = 0; row < list->count(); ++row) {
            list->item(row)->setText(shown(list->item(row)->text()));
        }
    }
    window.setWindowTitle(shown(window.windowTitle()));
}

} // namespace ovra::pictures
