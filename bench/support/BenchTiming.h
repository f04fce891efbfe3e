#pragma once

#include <QString>
#include <functional>

namespace ovra::bench {

// The milliseconds a piece of work takes, once.
double milliseconds(const std::function<void()>& work);

// The processor time the whole process has spent so far, in milliseconds: every thread's (the
// window thread's and the reader's), in user and system mode. Where the machine is loaded, the
// difference of two readings is what the work between them cost rather than how long it waited
// for a processor.
double processCpuClockMilliseconds();
// The same spent on a piece of work, once.
double processCpuMilliseconds(const std::function<void()>& work);

// The best of so many runs of the work: on shared, noisy machines the best run stands for what
// the code costs, as the sqlite3 tool's best run does for the engine.
double bestMilliseconds(int runs, const std::function<void()>& work);

// One run of a window's action, after its preparation has been painted, ending once the window
// has painted what the action showed.
double paintedMilliseconds(const std::function<void()>& prepare, const std::function<void()>& act);

// The best of so many runs of a window's action, each timed as paintedMilliseconds times it.
double bestPaintedMilliseconds(int runs, const std::function<void()>& prepare,
                               const std::function<void()>& act);

// The best of a program's runs and of the tool's runs for the same job, taken in turn (program,
// tool, program, tool, ...), each function timing one run: on a shared machine both meet the same
// moments of load, so their ratio holds where the times alone scatter.
struct InterleavedBest {
    double program = 0;
    double tool = 0;
    double ratio() const { return program / tool; }
};
InterleavedBest interleavedBest(int runs, const std::function<double()>& programRun,
                                const std::function<double()>& toolRun);

// The machine's load averages over 1, 5 and 15 minutes, as uptime shows them: every figure is
// printed with the load it was taken under, since ratios scatter on a busy machine.
QString loadAverages();

} // namespace ovra::bench
