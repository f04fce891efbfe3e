#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

#ifdef OVRA_HEAP_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

namespace ovra {

namespace {

// Unmapping a few megabytes takes a fraction of a millisecond.
constexpr std::size_t kBytesUnmappedATurn = std::size_t(4) << 20;

struct MappedBlock {
    char* start;
    std::size_t bytes;
};

// The releases under way, a slice done each turn of the application's event loop.
class Releases final : public QObject {
public:
    explicit Releases(QCoreApplication& application) : QObject(&application) {
        turn_.setInterval(0);
        connect(&turn_, &QTimer::timeout, this, [this] { takeTurn(); });
    }
    ~Releases() override {
        // What the releases hold may give back mapped blocks as it goes.
        slices_.clear();
        for (const MappedBlock& block : blocks_) {
            munmap(block.start, block.bytes);
        }
    }
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;

    void add(std::function<bool()> letGoSlice) {
        slices_.push_back(std::move(letGoSlice));
        turn_.start();
    }
    void add(MappedBlock block) {
        blocks_.push_back(block);
        turn_.start();
    }
    bool isBusy() const { return turn_.isActive(); }
    void finish() {
        while (takeTurn()) {
        }
    }

private:
    // One slice of what is left; false once nothing is. The watches are told in the turn that
    // leaves nothing, a list's slices and the mapped blocks its last slice gave back alike.
    bool takeTurn() {
        if (slices_.empty() && blocks_.empty()) {
            turn_.stop();
            return false;
        }
        if (!slices_.empty()) {
            if (!slices_.front()()) {
                // What the release held goes with it.
                slices_.pop_front();
            }
        } else {
            MappedBlock& block = blocks_.front();
            const std::size_t bytes = std::min(block.bytes, kBytesUnmappedATurn);
            munmap(block.start, bytes);
            block.start += bytes;
            block.bytes -= bytes;
            if (block.bytes == 0) {
                blocks_.pop_front();
            }
        }
        if (slices_.empty() && blocks_.empty()) {
            ReleasesEndedWatch::tellEach();
        }
        return true;
    }

    std::deque<std::function<bool()>> slices_;
    std::deque<MappedBlock> blocks_;
    QTimer turn_;
};

std::atomic<std::size_t> wholeHeapHandBackCount{0};

// The watches that live; a watch may go on any thread while the window thread tells them.
std::mutex watchesMutex;
std::vector<ReleasesEndedWatch*>& watches() {
    static std::vector<ReleasesEndedWatch*> each;
    return each;
}

bool isOnApplicationThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// The releases of the application's thread, when the caller is on it.
Releases* releasesHere() {
    if (!isOnApplicationThread()) {
        return nullptr;
    }
    QCoreApplication* application = QCoreApplication::instance();
    static QPointer<Releases> releases;
    if (!releases) {
        releases = new Releases(*application);
    }
    return releases;
}

} // namespace

unsigned thisThreadsHeapArena() {
    unsigned arena = 0;
#ifdef OVRA_HEAP_JEMALLOC
    std::size_t size = sizeof arena;
    mallctl("thread.arena", &arena, &size, nullptr, 0);
#endif
    return arena;
}

#ifdef OVRA_HEAP_JEMALLOC
namespace {

// The pages `arena` holds freed and not yet handed back, as the heap counts them now.
std::size_t pagesHeldFree(unsigned arena) {
    std::uint64_t epoch = 1;
    mallctl("epoch", nullptr, nullptr, &epoch, sizeof epoch);
    const std::string prefix = "stats.arenas." + std::to_string(arena);
    std::size_t held = 0;
    for (const char* kind : {".pdirty", ".pmuzzy"}) {
        std::size_t pages = 0;
        std::size_t size = sizeof pages;
        if (mallctl((prefix + kind).c_str(), &pages, &size, nullptr, 0) == 0) {
            held += pages;
        }
    }
    return held;
}

} // namespace
#endif

void handBackHeapArena([[maybe_unused]] unsigned arena) {
#ifdef OVRA_HEAP_JEMALLOC
    // The heap's own thread may be handing back a part of the same arena at that instant, and an
    // arena hands back for one thread at a time: the others' asks return at once, having given
    // nothing, and the rest would stay until the heap's thread came back to it seconds later. So
    // the hand-back is asked again, a moment later each time, until nothing is left or a thread
    // that frees in the arena meanwhile keeps it from ever being empty.
    constexpr int kTries = 20;
    constexpr auto kBetweenTries = std::chrono::milliseconds(2);
    mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
    const std::string purge = "arena." + std::to_string(arena) + ".purge";
    for (int tried = 1;; ++tried) {
        mallctl(purge.c_str(), nullptr, nullptr, nullptr, 0);
        if (tried == kTries || pagesHeldFree(arena) == 0) {
            break;
        }
        std::this_thread::sleep_for(kBetweenTries);
    }
#endif
}

void releaseFreedMemory() {
#ifdef OVRA_HEAP_JEMALLOC
    handBackHeapArena(MALLCTL_ARENAS_ALL);
#endif
    ++wholeHeapHandBackCount;
}

std::size_t wholeHeapHandBacks() {
    return wholeHeapHandBackCount;
}

bool heapHandsBackFreedMemory() {
    // A sanitizer's allocator serves malloc in a build that links the heap too.
#if defined(OVRA_HEAP_JEMALLOC) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

void releaseInSlices(std::function<bool()> letGoSlice) {
    if (Releases* releases = releasesHere()) {
        releases->add(std::move(letGoSlice));
        return;
    }
    while (letGoSlice()) {
    }
}

void unmapInSlices(void* block, std::size_t bytes) {
    if (Releases* releases = releasesHere()) {
        releases->add(MappedBlock{static_cast<char*>(block), bytes});
        return;
    }
    munmap(block, bytes);
}

bool isReleasingMemory() {
    Releases* releases = releasesHere();
    return releases && releases->isBusy();
}

void finishMemoryReleases() {
    if (Releases* releases = releasesHere()) {
        releases->finish();
    }
}

ReleasesEndedWatch::ReleasesEndedWatch(std::function<void(unsigned releasingArena)> ended)
    : ended_(std::move(ended)) {
    const std::lock_guard lock(watchesMutex);
    watches().push_back(this);
}

ReleasesEndedWatch::~ReleasesEndedWatch() {
    const std::lock_guard lock(watchesMutex);
    std::erase(watches(), this);
}

void ReleasesEndedWatch::tellEach() {
    const unsigned releasingArena = thisThreadsHeapArena();
    const std::lock_guard lock(watchesMutex);
    for (ReleasesEndedWatch* watch : watches()) {
        watch->ended_(releasingArena);
    }
}

} // namespace ovra
