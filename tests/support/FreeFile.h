#pragma once

#include <QString>

namespace ovra::test {

// Whether another program may take the database file for itself at once: no connection reads or
// writes it. Any failure other than the file being busy is thrown.
bool isFreeToTake(const QString& path);

} // namespace ovra::test
