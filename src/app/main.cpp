#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/StoredFaces.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramStart.h"

#include <cstdio>

namespace {

// Without a display, Qt stops with a bare platform-plugin error; this says what is missing.
bool hasGraphicalSession() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (!hasGraphicalSession()) {
        std::fputs("Ovra Small Business needs a graphical session (X11 or Wayland); "
                   "QT_QPA_PLATFORM=offscreen runs it without one.\n",
                   stderr);
        return 1;
    }
    ovra::Application app(argc, argv);
    ovra::Application::setApplicationName(QStringLiteral("Ovra Small Business"));
    ovra::drawStoredFacesWithMetricTwins();

    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    ovra::MainWindow window(state);
    // The boxes of errors that reach the event loop's edge hold a close too, as every box does.
    app.setMessages(&state.messages);

    ovra::ProgramStart start(window, messages);
    if (!start.begin()) {
        return start.endedStatus();
    }
    return ovra::Application::exec();
}
