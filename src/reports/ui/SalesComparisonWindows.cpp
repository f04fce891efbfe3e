/*
 * Builds the two sales-comparison report windows on a shared base that owns a Percents box, an
 * Item Level box, a period list and a Select button. Each control's click or activation goes
 * through reportingErrors into choiceMade or selectClicked, which act only while the window is
 * idle. Each subclass fills the period list in prepareControls through preparePeriods. In fill it
 * writes the chosen period's dates into the shared criteria, then captures the criteria, a view of
 * the boxes and the options into the closure that builds the report from the database.
 */
#include "reports/ui/SalesComparisonWindows.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesLayouts.h"
#include "reports/ui/ReportControls.h"
#include "reports/ui/ReportCriteriaDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace ovra {

SalesComparisonWindow::SalesComparisonWindow(AppState& state, ChildWindowHost& host,
                                             WindowId number, ReportLayout layout, ReportKind kind,
                                             int periodListWidth)
    : ReportWindow(state, host, number, std::move(layout)), kind_(kind),
      chkPercents_(makeReportCheckBox(QStringLiteral("chkPercents"), this,
                                      QStringLiteral("Percents"), false)),
      chkShowItems_(makeReportCheckBox(QStringLiteral("chkShowItems"), this,
                                       QStringLiteral("Item Level"), false)),
      cmbSelectDates_(makeReportList(QStringLiteral("cmbSelectDates"), this, periodListWidth)),
      cmdSelect_(makeReportButton(QStringLiteral("cmdSelect"), this, QStringLiteral("&Select"))) {
    // The list is spelled as initializer_list<QWidget*> because the four pointers are of different
    // widget types; each one is handed to the base through addControl.
    for (QWidget* control : std::initializer_list<QWidget*>{chkPercents_, chkShowItems_,
                                                            cmbSelectDates_, cmdSelect_}) {
        addControl(control);
    }
    // Both boxes and the period list share one handler, so any change of percents, item level or
    // period redisplays the report.
    for (QCheckBox* box : {chkPercents_, chkShowItems_}) {
        connect(box, &QCheckBox::clicked, this,
                reportingErrors(this, state_.messages, &SalesComparisonWindow::choiceMade));
    }
    // QComboBox::activated is emitted only for a choice made by the user, so the setCurrentIndex
    // calls in preparePeriods and selectClicked do not redisplay through this connection.
    connect(cmbSelectDates_, &QComboBox::activated, this,
            reportingErrors(this, state_.messages, &SalesComparisonWindow::choiceMade));
    connect(cmdSelect_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &SalesComparisonWindow::selectClicked));
}

bool SalesComparisonWindow::isPercents() const {
    return chkPercents_->isChecked();
}

bool SalesComparisonWindow::isItemLevel() const {
    return chkShowItems_->isChecked();
}

int SalesComparisonWindow::period() const {
    return cmbSelectDates_->currentIndex();
}

// The list is emptied before it is refilled; chosen may be -1, which leaves no entry chosen, so
// fill then leaves the criteria's dates as they are.
void SalesComparisonWindow::preparePeriods(const QStringList& entries, int chosen) {
    cmbSelectDates_->clear();
    cmbSelectDates_->addItems(entries);
    cmbSelectDates_->setCurrentIndex(chosen);
}

void SalesComparisonWindow::choiceMade() {
    // A click that comes while the window is not idle is dropped, not queued.
    if (isIdle()) {
        displayReport();
    }
}

void SalesComparisonWindow::selectClicked() {
    // Nothing happens unless the window is idle and the criteria dialog returns true.
    if (!isIdle() || !EditReportCriteria(state_, kind_, this)) {
        return;
    }
    {
        // LoadingControls is held only for this block, so it is gone before displayReport runs;
        // with -1 chosen, fill no longer overwrites the dates just set in the dialog.
        LoadingControls loading(state_);
        cmbSelectDates_->setCurrentIndex(-1);
    }
    displayReport();
}

SalesByMonthReportWindow::SalesByMonthReportWindow(AppState& state, ChildWindowHost& host)
    : SalesComparisonWindow(state, host, WindowId::CRSalesByMonth, salesByMonthLayout(),
                            ReportKind::SalesByMonth, 1215) {
    setObjectName(QStringLiteral("frmCRSalesByMonth"));
    setWindowTitle(QStringLiteral("Sales by Month"));
}

void SalesByMonthReportWindow::prepareControls() {
    const QDate today = GetToday(state_.clock);
    preparePeriods(salesByMonthYears(today), preselectedSalesByMonthYear(state_.criteria, today));
}

ReportWindow::Fill SalesByMonthReportWindow::fill() {
    // A negative index means no year is chosen; otherwise the index counts back from this year, so
    // index 0 is today's year and index 2 the year two before it.
    const bool isYearChosen = period() >= 0;
    if (isYearChosen) {
        chooseWholeYear(state_.criteria, GetToday(state_.clock).year() - period());
    }
    // The closure captures criteria, view and options by value as they stand now, after
    // chooseWholeYear has written the year's dates.
    return {[criteria = state_.criteria,
             view = SalesByMonthView{isPercents(), isItemLevel(), isYearChosen},
             options = state_.options](Database& db) {
                return buildSalesByMonthReport(db, criteria, view, options);
            },
            {}};
}

SalesByYearReportWindow::SalesByYearReportWindow(AppState& state, ChildWindowHost& host)
    : SalesComparisonWindow(state, host, WindowId::CRSalesByYear, salesByYearLayout(),
                            ReportKind::SalesByYear, 1935) {
    setObjectName(QStringLiteral("frmCRSalesByYear"));
    setWindowTitle(QStringLiteral("Sales by Year"));
}

void SalesByYearReportWindow::prepareControls() {
    preparePeriods(salesByYearPeriods(),
                   preselectedSalesByYearPeriod(state_.criteria, GetToday(state_.clock)));
}

ReportWindow::Fill SalesByYearReportWindow::fill() {
    const QDate today = GetToday(state_.clock);
    // The period is written into the criteria relative to today, and the view below also takes the
    // raw index, -1 included.
    if (period() >= 0) {
        chooseSalesByYearPeriod(state_.criteria, period(), today);
    }
    // today is captured as well, so the build works from the same day that chooseSalesByYearPeriod
    // used for the criteria.
    return {[criteria = state_.criteria,
             view = SalesByYearView{isPercents(), isItemLevel(), period()},
             options = state_.options, today](Database& db) {
                return buildSalesByYearReport(db, criteria, view, options, today);
            },
            {}};
}

} // namespace ovra
