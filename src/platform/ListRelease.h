#pragma once

#include "platform/FreedMemory.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace ovra {

// How many items of a long list go in one turn of the window thread's event loop: a few
// milliseconds' worth of frees.
inline constexpr std::size_t kListItemsReleasedPerTurn = 2'000;

// Lets go of a list's items a slice at a time between the window thread's events
// (releaseInSlices), and of the list itself after the last: a hundred thousand lines freed at once
// hold the window for tens of milliseconds. `list` (a std::vector, or a QList that shares its items
// with no other) is taken whole.
template <typename List> void releaseListInSlices(List list) {
    if (list.empty()) {
        return;
    }
    releaseInSlices(
        [held = std::make_shared<List>(std::move(list)), next = std::size_t(0)]() mutable {
            const std::size_t end =
                std::min(std::size_t(held->size()), next + kListItemsReleasedPerTurn);
            for (; next < end; ++next) {
                (*held)[next] = {};
            }
            if (next < std::size_t(held->size())) {
                return true;
            }
            held.reset();
            return false;
        });
}

} // namespace ovra
