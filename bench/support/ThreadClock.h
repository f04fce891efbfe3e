#pragma once

#include <QtGlobal>

namespace ovra::bench {

// The calling thread's clocks, read at one moment: the wall clock, its own processor time and its
// wait on a run queue for a processor. The rest of a stretch of wall time it was blocked (a lock,
// a page, a sleep, a reply).
//
// The processor time is the thread's processor clock (`CLOCK_THREAD_CPUTIME_ID`), which the kernel
// brings up to the moment it is read. The first field of `/proc/thread-self/schedstat` is not: for
// a thread that is running it holds the time up to the scheduler's last tick or switch, so two
// readings of it around a stretch can give the stretch more processor time than its wall time.
// The run queue's wait is that file's second field, which a thread reading its own is up to date
// for: it grows only while the thread waits, and is brought up to date when the thread runs again.
struct ThreadClock {
    qint64 wallNs = 0;    // the monotonic clock
    qint64 onCpuNs = 0;   // on a processor
    qint64 waitingNs = 0; // waiting on a run queue for a processor

    static ThreadClock now();
};

} // namespace ovra::bench
