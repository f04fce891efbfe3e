#pragma once

#include "reports/BlockList.h"

#include <QStringView>
#include <cstddef>
#include <memory>
#include <vector>

namespace ovra {

// Texts kept one after another in blocks of characters, each reached by its index: a hundred
// thousand names are a few blocks of memory mapped for them alone, not a hundred thousand
// strings, and they go back to the system as the list goes, without a free for each text.
class PackedTexts {
public:
    // Blocks are mapped as the texts come: nothing is made room for ahead.
    void reserve(std::size_t /*count*/) {}
    void push_back(QStringView text);
    std::size_t size() const { return places_.size(); }
    QStringView operator[](std::size_t index) const {
        const Place& place = places_[index];
        return QStringView(place.start, place.size);
    }

private:
    struct Place {
        const char16_t* start;
        qsizetype size;
    };
    struct GiveBack {
        std::size_t characters;
        void operator()(char16_t* block) const;
    };

    std::vector<std::unique_ptr<char16_t[], GiveBack>> blocks_;
    char16_t* free_ = nullptr;
    std::size_t room_ = 0; // characters left after free_ in the last block
    BlockList<Place> places_;
};

} // namespace ovra
