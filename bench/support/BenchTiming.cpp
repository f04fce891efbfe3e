/*
 * Times work on the wall clock or on the process's processor clock, and keeps the best of repeated
 * runs. The painted variants drain the event queue after preparing and again inside the timed span
 * after acting, so the window's response counts toward the action alone. interleavedBest
 * alternates the two runs it compares.
 */
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <ctime>
#include <limits>

namespace ovra::bench {

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    // nsecsElapsed counts nanoseconds, so 2,500,000 ns gives 2.5 ms.
    return double(timer.nsecsElapsed()) / 1e6;
}

double processCpuClockMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Seconds times 1e3 plus nanoseconds over 1e6: 1 s and 250,000,000 ns read as 1250 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double processCpuMilliseconds(const std::function<void()>& work) {
    const double before = processCpuClockMilliseconds();
    work();
    return processCpuClockMilliseconds() - before;
}

double bestMilliseconds(int runs, const std::function<void()>& work) {
    // Starts at the largest double, so the first run always replaces it; with zero runs that
    // maximum is returned.
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        best = std::min(best, milliseconds(work));
    }
    return best;
}

double paintedMilliseconds(const std::function<void()>& prepare, const std::function<void()>& act) {
    prepare();
    // Drains the preparation's events first, so its painting is not charged to the action.
    QCoreApplication::processEvents();
    return milliseconds([&] {
        act();
        QCoreApplication::processEvents();
    });
}

double bestPaintedMilliseconds(int runs, const std::function<void()>& prepare,
                               const std::function<void()>& act) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        best = std::min(best, paintedMilliseconds(prepare, act));
    }
    return best;
}

InterleavedBest interleavedBest(int runs, const std::function<double()>& programRun,
                                const std::function<double()>& toolRun) {
    InterleavedBest best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int run = 0; run < runs; ++run) {
        best.program = std::min(best.program, programRun());
        best.tool = std::min(best.tool, toolRun());
    }
    return best;
}

QString loadAverages() {
    QFile file(QStringLiteral("/proc/loadavg"));
    // Keeps the first three space-separated fields of the file's first line, or gives "unknown"
    // where the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).section(' ', 0, 2)
                                          : QStringLiteral("unknown");
}

} // namespace ovra::bench
