/*
 * Builds the print range dialog and keeps its choices in state_.options as the user clicks, so
 * each run starts from the last one. Three radio buttons pick the displayed order, a date range or
 * a number range. The date frame, the number frame and the displayed order's number share one grid
 * cell, and setOrderFrame shows the one that matches the checked button; the status and sequence
 * controls show only for a range. Print reads every control into a ReceiptPrintRange through
 * range(), lets printRangeRefusal veto it with a warning, and accepts only a range that is not
 * refused.
 */
#include "receipts/ui/PrintReceiptsDialog.h"

#include "core/AppState.h"
#include "core/ui/BoldText.h"
#include "core/ui/DatePicker.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Passed as the length of both order number boxes.
constexpr int kOrderNumberLength = 6;
constexpr double kHeadingPoints = 9.75;

void setPoints(QWidget* widget, double points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

// A centred, bold 9.75-point caption, used for the dialog's title and for the two date headings.
QLabel* heading(const char* name, const char* caption, QWidget* parent) {
    auto* label = makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
    label->setAlignment(Qt::AlignHCenter);
    setBold(label, true);
    setPoints(label, kHeadingPoints);
    return label;
}

QLineEdit* orderNumberBox(const char* name, qint64 orderNumber, QWidget* parent) {
    auto* box = makeDigitBox(QLatin1String(name), parent, kOrderNumberLength);
    box->setText(QString::number(orderNumber));
    return box;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual close,
// minimise and maximise buttons.
PrintReceiptsDialog::PrintReceiptsDialog(AppState& state, ReceiptKind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("frmPrintReceipts"));
    setWindowTitle(QStringLiteral("Print"));
    // Cancelled from the start, so closing before any Print reads as cancelled.
    state_.keys.isDialogCancelled = true;
    const OptionValues& options = state_.options;

    lblPrint = heading("lblPrint",
                       kind == ReceiptKind::PackingList ? "Print Packing Slips"
                                                        : "Print Receipts and Invoices",
                       this);
    optPrint_0 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optPrint"), 0), this,
                                         QStringLiteral("Displayed Order"));
    optPrint_1 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optPrint"), 1), this,
                                         QStringLiteral("Order Date Range"));
    optPrint_2 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optPrint"), 2), this,
                                         QStringLiteral("Order Number Range"));
    // The builders create the check boxes, pickers and number boxes used below, so they must run
    // before the layout is built and before the options are copied in.
    fraOrderDateRange = buildDateFrame();
    fraOrderNumberRange = buildNumberFrame();
    lblOrderNumberTitle = makeNamed<QLabel>(QStringLiteral("lblOrderNumberTitle"), this,
                                            QStringLiteral("Order Number:"));
    setBold(lblOrderNumberTitle, true);
    lblOrderNumber = makeNamed<QLabel>(QStringLiteral("lblOrderNumber"), this,
                                       QLatin1Char(' ') + QString::number(state_.keys.orderNumber));
    fraShippedStatus = buildStatusFrame();
    cmbOrderNumberSequence = makeNamed<QComboBox>(QStringLiteral("cmbOrderNumberSequence"), this);
    cmbOrderNumberSequence->addItems(
        {QStringLiteral("Ascending Order Numbers"), QStringLiteral("Descending Order Numbers")});
    // Any nonzero stored value selects the descending entry, index 1.
    cmbOrderNumberSequence->setCurrentIndex(options.isPrintDescending != 0 ? 1 : 0);
    cmdPrint = makeNamed<QPushButton>(QStringLiteral("cmdPrint"), this, QStringLiteral("Print"));
    cmdPrint->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    // The two frames and the displayed order's number share one place: only one shows.
    auto* displayed = new QHBoxLayout;
    displayed->addStretch();
    displayed->addWidget(lblOrderNumberTitle);
    displayed->addWidget(lblOrderNumber);
    displayed->addStretch();
    auto* place = new QGridLayout;
    // All three sit in cell (0, 0). The row keeps at least the date frame's height, so the middle
    // of the dialog does not shrink while that frame is hidden.
    place->addLayout(displayed, 0, 0, Qt::AlignCenter);
    place->addWidget(fraOrderDateRange, 0, 0);
    place->addWidget(fraOrderNumberRange, 0, 0);
    place->setRowMinimumHeight(0, fraOrderDateRange->sizeHint().height());

    auto* choices = new QGridLayout;
    choices->addWidget(optPrint_0, 0, 0);
    choices->addWidget(optPrint_1, 1, 0);
    choices->addWidget(optPrint_2, 1, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(cmbOrderNumberSequence, 0, 0);
    bottom->addWidget(cmdPrint, 0, 1);
    bottom->addWidget(cmdCancel, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrint);
    layout->addLayout(choices);
    layout->addLayout(place);
    layout->addWidget(fraShippedStatus);
    layout->addLayout(bottom);
    // The dialog takes its layout's size hint and cannot be resized by the user; it grows and
    // shrinks as frames show and hide.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    chkIncludeShippedYes->setChecked(options.isShippedYesPrinted);
    chkIncludeShippedNo->setChecked(options.isShippedNoPrinted);
    chkIncludeShippedNA->setChecked(options.isShippedNAPrinted);
    // Only the stored choice's button is checked here; setChecked does not emit clicked, so the
    // option is not written back.
    switch (printRangeChoiceOf(options.printRangeChoice)) {
    case PrintRangeChoice::OrderDates:
        optPrint_1->setChecked(true);
        break;
    case PrintRangeChoice::OrderNumbers:
        optPrint_2->setChecked(true);
        break;
    case PrintRangeChoice::DisplayedOrder:
        optPrint_0->setChecked(true);
        break;
    }
    setOrderFrame();
    // Both pickers and the shared criteria dates start at today, even if the dialog is cancelled
    // later.
    setDates(state_.clock.today());

    SetColors(options, *this,
              {optPrint_0, optPrint_1, optPrint_2, chkIncludeShippedYes, chkIncludeShippedNo,
               chkIncludeShippedNA, startDate_->weekdayLabel(), endDate_->weekdayLabel(), lblTo,
               lblOrderNumber},
              {lblPrint, fraOrderDateRange, fraOrderNumberRange, fraShippedStatus, lblStartDate,
               lblEndDate, lblOrderNumberTitle});
    selectTextOnFocus({txtFromOrderNumber, txtToOrderNumber});

    // Each button stores its index in the list, 0 to 2, as the range choice, then updates the
    // visible frame; clicked comes only from the user.
    int index = 0;
    for (QRadioButton* option : {optPrint_0, optPrint_1, optPrint_2}) {
        connect(option, &QRadioButton::clicked, this, [this, index] {
            state_.options.printRangeChoice = index;
            setOrderFrame();
        });
        ++index;
    }
    // activated comes only from a user's choice and gives 0 for ascending or 1 for descending,
    // which is stored as it is.
    connect(cmbOrderNumberSequence, &QComboBox::activated, this,
            [this](int chosen) { state_.options.isPrintDescending = chosen; });
    // Pairs each status box with its option member so that one lambda serves all three. The
    // init-capture copies the member pointer, because a structured binding cannot be captured
    // directly before C++20.
    for (const auto& [box, option] :
         {std::pair{chkIncludeShippedYes, &OptionValues::isShippedYesPrinted},
          std::pair{chkIncludeShippedNo, &OptionValues::isShippedNoPrinted},
          std::pair{chkIncludeShippedNA, &OptionValues::isShippedNAPrinted}}) {
        connect(box, &QCheckBox::clicked, this,
                [this, member = option](bool checked) { state_.options.*member = checked; });
    }
    // Today and Yesterday reset both pickers and the criteria dates together; Yesterday on the
    // first of a month gives the last day of the previous month.
    connect(cmdToday, &QPushButton::clicked, this, [this] { setDates(state_.clock.today()); });
    connect(cmdYesterday, &QPushButton::clicked, this,
            [this] { setDates(state_.clock.today().addDays(-1)); });
    connect(cmdPrint, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &PrintReceiptsDialog::printClicked));
    // Cancel goes through the reject override, which marks the dialog cancelled.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox* PrintReceiptsDialog::buildDateFrame() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraOrderDateRange"), this,
                                       QStringLiteral("Order Date Range"));
    boldCaption(frame);
    lblStartDate = heading("lblStartDate", "Start Date", frame);
    lblEndDate = heading("lblEndDate", "End Date", frame);
    startDate_ = new DatePicker(state_.clock.today(), frame, 0);
    endDate_ = new DatePicker(state_.clock.today(), frame, 1);
    cmdToday = makeNamed<QPushButton>(QStringLiteral("cmdToday"), frame, QStringLiteral("&Today"));
    cmdYesterday =
        makeNamed<QPushButton>(QStringLiteral("cmdYesterday"), frame, QStringLiteral("&Yesterday"));
    for (QPushButton* button : {cmdToday, cmdYesterday}) {
        // Buttons in a dialog are auto-default, so a focused Today or Yesterday would take Enter;
        // turning that off leaves Enter on Print.
        button->setAutoDefault(false);
    }
    auto* days = new QHBoxLayout;
    days->addWidget(cmdToday);
    days->addWidget(cmdYesterday);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lblStartDate);
    layout->addWidget(startDate_);
    layout->addWidget(lblEndDate);
    layout->addWidget(endDate_);
    layout->addLayout(days);
    return frame;
}

QGroupBox* PrintReceiptsDialog::buildNumberFrame() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraOrderNumberRange"), this,
                                       QStringLiteral("Order Number Range"));
    boldCaption(frame);
    // Both boxes start at the displayed order, so order 1234 gives the range 1234 to 1234.
    txtFromOrderNumber = orderNumberBox("txtFromOrderNumber", state_.keys.orderNumber, frame);
    txtToOrderNumber = orderNumberBox("txtToOrderNumber", state_.keys.orderNumber, frame);
    lblTo = makeNamed<QLabel>(QStringLiteral("lblTo"), frame, QStringLiteral("to"));
    lblTo->setAlignment(Qt::AlignCenter);
    setPoints(lblTo, kHeadingPoints);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(txtFromOrderNumber);
    layout->addWidget(lblTo);
    layout->addWidget(txtToOrderNumber);
    return frame;
}

QGroupBox* PrintReceiptsDialog::buildStatusFrame() {
    auto* frame = makeNamed<QGroupBox>(QStringLiteral("fraShippedStatus"), this,
                                       QStringLiteral("Shipped Status"));
    boldCaption(frame);
    // Their ticks are set from the options by the constructor, after this frame exists.
    chkIncludeShippedYes =
        makeNamed<QCheckBox>(QStringLiteral("chkIncludeShippedYes"), frame, QStringLiteral("Yes"));
    chkIncludeShippedNo =
        makeNamed<QCheckBox>(QStringLiteral("chkIncludeShippedNo"), frame, QStringLiteral("No"));
    chkIncludeShippedNA =
        makeNamed<QCheckBox>(QStringLiteral("chkIncludeShippedNA"), frame, QStringLiteral(" N/A"));
    auto* layout = new QHBoxLayout(frame);
    for (QCheckBox* box : {chkIncludeShippedYes, chkIncludeShippedNo, chkIncludeShippedNA}) {
        layout->addWidget(box);
    }
    return frame;
}

void PrintReceiptsDialog::setOrderFrame() {
    const bool dates = optPrint_1->isChecked();
    const bool numbers = optPrint_2->isChecked();
    // With no button checked, the visibility is left as it is. With the date range chosen, the
    // date frame, the status frame and the sequence show, while the number frame and the displayed
    // order's number hide.
    if (!dates && !numbers && !optPrint_0->isChecked()) {
        return;
    }
    fraOrderDateRange->setVisible(dates);
    fraOrderNumberRange->setVisible(numbers);
    fraShippedStatus->setVisible(dates || numbers);
    cmbOrderNumberSequence->setVisible(dates || numbers);
    lblOrderNumberTitle->setVisible(!dates && !numbers);
    lblOrderNumber->setVisible(!dates && !numbers);
}

void PrintReceiptsDialog::setDates(const QDate& date) {
    // The criteria are written at once, not only on Print.
    state_.criteria.startDate = date;
    state_.criteria.endDate = date;
    startDate_->setDate(date);
    endDate_->setDate(date);
}

ReceiptPrintRange PrintReceiptsDialog::range() const {
    ReceiptPrintRange range;
    // Any state but the date or number button, including no button checked, counts as the
    // displayed order.
    range.choice = optPrint_1->isChecked()   ? PrintRangeChoice::OrderDates
                   : optPrint_2->isChecked() ? PrintRangeChoice::OrderNumbers
                                             : PrintRangeChoice::DisplayedOrder;
    // Every field is filled whatever the choice, so the dates and numbers are read even for the
    // displayed order.
    range.startDate = startDate_->date();
    range.endDate = endDate_->date();
    // orderNumberRange turns the two box texts into the from and to numbers.
    std::tie(range.fromOrder, range.toOrder) =
        orderNumberRange(txtFromOrderNumber->text(), txtToOrderNumber->text());
    range.descending = cmbOrderNumberSequence->currentIndex() != 0;
    range.shippedYes = chkIncludeShippedYes->isChecked();
    range.shippedNo = chkIncludeShippedNo->isChecked();
    range.shippedNA = chkIncludeShippedNA->isChecked();
    return range;
}

void PrintReceiptsDialog::reject() {
    // Set before the base reject, so whatever runs on rejected or finished already sees the dialog
    // cancelled.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

void PrintReceiptsDialog::printClicked() {
    // Cleared before the check. After a refused range the dialog stays open with the key false,
    // until Print is accepted or reject sets it again.
    state_.keys.isDialogCancelled = false;
    const ReceiptPrintRange chosen = range();
    if (const std::optional<MessageText> refusal = printRangeRefusal(chosen)) {
        state_.messages.warning(refusal->text, refusal->title);
        return;
    }
    // The pickers can be changed directly, so the chosen dates are copied into the criteria once
    // more; other choices leave the criteria as setDates last set them.
    if (chosen.choice == PrintRangeChoice::OrderDates) {
        state_.criteria.startDate = chosen.startDate;
        state_.criteria.endDate = chosen.endDate;
    }
    accept();
}

} // namespace ovra
