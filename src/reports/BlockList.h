#pragma once

#include "platform/MappedMemory.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace ovra {

// A list that grows a block at a time: an entry once added is never moved, so a list of a million
// entries is written once, where a vector grown by doubling copies it and touches twice the
// memory (each page the system hands over costs a fault). Entries are reached by their index.
// The blocks are memory mapped for the list alone, a large page each (`mappedMemory`), given back
// to the system once the list goes.
template <typename T> class BlockList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(const T& entry) {
        if (size_ % kBlockSize == 0) {
            T* block = static_cast<T*>(mappedMemory()->allocate(kBlockBytes, alignof(T)));
            std::uninitialized_default_construct_n(block, kBlockSize);
            blocks_.emplace_back(block);
        }
        blocks_.back()[size_ % kBlockSize] = entry;
        ++size_;
    }

    const T& operator[](std::size_t index) const {
        return blocks_[index / kBlockSize][index % kBlockSize];
    }

private:
    static constexpr std::size_t kBlockSize = kLargePageBytes / sizeof(T);
    static constexpr std::size_t kBlockBytes = kBlockSize * sizeof(T);

    struct GiveBack {
        void operator()(T* block) const {
            mappedMemory()->deallocate(block, kBlockBytes, alignof(T));
        }
    };

    std::vector<std::unique_ptr<T[], GiveBack>> blocks_;
    std::size_t size_ = 0;
};

} // namespace ovra
