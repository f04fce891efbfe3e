#include "platform/MappedMemory.h"

#include "platform/FreedMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace ovra {

namespace {

std::size_t pageSize() {
    static const auto size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t pageRounded(std::size_t bytes) {
    return (std::max<std::size_t>(bytes, 1) + pageSize() - 1) / pageSize() * pageSize();
}

// What a block of `bytes` takes of the address space: whole large pages for a large block.
std::size_t mappedSize(std::size_t bytes) {
    if (bytes >= kLargeBlockBytes) {
        return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    }
    return pageRounded(bytes);
}

void* mapped(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return block;
}

// Whole large pages on their boundaries: mapped with a large page to spare, whose unaligned head
// and tail go back at once. Where the system gives no large pages on request, the advice changes
// nothing and the block takes small pages.
void* mappedOnLargePages(std::size_t bytes) {
    auto* area = static_cast<char*>(mapped(bytes + kLargePageBytes));
    const auto address = reinterpret_cast<std::uintptr_t>(area);
    const std::size_t head = (kLargePageBytes - address % kLargePageBytes) % kLargePageBytes;
    if (head > 0) {
        munmap(area, head);
    }
    char* block = area + head;
    if (const std::size_t tail = kLargePageBytes - head; tail > 0) {
        munmap(block + bytes, tail);
    }
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

std::atomic<std::size_t> bytesInUse{0};

class Mapped final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (alignment > pageSize()) {
            throw std::bad_alloc();
        }
        const std::size_t size = mappedSize(bytes);
        void* block = size >= kLargeBlockBytes ? mappedOnLargePages(size) : mapped(size);
        bytesInUse += size;
        return block;
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t /*alignment*/) override {
        bytesInUse -= mappedSize(bytes);
        unmapInSlices(block, mappedSize(bytes));
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

std::pmr::memory_resource* mappedMemory() {
    // Never destroyed: a report let go of while the program ends still gives its blocks back.
    static auto* const memory = new Mapped();
    return memory;
}

std::size_t mappedBytesInUse() {
    return bytesInUse;
}

} // namespace ovra
