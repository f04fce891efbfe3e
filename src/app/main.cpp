#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"

#include <QTimer>

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    ovra::Application::setApplicationName(QStringLiteral("Ovra Small Business"));
    ovra::Application::setApplicationDisplayName(QStringLiteral("Ovra Small Business"));

    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    messages.setOwner(&window);
    app.setMessages(&messages);

    ovra::SplashWindow splash;
    splash.show();
    QTimer::singleShot(ovra::SplashWindow::kShownMilliseconds, &window, [&] {
        splash.close();
        window.showMaximized();
        try {
            window.load();
        } catch (const ovra::ProgramEnded&) {
            ovra::Application::exit(1);
        }
    });
    return ovra::Application::exec();
}
