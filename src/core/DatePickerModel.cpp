/*
 * Holds the year, month and day a date picker shows, each clamped to its range as it is set.
 * Changing the month or year pulls the day down to the new month's length, so the 31st moved to
 * February becomes its last day. setDay clamps to the current month's length. The texts use
 * DateFormatting's English names.
 */
#include "core/DatePickerModel.h"

#include "core/DateFormatting.h"

#include <algorithm>

namespace ovra {

DatePickerModel::DatePickerModel(const QDate& date) {
    setDate(date);
}

bool DatePickerModel::isLeapYear(int year) {
    return QDate::isLeapYear(year);
}

int DatePickerModel::daysInMonth(int month, int year) {
    return QDate(year, month, 1).daysInMonth();
}

void DatePickerModel::setDate(const QDate& date) {
    year_ = std::clamp(date.year(), kFirstYear, kLastYear);
    month_ = std::clamp(date.month(), 1, 12);
    // An invalid QDate reports 0 for each part, so it becomes the 1st of January of the first
    // allowed year.
    day_ = std::max(date.day(), 1);
    // The day is bounded last because its limit depends on both the month and the year.
    lowerDayToMonth();
}

void DatePickerModel::setMonth(int month) {
    month_ = std::clamp(month, 1, 12);
    lowerDayToMonth();
}

void DatePickerModel::setDay(int day) {
    day_ = std::clamp(day, 1, dayMaximum());
}

void DatePickerModel::setYear(int year) {
    year_ = std::clamp(year, kFirstYear, kLastYear);
    lowerDayToMonth();
}

void DatePickerModel::lowerDayToMonth() {
    day_ = std::min(day_, dayMaximum());
}

QString DatePickerModel::monthText() const {
    return GetMonthName(month_, QStringLiteral("S"));
}

QString DatePickerModel::dayText() const {
    return QString::number(day_);
}

QString DatePickerModel::yearText() const {
    return QString::number(year_);
}

QString DatePickerModel::weekdayText() const {
    return GetDayName(date());
}

} // namespace ovra
