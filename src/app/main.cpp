#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovra Small Business"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ovra Small Business"));

    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    messages.setOwner(&window);

    ovra::SplashWindow splash;
    splash.show();
    QTimer::singleShot(ovra::SplashWindow::kShownMilliseconds, &window, [&] {
        splash.close();
        window.showMaximized();
        try {
            window.load();
        } catch (const ovra::ProgramEnded&) {
            QApplication::exit(1);
        }
    });
    return QApplication::exec();
}
