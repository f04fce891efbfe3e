#pragma once

#include <QString>

namespace ovra {

// Why the rollback journal beside a database file ("<file>-journal") cannot be opened, naming
// it: a link (which the engine never follows), something that is not a file, or a file the
// system refuses to open. Empty when nothing stands in the journal's way.
QString journalProblem(const QString& databasePath);

} // namespace ovra
