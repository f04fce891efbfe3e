#pragma once

#include <QByteArray>

class QVariant;

namespace ovra {

class StoredRow;

// A key in the row's column that the engine holds as something other than a whole number: a real
// (3.5) or a text ('I5'), as another program may leave one, or bytes. Two such keys are equal here
// exactly where the engine's `=` finds two key columns of the data model equal (numeric affinity
// and the binary collation: no conversion, no folding of case): a real equals the same real, a
// text the same text byte for byte, bytes the same bytes, and none of them a whole number. Empty
// for a whole number, and for Null, which equals nothing.
QByteArray oddKeyOf(const StoredRow& row, int column);
// The same for a value as the engine hands it back (StoredRow::variant, a QtSql value): a real as
// a double, a text as a string, bytes as bytes; empty for a whole number and for Null.
QByteArray oddKeyOf(const QVariant& stored);
// The value an odd key was made from, to bind where the engine compares it with a key column;
// Null for no odd key.
QVariant storedValueOf(const QByteArray& oddKey);

} // namespace ovra
