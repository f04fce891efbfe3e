#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace ovra {

class Database;
class WorkProgress;

// How thoroughly a database file is read for damage. The quick check reads every page and row
// but does not match the indexes against their tables; the full check does, and takes several
// times as long. A fresh copy the engine has just written, and the live file at each start, get
// the quick check; a file that comes from elsewhere gets the full one.
enum class DatabaseCheck { Quick, Full };

// What the check finds wrong with an open database: the empty text when nothing, else the
// engine's first finding. The quick check reads each page once, through the connection's own page
// cache; for the full check the cache grows as large as the file (within a bound) and gives its
// memory back to the system afterwards. Throws DatabaseError when the check cannot run (the file
// is busy, say).
QString databaseDamage(Database& db, DatabaseCheck check);

// What is wrong with a database file: the empty text when it opens and passes the check, else the
// reason.
QString databaseFileProblem(const QString& path, DatabaseCheck check = DatabaseCheck::Full);

// How the engine writes a copy: compacted (the file is rebuilt without its free pages, as the
// start-up's compaction wants, at the cost of rebuilding every table and index), or page for page
// (the engine's online back-up, as fast as the disk reads and writes).
enum class CopyMethod { Compacted, PageForPage };

// Opens the database at `path` read-only, as the source of a copy that `progress` (where given) may
// stop: the wait for another program's lock lasts at most `busyTimeout`, as the connection's later
// statements wait, but a moment at a time, so that a stop ends it within a moment (an interrupted
// DatabaseError) rather than at the lock's end.
std::unique_ptr<Database> openCopySource(const QString& path, std::chrono::milliseconds busyTimeout,
                                         WorkProgress* progress);

// Writes a consistent copy of an open database to `target`: SQLite writes it to a private working
// file of this program beside the target, `finishCopy` (when given) changes the copy through a
// connection of its own, the copy is checked (the quick check, then `extraCheck` when given),
// made to reach the disk, and only then renamed over the target, so nothing is written to the
// target by its name afterwards. The copy keeps the company's rollback journal whatever journal
// the source keeps. Returns the empty text on success, else the reason (a DatabaseError of
// `finishCopy` included; another program's lock on the source in the program's busy words); on
// failure the target is as it was and no working file is left. The source connection must not be
// inside a transaction. A page-for-page copy tells `progress` (where given) how many of the file's
// pages it has copied, then that the check's end is not known; stopped there, the copy ends at its
// next look, before it takes the target's place, the statement of each of its connections (the
// source's too) cut short.
QString writeCheckedCopy(Database& source, const QString& target, CopyMethod method,
                         const std::function<QString(const QString&)>& extraCheck = {},
                         const std::function<void(Database&)>& finishCopy = {},
                         WorkProgress* progress = nullptr);

// Replaces the whole content of the open database `target` with that of `source` through SQLite's
// online back-up, in one step. The file keeps its identity, so every other program that has it
// open reads the new content and goes on writing into it; SQLite's own locks order the step with
// their work: while one of them writes, the step waits for the busy timeout and then throws a
// busy DatabaseError with nothing changed. Neither connection may be inside a transaction. The
// pages go over a batch at a time from one state of the source, each batch told to `progress`
// (where given); stopped there, the copy throws an interrupted DatabaseError before its next
// batch, the target as it was.
void replaceDatabaseContent(Database& target, Database& source, WorkProgress* progress = nullptr);
// The same, with `refusal` asked first under the target's write lock, which the copy then keeps:
// nobody writes between the question and the copy. A refusal (a non-empty text) leaves the target
// as it was and is returned; the empty text when the content was replaced.
QString replaceDatabaseContentUnless(Database& target, Database& source,
                                     const std::function<QString()>& refusal,
                                     WorkProgress* progress = nullptr);

} // namespace ovra
