#pragma once

#include <QString>
#include <vector>

// The display item numbers of layout 6: trimmed and right-aligned in 20 characters under a unique
// index, so that a typed number padded the same way finds its item.
namespace ovra::schema {

inline constexpr int kDisplayItemNumberWidth = 20;

struct ItemNumber {
    qint64 itemNumber = 0;
    QString displayNumber;
};

struct ItemNumberChange {
    qint64 itemNumber = 0;
    QString oldNumber;
    QString newNumber;
    // True when the padded old number was already taken and a suffix made it unique.
    bool suffixed = false;
};

// The new display number of every item, in the order given. The first item (in that order) to
// reach a padded number keeps it; a later one whose padded number equals it, or any number
// already kept, ignoring the case of ASCII letters as the index does, gets "-2", "-3", ...
// after its trimmed number, cut so that the whole fits in 20 characters.
std::vector<ItemNumberChange> paddedItemNumbers(const std::vector<ItemNumber>& items);

} // namespace ovra::schema
