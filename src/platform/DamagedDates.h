#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The one reader of stored dates that another program may have left in another form, in C++ and
// in the engine, and the one message that names such a date: a DamagedStoredValue under
// kDamagedValuesTitle. Nothing guesses the day such a date means, and no period is said to hold it
// or not.
namespace ovra {

class StoredRow;

// The function behind damagedDateTest, registered on every connection the program opens.
inline constexpr char kDamagedDateFunction[] = "OVRA_DAMAGED_DATE";

// SQL that is 1 for a stored value that is no date in the program's own form (another form, a
// number, bytes, Null) and 0 for one that is: the engine reads it with isStoredForm, cheaply
// enough for every row of a read, so that a read testing its rows' dates by their text also meets
// the dates that text cannot place.
QString damagedDateTest(const QString& column);

// The day of a stored date as that test reads it: invalid for anything but text in the program's
// own form.
QDate storedDayOf(const StoredRow& row, int column);
QDate storedDayOf(const QVariant& value);

// The message for a damaged stored date: `dateName` ("order date") and `owner` ("order 12, line
// 3") name it; the owner may be empty when the caller cannot tell.
QString damagedDateText(const QString& dateName, const QString& owner, const QVariant& value);

} // namespace ovra
