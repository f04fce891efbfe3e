/*
 * Reads jemalloc's statistics through mallctl. heapArenas lists each arena in use with its
 * allocated memory and its dirty and muzzy pages. heapTotals adds up those pages beside the
 * allocated and mapped totals, and heapArenasText folds the small arenas into one entry. Built
 * without OVRA_HEAP_JEMALLOC, every figure reads as zero.
 */
#include "HeapFigures.h"

#include <QStringList>
#include <cstdint>
#include <string>
#include <unistd.h>

#ifdef OVRA_HEAP_JEMALLOC
#include <jemalloc/jemalloc.h>
#endif

namespace ovra::bench {

namespace {

constexpr double kMb = 1024.0 * 1024.0;

// The statistics are a snapshot, taken again as the epoch moves on.
void refresh() {
#ifdef OVRA_HEAP_JEMALLOC
    std::uint64_t epoch = 1;
    std::size_t size = sizeof epoch;
    // Writing the epoch makes jemalloc refresh its statistics, whatever value is written.
    mallctl("epoch", &epoch, &size, &epoch, size);
#endif
}

// A statistic of the heap's, or nothing where the heap is a sanitizer's.
template <typename Value> Value figure([[maybe_unused]] const std::string& name) {
    Value value{};
#ifdef OVRA_HEAP_JEMALLOC
    std::size_t size = sizeof value;
    // On an unknown name or a size that does not match, mallctl fails, and the figure reads as
    // zero.
    if (mallctl(name.c_str(), &value, &size, nullptr, 0) != 0) {
        return Value{};
    }
#endif
    return value;
}

double pagesMb(std::size_t pages) {
    // pdirty and pmuzzy count pages, not bytes: 256 pages of 4096 bytes make 1.0 MB.
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / kMb;
}

} // namespace

HeapTotals heapTotals() {
    double freeMb = 0;
    // heapArenas refreshes the epoch first, so the allocated and mapped totals read below come
    // from the same snapshot.
    for (const HeapArena& arena : heapArenas()) {
        freeMb += arena.freeMb;
    }
    return {figure<std::size_t>("stats.allocated") / kMb, freeMb,
            figure<std::size_t>("stats.mapped") / kMb};
}

std::vector<HeapArena> heapArenas() {
    refresh();
    std::vector<HeapArena> arenas;
    const auto count = figure<unsigned>("arenas.narenas");
    for (unsigned number = 0; number < count; ++number) {
        const std::string prefix = "stats.arenas." + std::to_string(number) + ".";
        // Arenas with no thread and no active pages are skipped.
        if (figure<unsigned>(prefix + "nthreads") == 0 &&
            figure<std::size_t>(prefix + "pactive") == 0) {
            continue;
        }
        const std::size_t smallBytes = figure<std::size_t>(prefix + "small.allocated");
        const std::size_t largeBytes = figure<std::size_t>(prefix + "large.allocated");
        // In use is small plus large allocations, and free is the dirty and muzzy pages the arena
        // keeps without returning them.
        arenas.push_back({number, double(smallBytes + largeBytes) / kMb,
                          pagesMb(figure<std::size_t>(prefix + "pdirty") +
                                  figure<std::size_t>(prefix + "pmuzzy"))});
    }
    return arenas;
}

QString heapArenasText() {
    QStringList texts;
    HeapArena others;
    int otherCount = 0;
    for (const HeapArena& arena : heapArenas()) {
        // Arenas under half a megabyte are summed together, so one with 0.2 MB in use and 0.1 MB
        // free counts among the others.
        if (arena.usedMb + arena.freeMb < 0.5) {
            others.usedMb += arena.usedMb;
            others.freeMb += arena.freeMb;
            ++otherCount;
            continue;
        }
        texts << QStringLiteral("arena %1 %2 MB in use, %3 MB free in it")
                     .arg(arena.number)
                     .arg(arena.usedMb, 0, 'f', 1)
                     .arg(arena.freeMb, 0, 'f', 1);
    }
    // The others' entry is always added, even with a count of zero, and it gives only their memory
    // in use.
    texts << QStringLiteral("%1 other arenas %2 MB in use")
                 .arg(otherCount)
                 .arg(others.usedMb, 0, 'f', 1);
    return texts.join(QStringLiteral("; "));
}

} // namespace ovra::bench
