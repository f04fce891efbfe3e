#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ovra {

// A list of keys bound as one value, so that one statement reads the rows of any number of keys
// (more than a statement may have parameters): write "Key IN (" + listedKeys() + ")" and bind
// listedKeysValue(keys) at its place.
QString listedKeys();
QVariant listedKeysValue(const std::vector<qint64>& keys);

} // namespace ovra
