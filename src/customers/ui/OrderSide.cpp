/*
 * Builds and drives the order side of Order Entry: the order list with its count and total, the By
 * Customer and By Date switch, the date frame with its state or province filter, and the order
 * commands. showOrders lists orders from orderListMode_, customer_ (the customer whose orders are
 * listed), selectedDate_ and the chosen state. customer_ changes only through showOrdersOf and
 * clearOrders, while takenUp_ follows the customer last taken up for the dialogs, from either
 * side. takeUp announces a customer to the window, which writes the keys and calls
 * noteCustomerTakenUp back. Each order command rereads its order, sets the keys in AppState and
 * opens the window the host offers.
 */
#include "customers/ui/OrderSide.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/NextKeys.h"
#include "core/RecordLocks.h"
#include "core/RecordRereading.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DatePicker.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FittingLabel.h"
#include "core/ui/FixedPitchFont.h"
#include "customers/CustomerNumbering.h"
#include "customers/OrderDeletion.h"
#include "customers/OrderList.h"
#include "customers/OrderListing.h"
#include "customers/SelectedRowCheck.h"
#include "customers/ui/AddressChoiceBox.h"
#include "customers/ui/CustomerListControls.h"
#include "customers/ui/WebMapDialog.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Turns Latin-1 literals into a named button; makeLabel does the same for labels.
QPushButton* makeButton(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QPushButton>(QLatin1String(name), parent, QLatin1String(caption));
}

QLabel* makeLabel(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
}

} // namespace

OrderSide::OrderSide(AppState& state, ChildWindowHost& host, CustomerListControls& customers,
                     QWidget* parent)
    : QWidget(parent), state_(state), host_(host), customers_(customers),
      orderList_(new OrderList(this)) {
    // The date frame is parented to the window rather than this widget, so the window can place it
    // in the customer side's cell.
    buildDateFrame(parent);
    buildOrderList();
    connectControls();
}

QWidget* OrderSide::buildDateFrame(QWidget* parent) {
    fraSelectDate = makeNamed<QGroupBox>(QStringLiteral("fraSelectDate"), parent,
                                         QStringLiteral("Select Date"));
    fraSelectDate->setFixedSize(305, 273);
    // Starts at the system's date; start sets it again from state_.clock.
    datePicker_ = new DatePicker(QDate::currentDate(), fraSelectDate);
    fraFilterOrdersByState =
        makeNamed<QGroupBox>(QStringLiteral("fraFilterOrdersByState"), fraSelectDate,
                             QStringLiteral("Filter Orders by State or Province"));
    cmbStates = makeNamed<QComboBox>(QStringLiteral("cmbStates"), fraFilterOrdersByState);
    optStateProvince_0 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optStateProvince"), 0),
                                                 fraFilterOrdersByState, QStringLiteral("State"));
    optStateProvince_1 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optStateProvince"), 1),
                                fraFilterOrdersByState, QStringLiteral("Province"));
    // State is checked at first, so the combo box first offers states when start fills it.
    optStateProvince_0->setChecked(true);
    lblSelectToFilter = makeLabel("lblSelectToFilter", "Select and then Change Date to Filter",
                                  fraFilterOrdersByState);
    lblSelectToFilter->setAlignment(Qt::AlignCenter);
    QFont weekday = datePicker_->weekdayLabel()->font();
    weekday.setPointSizeF(9.75);
    datePicker_->weekdayLabel()->setFont(weekday);

    auto* options = new QHBoxLayout;
    options->addWidget(optStateProvince_0);
    options->addWidget(optStateProvince_1);
    auto* filter = new QVBoxLayout(fraFilterOrdersByState);
    filter->addWidget(cmbStates);
    filter->addLayout(options);
    filter->addWidget(lblSelectToFilter);
    auto* frame = new QVBoxLayout(fraSelectDate);
    frame->addWidget(datePicker_);
    frame->addSpacing(12);
    frame->addWidget(fraFilterOrdersByState);
    frame->addStretch();
    boldCaption(fraSelectDate);
    boldCaption(fraFilterOrdersByState);
    // Shown by By Date alone: the window paints while its opening reads, with the customer list
    // in its place.
    fraSelectDate->hide();
    return fraSelectDate;
}

void OrderSide::buildOrderList() {
    cmdByCustomer = makeButton("cmdByCustomer", "By Customer", this);
    cmdByDate = makeButton("cmdByDate", "By Date", this);
    lblOrdersByCustomerOrDate =
        makeLabel("lblOrdersByCustomerOrDate", "Orders for Selected Customer", this);
    lblOrdersByCustomerOrDate->setAlignment(Qt::AlignCenter);
    // The list view shows orderList_, which this widget owns and showOrders fills.
    lstOrders = makeRowList(QStringLiteral("lstOrders"), this, orderList_);
    lstOrders->setFont(FixedPitchFont());
    lblNumberOfOrders = makeLabel("lblNumberOfOrders", "0 Orders", this);
    lblTotalAmount =
        makeNamed<FittingLabel>(QStringLiteral("lblTotalAmount"), this, QStringLiteral("0.00"));
    for (QLabel* label :
         {lblOrdersByCustomerOrDate, lblNumberOfOrders, static_cast<QLabel*>(lblTotalAmount)}) {
        label->setAlignment(Qt::AlignCenter);
        setBold(label, true);
    }
    // The room of a total below ten million at full size: a larger one is drawn smaller there,
    // whole, and the window keeps its width.
    lblTotalAmount->setRoomFor(QStringLiteral("$9,999,999.99"));
    cmdAddOrder = makeButton("cmdAddOrder", "&Add", this);
    cmdChangeOrder = makeButton("cmdChangeOrder", "&Change", this);
    cmdDeleteOrder = makeButton("cmdDeleteOrder", "&Delete", this);
    cmdReceipt = makeButton("cmdReceipt", "&Receipt", this);
    cmdWebMap = makeButton("cmdWebMap", "Map", this);
    cmdClose = makeButton("cmdClose", "Close", this);

    auto* heading = new QHBoxLayout;
    heading->addWidget(cmdByCustomer);
    heading->addWidget(lblOrdersByCustomerOrDate, 1);
    heading->addWidget(cmdByDate);
    auto* totals = new QVBoxLayout;
    totals->addWidget(lblNumberOfOrders);
    totals->addWidget(lblTotalAmount);
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {cmdAddOrder, cmdChangeOrder, cmdDeleteOrder, cmdReceipt}) {
        button->setFixedWidth(58);
        commands->addWidget(button);
    }
    // The count and total take the row's spare width between the fixed-width commands and the Map
    // and Close buttons.
    commands->addLayout(totals, 1);
    commands->addWidget(cmdWebMap);
    commands->addWidget(cmdClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(heading);
    column->addWidget(lstOrders, 1);
    column->addLayout(commands);
}

void OrderSide::connectControls() {
    // A double click changes the order only when the host offers the Order window, as Enter does
    // in eventFilter.
    connect(lstOrders, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, [this] {
                if (host_.hasWindow(WindowId::Order)) {
                    changeOrderClicked();
                }
            }));
    // Watched for Enter and Return in eventFilter.
    lstOrders->installEventFilter(this);
    connect(cmdByCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::byCustomerClicked));
    connect(cmdByDate, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::byDateClicked));
    connect(datePicker_, &DatePicker::dateChanged, this,
            reportingErrors(this, state_.messages, &OrderSide::dateChosen));
    // toggled fires for the radio turning off as well as the one turning on; only the one turning
    // on refills the combo box, so each switch fills it once.
    connect(optStateProvince_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            loadStateChoices(false);
        }
    });
    connect(optStateProvince_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            loadStateChoices(true);
        }
    });
    connect(cmdAddOrder, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::addOrderClicked));
    connect(cmdChangeOrder, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::changeOrderClicked));
    connect(cmdDeleteOrder, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::deleteOrderClicked));
    connect(cmdReceipt, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::receiptClicked));
    connect(cmdWebMap, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderSide::webMapClicked));
}

QWidget* OrderSide::dateFrame() const {
    return fraSelectDate;
}

QPushButton* OrderSide::closeButton() const {
    return cmdClose;
}

QWidgetList OrderSide::regularTextControls() const {
    return {datePicker_->weekdayLabel(), lblSelectToFilter, optStateProvince_0, optStateProvince_1};
}

QWidgetList OrderSide::boldTextControls() const {
    return {lblOrdersByCustomerOrDate, lblNumberOfOrders, lblTotalAmount, fraSelectDate,
            fraFilterOrdersByState};
}

// Resets the side for a fresh load: By Customer, today's date, the date frame hidden and Map shown
// by the options. The address choices are kept for later switches between states and provinces.
void OrderSide::start(const AddressChoices& choices) {
    fraSelectDate->hide();
    cmdWebMap->setVisible(state_.options.isShowMapButton);
    orderListMode_ = OrderListMode::ByCustomer;
    selectedDate_ = GetToday(state_.clock);
    datePicker_->setDate(selectedDate_);
    enableOrderCommands();
    stateChoices_ = choices;
    // Fills the combo box by whichever radio is checked at this point.
    loadStateChoices(optStateProvince_1->isChecked());
}

bool OrderSide::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Return are swallowed even without an Order window, so they never reach the list or
    // any default button.
    if (event->type() == QEvent::KeyPress && watched == lstOrders) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (host_.hasWindow(WindowId::Order)) {
                runReportingErrors(this, state_.messages, [this] { changeOrderClicked(); });
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The list ----

bool OrderSide::showOrders() {
    // A list that cannot be read leaves the list empty, never the orders of the previous choice.
    orderList_->clear();
    // The count and total are emptied too, so a failed read shows nothing of the previous list.
    lblNumberOfOrders->clear();
    lblTotalAmount->clear();
    const QString symbol = state_.options.currencySymbol;
    const bool byCustomer = orderListMode_ == OrderListMode::ByCustomer;
    // No customer has no orders: no number is a customer's.
    const qint64 customer = customer_.value_or(0);
    const QDate day = selectedDate_;
    // The state filter counts only for By Date.
    const QString stateCode = chosenAddressCode(cmbStates);
    OrderListing listing;
    // The inputs are copied from widgets and state first, so the read beside the window uses
    // locals only. A false read means the window may be gone and nothing of it is touched.
    if (!readCompanyForWindow(state_, *this, [&](Database& db) {
            listing = byCustomer ? OrdersOfCustomer(db, customer, symbol)
                                 : OrdersOfDay(db, day, stateCode, symbol);
        })) {
        return false;
    }
    lblNumberOfOrders->setText(listing.countText());
    lblTotalAmount->setText(listing.totalText(symbol));
    // The labels are read from listing before it is moved into the list.
    orderList_->show(std::move(listing));
    return true;
}

void OrderSide::showOrdersOf(std::optional<qint64> customer) {
    // Both the listed customer and the taken-up customer follow the choice; the first row is
    // selected only when the read succeeded.
    customer_ = customer;
    takenUp_ = customer;
    if (showOrders()) {
        selectOrderRow(0);
    }
}

void OrderSide::clearOrders() {
    // Leaves the count, the total and takenUp_ as they are.
    customer_.reset();
    orderList_->clear();
}

void OrderSide::selectOrder(qint64 order) {
    // selectOrderRow ignores any row outside the list, so an order no longer listed selects
    // nothing.
    selectOrderRow(orderList_->rowOfOrder(order));
}

void OrderSide::setFindShown(bool shown) {
    isFindShown_ = shown;
}

void OrderSide::noteCustomerTakenUp(std::optional<qint64> customer) {
    // Records without emitting, since the window calls this on each takeUp; emitting here would
    // call back into the window without end.
    takenUp_ = customer;
}

void OrderSide::takeUp(std::optional<qint64> customer) {
    takenUp_ = customer;
    emit customerTakenUp(customer);
}

int OrderSide::selectedOrderRow() const {
    return selectedRow(lstOrders);
}

qint64 OrderSide::selectedOrderNumber() const {
    return orderList_->orderNumberAt(selectedOrderRow());
}

void OrderSide::selectOrderRow(int row) {
    // Any row outside the list, including -1, selects nothing.
    if (row < 0 || row >= orderList_->count()) {
        return;
    }
    lstOrders->setCurrentIndex(orderList_->index(row));
    lstOrders->scrollTo(orderList_->index(row));
}

void OrderSide::setCustomerSideShown(bool shown) {
    customers_.setListShown(shown);
    // Add hides with the customer list, since adding needs the customer chosen there.
    cmdAddOrder->setVisible(shown);
}

void OrderSide::byCustomerClicked() {
    if (orderListMode_ == OrderListMode::ByCustomer) {
        return;
    }
    orderListMode_ = OrderListMode::ByCustomer;
    lblOrdersByCustomerOrDate->setText(QStringLiteral("Orders for Selected Customer"));
    customers_.emptySearchBox();
    fraSelectDate->hide();
    setCustomerSideShown(true);
    // Without the list-all option, the customer list is emptied and no customer is reselected.
    if (!state_.options.isListAllCustomers) {
        customers_.clearList();
        return;
    }
    // The customer of the selected order, else the customer the window last took up.
    CurrentKeys& keys = state_.keys;
    // With no order selected, the customer last taken up is reselected.
    std::optional<qint64> customer = takenUp_;
    const int orderRow = selectedOrderRow();
    // Watches this widget across listSelecting, which may lead to it being gone by its end.
    const QPointer<OrderSide> self(this);
    if (orderRow >= 0) {
        const qint64 order = orderList_->orderNumberAt(orderRow);
        // Kept in the keys so the order can be selected again once the customer's orders are
        // relisted; an order with no customer clears it.
        keys.orderNumber = order;
        if (!readCompanyForWindow(state_, *this, [&customer, order](Database& db) {
                customer = CustomerOfOrder(db, order);
            })) {
            return;
        }
        takeUp(customer);
        if (!customer) {
            keys.orderNumber = 0;
        }
    }
    // A false answer, or this widget gone meanwhile, ends the switch without touching the list.
    if (!customers_.listSelecting(customer) || !self) {
        return;
    }
    if (keys.orderNumber > 0) {
        // Selecting the customer relists its orders; the order that was selected under By Date is
        // selected again if it is listed.
        selectOrderRow(orderList_->rowOfOrder(keys.orderNumber));
    }
    if (selectedOrderRow() < 0 && orderList_->count() > 1) {
        selectOrderRow(0);
    }
}

void OrderSide::byDateClicked() {
    if (orderListMode_ == OrderListMode::ByDay) {
        return;
    }
    orderListMode_ = OrderListMode::ByDay;
    fraSelectDate->show();
    setCustomerSideShown(false);
    // Lists the orders of the day the picker shows, under the current state filter.
    dateChosen(datePicker_->date());
}

void OrderSide::dateChosen(const QDate& date) {
    // A date set while the window loads its controls lists nothing.
    if (state_.windows.isLoadingControls) {
        return;
    }
    selectedDate_ = date;
    if (orderListMode_ == OrderListMode::ByDay) {
        // Under By Customer the date is only kept; byDateClicked sets the heading once it switches
        // the mode.
        lblOrdersByCustomerOrDate->setText(QStringLiteral("Orders for ") + FormatLongDate(date));
    }
    if (showOrders()) {
        selectOrderRow(0);
    }
}

void OrderSide::loadStateChoices(bool provinces) {
    if (provinces) {
        // Each list opens with its own no-selection entry.
        fillAddressChoices(cmbStates, "No Province Selected", stateChoices_.provinces);
    } else {
        fillAddressChoices(cmbStates, "No State Selected", stateChoices_.states);
    }
}

// ---- The order commands ----

void OrderSide::enableOrderCommands() {
    // Add, Change and Receipt are enabled only when the host offers the windows they open.
    const bool orderDialog = host_.hasWindow(WindowId::Order);
    cmdAddOrder->setEnabled(orderDialog);
    cmdChangeOrder->setEnabled(orderDialog);
    cmdReceipt->setEnabled(host_.hasWindow(WindowId::CRReceipt));
}

bool OrderSide::hasSelectedOrder(const char* emptyListText) {
    // An order number below 1 counts as no selected order; emptyListText is for an empty list.
    return hasSelectedRow(state_.messages, orderRowNames(), orderList_->count(),
                          selectedOrderNumber() >= 1, emptyListText);
}

void OrderSide::addOrderClicked() {
    customers_.emptySearchBox();
    // Adding needs a customer whose orders are listed; with none, the user is told no customer is
    // selected.
    if (!customer_) {
        warnNoRowSelected(state_.messages, customerRowNames());
        return;
    }
    const qint64 customer = *customer_;
    const CustomerForOrderCheck check = checkCustomerForOrder(state_.company(), customer);
    // A customer deleted meanwhile or still being added by someone is refused before any key
    // changes.
    if (check.state == CustomerForOrder::Gone) {
        warnRecordDeleted(state_, LockedRecord::Customer);
        return;
    }
    if (check.state == CustomerForOrder::BeingAdded) {
        warnRecordLocked(state_, LockedRecord::Customer, check.lockHolderText);
        return;
    }
    {
        // A proposal only: the order dialog takes its number again as it inserts the header.
        // Taken before the customer is taken up, so that a refusal leaves the window as it was.
        Transaction proposal(state_.company(), Transaction::Kind::Immediate);
        state_.keys.orderNumber = NextOrderNumber(state_.company());
    }
    takeUp(customer);
    // The Order window reads the customer, the proposed number and Add from the keys.
    state_.keys.editMode = EditMode::Add;
    host_.openWindow(WindowId::Order);
    // The first row is selected once the customer's orders are relisted.
    if (showOrders()) {
        selectOrderRow(0);
    }
}

void OrderSide::changeOrderClicked() {
    customers_.emptySearchBox();
    if (!hasSelectedOrder("No orders to change.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    // Nothing comes back when the order has gone or the read was cut short; the change stops
    // there.
    const auto header = rereadRecordForWindow(state_, *this, LockedRecord::Order, order);
    if (!header) {
        return;
    }
    CurrentKeys& keys = state_.keys;
    keys.orderNumber = order;
    // By Customer keeps the listed customer; By Date has none chosen, so the order header's
    // CustomerNumber is taken up.
    takeUp(orderListMode_ == OrderListMode::ByCustomer
               ? customer_
               : header->value(QStringLiteral("CustomerNumber")).toLongLong());
    // The Order window opens only under the order's lock; a refused lock returns false and nothing
    // is relisted.
    const bool opened = runUnderRecordLock(state_, LockedRecord::Order, order, [&] {
        keys.editMode = EditMode::Change;
        host_.openWindow(WindowId::Order);
    });
    if (!opened || !showOrders()) {
        return;
    }
    // Reselects the changed order, or the first row when it is no longer listed.
    const int row = orderList_->rowOfOrder(keys.orderNumber);
    selectOrderRow(row >= 0 ? row : 0);
}

void OrderSide::deleteOrderClicked() {
    customers_.emptySearchBox();
    if (!hasSelectedOrder("No orders to delete.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    bool hasTrackedReturns = false;
    // The order must still be there (read with whether it has tracked returns), not be locked, and
    // be confirmed, in that order; any failure stops before anything is deleted.
    if (!rereadRecordForWindow(state_, *this, LockedRecord::Order, order,
                               [&hasTrackedReturns, order](Database& db) {
                                   hasTrackedReturns = HasTrackedReturns(db, order);
                               }) ||
        !isRecordFree(state_, LockedRecord::Order, order) ||
        !state_.messages.question(
            QStringLiteral("Are you sure you want to delete the selected order?"),
            QStringLiteral("Delete Order?"))) {
        return;
    }
    // The inventory question is asked only when the order has tracked returns.
    const bool subtractReturns =
        hasTrackedReturns &&
        state_.messages.question(
            QStringLiteral("Do you want to subtract the returns on the deleted order from "
                           "inventory?"),
            QStringLiteral("Subtract from Inventory?"));
    const DeletionOutcome outcome = DeleteOrder(state_.company(), order, subtractReturns);
    switch (outcome.refusal) {
    case DeletionOutcome::Refusal::None:
        break;
    case DeletionOutcome::Refusal::Locked:
        warnRecordLocked(state_, LockedRecord::Order, outcome.lockHolderText);
        return;
    case DeletionOutcome::Refusal::Gone:
    // Both refusals get the deleted-record warning.
    case DeletionOutcome::Refusal::HasOrders:
        warnRecordDeleted(state_, LockedRecord::Order);
        return;
    }
    if (showOrders()) {
        selectOrderRow(0);
    }
}

void OrderSide::receiptClicked() {
    // The right is checked before the selection, so a user without it gets only the access-denied
    // message.
    if (!state_.user.rights.allows(Right::AllowReceipts)) {
        showAccessDenied(state_.messages);
        return;
    }
    if (!hasSelectedOrder("No orders.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    if (!rereadRecordForWindow(state_, *this, LockedRecord::Order, order) ||
        !isRecordFree(state_, LockedRecord::Order, order)) {
        return;
    }
    // Unloading closes this window: nothing of it is touched afterwards.
    AppState& state = state_;
    ChildWindowHost& host = host_;
    // The order number is set before the open forms are unloaded, and the receipt is asked for
    // afterwards through the report kind.
    state.keys.orderNumber = order;
    host.unloadOpenForms();
    state.keys.reportKind = ReportKind::Receipt;
    host.openWindow(WindowId::CRReceipt);
}

void OrderSide::webMapClicked() {
    // With the Find frame shown the customer list decides, otherwise the order list.
    std::optional<qint64> customer;
    if (isFindShown_) {
        // The customer whose orders are listed, if any.
        customer = customer_;
    } else if (selectedOrderRow() >= 0 &&
               !readCompanyForWindow(state_, *this,
                                     [&customer, order = selectedOrderNumber()](Database& db) {
                                         customer = CustomerOfOrder(db, order);
                                     })) {
        return;
    }
    takeUp(customer);
    // With no customer found, the map is shown for customer number 0.
    ShowWebMap(state_, customer.value_or(0), this);
}

} // namespace ovra
