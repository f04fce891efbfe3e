#include "shell/ui/ProgramStart.h"

#include "platform/ProgramEnded.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace ovra {

ProgramStart::ProgramStart(MainWindow& window, MessageBoxes& messages, int splashMilliseconds)
    : window_(window), messages_(messages), splashMilliseconds_(splashMilliseconds) {}

bool ProgramStart::begin() {
    messages_.setOwner(&splash_);
    splash_.show();
    QTimer::singleShot(splashMilliseconds_, this, [this] {
        isSplashOver_ = true;
        presentWhenReady();
    });
    QCoreApplication::processEvents();
    window_.setStartUpNotice([this](const QString& notice) { splash_.showNotice(notice); });
    window_.setStartUpWait([this](const QString& notice) { return waitAMoment(notice); });
    connect(&splash_, &SplashWindow::endChosen, this, [this] { isEndChosen_ = true; });
    try {
        window_.prepare();
    } catch (const ProgramEnded& ended) {
        endedStatus_ = ended.exitStatus();
        window_.setStartUpNotice(nullptr);
        window_.setStartUpWait(nullptr);
        return false;
    }
    window_.setStartUpNotice(nullptr);
    window_.setStartUpWait(nullptr);
    isPrepared_ = true;
    // The splash's time ran out while the work was still asking the user something.
    if (isSplashOver_) {
        QTimer::singleShot(0, this, &ProgramStart::presentWhenReady);
    }
    return true;
}

bool ProgramStart::waitAMoment(const QString& notice) {
    splash_.showWaitNotice(notice);
    // Events are handled as they come until the moment has passed: the splash paints, End
    // answers. (A nested event loop would return at once once the program has been told to quit.)
    QTimer moment;
    moment.setSingleShot(true);
    moment.start(kWaitMilliseconds);
    while (moment.isActive() && !isEndChosen_) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return !isEndChosen_;
}

void ProgramStart::presentWhenReady() {
    if (!isPrepared_ || !isSplashOver_) {
        return;
    }
    splash_.close();
    messages_.setOwner(&window_);
    window_.showOnScreen();
    try {
        window_.present();
    } catch (const ProgramEnded& ended) {
        QCoreApplication::exit(ended.exitStatus());
    }
    emit presented();
}

} // namespace ovra
