#pragma once

#include "core/ui/DatePicker.h"
#include "reports/ReportDateRange.h"

#include <QGroupBox>
#include <QWidgetList>

class QLabel;

namespace ovra {

// The frame of the two date pickers both report dialogs show: "Start Date" over picker 0 and
// "End Date" over picker 1 (vscMonth_0 ... lblDayOfWeek_1), each row's weekday at its left.
class DateRangeFrame : public QGroupBox {
    Q_OBJECT
public:
    DateRangeFrame(const QString& objectName, const QString& caption, QWidget* parent);

    // Sets each picker, year, month and day, and always shows the dates.
    void setRange(const DateRange& range);
    DateRange range() const;
    // Month and day only; the years stay those the pickers were given.
    void setYearsShown(bool shown);

    // For the screen colours: the frame and its headings take the bold text colour, the
    // weekdays the regular one.
    QWidgetList boldTextControls();
    QWidgetList regularTextControls();

private:
    QLabel* lblStartDate_;
    QLabel* lblEndDate_;
    DatePicker* start_;
    DatePicker* end_;
};

} // namespace ovra
