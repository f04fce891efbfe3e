/*
 * Runs Order Entry's customer column: a searchable, sortable list of customers with the Find frame
 * under it and the Add, Change, Delete, Email, Clear and All commands. loadCustomers reads the
 * list by asking ListCustomers for lines that match the sort, the inactive box and, only while a
 * Find runs, the frame's search, and hands them to the CustomerList model. The selection drives
 * everything else: each change emits customerChosen, whose handlers may destroy this widget, so
 * methods that emit check a QPointer and return false to tell their callers to stop. state_
 * carries keys (edit mode, customer number, cancel flag) to and from ShowCustomerDialog, and
 * isLoadingControls tells handlers to ignore changes made by code.
 */
#include "customers/ui/CustomerSide.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/LoadingControls.h"
#include "core/RecordLocks.h"
#include "core/RecordRereading.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/WebPage.h"
#include "core/ui/DialogControls.h"
#include "core/ui/SelectOnFocus.h"
#include "customers/CustomerDeletion.h"
#include "customers/CustomerList.h"
#include "customers/CustomerListing.h"
#include "customers/SelectedRowCheck.h"
#include "customers/ui/CustomerDialog.h"
#include "customers/ui/CustomerFindFrame.h"
#include "platform/StoredValues.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Most characters the incremental last-name search box accepts.
constexpr int kFilterTextLength = 20;
// The stored sort option for Customer Number. Stored options count from 1 while cmbSort counts
// from 0, which is why start() subtracts 1: option 3 is index 2.
constexpr int kNumberSortOption = 3;

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QPushButton>(QLatin1String(name), parent, QLatin1String(caption));
}

QLabel* makeLabel(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
}

} // namespace

// Builds the controls in one 400-pixel column and wires them in connectControls; nothing is read
// from the database until start().
CustomerSide::CustomerSide(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), customerList_(new CustomerList(this)) {
    setFixedWidth(400);
    lblFindLastName = makeLabel("lblFindLastName", "Last Name:", this);
    txtFindLastName = makeLimitedBox(QStringLiteral("txtFindLastName"), this, kFilterTextLength);
    lstCustomers = makeRowList(QStringLiteral("lstCustomers"), this, customerList_);
    lblCustomers = makeLabel("lblCustomers", "0 Customers", this);
    chkInactive = makeNamed<QCheckBox>(QStringLiteral("chkInactive"), this,
                                       QStringLiteral("Inactive Customers(*)"));
    lblSort = makeLabel("lblSort", "Sort", this);
    cmbSort = makeNamed<QComboBox>(QStringLiteral("cmbSort"), this);
    cmbSort->addItems({QStringLiteral("Company"), QStringLiteral("Last Name"),
                       QStringLiteral("Customer Number")});
    cmdAddCustomer = makeButton("cmdAddCustomer", "Add", this);
    cmdChangeCustomer = makeButton("cmdChangeCustomer", "Change", this);
    cmdDeleteCustomer = makeButton("cmdDeleteCustomer", "Delete", this);
    cmdEmail = makeButton("cmdEmail", "Email", this);
    cmdClearCustomers = makeButton("cmdClearCustomers", "Clear", this);
    cmdShowAll = makeButton("cmdShowAll", "All", this);
    chkShowFind =
        makeNamed<QCheckBox>(QStringLiteral("chkShowFind"), this, QStringLiteral("Show Find"));
    fraFind = new CustomerFindFrame(this);

    auto* search = new QHBoxLayout;
    search->addWidget(lblFindLastName);
    search->addWidget(txtFindLastName, 1);
    auto* listFoot = makeSplitRow({chkInactive}, {lblSort, cmbSort});
    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
    for (QPushButton* button : {cmdAddCustomer, cmdChangeCustomer, cmdDeleteCustomer, cmdEmail,
                                cmdClearCustomers, cmdShowAll}) {
        button->setMinimumWidth(40);
        commands->addWidget(button);
    }
    auto* countAndFind = makeSplitRow({lblCustomers}, {chkShowFind});

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(search);
    column->addWidget(lstCustomers, 1);
    column->addLayout(countAndFind);
    column->addLayout(listFoot);
    column->addLayout(commands);
    column->addWidget(fraFind);
    connectControls();
}

void CustomerSide::connectControls() {
    // The selection, not the current row: a mouse press moves the current row before it selects.
    connect(lstCustomers->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While code inserts or removes a line, the model's selection can shift without the user
        // choosing anything; isEditingLines_ keeps those shifts from emitting customerChosen.
        if (!isEditingLines_) {
            customerSelected();
        }
    });
    // Each command runs through reportingErrors with state_.messages; a double-click on a line
    // runs Change.
    connect(lstCustomers, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::changeCustomerClicked));
    // The list is watched for Enter, its viewport for mouse presses, and the count label for
    // clicks; eventFilter handles all three.
    for (QWidget* watched : {static_cast<QWidget*>(lstCustomers),
                             static_cast<QWidget*>(lblCustomers), lstCustomers->viewport()}) {
        watched->installEventFilter(this);
    }
    connect(txtFindLastName, &QLineEdit::textChanged, this,
            reportingErrors(this, state_.messages, &CustomerSide::searchTextChanged));
    connect(cmbSort, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, &CustomerSide::sortChosen));
    connect(chkInactive, &QCheckBox::toggled, this,
            reportingErrors(this, state_.messages, &CustomerSide::inactiveClicked));
    connect(chkShowFind, &QCheckBox::toggled, this, [this] { showFindClicked(); });
    connect(fraFind, &CustomerFindFrame::findRequested, this,
            reportingErrors(this, state_.messages, &CustomerSide::findClicked));
    connect(cmdShowAll, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::showAllClicked));
    connect(fraFind, &CustomerFindFrame::clearRequested, this,
            reportingErrors(this, state_.messages, &CustomerSide::clearFilterClicked));
    connect(cmdClearCustomers, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::clearList));
    selectTextOnFocus({txtFindLastName});

    connect(cmdAddCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::addCustomerClicked));
    connect(cmdChangeCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::changeCustomerClicked));
    connect(cmdDeleteCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::deleteCustomerClicked));
    connect(cmdEmail, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerSide::emailClicked));
}

QWidgetList CustomerSide::regularTextControls() const {
    return QWidgetList{lblCustomers, chkInactive} + fraFind->regularTextControls() +
           QWidgetList{chkShowFind};
}

QWidgetList CustomerSide::boldTextControls() const {
    return {lblFindLastName, lblSort, fraFind};
}

// Restores Show Find and the sort from state_.options under LoadingControls, so that their
// handlers skip; then fills the Find frame and either lists every customer or announces that no
// customer is chosen.
void CustomerSide::start(const AddressChoices& choices) {
    {
        LoadingControls loading(state_);
        chkShowFind->setChecked(state_.options.isShowFind);
    }
    fraFind->chooseCustomerNumberFind();
    // The Find frame's filters apply to a load only while isFindActive_ is set, so start's listing
    // ignores them.
    isFindActive_ = false;
    {
        LoadingControls loading(state_);
        cmbSort->setCurrentIndex(state_.options.customerSortOption - 1);
    }
    fraFind->setChoices(choices);
    // A handler of customerChosen can destroy this widget; self is then null and start stops
    // without touching anything else.
    const QPointer<CustomerSide> self(this);
    if (state_.options.isListAllCustomers) {
        if (!loadCustomers()) {
            return;
        }
    } else {
        emit customerChosen(std::nullopt);
        if (!self) {
            return;
        }
    }
    // Sorted by number, the last line is selected, otherwise the first; with 50 lines sorted by
    // number, row 49 is selected.
    if (customerList_->count() > 0 &&
        !selectCustomerRow(state_.options.customerSortOption == kNumberSortOption
                               ? customerList_->count() - 1
                               : 0)) {
        return;
    }
    setFindFrame();
}

bool CustomerSide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == lstCustomers) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter opens Change, as a double-click does, and is consumed so that the list does not
        // act on the key too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runReportingErrors(this, state_.messages, [this] { changeCustomerClicked(); });
            return true;
        }
    }
    // A click on the customer already selected changes no selection, yet asks for its orders
    // afresh: another user may have added one meanwhile.
    if (watched == lstCustomers->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex pressed =
            lstCustomers->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // If customerSelected returns false, the window went during the customerChosen handlers,
        // and the press is consumed so nothing touches the destroyed list; otherwise the press
        // passes on and the list handles it as usual.
        if (pressed.isValid() && pressed.row() == selectedCustomerRow() && !customerSelected()) {
            return true;
        }
    }
    // A left click on the customer count label copies the selected customer.
    if (watched == lblCustomers && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        runReportingErrors(this, state_.messages, [this] { copyCustomerClicked(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<qint64> CustomerSide::selectedCustomer() const {
    const int row = selectedCustomerRow();
    if (row < 0) {
        return std::nullopt;
    }
    return customerList_->customerNumberAt(row);
}

// Hiding also hides the Find frame whatever Show Find says; showing hands the frame back to
// setFindFrame.
void CustomerSide::setListShown(bool shown) {
    for (QWidget* control :
         {static_cast<QWidget*>(lblCustomers), static_cast<QWidget*>(lblFindLastName),
          static_cast<QWidget*>(txtFindLastName), static_cast<QWidget*>(lstCustomers),
          static_cast<QWidget*>(chkInactive), static_cast<QWidget*>(lblSort),
          static_cast<QWidget*>(cmbSort), static_cast<QWidget*>(cmdAddCustomer),
          static_cast<QWidget*>(cmdChangeCustomer), static_cast<QWidget*>(cmdDeleteCustomer),
          static_cast<QWidget*>(cmdEmail), static_cast<QWidget*>(cmdClearCustomers),
          static_cast<QWidget*>(cmdShowAll), static_cast<QWidget*>(chkShowFind)}) {
        control->setVisible(shown);
    }
    if (shown) {
        setFindFrame();
    } else {
        fraFind->hide();
        emit findShown(false);
        clearFilters();
    }
}

// A customer that is absent or no longer listed selects row 0. An empty list selects nothing and
// still returns true, because selectCustomerRow accepts rows that are out of range.
bool CustomerSide::listSelecting(std::optional<qint64> customer) {
    if (!loadCustomers()) {
        return false;
    }
    const int row = customer ? customerList_->rowOfCustomer(*customer) : -1;
    return selectCustomerRow(row >= 0 ? row : 0);
}

// ---- The list ----

CustomerSort CustomerSide::sort() const {
    // The indexes follow the item order set in the constructor; any other index, including -1 when
    // there is no item, sorts by company.
    switch (cmbSort->currentIndex()) {
    case 1:
        return CustomerSort::LastName;
    case 2:
        return CustomerSort::CustomerNumber;
    default:
        return CustomerSort::Company;
    }
}

bool CustomerSide::loadCustomers() {
    // The emptied list and its count are painted before the load, without handing the user's
    // pending clicks and keys to other handlers in the middle of it. The lines shown before are
    // let go of beside the window with the read: a hundred thousand of them, made on the
    // reader's thread, hold the window thread for tens of milliseconds as they go.
    std::vector<CustomerLine> shownBefore = customerList_->takeLines();
    emit listReloading();
    displayCustomerCount();
    lstCustomers->repaint();
    lblCustomers->repaint();
    BusyScope busy(state_);
    // Zeroed first, so that a failed read leaves no order number from an earlier Find.
    foundOrderNumber_ = 0;
    const CustomerSort order = sort();
    const bool includeInactive = chkInactive->isChecked();
    // The frame's filters are passed only inside findClicked, which sets isFindActive_ around its
    // load.
    const std::optional<CustomerSearch> search =
        isFindActive_ ? std::optional(fraFind->search()) : std::nullopt;
    CustomerListing listing;
    SortedCustomerLines lines;
    // On false, the read was refused or the window went, and the list keeps the emptied state
    // painted above.
    if (!readCompanyForWindow(state_, *this, [&](Database& db) {
            shownBefore = std::vector<CustomerLine>();
            listing = ListCustomers(db, order, includeInactive, search);
            lines = sortCustomerLines(std::move(listing.lines));
        })) {
        return false;
    }
    // When ListCustomers reports that it listed inactive customers although the box was off, the
    // box is ticked under LoadingControls, so inactiveClicked does not reload the list a second
    // time.
    if (listing.listedInactive && !chkInactive->isChecked()) {
        LoadingControls loading(state_);
        chkInactive->setChecked(true);
    }
    customerList_->reset(std::move(lines));
    // Set only after a successful load, for findClicked to pass on as orderFound.
    foundOrderNumber_ = listing.foundOrderNumber;
    displayCustomerCount();
    return true;
}

void CustomerSide::displayCustomerCount() {
    lblCustomers->setText(customerCountText(customerList_->count()));
}

int CustomerSide::selectedCustomerRow() const {
    return selectedRow(lstCustomers);
}

// Rows out of range, such as -1 from a search with no match, select nothing and count as success;
// false means only that the window went.
bool CustomerSide::selectCustomerRow(int row) {
    if (row < 0 || row >= customerList_->count()) {
        return true;
    }
    const QModelIndex index = customerList_->index(row);
    // Selecting the line already selected still shows its orders afresh, as a click on it does.
    const bool isSelected = selectedCustomerRow() == row;
    const QPointer<CustomerSide> self(this);
    // setCurrentIndex can fire selectionChanged and so customerChosen, whose handlers may destroy
    // this widget; hence the check right after it.
    lstCustomers->setCurrentIndex(index);
    if (!self) {
        return false;
    }
    // When the row was already selected no selectionChanged fires, so customerChosen is emitted by
    // hand through customerSelected.
    if (isSelected && !customerSelected()) {
        return false;
    }
    lstCustomers->scrollTo(index);
    return true;
}

// For a row out of range this says outright that no customer is chosen, where selectCustomerRow
// would do nothing.
bool CustomerSide::selectCustomerRowOrNone(int row) {
    if (row >= 0 && row < customerList_->count()) {
        return selectCustomerRow(row);
    }
    const QPointer<CustomerSide> self(this);
    emit customerChosen(std::nullopt);
    return !self.isNull();
}

bool CustomerSide::selectFirstOrLastCustomer() {
    if (customerList_->count() == 0) {
        return true;
    }
    return selectCustomerRow(sort() == CustomerSort::CustomerNumber ? customerList_->count() - 1
                                                                    : 0);
}

// Emits the current selection, nullopt when nothing is selected; returns true while this widget
// still exists after the handlers ran.
bool CustomerSide::customerSelected() {
    const QPointer<CustomerSide> self(this);
    emit customerChosen(selectedCustomer());
    return !self.isNull();
}

void CustomerSide::emptySearchBox() {
    // Under LoadingControls, the textChanged caused by clearing reaches searchTextChanged with
    // isLoadingControls set, so the selection does not move.
    LoadingControls loading(state_);
    txtFindLastName->clear();
}

void CustomerSide::searchTextChanged() {
    // Skipped for an empty list; otherwise the row searchRow gives for the typed text is selected,
    // and nothing happens if that row is out of range.
    if (state_.windows.isLoadingControls || customerList_->count() == 0) {
        return;
    }
    selectCustomerRow(customerList_->searchRow(txtFindLastName->text()));
}

// Keeps keys.customerNumber selected across the reload while it is still listed; otherwise the
// first line is selected, or the last when sorted by number.
void CustomerSide::reloadAndReselect() {
    if (!loadCustomers()) {
        return;
    }
    const int row = customerList_->rowOfCustomer(state_.keys.customerNumber);
    if (row >= 0) {
        selectCustomerRow(row);
    } else {
        selectFirstOrLastCustomer();
    }
}

void CustomerSide::sortChosen() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    emptySearchBox();
    BusyScope busy(state_);
    const bool byNumber = sort() == CustomerSort::CustomerNumber;
    // Sorted by number there is no last name to search by, so the search box and its label are
    // hidden.
    lblFindLastName->setVisible(!byNumber);
    txtFindLastName->setVisible(!byNumber);
    reloadAndReselect();
}

void CustomerSide::inactiveClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    emptySearchBox();
    BusyScope busy(state_);
    reloadAndReselect();
}

void CustomerSide::showFindClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    // Stored in state_.options, where start() reads it the next time.
    state_.options.isShowFind = chkShowFind->isChecked();
    setFindFrame();
}

void CustomerSide::setFindFrame() {
    const bool shown = chkShowFind->isChecked();
    fraFind->setVisible(shown);
    emit findShown(shown);
    if (!shown) {
        clearFilters();
    }
}

void CustomerSide::clearFilters() {
    fraFind->clear();
}

void CustomerSide::findClicked() {
    // isFindActive_ is set only for this load and cleared after it, so later reloads caused by the
    // sort or the inactive box list without the filters.
    isFindActive_ = true;
    emptySearchBox();
    BusyScope busy(state_);
    const QPointer<CustomerSide> self(this);
    const bool shown = loadCustomers() && selectFirstOrLastCustomer();
    // If the window went, there is no object left whose flag could be reset.
    if (!self) {
        return;
    }
    isFindActive_ = false;
    // An order found by the search is handed on only when its customer's line was listed and
    // selected.
    if (shown && foundOrderNumber_ > 0) {
        emit orderFound(foundOrderNumber_);
    }
}

// All is a Find with empty filters: the frame is cleared first, so findClicked lists every
// customer that the sort and the inactive box allow.
void CustomerSide::showAllClicked() {
    emptySearchBox();
    clearFilters();
    findClicked();
}

void CustomerSide::clearFilterClicked() {
    emptySearchBox();
    clearFilters();
}

void CustomerSide::clearList() {
    // The order number in keys is forgotten too, since no customer remains to own it.
    state_.keys.orderNumber = 0;
    customerList_->clear();
    displayCustomerCount();
    emit customerChosen(std::nullopt);
}

// ---- The customer commands ----

std::optional<Row>
CustomerSide::rereadSelectedCustomer(const char* emptyListText,
                                     const std::function<void(Database&)>& alsoRead) {
    // Stops with nullopt when there is no selected line (the user is told, using emptyListText for
    // an empty list) or when rereading the record fails; alsoRead runs in the same read.
    emptySearchBox();
    if (!hasSelectedRow(state_.messages, customerRowNames(), customerList_->count(),
                        selectedCustomerRow() >= 0, emptyListText)) {
        return std::nullopt;
    }
    return rereadRecordForWindow(state_, *this, LockedRecord::Customer,
                                 customerList_->customerNumberAt(selectedCustomerRow()), alsoRead);
}

// The outer optional is empty when the read failed; the inner one is empty when ReadCustomerLine
// finds no line for the customer under the current sort.
std::optional<std::optional<CustomerLine>> CustomerSide::readCustomerLine(qint64 customerNumber) {
    std::optional<CustomerLine> line;
    if (!readCompanyForWindow(state_, *this, [&line, customerNumber, order = sort()](Database& db) {
            line = ReadCustomerLine(db, customerNumber, order);
        })) {
        return std::nullopt;
    }
    return line;
}

void CustomerSide::addCustomerLine(qint64 customerNumber) {
    const auto line = readCustomerLine(customerNumber);
    if (!line || !*line) {
        return;
    }
    const int row = insertCustomerLine(**line);
    displayCustomerCount();
    selectCustomerRow(row);
}

// Adding or removing a line moves no selection of the user's: the command selects afterwards.
int CustomerSide::insertCustomerLine(const CustomerLine& line) {
    isEditingLines_ = true;
    const int row = customerList_->insertLine(line);
    isEditingLines_ = false;
    return row;
}

void CustomerSide::removeCustomerLine(int row) {
    isEditingLines_ = true;
    customerList_->removeLine(row);
    isEditingLines_ = false;
}

void CustomerSide::addCustomerClicked() {
    state_.keys.editMode = EditMode::Add;
    // The last name typed in the search box reaches the dialog through keys.newCustomerLastName
    // and is emptied afterwards, so a later add does not reuse it.
    state_.keys.newCustomerLastName = TrimBlanks(txtFindLastName->text());
    ShowCustomerDialog(state_, this);
    emptySearchBox();
    state_.keys.newCustomerLastName.clear();
    // keys.isDialogCancelled is false only when OK saved, and keys.customerNumber then names the
    // new customer.
    if (!state_.keys.isDialogCancelled) {
        addCustomerLine(state_.keys.customerNumber);
    }
}

void CustomerSide::changeCustomerClicked() {
    if (!rereadSelectedCustomer("No customers to change.")) {
        return;
    }
    const int row = selectedCustomerRow();
    const qint64 customer = customerList_->customerNumberAt(row);
    // The customer stays locked while the dialog is open; when runUnderRecordLock returns false
    // the list is left as it was.
    const bool shown = runUnderRecordLock(state_, LockedRecord::Customer, customer, [&] {
        state_.keys.editMode = EditMode::Change;
        emit customerTakenUp(customer);
        ShowCustomerDialog(state_, this);
    });
    if (!shown) {
        return;
    }
    // The line shows what the database holds now, after a cancel too; refused, what it showed.
    const auto line = readCustomerLine(state_.keys.customerNumber);
    if (!line) {
        return;
    }
    // The old line is removed and the fresh one inserted where the current sort places it, since a
    // changed name can move it; when no line comes back, no customer is chosen.
    removeCustomerLine(row);
    selectCustomerRowOrNone(*line ? insertCustomerLine(**line) : -1);
}

void CustomerSide::copyCustomerClicked() {
    emptySearchBox();
    const int row = selectedCustomerRow();
    if (row < 0) {
        return;
    }
    // Copy takes no lock and rereads nothing here; the dialog's load tells the user if the
    // customer was deleted meanwhile.
    state_.keys.editMode = EditMode::Copy;
    emit customerTakenUp(customerList_->customerNumberAt(row));
    ShowCustomerDialog(state_, this);
    if (!state_.keys.isDialogCancelled) {
        addCustomerLine(state_.keys.customerNumber);
    }
}

void CustomerSide::deleteCustomerClicked() {
    qint64 orders = 0;
    if (!rereadSelectedCustomer("No customers to delete.",
                                [&orders, customer = selectedCustomer().value_or(0)](Database& db) {
                                    orders = CountCustomerOrders(db, customer);
                                })) {
        return;
    }
    const int row = selectedCustomerRow();
    const qint64 customer = customerList_->customerNumberAt(row);
    const QString notAllowedText =
        QStringLiteral("Cannot delete a customer with orders. Must delete orders first.");
    const QString notAllowedTitle = QStringLiteral("Delete Customer Not Allowed");
    // A customer with orders is refused before the lock test or the question.
    if (orders > 0) {
        state_.messages.warning(notAllowedText, notAllowedTitle);
        return;
    }
    if (!isRecordFree(state_, LockedRecord::Customer, customer) ||
        !state_.messages.question(
            QStringLiteral("Are you sure you want to delete the selected customer?"),
            QStringLiteral("Delete Customer?"))) {
        return;
    }
    // Each refusal DeleteCustomer reports is told to the user and leaves the list as it was.
    const DeletionOutcome outcome = DeleteCustomer(state_.company(), customer);
    switch (outcome.refusal) {
    case DeletionOutcome::Refusal::None:
        break;
    case DeletionOutcome::Refusal::Gone:
        warnRecordDeleted(state_, LockedRecord::Customer);
        return;
    case DeletionOutcome::Refusal::HasOrders:
        state_.messages.warning(notAllowedText, notAllowedTitle);
        return;
    case DeletionOutcome::Refusal::Locked:
        warnRecordLocked(state_, LockedRecord::Customer, outcome.lockHolderText);
        return;
    }
    removeCustomerLine(row);
    // The line that moved into the deleted one's place is selected, or the new last line when the
    // last one went: deleting row 4 of rows 0-4 leaves 4 lines, and min(4, 3) selects row 3. With
    // none left, min gives -1 and no customer is chosen. The count is redisplayed only while the
    // window still exists.
    if (selectCustomerRowOrNone(std::min(row, customerList_->count() - 1))) {
        displayCustomerCount();
    }
}

void CustomerSide::emailClicked() {
    const std::optional<Row> customer = rereadSelectedCustomer("No customers to email.");
    if (!customer) {
        return;
    }
    // An empty address, and a customer who does not want email, each need the user's yes before
    // the mail link opens.
    const QString address = customer->value(QStringLiteral("Email")).toString();
    if (address.isEmpty() &&
        !state_.messages.question(QStringLiteral("Continue anyway?"),
                                  QStringLiteral("No Customer Email Address"))) {
        return;
    }
    if (!yesNoFromStored(customer->value(QStringLiteral("ContactByEmail"))) &&
        !state_.messages.question(
            QStringLiteral("The customer indicates they do NOT want to be contacted by email.\n\n"
                           "Continue with the customer email?"),
            QStringLiteral("Continue Customer Email?"))) {
        return;
    }
    OpenWebPage(state_, mailtoLink(address));
}

} // namespace ovra
