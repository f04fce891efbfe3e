#pragma once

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
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

private:
    Database& db_;
    QString name_;
};

} // namespace ovra
