#pragma once

#include <QDate>

namespace ovra {

class Database;

// True when a reminder falls on `today` or earlier: the reminders window then greets the user at
// program start.
bool areRemindersDue(Database& db, const QDate& today);

} // namespace ovra
