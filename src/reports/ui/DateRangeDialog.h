#pragma once

#include "reports/ReportDateRange.h"

#include <QDialog>
#include <optional>

class QPushButton;

namespace ovra {

class AppState;
class DateRangeFrame;

// frmSelectDates: the range of the reports that take dates only. The four buttons set the
// pickers to a common range; OK takes what the pickers show, refusing a start after the end.
class DateRangeDialog : public QDialog {
    Q_OBJECT
public:
    DateRangeDialog(AppState& state, const DateRange& range, QWidget* parent);

    // The range chosen, once OK has closed the dialog.
    const DateRange& chosenRange() const { return chosen_; }

private:
    void quickRangeChosen(QuickRange range);
    void okClicked();

    AppState& state_;
    DateRange chosen_;
    DateRangeFrame* fraSelectDateRange;
    QPushButton* cmdYTD;
    QPushButton* cmdMTD;
    QPushButton* cmdLastYear;
    QPushButton* cmdLastMonth;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the dialog on a range: the chosen one after OK, nothing after Cancel.
std::optional<DateRange> ChooseDateRange(AppState& state, const DateRange& range, QWidget* parent);

// The Select buttons of the date range reports: the dialog on the criteria's dates; OK makes the
// choice the criteria's dates. True after OK.
bool EditReportDates(AppState& state, QWidget* parent);

// The warning both report dialogs give a start later than the end.
void warnInvalidDateRange(AppState& state);

} // namespace ovra
