// Times a start of the program to its home screen on the benchmark company, beside the start
// of a bare Qt main window on the same machine.
//
// Usage: StartUpBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/MessageBoxes.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <cstdio>

namespace {

constexpr int kRuns = 5;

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
    std::printf("%lld customers, %lld order lines, average of %d starts\n", company.customerCount,
                company.orderLineCount, kRuns);
    std::printf("start to the home screen: %8.1f ms\n", program_ms / kRuns);
    std::printf("bare Qt main window:      %8.1f ms\n", bare_ms / kRuns);
    return 0;
}
