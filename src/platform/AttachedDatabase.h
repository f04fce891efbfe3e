#pragma once

#include "platform/HeldFolderPaths.h"

#include <QString>

namespace ovra {

class Database;

// Another database file opened on a connection under a name of the program's own, so that one
// statement copies rows between the two inside the engine ("INSERT INTO name.Table SELECT ...
// FROM Table") rather than each row being read out and bound again. The file keeps the
// connection settings of every file the program writes; it is detached again when the guard
// goes. Outside transactions only: the engine attaches no file inside one.
class AttachedDatabase {
public:
    AttachedDatabase(Database& db, const QString& path, const QString& name);
    // The same for a file in a held folder, held open until the file is detached: the engine
    // opens the file's journal by its path at every write.
    AttachedDatabase(Database& db, const HeldFolderPath& path, const QString& name);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

private:
    Database& db_;
    QString name_;
    HeldFolderPath heldPath_;
};

} // namespace ovra
