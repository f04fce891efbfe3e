/*
 * Reads and writes the Reminder table through Database and maps each selected row to a Reminder by
 * column position, so every SELECT here uses kReminderColumns. The dialog checks reminderRefusal
 * before it calls addReminder or changeReminder. Both of those store the date through storedDate,
 * the text trimmed and the notes without trailing blanks, so an added reminder and a changed one
 * are stored the same way.
 */
#include "mailing/Reminders.h"

#include "core/DateFormatting.h"
#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

// reminderOf reads columns 0 to 3 by position, so this order must match it.
const QString kReminderColumns = QStringLiteral("ReminderNumber, ReminderDate, Description, Notes");

Reminder reminderOf(const Row& row) {
    // The stored date goes through dateTimeFromStored, and only its date part is kept.
    return {row.value(0).toLongLong(), dateTimeFromStored(row.value(1)).date(),
            row.value(2).toString(), row.value(3).toString()};
}

// Cuts only spaces at the end, so "a b  " gives "a b"; leading blanks, tabs and trailing line
// breaks stay.
QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.left(end);
}

} // namespace

std::vector<Reminder> loadReminders(Database& db) {
    std::vector<Reminder> reminders;
    for (const Row& row :
         db.query(QStringLiteral("SELECT ") + kReminderColumns +
                  QStringLiteral(" FROM Reminder ORDER BY ReminderDate, ReminderNumber"))) {
        reminders.push_back(reminderOf(row));
    }
    return reminders;
}

std::optional<Reminder> readReminder(Database& db, qint64 number) {
    const std::vector<Row> rows = db.query(QStringLiteral("SELECT ") + kReminderColumns +
                                               QStringLiteral(" FROM Reminder WHERE "
                                                              "ReminderNumber = ?"),
                                           {number});
    // An unknown number gives nullopt rather than an empty Reminder.
    if (rows.empty()) {
        return std::nullopt;
    }
    return reminderOf(rows.front());
}

QString reminderListLine(const Reminder& reminder) {
    return FormatShortDate(reminder.date) + QStringLiteral("  ") + reminder.description;
}

std::optional<MessageText> reminderRefusal(const QDate& day, const QDate& today,
                                           const QString& text) {
    // The date is checked first, so a past day with no text reports only the date; today itself
    // passes.
    if (day < today) {
        return MessageText{QStringLiteral("Reminder Date must be today or later."),
                           QStringLiteral("Invalid Reminder Date")};
    }
    // A text made only of blanks counts as no text.
    if (TrimBlanks(text).isEmpty()) {
        return MessageText{QStringLiteral("Enter Reminder."),
                           QStringLiteral("No Reminder Entered")};
    }
    return std::nullopt;
}

qint64 addReminder(Database& db, const QDate& day, const QString& text, const QString& notes) {
    return db.insertWithNextKey(QStringLiteral("Reminder"), QStringLiteral("ReminderNumber"),
                                {{QStringLiteral("ReminderDate"), storedDate(day)},
                                 {QStringLiteral("Description"), TrimBlanks(text)},
                                 {QStringLiteral("Notes"), withoutTrailingBlanks(notes)}});
}

bool changeReminder(Database& db, qint64 number, const QDate& day, const QString& text,
                    const QString& notes) {
    return db.update(QStringLiteral("Reminder"),
                     {{QStringLiteral("ReminderDate"), storedDate(day)},
                      {QStringLiteral("Description"), TrimBlanks(text)},
                      {QStringLiteral("Notes"), withoutTrailingBlanks(notes)}},
                     QStringLiteral("ReminderNumber = ?"), {number}) > 0;
}

bool deleteReminder(Database& db, qint64 number) {
    return db.exec(QStringLiteral("DELETE FROM Reminder WHERE ReminderNumber = ?"), {number}) > 0;
}

} // namespace ovra
