#include "platform/ReaderRest.h"

#include "platform/FreedMemory.h"

namespace ovra {

void waitHandingBackAtRest(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& ready) {
    if (wake.wait_for(lock, kRestBeforeHandingBack, ready)) {
        return;
    }
    lock.unlock();
    releaseFreedMemory();
    lock.lock();
    wake.wait(lock, ready);
}

} // namespace ovra
