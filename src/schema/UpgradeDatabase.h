#pragma once

#include <QString>

namespace ovra {
class Database;
class Messages;
} // namespace ovra

namespace ovra::schema {

// Brings an open company database of layout 3 up to 5.1 to layout 6; a database of any other
// stored version, or of none, is left alone. First, holding the write lock, copies the database
// aside as "Ovra.pre-upgrade" in its folder, unless that copy already holds an older version of
// it (an upgrade that did not finish). Then runs each step the stored version still needs in its
// own transaction, with foreign keys off: asks the step's questions first, reads the version
// again under the write lock (a step another program has run meanwhile is skipped), checks the
// relations and stamps the version the step reaches as it commits, and tells the user what a
// step changed in the data beyond the layout. When the copy or a step fails, the step is rolled
// back, the user is told which step failed and why, and ProgramEnded is thrown: the database
// stays at its last good version and the next start goes on from there.
void UpgradeDatabase(Database& db, const QString& databasePath, Messages& messages);

} // namespace ovra::schema
