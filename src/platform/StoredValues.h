#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The stored forms of the data model's Yes/No and Date/Time columns. Nothing else writes them.
namespace ovra {

// Yes/No columns hold -1 for true and 0 for false.
constexpr int storedYesNo(bool value) {
    return value ? -1 : 0;
}
inline bool yesNoFromStored(const QVariant& value) {
    return value.toLongLong() != 0;
}

// Date/Time columns hold "YYYY-MM-DD HH:MM:SS"; a date alone is stored at midnight.
QString storedDateTime(const QDateTime& value);
QString storedDate(const QDate& value);
// An invalid QDateTime when the stored text is Null or not a date.
QDateTime dateTimeFromStored(const QVariant& value);
// The day of a stored Date/Time from its text as the engine holds it, without the time and
// without a QString made first: long lists read one for every row. Invalid when it is no date.
QDate dayFromStored(QByteArrayView text);

// Stands for an empty date (not paid, not shipped, never signed in): 22 May 1953, midnight.
QDateTime noDateMarker();
bool isNoDateMarker(const QDateTime& value);

} // namespace ovra
