#pragma once

#include <QString>
#include <QVariant>
#include <span>

namespace ovra {

// A list of keys bound as one value, so that one statement reads the rows of any number of keys
// (more than a statement may have parameters): write "Key IN (" + listedKeys() + ")" and bind
// listedKeysValue(keys) at its place.
QString listedKeys();
// The keys with their places in the list, for a statement that keeps the list's order: a table of
// two columns, ListPosition (from 0) and ListedKey; bind listedKeysValue(keys) at its place.
QString listedKeysInOrder();
QVariant listedKeysValue(std::span<const qint64> keys);

} // namespace ovra
