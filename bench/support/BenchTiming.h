#pragma once

#include <QString>
#include <functional>

namespace ovra::bench {

// The milliseconds a piece of work takes, once.
double milliseconds(const std::function<void()>& work);

// The best of so many runs of the work: on shared, noisy machines the best run stands for what
// the code costs, as the sqlite3 tool's best run does for the engine.
double bestMilliseconds(int runs, const std::function<void()>& work);

// The best of so many runs of a window's action, each after its preparation has been painted and
// ending once the window has painted what the action showed.
double bestPaintedMilliseconds(int runs, const std::function<void()>& prepare,
                               const std::function<void()>& act);

// The machine's load averages over 1, 5 and 15 minutes, as uptime shows them: every figure is
// printed with the load it was taken under, since ratios scatter on a busy machine.
QString loadAverages();

} // namespace ovra::bench
