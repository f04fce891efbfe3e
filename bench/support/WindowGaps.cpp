/*
 * Runs a command from a local event loop while a 1 ms precise timer repaints an on-screen clock.
 * Each stretch between two timer turns is a gap, and only the count and the worst figures of all
 * gaps are kept. A pointer to the running Gathering lets restartWindowGaps(), called inside the
 * command, move the start and drop the gaps gathered so far. A single shot at 20 ms runs the
 * command. The loop quits at the first turn that comes settleMs after the command has returned.
 */
#include "WindowGaps.h"

#include "WindowGap.h"
#include "WindowThreadTimes.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace ovra::bench {

namespace {

double ms(qint64 ns) {
    return ns / 1e6;
}

// The gathering under way: the gaps since the command, or since its last choice.
struct Gathering {
    WindowGaps gaps;
    std::optional<WindowThreadTimes> lastTurn;
    qint64 startNs = 0;
};

// Set only while timeWindowGaps runs; at any other time restartWindowGaps does nothing.
Gathering* gathering = nullptr;

void addGap(Gathering& into, const WindowThreadTimes& from, const WindowThreadTimes& to) {
    const Gap gap = Gap::between(from, to);
    WindowGaps& gaps = into.gaps;
    ++gaps.count;
    gaps.mostOnCpuMs = std::max(gaps.mostOnCpuMs, gap.onCpuMs);
    gaps.mostOwnMs = std::max(gaps.mostOwnMs, gap.ownMs());
    gaps.longestMs = std::max(gaps.longestMs, gap.ms);
}

} // namespace

void WindowGaps::add(const WindowGaps& other) {
    commandMs = std::max(commandMs, other.commandMs);
    // The count is the larger of the two, not their sum, like every other figure here.
    count = std::max(count, other.count);
    mostOnCpuMs = std::max(mostOnCpuMs, other.mostOnCpuMs);
    mostOwnMs = std::max(mostOwnMs, other.mostOwnMs);
    longestMs = std::max(longestMs, other.longestMs);
}

QString WindowGaps::text() const {
    return QStringLiteral("%1 ms, %2 gaps: the most own processor time in one %3 ms, own work "
                          "%4 ms, the longest %5 ms%6")
        .arg(commandMs, 0, 'f', 1)
        .arg(count)
        .arg(mostOnCpuMs, 0, 'f', 1)
        .arg(mostOwnMs, 0, 'f', 1)
        .arg(longestMs, 0, 'f', 1)
        .arg(mostOwnMs > 100 ? QStringLiteral(" ABOVE 100 ms") : QString());
}

WindowGaps timeWindowGaps(const std::function<void()>& command, double settleMs) {
    QLabel clock;
    clock.resize(200, 30);
    clock.show();
    QEventLoop loop;
    Gathering here;
    gathering = &here;
    std::optional<qint64> endNs;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const WindowThreadTimes now = WindowThreadTimes::now();
        if (here.lastTurn) {
            addGap(here, *here.lastTurn, now);
        }
        clock.setText(QString::number(ms(now.all.wallNs - here.startNs), 'f', 1));
        // repaint() paints at once, so the clock's paint falls inside this turn and is not left to
        // a later one.
        clock.repaint();
        // Example: the command returned at a wall time of 500 ms with settleMs 100, so the loop
        // quits at the first turn read at or after 600 ms.
        if (endNs && now.all.wallNs >= *endNs + qint64(settleMs * 1e6)) {
            loop.quit();
        }
        // Read again after the paint, so the next gap starts after this turn's own work and the
        // clock's painting is counted in no gap.
        here.lastTurn = WindowThreadTimes::now();
    });
    // The clock's first turns, shown and painted for the first time, are not the command's.
    QTimer::singleShot(20, [&] {
        restartWindowGaps();
        command();
        const WindowThreadTimes now = WindowThreadTimes::now();
        // Measured from startNs, which restartWindowGaps set just before the command, or a later
        // call inside it moved to the user's choice.
        here.gaps.commandMs = ms(now.all.wallNs - here.startNs);
        endNs = now.all.wallNs;
    });
    tick.start();
    loop.exec();
    tick.stop();
    gathering = nullptr;
    return here.gaps;
}

void restartWindowGaps() {
    if (!gathering) {
        return;
    }
    gathering->lastTurn = WindowThreadTimes::now();
    gathering->startNs = gathering->lastTurn->all.wallNs;
    gathering->gaps = {};
}

} // namespace ovra::bench
