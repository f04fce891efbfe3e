/*
 * Splits the time between two readings of the window thread's clocks into parts and states them as
 * one line of text. between() subtracts each summed clock of the earlier reading from the later
 * one. blockedMs() is the wall time left once the loop's wait, the benchmark's work, the processor
 * time and the wait for a processor are taken out.
 */
#include "WindowGap.h"

#include <algorithm>

namespace ovra::bench {

double Gap::blockedMs() const {
    // Example: 10.0 ms wall, 3.0 loop wait, no bench work, 5.0 on a processor and 2.001 waiting
    // leaves -0.001, which is shown as 0.
    return std::max(0.0, ms - loopWaitMs - benchWorkMs - onCpuMs - waitingMs);
}

Gap Gap::between(const WindowThreadTimes& from, const WindowThreadTimes& to) {
    const auto ms = [](qint64 ns) { return ns / 1e6; };
    // The processor time and the wait for a processor inside the loop's waits and the benchmark's
    // work are taken off the thread's totals. That leaves onCpuMs and waitingMs with only the
    // program's time outside both.
    const double loopOnCpuMs = ms(to.inLoopWaits.onCpuNs - from.inLoopWaits.onCpuNs);
    const double loopWaitingMs = ms(to.inLoopWaits.waitingNs - from.inLoopWaits.waitingNs);
    const double benchOnCpuMs = ms(to.inBenchWork.onCpuNs - from.inBenchWork.onCpuNs);
    const double benchWaitingMs = ms(to.inBenchWork.waitingNs - from.inBenchWork.waitingNs);
    return {ms(to.all.wallNs - from.all.wallNs),
            ms(to.inLoopWaits.wallNs - from.inLoopWaits.wallNs),
            ms(to.all.onCpuNs - from.all.onCpuNs) - loopOnCpuMs - benchOnCpuMs,
            ms(to.all.waitingNs - from.all.waitingNs) - loopWaitingMs - benchWaitingMs,
            ms(to.displayServerBlockedNs - from.displayServerBlockedNs),
            ms(to.inBenchWork.wallNs - from.inBenchWork.wallNs)};
}

QString Gap::text() const {
    const QString benchWork =
        benchWorkMs > 0
            ? QStringLiteral("; the benchmark's own work, left out, %1").arg(benchWorkMs, 0, 'f', 1)
            : QString();
    return QStringLiteral("%1 ms (the event loop's wait %2%7; on a processor %3, waiting for one "
                          "%4, blocked %5, of it for the display server %6)")
        .arg(ms, 0, 'f', 1)
        .arg(loopWaitMs, 0, 'f', 1)
        .arg(onCpuMs, 0, 'f', 1)
        .arg(waitingMs, 0, 'f', 1)
        .arg(blockedMs(), 0, 'f', 1)
        .arg(displayServerMs, 0, 'f', 1)
        .arg(benchWork);
}

} // namespace ovra::bench
