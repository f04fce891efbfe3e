#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

// The one reader of stored dates that another program may have left: what a stored date holds,
// the same in C++ and in the engine, and the one message that names a damaged one: a
// DamagedStoredValue under kDamagedValuesTitle. Nothing guesses the day a damaged date means, and
// no period is said to hold it or not.
namespace ovra {

class StoredRow;

// What a stored date holds:
// - Absent: Null, or empty text (which the program never writes). The data model lets an order's
//   dates be missing, and a company saved by an older program has such orders and lines. Such a
//   date is neither a date nor damaged: it lies in no period, as the engine's comparisons with a
//   period's bounds already place it, and a paid date that is absent says "not paid".
// - Date: text in the program's own form (isStoredForm).
// - Damaged: anything else: text of another form, a number, bytes.
enum class StoredDateKind { Absent, Date, Damaged };

// How the engine holds a value, as far as the kind of a date goes.
enum class StoredType { Null, Text, Other };

// The rule itself, from the value's type and, for text, its bytes as the engine holds them.
StoredDateKind storedDateKind(StoredType type, QByteArrayView text);

// A stored date as that rule reads it, with its day when it is a date.
struct StoredDate {
    StoredDateKind kind = StoredDateKind::Absent;
    QDate day; // valid for a Date only

    bool isAbsent() const { return kind == StoredDateKind::Absent; }
    bool isDamaged() const { return kind == StoredDateKind::Damaged; }
};
StoredDate readStoredDate(const StoredRow& row, int column);
StoredDate readStoredDate(const QVariant& value);

// The same rule for a long read whose dates repeat (a company holds a few thousand days over a
// million rows): a date of the program's own form is read once for the rows that follow with the
// same text.
class StoredDateReader {
public:
    const StoredDate& read(const StoredRow& row, int column);

private:
    QByteArray text_; // of date_ when it is a date; empty otherwise
    StoredDate date_;
};

// Whether a stored paid or ship date says there is none (not paid, not shipped): absent, or the
// no-date marker, read as leniently as the lists and the receipt read those dates.
bool saysNoDate(const QVariant& value);

// The function behind damagedDateTest, registered on every connection the program opens: the
// rule above in the engine, 1 for a Damaged value and 0 for any other.
inline constexpr char kDamagedDateFunction[] = "OVRA_DAMAGED_DATE";

// SQL that is 1 for a stored value that is damaged and 0 for one that is a date or absent,
// cheaply enough for every row of a read, so that a read testing its rows' dates by their text
// also meets the dates that text cannot place.
QString damagedDateTest(const QString& column);
// SQL that is 1 for an absent stored value (Null or empty text) and 0 for any other.
QString absentDateTest(const QString& column);

// The stretch of an indexed date column's values a count of its damaged ones looks at: all of
// them, those whose value sorts below a bound, or those from a bound on (the bound a parameter).
enum class IndexedDates { All, Below, From };

// SQL for a count (a scalar subquery) of the damaged values among the distinct values of `column`
// of `table` in that stretch. The column has an index, and the count steps through it from one
// distinct value to the next by a seek each: a company's dates are a few thousand days over a
// million rows, so the test runs a few thousand times, not once a row. Its parameters: Below's
// bound twice, From's once.
QString damagedIndexedDatesCount(const QString& table, const QString& column,
                                 IndexedDates stretch = IndexedDates::All);
// SQL for a subquery of the damaged values themselves among the distinct values of `column` of
// `table`, stepped through its index as the count steps: `column IN (...)` then finds their rows
// by a seek each, as long as no other index is offered the statement.
QString damagedIndexedDates(const QString& table, const QString& column);

// The message for a damaged stored date: `dateName` ("order date") and `owner` ("order 12, line
// 3") name it; the owner may be empty when the caller cannot tell.
QString damagedDateText(const QString& dateName, const QString& owner, const QVariant& value);

} // namespace ovra
