/*
 * Asks for one reminder stored below tomorrow's date, so any moment of today counts as due; LIMIT
 * 1 stops at the first.
 */
#include "mailing/RemindersDue.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

bool areRemindersDue(Database& db, const QDate& today) {
    return !db.query(QStringLiteral("SELECT ReminderNumber FROM Reminder WHERE ReminderDate < ? "
                                    "LIMIT 1"),
                     {storedDate(today.addDays(1))})
                .empty();
}

} // namespace ovra
