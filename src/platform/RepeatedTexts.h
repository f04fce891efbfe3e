#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ovra {

class StoredRow;

// The texts of a column that repeats down a long result (the names of a few accounts, payees or
// colours over a hundred thousand rows, one day's date on every order of the day): each distinct
// stored text is made into its shown text once, and every row holding it shares that one string,
// rather than each row decoding (or formatting) and keeping a copy of its own.
class RepeatedTexts {
public:
    // The shown text is the stored one.
    RepeatedTexts();
    // The shown text is made from the stored one (UTF-8, empty for Null) by `make`.
    explicit RepeatedTexts(std::function<QString(QByteArrayView stored)> make);

    // The column's shown text of the row being visited.
    const QString& text(const StoredRow& row, int column);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const noexcept {
            return std::hash<std::string_view>{}(bytes);
        }
    };
    std::function<QString(QByteArrayView)> make_;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

} // namespace ovra
