#include "reports/ui/DateRangeFrame.h"

#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ovra {

// Lays out a group box with two labelled date pickers in one column, start above end. Ranges pass
// in and out of it as a DateRange: setRange writes one, and range reads back whatever the pickers
// show. range makes no check that the start comes first; DateRangeDialog makes that check on OK.
DateRangeFrame::DateRangeFrame(const QString& objectName, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), lblStartDate_(makeBoldLabel(QStringLiteral("lblStartDate"), this,
                                                              QStringLiteral("Start Date"))),
      lblEndDate_(makeBoldLabel(QStringLiteral("lblEndDate"), this, QStringLiteral("End Date"))),
      start_(new DatePicker(QDate(2000, 1, 1), this, 0, DatePicker::WeekdayPlace::Left)),
      end_(new DatePicker(QDate(2000, 1, 1), this, 1, DatePicker::WeekdayPlace::Left)) {
    setObjectName(objectName);
    for (QLabel* heading : {lblStartDate_, lblEndDate_}) {
        heading->setAlignment(Qt::AlignCenter);
    }
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblStartDate_);
    column->addWidget(start_);
    column->addSpacing(8);
    column->addWidget(lblEndDate_);
    column->addWidget(end_);
    // Bold goes on the whole frame and is then taken off both pickers, leaving the caption and the
    // two headings bold.
    setBold(this, true);
    for (QWidget* picker : {static_cast<QWidget*>(start_), static_cast<QWidget*>(end_)}) {
        setBold(picker, false);
    }
}

void DateRangeFrame::setRange(const DateRange& range) {
    start_->setDate(range.start);
    end_->setDate(range.end);
}

DateRange DateRangeFrame::range() const {
    return {start_->date(), end_->date()};
}

void DateRangeFrame::setYearsShown(bool shown) {
    start_->setYearShown(shown);
    end_->setYearShown(shown);
}

QWidgetList DateRangeFrame::boldTextControls() {
    return {this, lblStartDate_, lblEndDate_};
}

QWidgetList DateRangeFrame::regularTextControls() {
    return {start_->weekdayLabel(), end_->weekdayLabel()};
}

} // namespace ovra
