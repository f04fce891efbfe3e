/*
 * Tests whether a database file can be locked exclusively at once. It opens a second connection
 * with a zero wait, then begins and rolls back an exclusive transaction; a busy error means
 * another connection holds the file.
 */
#include "FreeFile.h"

#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <chrono>

namespace ovra::test {

bool isFreeToTake(const QString& path) {
    auto other = Database::open(path, Database::OpenMode::ReadWrite, std::chrono::milliseconds(0));
    try {
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        other->exec(QStringLiteral("ROLLBACK"));
        return true;
    } catch (const DatabaseError& error) {
        if (error.isBusy()) {
            return false;
        }
        throw;
    }
}

} // namespace ovra::test
