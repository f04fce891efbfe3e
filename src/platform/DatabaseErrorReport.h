#pragma once

#include "platform/DatabaseError.h"
#include "platform/Messages.h"

#include <QString>

// How a database statement that fails in the middle of a user's action reaches the user. The
// action stops where the error arose; the transactions it had open roll back as the error leaves
// their scope, so nothing is left half-written; then the user is told, and the program goes on.
namespace ovra {

inline const QString kDatabaseBusyText =
    QStringLiteral("The database is busy in another program. Try again in a moment.");
inline const QString kDamagedDatabaseText = QStringLiteral("The database file is damaged.");

// What failed and why in plain words, then the engine's own reason on a line of its own. A lock
// another program holds gives the busy sentence alone, and a key with no number left
// (NumbersExhausted) the program's own sentence alone.
QString databaseErrorText(const DatabaseError& error);

// Why work that goes on without its user's words failed, for a message that says it in its own
// (a copy's reason, say): the busy sentence for another program's lock, else the engine's reason.
QString refusalReason(const DatabaseError& error);

// The warning for a failed action, titled with the action's name; a damaged stored value is named
// under kDamagedValuesTitle with its own text alone. A database file deleted or replaced under
// the program is told once: then the program ends (ProgramEnded), since nothing more can be
// saved.
void reportDatabaseError(Messages& messages, const QString& action, const DatabaseError& error);

// Runs one action of the user's, telling the user of a DatabaseError that ends it. False when one
// did.
template <typename Action>
bool runReportingDatabaseErrors(Messages& messages, const QString& action, Action&& run) {
    try {
        run();
        return true;
    } catch (const DatabaseError& error) {
        reportDatabaseError(messages, action, error);
        return false;
    }
}

} // namespace ovra
