#pragma once

#include "platform/Clock.h"
#include "platform/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace ovra {

// The date of a month, day and year, or nullopt when that day does not exist (February 30th, a
// month outside 1 to 12) or the year is outside 100 to 9999, the range a stored date can hold.
std::optional<QDate> MakeDate(int month, int day, int year);

QDate GetToday(const Clock& clock);

// Style "L" gives the long English name ("January"), any other style the three-letter one
// ("Jan"). A month outside 1 to 12 gives the empty text.
QString GetMonthName(int month, const QString& style);
QString GetMonthNameOfDate(const QDate& date, const QString& style);

// "Sunday" to "Saturday"; the empty text for an invalid date.
QString GetDayName(const QDate& date);

// "st", "nd", "rd" or "th" for the day of the month (the 11th to 13th take "th").
QString GetDaySuffix(const QDate& date);

// "January 1st"; the empty text for an invalid date.
QString FormatMonthDay(const QDate& date);

// "January 1st, 2005"; the empty text for an invalid date.
QString FormatLongDate(const QDate& date);

// "12:05am", "11:59pm": twelve-hour clock, no blanks, no seconds.
QString FormatTime(const QTime& time);

// The default locale's short date with a four-digit year ("1/5/2005" in the United States,
// "05.01.2005" in Germany); the empty text for an invalid date.
QString FormatShortDate(const QDate& date);
// The same, followed by the locale's short time when the time of day is not midnight (with the
// seconds when they are not zero).
QString FormatShortDate(const QDateTime& dateTime);

// Reads a date typed by a user: day, month and year in the default locale's order, separated by
// "/", "." or "-", with a four-digit year or a two-digit one (00 to 29 this century, 30 to 99 the
// last), or an ISO date ("2005-01-05") whatever the locale. Either may be followed by a time of
// day ("15:04", "3:04 PM", "15:04:05"). A long form with the month's name, English or the
// locale's, long or short, is read too ("Wednesday, July 17, 2024", "July 17th, 2024", "17. Juli
// 2024"). Midnight when no time is typed; nullopt for anything else, a day the month lacks among
// them. The date and time typed, as a wall-clock time (platform/WallClock.h) in every zone.
std::optional<QDateTime> ParseUserDate(const QString& text);

// The change from a base amount to a current one for the sales comparison reports: "+25.0%",
// "(-25.0%)", "0%", "-" when both are zero, "+999%" for a rise from zero or above 999.9%.
QString FormatPercentChange(Currency base, Currency current);

} // namespace ovra
