#include "platform/ReaderRest.h"

#include "platform/FreedMemory.h"

#include <utility>

namespace ovra {

void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready,
                           std::optional<unsigned>& askedForArena) {
    if (wake.wait_for(lock, kRestBeforeHandingBack, ready)) {
        return;
    }
    for (;;) {
        const std::optional<unsigned> asked = std::exchange(askedForArena, std::nullopt);
        lock.unlock();
        const unsigned own = thisThreadsHeapArena();
        handBackHeapArena(own);
        if (asked && *asked != own) {
            handBackHeapArena(*asked);
        }
        lock.lock();
        wake.wait(lock, [&ready, &askedForArena] { return ready() || askedForArena; });
        if (ready()) {
            return;
        }
    }
}

} // namespace ovra
