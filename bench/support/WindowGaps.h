#pragma once

#include <QString>
#include <functional>

namespace ovra::bench {

// The gaps of the window thread's event loop over a user's command: the stretches between two
// turns of the loop, in which the window neither paints nor answers. Each gap's time is split by
// the thread's own clocks (WindowThreadTimes.h): the event loop's own wait, which is not the
// program's, and outside it the thread on a processor, waiting for one and blocked. The program's
// own work in a gap is its time on a processor and blocked outside the loop's wait; its own
// processor time alone is stated beside it.
struct WindowGaps {
    double commandMs = 0; // from the command to the end of its handling
    int count = 0;
    double mostOnCpuMs = 0; // the most of the thread's own processor time in one gap
    double mostOwnMs = 0;   // the most of its own work in one gap: on a processor and blocked
    double longestMs = 0;   // the longest gap's wall time

    // The worse of each figure.
    void add(const WindowGaps& other);
    QString text() const;
};

// Runs `command` from the window thread's event loop, as a menu command or a click runs, with a
// clock on screen that repaints itself every millisecond, and gathers every gap from the command
// (or from the last restartWindowGaps() it called) until it has returned and the loop has run
// another `settleMs` (the paints of what it showed). Needs watchWindowThread() first.
WindowGaps timeWindowGaps(const std::function<void()>& command, double settleMs = 100);

// Called inside the command at the user's last choice (an OK in a dialog the command opened):
// the gaps before it were the command's preparation and are not counted.
void restartWindowGaps();

} // namespace ovra::bench
