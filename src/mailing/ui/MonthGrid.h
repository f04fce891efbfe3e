#pragma once

#include "mailing/MonthCells.h"

#include <QWidget>
#include <array>

class QLabel;

namespace ovra {

struct OptionValues;

// The month of the reminder calendars: the weekday headings lblDayOfWeek_0 ("Sun") to _6 and
// the day cells lblDay_0 to lblDay_36, cell i in column i mod 7 and row i div 7. Cells outside
// the month are hidden with the caption "0". A click on a shown cell reports its day.
class MonthGrid final : public QWidget {
    Q_OBJECT
public:
    MonthGrid(const OptionValues& options, QWidget* parent);

    void showMonth(int year, int month);
    // The marked day (0: none) bold in inverted colours; today's day (0: none) bold in the bold
    // text colour; every other cell plain.
    void markDays(int markedDay, int todayDay);
    QLabel* dayCell(int index) const { return cells_[std::size_t(index)]; }

signals:
    void dayClicked(int day);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintCell(QLabel* cell, bool bold, const QColor& text, const QColor& background);

    const OptionValues& options_;
    std::array<QLabel*, kMonthCellCount> cells_{};
};

} // namespace ovra
