#pragma once

#include "platform/DamagedDates.h"

#include <QDate>
#include <QString>
#include <array>

namespace ovra {

class StoredRow;

// The day of one stored date and time after another, read as readStoredDate reads it, and its
// short-date text. Report rows come by date or by the order they were entered, mostly many of a
// day together: the stored text is read again only when it differs from the one before, and the
// text is made only when asked for, once a day.
class StoredDay {
public:
    // Reads the row's stored date in `column`; true when its day differs from the one read before
    // (always for the first). An absent date and a damaged one have no day; the text of an absent
    // one is empty.
    bool read(const StoredRow& row, int column);

    bool isDamaged() const { return kind_ == StoredDateKind::Damaged; }
    const QDate& date() const { return date_; }
    const QString& text();

private:
    static constexpr qsizetype kStoredLength = 19; // "YYYY-MM-DD HH:MM:SS"

    std::array<char, kStoredLength> stored_{}; // the last text read, when it was a date
    bool isStored_ = false;
    bool isRead_ = false;
    StoredDateKind kind_ = StoredDateKind::Absent;
    QDate date_;
    QString text_;
    bool isTextMade_ = false;
};

// Reads an order's date from the row (its number in `orderColumn`) as StoredDay::read does; a
// damaged one refuses naming the order. An absent one has no day and an empty text.
bool readOrderDay(StoredDay& day, const StoredRow& row, int dateColumn, int orderColumn);

} // namespace ovra
