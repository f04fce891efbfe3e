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

// Replaces the whole content of the open database `target` with that of `source` through SQLite's
// online back-up, in one step. The file keeps its identity, so every other program that has it
// open reads the new content and goes on writing into it; SQLite's own locks order the step with
// their work: while one of them writes, the step waits for the busy timeout and then throws a
// busy DatabaseError with nothing changed. Neither connection may be inside a transaction.
void replaceDatabaseContent(Database& target, Database& source);

} // namespace ovra
