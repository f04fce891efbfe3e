#include "platform/FreedMemory.h"

#include <QThreadPool>
#include <atomic>
#include <malloc.h>

namespace ovra {

namespace {

// One thread: two releases at once would only contend for the same heap.
class Releases final : public QThreadPool {
public:
    Releases() { setMaxThreadCount(1); }
};

std::atomic<int> unfinishedReleases{0};

QThreadPool& releases() {
    static Releases pool;
    return pool;
}

} // namespace

void releaseFreedMemory() {
    malloc_trim(0);
}

void releaseInSlices(std::function<bool()> letGoSlice) {
    ++unfinishedReleases;
    releases().start([letGoSlice = std::move(letGoSlice)]() mutable {
        while (letGoSlice()) {
            releaseFreedMemory();
        }
        // The function and what it captured go before the last hand-back.
        letGoSlice = nullptr;
        releaseFreedMemory();
        --unfinishedReleases;
    });
}

bool isReleasingMemory() {
    return unfinishedReleases > 0;
}

void waitForMemoryReleases() {
    releases().waitForDone();
}

} // namespace ovra
