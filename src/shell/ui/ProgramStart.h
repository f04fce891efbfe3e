#pragma once

#include "shell/ui/SplashWindow.h"

#include <QObject>

namespace ovra {

class MainWindow;
class MessageBoxes;

// The program's start as a user sees it: the splash shows for its time while the start-up's work
// (databases, upgrade, compaction, options) runs behind it, so the main window, the sign-in and
// the first window follow the splash at once. A question the work asks is shown over the splash,
// which stays until the work is done. While the work waits for another program (its upgrade), the
// splash says for whom, keeps painting, and offers End, which ends the program before it signs in.
class ProgramStart final : public QObject {
    Q_OBJECT
public:
    ProgramStart(MainWindow& window, MessageBoxes& messages,
                 int splashMilliseconds = SplashWindow::kShownMilliseconds);

    // Shows the splash and runs the start-up's work at once. False when the program ended there
    // (the user was told why): the event loop must then not be entered.
    bool begin();

    const SplashWindow& splash() const { return splash_; }

    // The program's exit status once begin() has returned false: 0 when the user chose End, as
    // Exit gives, 1 when the start could not go on.
    int endedStatus() const { return endedStatus_; }

signals:
    // The main window shows its first window, or the program was ended from its sign-in.
    void presented();

private:
    // How long a wait for another program lets the event loop run before the work looks again.
    static constexpr int kWaitMilliseconds = 200;

    void presentWhenReady();
    bool waitAMoment(const QString& notice);

    MainWindow& window_;
    MessageBoxes& messages_;
    SplashWindow splash_;
    int splashMilliseconds_;
    bool isPrepared_ = false;
    bool isSplashOver_ = false;
    bool isEndChosen_ = false;
    int endedStatus_ = 1;
};

} // namespace ovra
