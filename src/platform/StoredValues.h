#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The stored forms of the data model's Yes/No, Single/Double and Date/Time columns. Nothing else
// writes the Yes/No and Date/Time ones.
namespace ovra {

// Yes/No columns hold -1 for true and 0 for false.
constexpr int storedYesNo(bool value) {
    return value ? -1 : 0;
}
inline bool yesNoFromStored(const QVariant& value) {
    return value.toLongLong() != 0;
}

// A Single or Double column (a rate, a discount, a percent, a number option): Null is 0. Text or
// bytes kept in one are no number (the column turns text that reads as one into a number), and
// give NaN, so that every check refuses them as damaged exactly as a stored NaN.
double realFromStored(const QVariant& value);

// Date/Time columns hold "YYYY-MM-DD HH:MM:SS", the reading of a wall clock; a date alone is
// stored as its text at 00:00:00 in every time zone, and so are the bounds of every period.
QString storedDateTime(const QDateTime& value);
QString storedDate(const QDate& value);
// A stored date and time as a wall-clock time (platform/WallClock.h), so that none reads as
// invalid in any time zone; invalid when the stored text is Null or not a date. The readers of
// the program's own form below give the same.
QDateTime dateTimeFromStored(const QVariant& value);
// The day of a stored Date/Time from its text as the engine holds it, without the time and
// without a QString made first: long lists read one for every row. Invalid when it is no date.
QDate dayFromStored(QByteArrayView text);
// The same read of the whole text, for values another program may have left: whether the text
// is the program's own form, a date and a time that can be (not "2024-03-05",
// "2024-03-05T09:15:00", "2024-3-05 00:00:00" or "2024-02-30 00:00:00"), and the day or the date
// and time it holds, invalid for any other text.
bool isStoredForm(QByteArrayView text);
QDate dayOfStoredForm(QByteArrayView text);
QDateTime dateTimeOfStoredForm(QByteArrayView text);

// Stands for an empty date (not paid, not shipped, never signed in): 22 May 1953, midnight.
QDateTime noDateMarker();
bool isNoDateMarker(const QDateTime& value);

} // namespace ovra
