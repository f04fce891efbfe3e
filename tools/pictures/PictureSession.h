#pragma once

#include "DataFolderFixture.h"
#include "ShellTestProgram.h"

#include <QImage>
#include <functional>

class QDialog;
class QWidget;

namespace ovra::pictures {

// One run of the program for one picture: a temporary data folder started as a user's first start
// makes the sample company, shown as the user's own folder, the real main window at 1024 x 700
// pixels, a pinned date and messages that are answered No.
class PictureSession {
public:
    PictureSession();

    AppState& state() { return program_.state; }
    MainWindow& mainWindow() { return *program_.window; }

    // Runs a menu item or toolbar command by its objectName, as a click does.
    void run(const QString& command);
    QImage grabMainWindow();
    // The shown child window with its frame.
    QImage grabShownChild();
    // Runs the command and returns the modal dialog it opens, as it first shows; a null image
    // when the command opened none. The dialog is then cancelled.
    QImage grabDialogOf(const QString& command);
    // Clicks the shown child window's button and returns the modal dialog it opens, as
    // grabDialogOf does.
    QImage grabDialogOfButton(const QString& button);
    // Any window made by the picture itself, shown at its own size.
    QImage grab(QWidget& window);
    // A dialog made by the picture itself, then cancelled as a user would leave it.
    QImage grabAndCancel(QDialog& dialog);

private:
    QImage grabDialogDuring(const std::function<void()>& action);
    // The texts that name the session's folder name the user's data folder instead.
    void showUsersFolder(QWidget& window) const;

    test::DataFolderFixture fixture_;
    test::ShellTestProgram program_;
};

} // namespace ovra::pictures
