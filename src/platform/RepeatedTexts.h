#pragma once

#include <QByteArrayView>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ovra {

class StoredRow;

// The texts of a column that repeats down a long result (the names of a few accounts, payees or
// colours over a hundred thousand rows): each distinct text is made once and every row holding
// it shares that one string, rather than each row decoding and keeping a copy of its own.
class RepeatedTexts {
public:
    // The column's text of the row being visited; empty for Null.
    const QString& text(const StoredRow& row, int column);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const noexcept {
            return std::hash<std::string_view>{}(bytes);
        }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

} // namespace ovra
