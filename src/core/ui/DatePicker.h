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
    explicit DatePicker(const QDate& date, QWidget* parent = nullptr, int rowIndex = -1);

    QDate date() const { return model_.date(); }
    void setDate(const QDate& date);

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
