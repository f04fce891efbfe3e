#pragma once

#include <QString>
#include <functional>

namespace ovra {

class Database;

// What is wrong with a database file: the empty text when it opens and passes SQLite's integrity
// check, else the reason.
QString databaseFileProblem(const QString& path);

// Writes a consistent copy of an open database to `target`: SQLite writes it to a private working
// file of this program beside the target, the copy is checked (integrity, then `extraCheck` when
// given), made to reach the disk, and only then renamed over the target. Returns the empty text
// on success, else the reason; on failure the target is as it was and no working file is left.
// The source connection must not be inside a transaction.
QString writeCheckedCopy(Database& source, const QString& target,
                         const std::function<QString(const QString&)>& extraCheck = {});

} // namespace ovra
