#include "platform/ReaderRest.h"

#include "platform/FreedMemory.h"

namespace ovra {

void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready, bool& handBackAsked) {
    if (wake.wait_for(lock, kRestBeforeHandingBack, ready)) {
        return;
    }
    for (;;) {
        handBackAsked = false;
        lock.unlock();
        handBackThisThreadsFreedMemory();
        lock.lock();
        wake.wait(lock, [&ready, &handBackAsked] { return ready() || handBackAsked; });
        if (ready()) {
            return;
        }
    }
}

} // namespace ovra
