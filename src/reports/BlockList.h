#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ovra {

// A list that grows a block at a time: an entry once added is never moved, so a list of a million
// entries is written once, where a vector grown by doubling copies it and touches twice the
// memory (each page the system hands over costs a fault). Entries are reached by their index.
template <typename T> class BlockList {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    void push_back(const T& entry) {
        if (size_ % kBlockSize == 0) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlockSize));
        }
        blocks_.back()[size_ % kBlockSize] = entry;
        ++size_;
    }

    const T& operator[](std::size_t index) const {
        return blocks_[index / kBlockSize][index % kBlockSize];
    }

private:
    static constexpr std::size_t kBlockSize = std::size_t(1) << 16;

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

} // namespace ovra
