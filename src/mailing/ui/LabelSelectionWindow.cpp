/*
 * Builds the window where customer and vendor or contact address labels are gathered into an
 * editable list and sent to a label sheet. The Select buttons lead to displayLabels, which picks a
 * LabelRead from labelSource_, the customer report flag or the customer options. It runs that read
 * beside the window with a LabelBuilder and appends the result to labels_ near the previous
 * selection. The edit buttons change labels_ directly, then call showList to refresh model_ and
 * reselect a row, and displayLabelCount where the count can change. Print Preview turns the list
 * into rows, writes them to the sheet in slices and then opens the MailIt window.
 */
#include "mailing/ui/LabelSelectionWindow.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DateFormatting.h"
#include "core/OptionsStore.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/WaitingBesideWindow.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TextListItem.h"
#include "mailing/ContactList.h"
#include "mailing/LabelBuilder.h"
#include "mailing/LabelRows.h"
#include "mailing/MailingHelp.h"
#include "mailing/ui/EditLabelDialog.h"
#include "mailing/ui/LabelListModel.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>
#include <variant>

namespace ovra {

namespace {

// Length limit handed to makeDigitBox for each of the three customer number boxes.
constexpr int kLongestNumberText = 10;
// Length limit for the order date box, which holds free date text that ParseUserDate reads later.
constexpr int kLongestDateText = 20;
// Title of the warning that selectedLabel shows when Change, Remove or Duplicate finds no label
// under the selection.
const QString kNoLabelSelected = QStringLiteral("No Label Selected");

} // namespace

// labels_ is declared before model_ in the class, so it already exists when the model is handed a
// reference to it here.
LabelSelectionWindow::LabelSelectionWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Labels, Placement::Centred),
      model_(new LabelListModel(labels_, this)) {
    setObjectName(QStringLiteral("frmLabels"));
    setWindowTitle(QStringLiteral("Select Labels for Printing"));
    setHelpContext(state_, *this, kLabelsHelp);

    fraCustomers =
        makeNamed<QGroupBox>(QStringLiteral("fraCustomers"), this, QStringLiteral("Customers"));
    // The three options share fraCustomers as parent, so Qt's auto-exclusive radio buttons keep
    // exactly one of them checked once any is chosen.
    optCustomers_0 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optCustomers"), 0),
                                             fraCustomers, QStringLiteral("Customer Number"));
    optCustomers_1 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optCustomers"), 1),
                                             fraCustomers, QStringLiteral("Customer Numbers"));
    optCustomers_2 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optCustomers"), 2), fraCustomers,
                                QStringLiteral("Customers With Orders On"));
    txtCustomerNumber =
        makeDigitBox(QStringLiteral("txtCustomerNumber"), fraCustomers, kLongestNumberText);
    txtFromCustomerNumber =
        makeDigitBox(QStringLiteral("txtFromCustomerNumber"), fraCustomers, kLongestNumberText);
    lblTo = makeNamed<QLabel>(QStringLiteral("lblTo"), fraCustomers, QStringLiteral("to"));
    txtToCustomerNumber =
        makeDigitBox(QStringLiteral("txtToCustomerNumber"), fraCustomers, kLongestNumberText);
    txtOrderDate = makeLimitedBox(QStringLiteral("txtOrderDate"), fraCustomers, kLongestDateText);
    cmdPlus = makeNamed<QPushButton>(QStringLiteral("cmdPlus"), fraCustomers, QStringLiteral("+"));
    cmdMinus =
        makeNamed<QPushButton>(QStringLiteral("cmdMinus"), fraCustomers, QStringLiteral("-"));
    for (QPushButton* step : {cmdPlus, cmdMinus}) {
        // Each step button is fixed at the width of "MM" plus 8 pixels, enough for the
        // one-character caption.
        step->setFixedWidth(step->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8);
    }
    chkShippedNA = makeNamed<QCheckBox>(QStringLiteral("chkShippedNA"), fraCustomers,
                                        QStringLiteral("Include Shipped N/A"));
    chkUseShipTo = makeNamed<QCheckBox>(QStringLiteral("chkUseShipTo"), fraCustomers,
                                        QStringLiteral("Use Ship To From Last Order"));
    cmdOKCustomers = makeNamed<QPushButton>(QStringLiteral("cmdOKCustomers"), fraCustomers,
                                            QStringLiteral("Select"));
    fraVendors = makeNamed<QGroupBox>(QStringLiteral("fraVendors"), this,
                                      QStringLiteral("Vendors and Contacts"));
    lstVendors = makeNamed<QListWidget>(QStringLiteral("lstVendors"), fraVendors);
    // Sorting reorders items by their text, so a row's position says nothing about which contact
    // it is; displayLabels reads the number from Qt::UserRole instead.
    lstVendors->setSortingEnabled(true);
    cmdAllVendors =
        makeNamed<QPushButton>(QStringLiteral("cmdAllVendors"), fraVendors, QStringLiteral("All"));
    cmdClearVendors = makeNamed<QPushButton>(QStringLiteral("cmdClearVendors"), fraVendors,
                                             QStringLiteral("Clear"));
    cmdOKVendors = makeNamed<QPushButton>(QStringLiteral("cmdOKVendors"), fraVendors,
                                          QStringLiteral("Select"));
    boldCaption(fraCustomers);
    boldCaption(fraVendors);

    lblLabelCount =
        makeBoldLabel(QStringLiteral("lblLabelCount"), this, QStringLiteral("0 Labels"));
    lblLabelCount->setAlignment(Qt::AlignCenter);
    // The label table shows labels_ through model_, so every change to labels_ must be followed by
    // model_->refresh() in showList.
    lstLabels = makeLongRowList(QStringLiteral("lstLabels"), this, model_);
    lstLabels->setMinimumSize(320, 360);
    cmdClear = makeNamed<QPushButton>(QStringLiteral("cmdClear"), this, QStringLiteral("&Clear"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("C&hange"));
    cmdRemove =
        makeNamed<QPushButton>(QStringLiteral("cmdRemove"), this, QStringLiteral("&Remove"));
    cmdInsert =
        makeNamed<QPushButton>(QStringLiteral("cmdInsert"), this, QStringLiteral("&Insert"));
    cmdDupe = makeNamed<QPushButton>(QStringLiteral("cmdDupe"), this, QStringLiteral("&Duplicate"));
    cmdPrint =
        makeNamed<QPushButton>(QStringLiteral("cmdPrint"), this, QStringLiteral("&Print Preview"));
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    // Escape runs the same Close path as the button, so closing that way also returns to the home
    // screen.
    setEscapeButton(cmdClose);

    // Rows 0 to 2 pair each option with its input, rows 3 and 4 hold the check boxes across both
    // columns, and row 5 right-aligns Select.
    auto* customers = new QGridLayout(fraCustomers);
    customers->addWidget(optCustomers_0, 0, 0);
    customers->addWidget(txtCustomerNumber, 0, 1);
    customers->addWidget(optCustomers_1, 1, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(txtFromCustomerNumber);
    range->addWidget(lblTo);
    range->addWidget(txtToCustomerNumber);
    customers->addLayout(range, 1, 1);
    customers->addWidget(optCustomers_2, 2, 0);
    auto* day = new QHBoxLayout;
    day->addWidget(txtOrderDate);
    day->addWidget(cmdPlus);
    day->addWidget(cmdMinus);
    customers->addLayout(day, 2, 1);
    customers->addWidget(chkShippedNA, 3, 0, 1, 2);
    customers->addWidget(chkUseShipTo, 4, 0, 1, 2);
    customers->addWidget(cmdOKCustomers, 5, 1, Qt::AlignRight);
    auto* vendorButtons = new QHBoxLayout;
    vendorButtons->addWidget(cmdAllVendors);
    vendorButtons->addWidget(cmdClearVendors);
    vendorButtons->addStretch();
    vendorButtons->addWidget(cmdOKVendors);
    auto* vendors = new QVBoxLayout(fraVendors);
    vendors->addWidget(lstVendors);
    vendors->addLayout(vendorButtons);
    auto* choices = new QVBoxLayout;
    choices->addWidget(fraCustomers);
    // Stretch factor 1 gives the vendor list all spare height, while the customer frame keeps its
    // natural size.
    choices->addWidget(fraVendors, 1);

    auto* editing = new QHBoxLayout;
    for (QPushButton* button : {cmdClear, cmdChange, cmdRemove, cmdInsert, cmdDupe}) {
        editing->addWidget(button);
    }
    auto* closing = new QHBoxLayout;
    closing->addWidget(cmdPrint);
    closing->addStretch();
    closing->addWidget(cmdClose);
    auto* list = new QVBoxLayout;
    list->addWidget(lblLabelCount);
    list->addWidget(lstLabels, 1);
    list->addLayout(editing);
    list->addLayout(closing);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices);
    // The label list side takes the spare width, and the choices column keeps its natural width.
    layout->addLayout(list, 1);

    SetColors(state_.options, *this,
              {optCustomers_0, optCustomers_1, optCustomers_2, lblTo, chkShippedNA, chkUseShipTo},
              {lblLabelCount, fraCustomers, fraVendors});
    // The four text boxes select their whole text on focus, so typing replaces the old number or
    // date.
    selectTextOnFocus(
        {txtCustomerNumber, txtFromCustomerNumber, txtToCustomerNumber, txtOrderDate});

    for (QRadioButton* option : {optCustomers_0, optCustomers_1, optCustomers_2}) {
        // toggled fires both for the option turning on and for the one turning off, so only the
        // one turning on calls optionChosen, once per change.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                optionChosen();
            }
        });
    }
    // Typing in a box checks its option, so Select reads what was just typed. setChecked then
    // raises toggled, which runs optionChosen.
    connect(txtCustomerNumber, &QLineEdit::textChanged, optCustomers_0,
            [this] { optCustomers_0->setChecked(true); });
    for (QLineEdit* box : {txtFromCustomerNumber, txtToCustomerNumber}) {
        connect(box, &QLineEdit::textChanged, optCustomers_1,
                [this] { optCustomers_1->setChecked(true); });
    }
    connect(txtOrderDate, &QLineEdit::textChanged, optCustomers_2,
            [this] { optCustomers_2->setChecked(true); });
    // The step buttons move the order date by one day either way through stepOrderDate.
    connect(cmdPlus, &QPushButton::clicked, this, [this] { stepOrderDate(1); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { stepOrderDate(-1); });
    // reportingErrors wraps each slot that reads or writes data, so its failures reach the user
    // through state_.messages.
    connect(cmdOKCustomers, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelSelectionWindow::customersSelectClicked));
    connect(cmdOKVendors, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelSelectionWindow::vendorsSelectClicked));
    connect(cmdAllVendors, &QPushButton::clicked, this, [this] { tickAllVendors(true); });
    connect(cmdClearVendors, &QPushButton::clicked, this, [this] { tickAllVendors(false); });
    connect(cmdClear, &QPushButton::clicked, this, &LabelSelectionWindow::clearClicked);
    connect(cmdChange, &QPushButton::clicked, this, &LabelSelectionWindow::changeClicked);
    // A double click and the Enter key in the list lead to the same Change path as the button.
    connect(lstLabels, &QTableView::doubleClicked, this, &LabelSelectionWindow::changeClicked);
    onEnterKey(lstLabels, [this] { changeClicked(); });
    connect(cmdRemove, &QPushButton::clicked, this, &LabelSelectionWindow::removeClicked);
    connect(cmdInsert, &QPushButton::clicked, this, &LabelSelectionWindow::insertClicked);
    connect(cmdDupe, &QPushButton::clicked, this, &LabelSelectionWindow::duplicateClicked);
    connect(cmdPrint, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelSelectionWindow::printPreviewClicked));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &LabelSelectionWindow::closeClicked));
}

void LabelSelectionWindow::loaded() {
    // The window's options are reloaded before anything is read, so later reads use the current
    // settings.
    reloadWindowOptions(state_, {OptionTable::Number});
    // The source is reset to customers on each load, so a vendor choice does not carry over into a
    // customer report run.
    labelSource_ = QLatin1Char('C');
    std::vector<ContactLine> vendors;
    // When the opening read fails the window returns here, leaving the vendor list and the order
    // date empty.
    if (!readOpening([&vendors](Database& db) { vendors = loadContactLines(db); })) {
        return;
    }
    showVendors(vendors);
    // The order date starts at today, formatted the same way stepOrderDate writes it.
    txtOrderDate->setText(FormatShortDate(state_.clock.today()));
    // The customers the report hands on are labelled once the window shows; a refusal leaves it
    // open with no labels, as a refused Select does.
    if (state_.customerReport.isLabelsFromCustomerReport) {
        runReportingErrors(this, state_.messages, [this] { displayLabels(); });
    }
}

// Clears the list first so repeated calls replace the vendors rather than add to them. Each item
// keeps its contact number in Qt::UserRole and starts unticked.
void LabelSelectionWindow::showVendors(const std::vector<ContactLine>& vendors) {
    lstVendors->clear();
    for (const ContactLine& contact : vendors) {
        auto* item = new TextListItem(contact.line, lstVendors);
        item->setData(Qt::UserRole, contact.number);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void LabelSelectionWindow::optionChosen() {
    // Only the order-day option uses the orders' own ship-to, so the caption loses "From Last
    // Order" while that option is checked.
    chkUseShipTo->setText(optCustomers_2->isChecked()
                              ? QStringLiteral("Use Ship To")
                              : QStringLiteral("Use Ship To From Last Order"));
}

void LabelSelectionWindow::stepOrderDate(int days) {
    // Text that does not parse leaves the box unchanged. A parsed date moves by whole days across
    // month and year ends.
    const std::optional<QDateTime> date = ParseUserDate(txtOrderDate->text());
    if (date) {
        txtOrderDate->setText(FormatShortDate(date->date().addDays(days)));
    }
}

int LabelSelectionWindow::selectedEntry() const {
    const QModelIndex current = lstLabels->currentIndex();
    // Gives the current row only when it is also selected, because the current index can stay
    // valid after the selection is cleared. Otherwise it gives -1.
    return current.isValid() && lstLabels->selectionModel()->isSelected(current) ? current.row()
                                                                                 : -1;
}

void LabelSelectionWindow::showList(int selection) {
    model_->refresh();
    // A selection of -1, or one past the end, refreshes the list without setting a current row.
    // Clear relies on this.
    if (selection >= 0 && selection < labels_.size()) {
        lstLabels->setCurrentIndex(model_->index(selection));
        lstLabels->scrollTo(model_->index(selection));
    }
}

void LabelSelectionWindow::displayLabelCount() {
    // The caption counts labels rather than rows of the table, since a label can span several
    // rows.
    lblLabelCount->setText(labelCountCaption(labels_.labelCount()));
}

// Reads the check boxes and inputs now and captures their values, so the returned read can run
// beside the window without touching widgets. It gives nothing when the date is refused or no
// option is checked.
std::optional<LabelSelectionWindow::LabelRead> LabelSelectionWindow::customerLabels() {
    const bool useShipTo = chkUseShipTo->isChecked();
    if (optCustomers_0->isChecked()) {
        // A single number becomes a range from it to itself; for example, 42 reads customers 42
        // through 42.
        const double number = NumericValue(txtCustomerNumber->text());
        return [number, useShipTo](LabelBuilder& builder) {
            return builder.customerRange(number, number, useShipTo);
        };
    }
    if (optCustomers_1->isChecked()) {
        // resolveCustomerRange may give back corrected texts for either end. Writing them to the
        // boxes raises textChanged, which only rechecks the option that is already checked.
        const CustomerNumberRange range = resolveCustomerRange(
            NumericValue(txtFromCustomerNumber->text()), NumericValue(txtToCustomerNumber->text()));
        if (range.fromText) {
            txtFromCustomerNumber->setText(*range.fromText);
        }
        if (range.toText) {
            txtToCustomerNumber->setText(*range.toText);
        }
        return [range, useShipTo](LabelBuilder& builder) {
            return builder.customerRange(range.from, range.to, useShipTo);
        };
    }
    if (optCustomers_2->isChecked()) {
        const std::optional<QDateTime> day = ParseUserDate(txtOrderDate->text());
        if (!day) {
            // An unparseable date is refused with a warning and focus returns to the box;
            // displayLabels then adds nothing.
            state_.messages.warning(QStringLiteral("Date format invalid."),
                                    QStringLiteral("Invalid Date"));
            txtOrderDate->setFocus();
            return std::nullopt;
        }
        // The date, the not-shipped choice and the ship-to choice are copied into the read, so
        // later edits to the window cannot change it.
        return [day = day->date(), includeNotShipped = chkShippedNA->isChecked(),
                useShipTo](LabelBuilder& builder) {
            return builder.ordersOfDay(day, includeNotShipped, useShipTo);
        };
    }
    // Reached only when no option is checked, and then displayLabels returns without a warning.
    return std::nullopt;
}

void LabelSelectionWindow::displayLabels() {
    // With no selection the previous entry counts as 0, so append still gets a valid position.
    const int previous = std::max(selectedEntry(), 0);
    LabelRead read;
    if (labelSource_ == QLatin1Char('V')) {
        QList<qint64> ticked;
        // Collects the numbers of the ticked vendors and contacts from Qt::UserRole, since the
        // sorted rows follow text order.
        for (int i = 0; i < lstVendors->count(); ++i) {
            if (lstVendors->item(i)->checkState() == Qt::Checked) {
                ticked << lstVendors->item(i)->data(Qt::UserRole).toLongLong();
            }
        }
        read = [ticked](LabelBuilder& builder) { return builder.contacts(ticked); };
    } else if (state_.customerReport.isLabelsFromCustomerReport) {
        // The flag is cleared before the list is checked, so a later Select reads the customer
        // options even when the report's list is refused.
        state_.customerReport.isLabelsFromCustomerReport = false;
        const std::vector<qint64>& listed = state_.customerReport.selectedCustomerNumbers;
        // An empty list, or one that starts with 0, adds nothing and leaves the window open with
        // no new labels.
        if (listed.empty() || listed.front() == 0) {
            return;
        }
        read = [listed](LabelBuilder& builder) { return builder.listedCustomers(listed); };
    } else if (std::optional<LabelRead> chosen = customerLabels()) {
        read = std::move(*chosen);
    } else {
        return;
    }
    std::vector<LabelEntry> added;
    // The read runs beside the window with a LabelBuilder over the database and the home country
    // number. When it fails, labels_ is left untouched.
    if (!readBeside([&added, &read, homeCountry = state_.options.homeCountryNumber](Database& db) {
            LabelBuilder builder(db, homeCountry);
            added = read(builder);
        })) {
        return;
    }
    // append places the new entries relative to the previous selection and returns the row to
    // show, which showList then selects and scrolls to.
    showList(labels_.append(std::move(added), previous));
    displayLabelCount();
}

void LabelSelectionWindow::customersSelectClicked() {
    // Select in the customer frame always switches the source back to customers before reading.
    labelSource_ = QLatin1Char('C');
    displayLabels();
}

void LabelSelectionWindow::vendorsSelectClicked() {
    // Two refusals come before the source changes: no vendors loaded at all, and none ticked.
    if (lstVendors->count() == 0) {
        state_.messages.warning(QStringLiteral("No Vendors or Contacts on database."),
                                QStringLiteral("No Vendors or Contacts"));
        return;
    }
    bool anyTicked = false;
    for (int i = 0; i < lstVendors->count(); ++i) {
        anyTicked = anyTicked || lstVendors->item(i)->checkState() == Qt::Checked;
    }
    if (!anyTicked) {
        state_.messages.warning(QStringLiteral("Select Vendor or Contact first."),
                                QStringLiteral("No Vendor or Contact Selected"));
        return;
    }
    // The source changes only after both checks pass, so a refused vendor Select keeps the earlier
    // source.
    labelSource_ = QLatin1Char('V');
    displayLabels();
}

void LabelSelectionWindow::tickAllVendors(bool ticked) {
    // An empty list returns before setCurrentRow(0), which would have no row to make current.
    if (lstVendors->count() == 0) {
        return;
    }
    for (int i = 0; i < lstVendors->count(); ++i) {
        lstVendors->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    lstVendors->setCurrentRow(0);
}

std::optional<LabelSpan> LabelSelectionWindow::selectedLabel(const QString& refusal) {
    // selectedEntry gives -1 without a selection. When labelAt finds no label, the caller's
    // refusal text is shown under kNoLabelSelected.
    const std::optional<LabelSpan> label = labels_.labelAt(selectedEntry());
    if (!label) {
        state_.messages.warning(refusal, kNoLabelSelected);
    }
    return label;
}

void LabelSelectionWindow::clearClicked() {
    labels_.clear();
    // -1 leaves the emptied list with no current row.
    showList(-1);
    displayLabelCount();
}

void LabelSelectionWindow::changeClicked() {
    const std::optional<LabelSpan> label =
        selectedLabel(QStringLiteral("Must select label to change!"));
    if (!label) {
        return;
    }
    // Cleared before the dialog runs, so a value left by an earlier dialog is not taken as a
    // cancel.
    state_.keys.isDialogCancelled = false;
    EditLabelDialog dialog(state_, labels_.linesOf(*label), this);
    RunModal(state_, dialog);
    // A cancelled edit leaves the label and the list as they were.
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // change replaces the label's lines with the dialog's lines and returns the row to select. The
    // count is not shown again here.
    showList(labels_.change(*label, dialog.lines()));
}

void LabelSelectionWindow::removeClicked() {
    const std::optional<LabelSpan> label =
        selectedLabel(QStringLiteral("Must select label to delete!"));
    if (!label) {
        return;
    }
    showList(labels_.remove(*label));
    displayLabelCount();
}

void LabelSelectionWindow::insertClicked() {
    // insertBlank receives the selection as it stands, -1 included, and returns the row to select.
    showList(labels_.insertBlank(selectedEntry()));
    displayLabelCount();
}

void LabelSelectionWindow::duplicateClicked() {
    const std::optional<LabelSpan> label =
        selectedLabel(QStringLiteral("Must select label to duplicate."));
    if (!label) {
        return;
    }
    showList(labels_.duplicate(*label));
    displayLabelCount();
}

// The sheet's rows are made beside the window from the list as it stands, then written in
// slices; the preview opens once the whole sheet is written.
void LabelSelectionWindow::printPreviewClicked() {
    // Busy is held in an optional so it can be released before the too-long warning. Otherwise it
    // lasts until the method returns.
    std::optional<BusyScope> busy(std::in_place, state_);
    std::variant<std::vector<LabelRow>, TooLongLabelLine> rows;
    // A false return from either wait ends the preview with nothing opened.
    if (!waitForWindow(
            *this, [this] { return isLoaded(); },
            [this, &rows] {
                // The rows are made from the entries shared out of labels_ when the work starts,
                // not by reading the window's widgets beside the window.
                return workBesideWindow(state_, [&rows, entries = labels_.sharedEntries()] {
                    rows = labelRowsOf(*entries);
                });
            })) {
        return;
    }
    // A label line too long for the sheet stops the preview. Busy is released first so the warning
    // shows on its own.
    if (const auto* tooLong = std::get_if<TooLongLabelLine>(&rows)) {
        busy.reset();
        const MessageText message = tooLongLineMessage(*tooLong);
        state_.messages.warning(message.text, message.title);
        return;
    }
    // The writer takes the rows moved out of the variant. Here the variant is known to hold rows,
    // because the too-long case has already returned.
    LabelSheetWriter writer(state_.company(), std::get<std::vector<LabelRow>>(std::move(rows)));
    if (!waitForWindow(
            *this, [this] { return isLoaded(); },
            [this, &writer] {
                // writeSlice is called a slice at a time until the writer has written the whole
                // sheet.
                return runInSlicesBesideWindow(state_, [&writer] { return writer.writeSlice(); });
            })) {
        return;
    }
    host_.openWindow(WindowId::MailIt);
}

void LabelSelectionWindow::closeClicked() {
    // The window closes first, then the host shows the home screen.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
