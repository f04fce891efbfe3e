#include "platform/AttachedDatabase.h"

#include "platform/Database.h"

namespace ovra {

AttachedDatabase::AttachedDatabase(Database& db, const QString& path, const QString& name)
    : db_(db), name_(name) {
    // The path is bound as a parameter, while the name goes into the statement text.
    db_.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name_), {path});
    try {
        db_.query(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(name_));
        db_.exec(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(name_));
    } catch (const DatabaseError&) {
        db_.exec(QStringLiteral("DETACH DATABASE %1").arg(name_));
        throw;
    }
}

AttachedDatabase::AttachedDatabase(Database& db, const HeldFolderPath& path, const QString& name)
    : AttachedDatabase(db, path.text(), name) {
    heldPath_ = path;
}

AttachedDatabase::~AttachedDatabase() {
    try {
        db_.exec(QStringLiteral("DETACH DATABASE %1").arg(name_));
    } catch (const DatabaseError&) {
        // The connection closes the file with itself; a file it still holds is only read.
    }
}

} // namespace ovra
