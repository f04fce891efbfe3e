/*
 * Defines poll and pthread_cond_wait over the C library's. Each looks up the next definition once,
 * and times the call only when it returns into libxcb's code on the thread that
 * countDisplayServerWaits marked. That function also finds libxcb's code segment. The blocked time
 * adds up in one counter that displayServerBlockedNs reads.
 */
#include "DisplayServerWaits.h"

#include "ThreadClock.h"

#include <cstdint>
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <string_view>

// No <poll.h> here: with the C library's fortified headers it defines `poll` inline itself.
struct pollfd;

namespace {

// This is thread_local, so only the thread that called countDisplayServerWaits is counted.
thread_local bool isWindowThread = false;
// Where libxcb's code lies in memory: a call from there is libxcb's.
std::uintptr_t xcbCodeStart = 0;
// These stay zero until libxcb is found, and a range of zero to zero holds no address.
std::uintptr_t xcbCodeEnd = 0;
qint64 blockedNs = 0;

bool isXcbWaiting(const void* caller) {
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    return isWindowThread && at >= xcbCodeStart && at < xcbCodeEnd;
}

template <typename Wait> int timed(const Wait& wait) {
    const ovra::bench::ThreadClock from = ovra::bench::ThreadClock::now();
    const int result = wait();
    const ovra::bench::ThreadClock to = ovra::bench::ThreadClock::now();
    // Blocked time is wall time less the time on a processor and the time waiting for one: 10 ms
    // wall, 1 ms on a processor and 2 ms queued give 7 ms.
    blockedNs +=
        (to.wallNs - from.wallNs) - (to.onCpuNs - from.onCpuNs) - (to.waitingNs - from.waitingNs);
    return result;
}

int findXcbCode(dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
    // dlpi_name may be null. Returning 0 lets dl_iterate_phdr go on to the next object, and
    // returning 1 stops it.
    if (!std::string_view(info->dlpi_name ? info->dlpi_name : "").ends_with("/libxcb.so.1")) {
        return 0;
    }
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        // The executable loadable segment holds the code, and its address in memory is the load
        // base plus its virtual address.
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
            xcbCodeStart = info->dlpi_addr + segment.p_vaddr;
            xcbCodeEnd = xcbCodeStart + segment.p_memsz;
        }
    }
    return 1;
}

} // namespace

extern "C" int poll(pollfd* fds, unsigned long count, int timeout) {
    using Poll = int (*)(pollfd*, unsigned long, int);
    // RTLD_NEXT finds the next definition in search order, the C library's. Because it is static,
    // the lookup runs once.
    static const auto cPoll = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    // The return address lies in the caller's code, so it shows whether libxcb made the call.
    if (isXcbWaiting(__builtin_return_address(0))) {
        return timed([&] { return cPoll(fds, count, timeout); });
    }
    return cPoll(fds, count, timeout);
}

extern "C" int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex) {
    using Wait = int (*)(pthread_cond_t*, pthread_mutex_t*);
    // The versioned lookup picks the GLIBC_2.3.2 pthread_cond_wait.
    static const auto cWait =
        reinterpret_cast<Wait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
    if (isXcbWaiting(__builtin_return_address(0))) {
        return timed([&] { return cWait(condition, mutex); });
    }
    return cWait(condition, mutex);
}

namespace ovra::bench {

void countDisplayServerWaits() {
    isWindowThread = true;
    dl_iterate_phdr(findXcbCode, nullptr);
}

qint64 displayServerBlockedNs() {
    return blockedNs;
}

} // namespace ovra::bench
