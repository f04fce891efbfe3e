/*
 * Builds keys from stored values: oddKeyOf decides first, and only when it returns empty bytes is
 * the value read as a whole number.
 */
#include "platform/StoredKey.h"

#include "platform/Database.h"
#include "platform/OddKeys.h"

namespace ovra {

StoredKey StoredKey::of(const QVariant& stored) {
    StoredKey key;
    key.odd_ = oddKeyOf(stored);
    if (key.odd_.isEmpty()) {
        key.number_ = stored.toLongLong();
    }
    return key;
}

StoredKey StoredKey::fromRow(const StoredRow& row, int column) {
    StoredKey key;
    key.odd_ = oddKeyOf(row, column);
    if (key.odd_.isEmpty()) {
        key.number_ = row.integer(column);
    }
    return key;
}

std::optional<qint64> StoredKey::number() const {
    if (!odd_.isEmpty()) {
        return std::nullopt;
    }
    return number_;
}

// Binds the number itself, or for an odd key the value storedValueOf gives back from its oddKeyOf
// bytes.
QVariant StoredKey::value() const {
    return odd_.isEmpty() ? QVariant(number_) : storedValueOf(odd_);
}

} // namespace ovra
