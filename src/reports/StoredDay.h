#pragma once

#include <QDate>
#include <QString>

namespace ovra {

// The day of one stored date and time after another, and its short-date text. Report rows come
// by date, and reading a date costs a look-up of the time zone, so both are worked out again only
// when the stored day changes.
class StoredDay {
public:
    // Reads the next stored value; true when its day differs from the one before (always for
    // the first).
    bool read(const QString& stored);

    const QDate& date() const { return date_; }
    const QString& text() const { return text_; }

private:
    QString day_; // "YYYY-MM-DD" of the last stored value
    bool isRead_ = false;
    QDate date_;
    QString text_;
};

} // namespace ovra
