#include "platform/RepeatedTexts.h"

#include "platform/Database.h"

namespace ovra {

RepeatedTexts::RepeatedTexts()
    : RepeatedTexts([](QByteArrayView stored) { return QString::fromUtf8(stored); }) {}

RepeatedTexts::RepeatedTexts(std::function<QString(QByteArrayView stored)> make)
    : make_(std::move(make)) {}

const QString& RepeatedTexts::text(const StoredRow& row, int column) {
    const QByteArrayView utf8 = row.utf8(column);
    const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
    auto found = texts_.find(bytes);
    if (found == texts_.end()) {
        found = texts_.emplace(std::string(bytes), make_(utf8)).first;
    }
    return found->second;
}

} // namespace ovra
