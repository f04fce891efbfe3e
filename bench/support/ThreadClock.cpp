#include "ThreadClock.h"

#include <cstdlib>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace ovra::bench {

namespace {

qint64 nanoseconds(clockid_t clock) {
    timespec at{};
    clock_gettime(clock, &at);
    return qint64(at.tv_sec) * 1'000'000'000 + at.tv_nsec;
}

// The calling thread's wait for a processor so far. Its file stays open for the thread's life, so
// that a reading costs one read, not a path's walk.
qint64 runQueueWaitNs() {
    thread_local const int schedstat = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    char text[128] = {};
    if (schedstat < 0 || pread(schedstat, text, sizeof text - 1, 0) <= 0) {
        return 0;
    }
    char* afterFirst = nullptr;
    std::strtoll(text, &afterFirst, 10);
    return std::strtoll(afterFirst, nullptr, 10);
}

} // namespace

// A wait for a processor is added to its sum as the thread runs again: one that fell between the
// reads (a read of the processor clock or of the file is a call into the kernel, where a thread
// is most often preempted) would count in the wait's sum but not in the wall time read before it,
// and show in the next stretch as time blocked. So the reads are taken again until the wait's sum
// is the same on both sides of them.
ThreadClock ThreadClock::now() {
    ThreadClock clock;
    qint64 waitedBefore = runQueueWaitNs();
    for (;;) {
        clock.wallNs = nanoseconds(CLOCK_MONOTONIC);
        clock.onCpuNs = nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        clock.waitingNs = runQueueWaitNs();
        if (clock.waitingNs == waitedBefore) {
            return clock;
        }
        waitedBefore = clock.waitingNs;
    }
}

} // namespace ovra::bench
