#pragma once

#include "core/DatePickerModel.h"

#include <QWidget>

class QLabel;
class QScrollBar;

namespace ovra {

// The three date bars (month, day, year) with their labels and the weekday beneath them. Their
// objectNames are vscMonth, vscDay, vscYear, lblMonth, lblDay, lblYear and lblDayOfWeek; where a
// dialog holds two rows of bars, each row's names end in its row index (vscMonth_0, vscMonth_1).
// dateChanged fires once for every change the user makes, with the day already lowered where the
// new month is shorter; setDate changes nothing the user sees as a change.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    // Where the weekday stands: beneath the bars, or at the left end of their row.
    enum class WeekdayPlace { Below, Left };

    explicit DatePicker(const QDate& date, QWidget* parent = nullptr, int rowIndex = -1,
                        WeekdayPlace weekdayPlace = WeekdayPlace::Below);

    QDate date() const { return model_.date(); }
    // Shows the date whatever the bars stood at: labels, weekday and the day's limit follow it.
    void setDate(const QDate& date);
    // Without the year bar and label the picker chooses a month and day; the year it was given
    // stays the year of its date.
    void setYearShown(bool shown);

    QLabel* weekdayLabel() const { return lblDayOfWeek_; }

signals:
    void dateChanged(const QDate& date);

private:
    void barMoved(void (DatePickerModel::*set)(int), int value);
    void showModel();

    DatePickerModel model_;
    QScrollBar* vscMonth_;
    QScrollBar* vscDay_;
    QScrollBar* vscYear_;
    QLabel* lblMonth_;
    QLabel* lblDay_;
    QLabel* lblYear_;
    QLabel* lblDayOfWeek_;
    bool isShowing_ = false;
};

} // namespace ovra
