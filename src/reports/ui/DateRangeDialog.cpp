/*
 * A modal dialog for picking a report date range. It holds a frame of two date pickers, four
 * quick-range buttons in a two-by-two grid, and OK and Cancel. The dialog starts on the range it
 * is given, and the quick buttons only reset the pickers from today's date. OK copies the pickers
 * into the chosen range only when the start is not after the end. ChooseDateRange and
 * EditReportDates wrap the dialog, so callers either get an optional range or have the report
 * criteria updated in place.
 */
#include "reports/ui/DateRangeDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "reports/ui/DateRangeFrame.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// 1560 / 15 is 104 pixels, the same fifteen-to-one scale the inventory window applies to its
// widths.
constexpr int kRangeButtonWidth = 1560 / 15;

} // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
// buttons. chosen_ starts as the given range, so chosenRange returns that range until an OK
// replaces it.
DateRangeDialog::DateRangeDialog(AppState& state, const DateRange& range, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      chosen_(range),
      fraSelectDateRange(new DateRangeFrame(QStringLiteral("fraSelectDateRange"),
                                            QStringLiteral("Select Date Range"), this)),
      cmdYTD(
          makeNamed<QPushButton>(QStringLiteral("cmdYTD"), this, QStringLiteral("&Year-to-Date"))),
      cmdMTD(
          makeNamed<QPushButton>(QStringLiteral("cmdMTD"), this, QStringLiteral("&Month-to-Date"))),
      cmdLastYear(makeNamed<QPushButton>(QStringLiteral("cmdLastYear"), this,
                                         QStringLiteral("&Last Year"))),
      cmdLastMonth(makeNamed<QPushButton>(QStringLiteral("cmdLastMonth"), this,
                                          QStringLiteral("L&ast Month"))),
      cmdOK(makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"))),
      cmdCancel(
          makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("frmSelectDates"));
    setWindowTitle(QStringLiteral("Select Dates"));
    fraSelectDateRange->setRange(range);

    auto* quick = new QGridLayout;
    // The table order fixes the grid. Position 0 to 3 becomes row position / 2 and column position
    // % 2, so Year-to-Date and Month-to-Date share the first row and the two Last buttons the
    // second.
    const std::pair<QPushButton*, QuickRange> buttons[] = {{cmdYTD, QuickRange::YearToDate},
                                                           {cmdMTD, QuickRange::MonthToDate},
                                                           {cmdLastYear, QuickRange::LastYear},
                                                           {cmdLastMonth, QuickRange::LastMonth}};
    int position = 0;
    for (const auto& [button, quickRange] : buttons) {
        button->setMinimumWidth(kRangeButtonWidth);
        quick->addWidget(button, position / 2, position % 2);
        ++position;
        // Each lambda captures its own copy of the QuickRange, so every button reports its own
        // range.
        connect(button, &QPushButton::clicked, this,
                [this, chosen = quickRange] { quickRangeChosen(chosen); });
    }
    cmdOK->setDefault(true);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdOK);
    closing->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSelectDateRange);
    layout->addLayout(quick);
    layout->addSpacing(12);
    layout->addLayout(closing);
    // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Colours are applied once the layout is built. The frame's two lists say which of its
    // controls take bold text and which take regular text.
    SetColors(state_.options, *this, fraSelectDateRange->regularTextControls(),
              fraSelectDateRange->boldTextControls());
    connect(cmdOK, &QPushButton::clicked, this, &DateRangeDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DateRangeDialog::quickRangeChosen(QuickRange range) {
    // Today comes from state_.clock, not directly from the system. The OK check still applies to
    // the range set here.
    fraSelectDateRange->setRange(quickRange(range, GetToday(state_.clock)));
}

void DateRangeDialog::okClicked() {
    const DateRange range = fraSelectDateRange->range();
    // Equal dates pass, giving a one-day range. On a start after the end the dialog stays open,
    // and chosen_ keeps its earlier value.
    if (range.start > range.end) {
        warnInvalidDateRange(state_);
        return;
    }
    chosen_ = range;
    accept();
}

std::optional<DateRange> ChooseDateRange(AppState& state, const DateRange& range, QWidget* parent) {
    DateRangeDialog dialog(state, range, parent);
    // Any result but Accepted, such as Cancel or Esc, gives no range.
    if (RunModal(state, dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    // The range is copied out before the local dialog is destroyed on return.
    return dialog.chosenRange();
}

bool EditReportDates(AppState& state, QWidget* parent) {
    const std::optional<DateRange> chosen =
        ChooseDateRange(state, {state.criteria.startDate, state.criteria.endDate}, parent);
    // The criteria change only after OK; Cancel leaves both dates as they were.
    if (chosen) {
        state.criteria.startDate = chosen->start;
        state.criteria.endDate = chosen->end;
    }
    return chosen.has_value();
}

void warnInvalidDateRange(AppState& state) {
    state.messages.warning(QStringLiteral("Start Date cannot be later than End Date."),
                           QStringLiteral("Invalid Date Range"));
}

} // namespace ovra
