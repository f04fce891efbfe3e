/*
 * Assembles Order Entry from a customer side and an order side and wires the first's signals to
 * the second. Every customer taken up passes through takeUpCustomer, so keys.customerNumber and
 * the order side's own note of that customer stay in step. On load, the window reloads the number
 * options, colours both sides and resets the order keys. It then reads the address choices once
 * from the company and starts both sides with them, the order side first. Closing saves the number
 * options and opens Select Company in this window's place.
 */
#include "customers/ui/OrderEntryWindow.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ScreenColors.h"
#include "customers/ui/CustomerSide.h"
#include "customers/ui/OrderSide.h"
#include "platform/TextComparison.h"
#include "platform/ui/ReportingErrors.h"

#include <QGridLayout>
#include <QPushButton>

namespace ovra {

namespace {

// The countries, states and provinces the Find frame and the By Date filter offer, the
// provinces by name.
AddressChoices findChoices(Database& db) {
    AddressChoices choices = loadAddressChoices(db, CountryOrder::ByDescription);
    // A stable sort: provinces whose descriptions compare equal keep the order loadAddressChoices
    // gave them.
    std::stable_sort(choices.provinces.begin(), choices.provinces.end(),
                     [](const AddressChoice& a, const AddressChoice& b) {
                         return textSortsBefore(a.description, b.description);
                     });
    return choices;
}

} // namespace

OrderEntryWindow::OrderEntryWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::OrderEntry, Placement::Centred) {
    setObjectName(QStringLiteral("frmOrderEntry"));
    setWindowTitle(QStringLiteral("Order Entry"));
    customerSide_ = new CustomerSide(state_, this);
    // The order side gets the customer side as CustomerListControls, through which it empties the
    // search box, hides or shows the list and asks it to select a customer.
    orderSide_ = new OrderSide(state_, host_, *customerSide_, this);
    connectSides();
    setEscapeButton(orderSide_->closeButton());

    auto* layout = new QGridLayout(this);
    layout->addWidget(customerSide_, 0, 0);
    // The date frame shares the customer side's cell, top-aligned; By Date shows it while hiding
    // the customer list, so the two take turns in one place.
    layout->addWidget(orderSide_->dateFrame(), 0, 0, Qt::AlignTop);
    layout->addWidget(orderSide_, 0, 1);
    // Only the order column stretches, so any width above the customer side's need goes to the
    // order list.
    layout->setColumnStretch(1, 1);
    // As wide as its two sides need at least: the order side's row of buttons holds an order
    // total up to $9,999,999.99 at its full size.
    setFixedSize(layout->minimumSize().width(), 560);

    connect(orderSide_->closeButton(), &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::closeClicked));
}

void OrderEntryWindow::connectSides() {
    // A chosen customer both updates the keys and relists the orders; a customer merely taken up,
    // from either side, only updates the keys.
    connect(customerSide_, &CustomerSide::customerChosen, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::customerChosen));
    connect(customerSide_, &CustomerSide::customerTakenUp, this, &OrderEntryWindow::takeUpCustomer);
    connect(orderSide_, &OrderSide::customerTakenUp, this, &OrderEntryWindow::takeUpCustomer);
    connect(customerSide_, &CustomerSide::listReloading, orderSide_, &OrderSide::clearOrders);
    connect(customerSide_, &CustomerSide::orderFound, orderSide_, &OrderSide::selectOrder);
    connect(customerSide_, &CustomerSide::findShown, orderSide_, &OrderSide::setFindShown);
}

CustomerList& OrderEntryWindow::customers() {
    return customerSide_->list();
}

OrderList& OrderEntryWindow::orders() {
    return orderSide_->list();
}

void OrderEntryWindow::loaded() {
    reloadWindowOptions(state_, {OptionTable::Number});
    SetColors(state_.options, *this,
              customerSide_->regularTextControls() + orderSide_->regularTextControls(),
              customerSide_->boldTextControls() + orderSide_->boldTextControls());
    // No customer and no order are taken up while the window loads; takeUpCustomer writes 0 into
    // keys.customerNumber for no customer.
    state_.keys.orderDialogMode = OrderDialogMode::Update;
    takeUpCustomer(std::nullopt);
    state_.keys.orderNumber = 0;
    AddressChoices choices;
    // A false read means the window may be gone or the read was cut short, so neither side is
    // started.
    if (!readCompanyForWindow(state_, *this,
                              [&choices](Database& db) { choices = findChoices(db); })) {
        return;
    }
    // The order side starts first, so its mode and date are set before the customer side's start
    // selects a customer whose orders it then lists.
    orderSide_->start(choices);
    customerSide_->start(choices);
}

void OrderEntryWindow::unloading() {
    OptionsStore(state_).saveNumberOptions();
}

void OrderEntryWindow::takeUpCustomer(std::optional<qint64> customer) {
    state_.keys.customerNumber = customer.value_or(0);
    orderSide_->noteCustomerTakenUp(customer);
}

void OrderEntryWindow::customerChosen(std::optional<qint64> customer) {
    takeUpCustomer(customer);
    orderSide_->showOrdersOf(customer);
}

void OrderEntryWindow::closeClicked() {
    // The host is kept in a local before closeWindow, so the next window opens without touching
    // this one after its close.
    ChildWindowHost& host = host_;
    closeWindow();
    host.openWindow(WindowId::SelectCompany);
}

} // namespace ovra
