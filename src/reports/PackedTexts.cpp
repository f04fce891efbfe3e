#include "reports/PackedTexts.h"

#include "platform/MappedMemory.h"

#include <algorithm>
#include <cstring>

namespace ovra {

namespace {

// A block is one large page (`mappedMemory`).
constexpr std::size_t kBlockCharacters = kLargePageBytes / sizeof(char16_t);

} // namespace

void PackedTexts::GiveBack::operator()(char16_t* block) const {
    mappedMemory()->deallocate(block, characters * sizeof(char16_t), alignof(char16_t));
}

void PackedTexts::push_back(QStringView text) {
    const auto length = std::size_t(text.size());
    if (length > room_) {
        // A text never straddles two blocks; one longer than a block has a block of its own.
        const std::size_t characters = std::max(kBlockCharacters, length);
        auto* block = static_cast<char16_t*>(
            mappedMemory()->allocate(characters * sizeof(char16_t), alignof(char16_t)));
        blocks_.emplace_back(block, GiveBack{characters});
        free_ = block;
        room_ = characters;
    }
    if (length > 0) {
        std::memcpy(free_, text.utf16(), length * sizeof(char16_t));
    }
    places_.push_back({free_, text.size()});
    free_ += length;
    room_ -= length;
}

} // namespace ovra
