#pragma once

#include "shell/ui/SplashWindow.h"

#include <QObject>

namespace ovra {

class MainWindow;
class MessageBoxes;

// The program's start as a user sees it: the splash shows for its time while the start-up's work
// (databases, upgrade, compaction, options) runs behind it, so the main window, the sign-in and
// the first window follow the splash at once. A question the work asks is shown over the splash,
// which stays until the work is done.
class ProgramStart final : public QObject {
    Q_OBJECT
public:
    ProgramStart(MainWindow& window, MessageBoxes& messages,
                 int splashMilliseconds = SplashWindow::kShownMilliseconds);

    // Shows the splash and runs the start-up's work at once. False when the program ended there
    // (the user was told why): the event loop must then not be entered.
    bool begin();

    const SplashWindow& splash() const { return splash_; }

signals:
    // The main window shows its first window, or the program was ended from its sign-in.
    void presented();

private:
    void presentWhenReady();

    MainWindow& window_;
    MessageBoxes& messages_;
    SplashWindow splash_;
    int splashMilliseconds_;
    bool isPrepared_ = false;
    bool isSplashOver_ = false;
};

} // namespace ovra
