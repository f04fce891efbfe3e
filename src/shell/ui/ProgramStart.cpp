#include "shell/ui/ProgramStart.h"

#include "platform/ProgramEnded.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QCoreApplication>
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
    try {
        window_.prepare();
    } catch (const ProgramEnded&) {
        window_.setStartUpNotice(nullptr);
        return false;
    }
    window_.setStartUpNotice(nullptr);
    isPrepared_ = true;
    // The splash's time ran out while the work was still asking the user something.
    if (isSplashOver_) {
        QTimer::singleShot(0, this, &ProgramStart::presentWhenReady);
    }
    return true;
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
    } catch (const ProgramEnded&) {
        QCoreApplication::exit(1);
    }
    emit presented();
}

} // namespace ovra
