#pragma once

#include <QString>
#include <QVariantList>

namespace ovra::bench {

// The milliseconds the sqlite3 tool takes to run a script of SQL statements on a database file,
// its rows written to /dev/null, without its own start: the best run of the script less the best
// run of an empty one. This is the engine's own limit that a benchmark compares the program with.
double sqliteToolMilliseconds(const QString& databasePath, const QString& script, int runs = 5);

// A statement with its bound values written in as literals, ended by ";", as the sqlite3 tool is
// given the statement the program binds: texts quoted, money as its stored ten-thousandths, dates
// in their stored form.
QString sqlWithValues(const QString& sql, const QVariantList& params);

} // namespace ovra::bench
