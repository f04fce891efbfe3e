#pragma once

#include "settings/MessageText.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// The longest reminder text.
inline constexpr int kLongestReminderText = 70;

struct Reminder {
    qint64 number = 0;
    QDate date;
    QString description;
    QString notes;
};

// Every reminder, past, due and future, by date.
std::vector<Reminder> loadReminders(Database& db);
std::optional<Reminder> readReminder(Database& db, qint64 number);
// The reminders list's line: the short date, two blanks and the text.
QString reminderListLine(const Reminder& reminder);

// Why the reminder dialog cannot save: a day before today, or no text.
std::optional<MessageText> reminderRefusal(const QDate& day, const QDate& today,
                                           const QString& text);
// Stores a new reminder under the next number, taken in the insert; returns the number. The text
// is stored trimmed, the notes without their trailing blanks.
qint64 addReminder(Database& db, const QDate& day, const QString& text, const QString& notes);
// Rewrites a reminder the same way; false when it no longer exists, and nothing is written.
bool changeReminder(Database& db, qint64 number, const QDate& day, const QString& text,
                    const QString& notes);
// False when it no longer existed.
bool deleteReminder(Database& db, qint64 number);

} // namespace ovra
