#pragma once

#include <QByteArray>
#include <QVariant>
#include <optional>

namespace ovra {

class StoredRow;

// A key as its table keeps it: a whole number, or where another program left one, a real (3.5),
// a text ('I5') or bytes, and equal to another exactly where the engine's `=` finds two key
// columns equal (oddKeyOf): a list of keys chosen from a table then leaves out the rows the
// engine's join would, and 3.5 is never taken for 3.
class StoredKey {
public:
    StoredKey() = default;
    // A whole number, as the program itself writes keys; not explicit, so that a list of
    // numbers is a list of keys.
    StoredKey(qint64 number) : number_(number) {}
    // The value as the engine hands it back (StoredRow::variant, a QtSql value) from a key
    // column, which holds no Null.
    static StoredKey of(const QVariant& stored);
    // The same, read from the row's column without making a QtSql value of a whole number.
    static StoredKey fromRow(const StoredRow& row, int column);

    // The whole number; nullopt for a key kept otherwise.
    std::optional<qint64> number() const;
    // Its oddKeyOf; empty for a whole number.
    const QByteArray& oddKey() const { return odd_; }
    // The value to bind where the engine compares it with a key column: the key as it is kept.
    QVariant value() const;

    bool operator==(const StoredKey&) const = default;

private:
    qint64 number_ = 0;
    QByteArray odd_; // empty for a whole number
};

} // namespace ovra
