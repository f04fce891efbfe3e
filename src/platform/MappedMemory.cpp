#include "platform/MappedMemory.h"

#include "platform/FreedMemory.h"

#include <algorithm>
#include <atomic>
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

std::atomic<std::size_t> bytesInUse{0};

class Mapped final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (alignment > pageSize()) {
            throw std::bad_alloc();
        }
        void* block = mmap(nullptr, pageRounded(bytes), PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            throw std::bad_alloc();
        }
        bytesInUse += pageRounded(bytes);
        return block;
    }

    void do_deallocate(void* block, std::size_t bytes, std::size_t /*alignment*/) override {
        bytesInUse -= pageRounded(bytes);
        unmapInSlices(block, pageRounded(bytes));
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
