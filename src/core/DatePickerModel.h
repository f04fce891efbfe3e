#pragma once

#include <QDate>
#include <QString>

namespace ovra {

// The day chosen with three scroll bars (month, day, year) and the texts shown beside them. A
// step of the month or the year lowers the day to the last day the new month has (March 31 to
// April 30, January 31 to February 28 or 29) and never raises it again later, so the day the bars
// show is always a real date. Years run from 1900 to 2100.
class DatePickerModel {
public:
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;

    // A date outside the years the bars reach is moved to the nearest year they reach.
    explicit DatePickerModel(const QDate& date);

    int month() const { return month_; }
    int day() const { return day_; }
    int year() const { return year_; }
    // The day bar's highest value: the number of days of the shown month.
    int dayMaximum() const { return daysInMonth(month_, year_); }
    QDate date() const { return QDate(year_, month_, day_); }

    // Each takes the bar's new value, kept inside the bar's range, and lowers the day where the
    // month has fewer days.
    void setMonth(int month);
    void setDay(int day);
    void setYear(int year);
    void setDate(const QDate& date);

    QString monthText() const; // "Jan" to "Dec"
    QString dayText() const;   // "5"
    QString yearText() const;  // "2005"
    QString weekdayText() const;

    // The Gregorian rule: 2000 is a leap year, 1900 and 2100 are not.
    static bool isLeapYear(int year);
    static int daysInMonth(int month, int year);

private:
    void lowerDayToMonth();

    int month_ = 1;
    int day_ = 1;
    int year_ = kFirstYear;
};

} // namespace ovra
