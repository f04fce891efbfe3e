#pragma once

#include "ThreadClock.h"

#include <functional>

namespace ovra::bench {

// Where the window thread's time has gone so far, with two kinds of waits told apart:
// - the event loop's own wait, which is the loop's and not the program's: from the event
//   dispatcher's `aboutToBlock` to the first of its `awake` and the first event it then hands to
//   the program (every timer, posted event, socket's and window system's event reaches the program
//   as an event, through the application's event filters and native event filters). The first is
//   needed as well as `awake`: both dispatchers of this platform, glib's and Qt's own, send `awake`
//   only after they have handed out what woke them, so the program's handling of it would count as
//   the loop's wait;
// - the display server's replies (`displayServerBlockedNs`), which are part of the time blocked.
// Beside them the benchmark's own work that runs on the window thread inside the program's gaps
// (runAsBenchWork) is summed apart, so that a gap that holds it states the program's time
// without it. Subtracting two readings gives a stretch's share of each.
struct WindowThreadTimes {
    ThreadClock all;
    // The sums over the event loop's waits: their wall time, the processor time the thread spent in
    // them (the dispatcher's own work around its sleep) and its wait for a processor once woken.
    ThreadClock inLoopWaits;
    // The sums over the benchmark's own work (runAsBenchWork), outside the event loop's waits in
    // it: its wall time, processor time and wait for a processor.
    ThreadClock inBenchWork;
    qint64 displayServerBlockedNs = 0;

    // Read on the window thread, by the program's code: a wait still open ends here, since the
    // program runs again.
    static WindowThreadTimes now();
};

// Starts watching the event loop's waits and counting the display server's replies; called once
// on the window thread once the application is made.
void watchWindowThread();

// Runs `work`, the benchmark's own and none of the program's, on the window thread inside whatever
// gap the program is in (another program taking the company while a statement of the program's
// waits for it: StatementWatch.h), its time summed into `inBenchWork`, also where it throws.
void runAsBenchWork(const std::function<void()>& work);

} // namespace ovra::bench
