#pragma once

#include <QString>

namespace ovra::bench {

// The milliseconds the sqlite3 tool takes to run a script of SQL statements on a database file,
// its rows written to /dev/null, without its own start: the best run of the script less the best
// run of an empty one. This is the engine's own limit that a benchmark compares the program with.
double sqliteToolMilliseconds(const QString& databasePath, const QString& script, int runs = 5);

} // namespace ovra::bench
