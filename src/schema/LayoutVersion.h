#pragma once

#include "schema/UpgradeLayout.h"

#include <optional>

namespace ovra {
class Database;
}

// The layout version a company database carries in the first row of ProgramVersion.
namespace ovra::schema {

// The stored version, read as a single-precision value as it has always been read; nothing when
// the row is missing or holds no finite number (a text such as "nan" is no version at all).
// Throws DatabaseError when the table cannot be read.
std::optional<float> readLayoutVersion(Database& db);

// Stamps the version the layout reaches, and at layout 6 the current version date.
void stampLayoutVersion(Database& db, Layout layout);

} // namespace ovra::schema
