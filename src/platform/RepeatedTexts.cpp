#include "platform/RepeatedTexts.h"

#include "platform/Database.h"

namespace ovra {

const QString& RepeatedTexts::text(const StoredRow& row, int column) {
    const QByteArrayView utf8 = row.utf8(column);
    const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
    auto found = texts_.find(bytes);
    if (found == texts_.end()) {
        found = texts_.emplace(std::string(bytes), QString::fromUtf8(utf8)).first;
    }
    return found->second;
}

} // namespace ovra
