#pragma once

#include "WindowThreadTimes.h"

#include <QString>

namespace ovra::bench {

// A gap between two turns of the window's event loop, and where the window thread's time in it
// went: the event loop's own wait, the benchmark's own work (runAsBenchWork), and outside them on
// a processor, waiting for one and blocked (of which the display server's replies): the program's.
struct Gap {
    double ms = 0;
    double loopWaitMs = 0;
    double onCpuMs = 0;
    double waitingMs = 0; // for a processor, on a run queue
    double displayServerMs = 0;
    double benchWorkMs = 0; // the benchmark's own work on the window thread: none of the program's
    // The clocks are read a microsecond apart: a gap with no time blocked can come out a hair
    // below none.
    double blockedMs() const;
    // The program's own part: on a processor or blocked, outside the event loop's wait and the
    // benchmark's work.
    double ownMs() const { return onCpuMs + blockedMs(); }

    static Gap between(const WindowThreadTimes& from, const WindowThreadTimes& to);
    QString text() const;
};

} // namespace ovra::bench
