// Times a start of the program to its home screen on the benchmark company, beside the start
// of a bare Qt main window on the same machine; and the start as a user waits it, from launch
// through the splash (the start-up's work runs behind it) to the home screen.
//
// Usage: StartUpBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMdiArea>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr int kLaunches = 3;

double startToHomeScreen() {
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    QElapsedTimer timer;
    timer.start();
    ovra::MainWindow window(state);
    window.resize(1024, 700);
    window.show();
    window.load();
    QApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    window.close();
    return elapsed;
}

// From launch to the home screen, the splash's three seconds included.
double launchToHomeScreen() {
    ovra::SystemClock clock;
    ovra::MessageBoxes messages;
    ovra::AppState state(messages, clock);
    QElapsedTimer timer;
    timer.start();
    ovra::MainWindow window(state);
    ovra::ProgramStart start(window, messages);
    QEventLoop presented;
    QObject::connect(&start, &ovra::ProgramStart::presented, &presented, &QEventLoop::quit);
    if (!start.begin()) {
        return -1;
    }
    presented.exec();
    QApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    window.close();
    return elapsed;
}

double bareMainWindow() {
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 700);
    window.show();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompany company;
    {
        auto db = ovra::Database::open(folder.companyDatabasePath());
        company = ovra::bench::fillBenchmarkCompany(*db);
    }

    double program_ms = 0;
    double bare_ms = 0;
    for (int run = 0; run < kRuns; ++run) {
        program_ms += startToHomeScreen();
        bare_ms += bareMainWindow();
    }
    double launch_ms = 0;
    for (int run = 0; run < kLaunches; ++run) {
        launch_ms += launchToHomeScreen();
    }
    std::printf("%lld customers, %lld order lines, average of %d starts\n", company.customerCount,
                company.orderLineCount, kRuns);
    std::printf("start to the home screen: %8.1f ms\n", program_ms / kRuns);
    std::printf("bare Qt main window:      %8.1f ms\n", bare_ms / kRuns);
    std::printf("launch to the home screen with the splash (average of %d): %8.1f ms\n", kLaunches,
                launch_ms / kLaunches);
    return 0;
}
