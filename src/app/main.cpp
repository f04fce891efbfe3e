#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramStart.h"

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    ovra::Application::setApplicationName(QStringLiteral("Ovra Small Business"));
    ovra::Application::setApplicationDisplayName(QStringLiteral("Ovra Small Business"));

    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    app.setMessages(&messages);

    ovra::ProgramStart start(window, messages);
    if (!start.begin()) {
        return 1;
    }
    return ovra::Application::exec();
}
