#include "customers/ui/OrderEntryWindow.h"

#include "core/AccessDenied.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NextKeys.h"
#include "core/OptionsStore.h"
#include "core/RecordLocks.h"
#include "core/TextFormatting.h"
#include "core/WebPage.h"
#include "core/ui/BoldText.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DatePicker.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/FittingLabel.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "customers/CustomerDeletion.h"
#include "customers/CustomerList.h"
#include "customers/CustomerListing.h"
#include "customers/CustomerNumbering.h"
#include "customers/OrderDeletion.h"
#include "customers/OrderList.h"
#include "customers/OrderListing.h"
#include "customers/ui/CustomerDialog.h"
#include "customers/ui/WebMapDialog.h"
#include "platform/StoredValues.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

namespace ovra {

namespace {

constexpr int kCodeRole = Qt::UserRole + 1;
constexpr int kFilterTextLength = 20;
constexpr int kFindTextLength = 15;
constexpr int kStartNumberLength = 10;
constexpr qint64 kProvincesCountryNumber = 2;
constexpr int kNumberSortOption = 3;

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QPushButton>(QLatin1String(name), parent, QLatin1String(caption));
}

QLabel* makeLabel(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
}

void fillChoices(QComboBox* box, const char* first, const std::vector<AddressChoice>& choices) {
    box->clear();
    box->addItem(QLatin1String(first), 0);
    for (const AddressChoice& choice : choices) {
        box->addItem(choice.description, choice.number);
        box->setItemData(box->count() - 1, choice.code, kCodeRole);
    }
    box->setCurrentIndex(0);
}

QString chosenCode(const QComboBox* box) {
    return box->currentIndex() > 0 ? box->currentData(kCodeRole).toString() : QString();
}

int selectedRow(const QListView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

OrderEntryWindow::OrderEntryWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::OrderEntry, Placement::Centred),
      customerList_(new CustomerList(this)), orderList_(new OrderList(this)) {
    setObjectName(QStringLiteral("frmOrderEntry"));
    setWindowTitle(QStringLiteral("Order Entry"));
    buildControls();
    connectControls();
}

void OrderEntryWindow::buildControls() {
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildCustomerSide(), 0, 0);
    layout->addWidget(buildDateFrame(), 0, 0, Qt::AlignTop);
    layout->addWidget(buildOrderSide(), 0, 1);
    layout->setColumnStretch(1, 1);
    setFixedSize(900, 560);
}

QWidget* OrderEntryWindow::buildCustomerSide() {
    auto* side = new QWidget(this);
    side->setFixedWidth(400);
    lblFindLastName = makeLabel("lblFindLastName", "Last Name:", side);
    txtFindLastName = makeLimitedBox(QStringLiteral("txtFindLastName"), side, kFilterTextLength);
    lstCustomers = makeRowList(QStringLiteral("lstCustomers"), side, customerList_);
    lblCustomers = makeLabel("lblCustomers", "0 Customers", side);
    chkInactive = makeNamed<QCheckBox>(QStringLiteral("chkInactive"), side,
                                       QStringLiteral("Inactive Customers(*)"));
    lblSort = makeLabel("lblSort", "Sort", side);
    cmbSort = makeNamed<QComboBox>(QStringLiteral("cmbSort"), side);
    cmbSort->addItems({QStringLiteral("Company"), QStringLiteral("Last Name"),
                       QStringLiteral("Customer Number")});
    cmdAddCustomer = makeButton("cmdAddCustomer", "Add", side);
    cmdChangeCustomer = makeButton("cmdChangeCustomer", "Change", side);
    cmdDeleteCustomer = makeButton("cmdDeleteCustomer", "Delete", side);
    cmdEmail = makeButton("cmdEmail", "Email", side);
    cmdClearCustomers = makeButton("cmdClearCustomers", "Clear", side);
    cmdShowAll = makeButton("cmdShowAll", "All", side);
    chkShowFind =
        makeNamed<QCheckBox>(QStringLiteral("chkShowFind"), side, QStringLiteral("Show Find"));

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

    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(search);
    column->addWidget(lstCustomers, 1);
    column->addLayout(countAndFind);
    column->addLayout(listFoot);
    column->addLayout(commands);
    column->addWidget(buildFindFrame());
    return side;
}

QWidget* OrderEntryWindow::buildFindFrame() {
    fraFind = makeNamed<QGroupBox>(QStringLiteral("fraFind"), this, QStringLiteral("Find"));
    cmbFind = makeNamed<QComboBox>(QStringLiteral("cmbFind"), fraFind);
    cmbFind->addItems({QStringLiteral("Customer Number"), QStringLiteral("Order Number"),
                       QStringLiteral("Invoice Number"), QStringLiteral("Customer PO Number")});
    txtFind = makeLimitedBox(QStringLiteral("txtFind"), fraFind, kFindTextLength);
    lblFilterLastName = makeLabel("lblFilterLastName", "Last Name:", fraFind);
    txtFilterLastName =
        makeLimitedBox(QStringLiteral("txtFilterLastName"), fraFind, kFilterTextLength);
    lblFilterFirstName = makeLabel("lblFilterFirstName", "First Name:", fraFind);
    txtFilterFirstName =
        makeLimitedBox(QStringLiteral("txtFilterFirstName"), fraFind, kFilterTextLength);
    lblFilterCity = makeLabel("lblFilterCity", "City:", fraFind);
    txtFilterCity = makeLimitedBox(QStringLiteral("txtFilterCity"), fraFind, kFilterTextLength);
    lblFilterZip = makeLabel("lblFilterZip", "Zip:", fraFind);
    txtFilterZip = makeLimitedBox(QStringLiteral("txtFilterZip"), fraFind, kFilterTextLength);
    lblFilterStateProvince = makeLabel("lblFilterStateProvince", "State", fraFind);
    cmbFilterState = makeNamed<QComboBox>(QStringLiteral("cmbFilterState"), fraFind);
    cmbFilterProvince = makeNamed<QComboBox>(QStringLiteral("cmbFilterProvince"), fraFind);
    cmbFilterProvince->hide();
    lblFilterStartCust = makeLabel("lblFilterStartCust", "Start Cust#:", fraFind);
    txtFilterStartCust =
        makeDigitBox(QStringLiteral("txtFilterStartCust"), fraFind, kStartNumberLength);
    lblFilterPhoneNumber = makeLabel("lblFilterPhoneNumber", "Phone Number:", fraFind);
    txtFilterPhoneNumber =
        makeLimitedBox(QStringLiteral("txtFilterPhoneNumber"), fraFind, kFilterTextLength);
    lblFilterNotes = makeLabel("lblFilterNotes", "Notes:", fraFind);
    txtFilterNotes = makeLimitedBox(QStringLiteral("txtFilterNotes"), fraFind, kFilterTextLength);
    lblFilterCountry = makeLabel("lblFilterCountry", "Country", fraFind);
    cmbCountries = makeNamed<QComboBox>(QStringLiteral("cmbCountries"), fraFind);
    chkFilterWholesale = makeNamed<QCheckBox>(QStringLiteral("chkFilterWholesale"), fraFind,
                                              QStringLiteral("Wholesale"));
    chkFilterRetail =
        makeNamed<QCheckBox>(QStringLiteral("chkFilterRetail"), fraFind, QStringLiteral("Retail"));
    chkFilterWholesale->setChecked(true);
    chkFilterRetail->setChecked(true);
    cmdClearFilter = makeButton("cmdClearFilter", "Clear", fraFind);
    cmdFilter = makeButton("cmdFilter", "Find", fraFind);

    // Two columns of label and box, so that each row reads as one search condition.
    auto* grid = new QGridLayout(fraFind);
    grid->setVerticalSpacing(2);
    grid->addWidget(cmbFind, 0, 0, 1, 2);
    grid->addWidget(txtFind, 0, 2, 1, 2);
    const std::pair<QWidget*, QWidget*> cells[] = {{lblFilterLastName, txtFilterLastName},
                                                   {lblFilterFirstName, txtFilterFirstName},
                                                   {lblFilterCity, txtFilterCity},
                                                   {lblFilterZip, txtFilterZip},
                                                   {lblFilterPhoneNumber, txtFilterPhoneNumber},
                                                   {lblFilterNotes, txtFilterNotes},
                                                   {lblFilterStartCust, txtFilterStartCust}};
    int cell = 0;
    for (const auto& [label, box] : cells) {
        grid->addWidget(label, 1 + cell / 2, (cell % 2) * 2);
        grid->addWidget(box, 1 + cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    }
    auto* state = new QHBoxLayout;
    state->setContentsMargins(0, 0, 0, 0);
    state->addWidget(cmbFilterState);
    state->addWidget(cmbFilterProvince);
    grid->addWidget(lblFilterStateProvince, 4, 2);
    grid->addLayout(state, 4, 3);
    // The country list reaches under the next column's labels, so that "All Countries" shows
    // whole; the customer types go to the buttons' row.
    grid->addWidget(lblFilterCountry, 5, 0);
    grid->addWidget(cmbCountries, 5, 1, 1, 2);
    auto* buttons =
        makeSplitRow({chkFilterWholesale, chkFilterRetail}, {cmdClearFilter, cmdFilter});
    grid->addLayout(buttons, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (QComboBox* box : {cmbFilterState, cmbFilterProvince, cmbCountries}) {
        box->setMinimumContentsLength(8);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    boldCaption(fraFind);
    return fraFind;
}

QWidget* OrderEntryWindow::buildDateFrame() {
    fraSelectDate =
        makeNamed<QGroupBox>(QStringLiteral("fraSelectDate"), this, QStringLiteral("Select Date"));
    fraSelectDate->setFixedSize(305, 273);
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
    return fraSelectDate;
}

QWidget* OrderEntryWindow::buildOrderSide() {
    auto* side = new QWidget(this);
    cmdByCustomer = makeButton("cmdByCustomer", "By Customer", side);
    cmdByDate = makeButton("cmdByDate", "By Date", side);
    lblOrdersByCustomerOrDate =
        makeLabel("lblOrdersByCustomerOrDate", "Orders for Selected Customer", side);
    lblOrdersByCustomerOrDate->setAlignment(Qt::AlignCenter);
    lstOrders = makeRowList(QStringLiteral("lstOrders"), side, orderList_);
    lstOrders->setFont(FixedPitchFont());
    lblNumberOfOrders = makeLabel("lblNumberOfOrders", "0 Orders", side);
    lblTotalAmount =
        makeNamed<FittingLabel>(QStringLiteral("lblTotalAmount"), side, QStringLiteral("0.00"));
    for (QLabel* label :
         {lblOrdersByCustomerOrDate, lblNumberOfOrders, static_cast<QLabel*>(lblTotalAmount)}) {
        label->setAlignment(Qt::AlignCenter);
        setBold(label, true);
    }
    // The room of a total below ten million at full size: a larger one is drawn smaller there,
    // whole, and the window keeps its width.
    lblTotalAmount->setRoomFor(QStringLiteral("$9,999,999.99"));
    cmdAddOrder = makeButton("cmdAddOrder", "&Add", side);
    cmdChangeOrder = makeButton("cmdChangeOrder", "&Change", side);
    cmdDeleteOrder = makeButton("cmdDeleteOrder", "&Delete", side);
    cmdReceipt = makeButton("cmdReceipt", "&Receipt", side);
    cmdWebMap = makeButton("cmdWebMap", "Map", side);
    cmdClose = makeButton("cmdClose", "Close", side);
    setEscapeButton(cmdClose);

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
    commands->addLayout(totals, 1);
    commands->addWidget(cmdWebMap);
    commands->addWidget(cmdClose);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(heading);
    column->addWidget(lstOrders, 1);
    column->addLayout(commands);
    return side;
}

void OrderEntryWindow::connectControls() {
    // The selection, not the current row: a mouse press moves the current row before it selects.
    connect(lstCustomers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            reportingErrors(this, state_.messages, [this] {
                if (!isEditingLines_) {
                    customerSelected();
                }
            }));
    connect(lstCustomers, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::changeCustomerClicked));
    connect(lstOrders, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, [this] {
                if (host_.hasWindow(WindowId::Order)) {
                    changeOrderClicked();
                }
            }));
    for (QWidget* watched : {static_cast<QWidget*>(lstCustomers), static_cast<QWidget*>(lstOrders),
                             static_cast<QWidget*>(lblCustomers), lstCustomers->viewport()}) {
        watched->installEventFilter(this);
    }
    connect(txtFindLastName, &QLineEdit::textChanged, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::searchTextChanged));
    connect(cmbSort, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::sortChosen));
    connect(chkInactive, &QCheckBox::toggled, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::inactiveClicked));
    connect(chkShowFind, &QCheckBox::toggled, this, [this] { showFindClicked(); });
    connect(cmdFilter, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::findClicked));
    connect(cmdShowAll, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::showAllClicked));
    connect(cmdClearFilter, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::clearFilterClicked));
    connect(cmdClearCustomers, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::clearCustomersClicked));
    connect(cmbCountries, &QComboBox::currentIndexChanged, this, [this] { countriesChosen(); });
    for (QLineEdit* box :
         {txtFind, txtFilterLastName, txtFilterFirstName, txtFilterCity, txtFilterZip,
          txtFilterStartCust, txtFilterPhoneNumber, txtFilterNotes}) {
        connect(box, &QLineEdit::returnPressed, this,
                reportingErrors(this, state_.messages, &OrderEntryWindow::findClicked));
    }
    selectTextOnFocus({txtFindLastName, txtFind, txtFilterLastName, txtFilterFirstName,
                       txtFilterCity, txtFilterZip, txtFilterStartCust, txtFilterPhoneNumber,
                       txtFilterNotes});
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::closeClicked));

    connect(cmdAddCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::addCustomerClicked));
    connect(cmdChangeCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::changeCustomerClicked));
    connect(cmdDeleteCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::deleteCustomerClicked));
    connect(cmdEmail, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::emailClicked));

    connect(cmdByCustomer, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::byCustomerClicked));
    connect(cmdByDate, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::byDateClicked));
    connect(datePicker_, &DatePicker::dateChanged, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::dateChosen));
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
            reportingErrors(this, state_.messages, &OrderEntryWindow::addOrderClicked));
    connect(cmdChangeOrder, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::changeOrderClicked));
    connect(cmdDeleteOrder, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::deleteOrderClicked));
    connect(cmdReceipt, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::receiptClicked));
    connect(cmdWebMap, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderEntryWindow::webMapClicked));
}

void OrderEntryWindow::applyColors() {
    SetColors(state_.options, *this,
              {lblCustomers, chkInactive, lblFilterLastName, lblFilterFirstName, lblFilterCity,
               lblFilterStateProvince, lblFilterZip, lblFilterStartCust, lblFilterPhoneNumber,
               lblFilterNotes, lblFilterCountry, chkFilterWholesale, chkFilterRetail,
               datePicker_->weekdayLabel(), lblSelectToFilter, optStateProvince_0,
               optStateProvince_1, chkShowFind},
              {lblFindLastName, lblSort, fraFind, lblOrdersByCustomerOrDate, lblNumberOfOrders,
               lblTotalAmount, fraSelectDate, fraFilterOrdersByState});
}

void OrderEntryWindow::loaded() {
    OptionsStore(state_).loadNumberOptions();
    applyColors();
    fraSelectDate->hide();
    cmdWebMap->setVisible(state_.options.isShowMapButton);
    {
        LoadingControls loading(state_);
        chkShowFind->setChecked(state_.options.isShowFind);
    }
    cmbFind->setCurrentIndex(0);
    isFindActive_ = false;
    state_.keys.orderDialogMode = QStringLiteral("U");
    orderListMode_ = OrderListMode::ByCustomer;
    selectedDate_ = GetToday(state_.clock);
    datePicker_->setDate(selectedDate_);
    {
        LoadingControls loading(state_);
        cmbSort->setCurrentIndex(state_.options.customerSortOption - 1);
    }
    state_.keys.customerNumber = 0;
    state_.keys.orderNumber = 0;
    enableOrderCommands();
    if (state_.options.isListAllCustomers) {
        loadCustomers();
    } else {
        showOrders();
        selectOrderRow(0);
    }
    if (customerList_->count() > 0) {
        selectCustomerRow(state_.options.customerSortOption == kNumberSortOption
                              ? customerList_->count() - 1
                              : 0);
    }
    addressChoices_ = loadAddressChoices(state_.company(), CountryOrder::ByDescription);
    provincesByName_ = addressChoices_.provinces;
    std::stable_sort(provincesByName_.begin(), provincesByName_.end(),
                     [](const AddressChoice& a, const AddressChoice& b) {
                         return textSortsBefore(a.description, b.description);
                     });
    loadCountries();
    loadStateChoices(optStateProvince_1->isChecked());
    loadFilterStates();
    loadFilterProvinces();
    setFindFrame();
    {
        const QSignalBlocker quiet(cmbCountries);
        cmbCountries->setCurrentIndex(0);
    }
    countriesChosen();
}

void OrderEntryWindow::unloading() {
    OptionsStore(state_).saveNumberOptions();
}

bool OrderEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == lstCustomers || watched == lstOrders)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == lstCustomers) {
                changeCustomerClicked();
            } else if (host_.hasWindow(WindowId::Order)) {
                changeOrderClicked();
            }
            return true;
        }
    }
    // A click on the customer already selected changes no selection, yet asks for its orders
    // afresh: another user may have added one meanwhile.
    if (watched == lstCustomers->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex pressed =
            lstCustomers->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (pressed.isValid() && pressed.row() == selectedCustomerRow()) {
            customerSelected();
        }
    }
    if (watched == lblCustomers && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        copyCustomerClicked();
        return true;
    }
    return ChildWindow::eventFilter(watched, event);
}

// ---- The customer side ----

CustomerSort OrderEntryWindow::sort() const {
    switch (cmbSort->currentIndex()) {
    case 1:
        return CustomerSort::LastName;
    case 2:
        return CustomerSort::CustomerNumber;
    default:
        return CustomerSort::Company;
    }
}

std::optional<CustomerSearch> OrderEntryWindow::findInputs() const {
    CustomerSearch search;
    search.findKind = CustomerFindKind(std::max(cmbFind->currentIndex(), 0));
    search.findText = txtFind->text();
    search.lastName = txtFilterLastName->text();
    search.firstName = txtFilterFirstName->text();
    search.city = txtFilterCity->text();
    search.zip = txtFilterZip->text();
    search.notes = txtFilterNotes->text();
    search.phoneNumber = txtFilterPhoneNumber->text();
    search.startCustomerNumber = txtFilterStartCust->text();
    search.countryNumber = cmbCountries->currentData().toLongLong();
    search.stateCode = chosenCode(
        search.countryNumber == kProvincesCountryNumber ? cmbFilterProvince : cmbFilterState);
    search.wholesale = chkFilterWholesale->isChecked();
    search.retail = chkFilterRetail->isChecked();
    return search;
}

void OrderEntryWindow::loadCustomers() {
    // The emptied list and its count are painted before the load, without handing the user's
    // pending clicks and keys to other handlers in the middle of it.
    customerList_->clear();
    displayCustomerCount();
    lstCustomers->repaint();
    lblCustomers->repaint();
    BusyScope busy(state_);
    foundOrderNumber_ = 0;
    CustomerListing listing = ListCustomers(state_.company(), sort(), chkInactive->isChecked(),
                                            isFindActive_ ? findInputs() : std::nullopt);
    if (listing.listedInactive && !chkInactive->isChecked()) {
        LoadingControls loading(state_);
        chkInactive->setChecked(true);
    }
    customerList_->reset(std::move(listing.lines));
    foundOrderNumber_ = listing.foundOrderNumber;
    displayCustomerCount();
}

void OrderEntryWindow::displayCustomerCount() {
    lblCustomers->setText(customerCountText(customerList_->count()));
}

int OrderEntryWindow::selectedCustomerRow() const {
    return selectedRow(lstCustomers);
}

void OrderEntryWindow::selectCustomerRow(int row) {
    if (row < 0 || row >= customerList_->count()) {
        return;
    }
    const QModelIndex index = customerList_->index(row);
    // Selecting the line already selected still shows its orders afresh, as a click on it does.
    const bool isSelected = selectedCustomerRow() == row;
    lstCustomers->setCurrentIndex(index);
    if (isSelected) {
        customerSelected();
    }
    lstCustomers->scrollTo(index);
}

void OrderEntryWindow::selectFirstOrLastCustomer() {
    if (customerList_->count() > 0) {
        selectCustomerRow(sort() == CustomerSort::CustomerNumber ? customerList_->count() - 1 : 0);
    }
}

void OrderEntryWindow::customerSelected() {
    const int row = selectedCustomerRow();
    if (row < 0) {
        return;
    }
    state_.keys.customerNumber = customerList_->customerNumberAt(row);
    showOrders();
    selectOrderRow(0);
}

void OrderEntryWindow::emptySearchBox() {
    LoadingControls loading(state_);
    txtFindLastName->clear();
}

void OrderEntryWindow::searchTextChanged() {
    if (state_.windows.isLoadingControls || customerList_->count() == 0) {
        return;
    }
    selectCustomerRow(customerList_->searchRow(txtFindLastName->text()));
}

void OrderEntryWindow::reloadAndReselect() {
    loadCustomers();
    const int row = customerList_->rowOfCustomer(state_.keys.customerNumber);
    if (row >= 0) {
        selectCustomerRow(row);
    } else {
        selectFirstOrLastCustomer();
    }
}

void OrderEntryWindow::sortChosen() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    emptySearchBox();
    orderList_->clear();
    BusyScope busy(state_);
    const bool byNumber = sort() == CustomerSort::CustomerNumber;
    lblFindLastName->setVisible(!byNumber);
    txtFindLastName->setVisible(!byNumber);
    reloadAndReselect();
}

void OrderEntryWindow::inactiveClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    emptySearchBox();
    orderList_->clear();
    BusyScope busy(state_);
    reloadAndReselect();
}

void OrderEntryWindow::showFindClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    state_.options.isShowFind = chkShowFind->isChecked();
    setFindFrame();
}

void OrderEntryWindow::setFindFrame() {
    const bool shown = chkShowFind->isChecked();
    fraFind->setVisible(shown);
    if (!shown) {
        clearFilters();
    }
}

void OrderEntryWindow::clearFilters() {
    for (QLineEdit* box :
         {txtFind, txtFilterLastName, txtFilterFirstName, txtFilterCity, txtFilterZip,
          txtFilterStartCust, txtFilterPhoneNumber, txtFilterNotes}) {
        box->clear();
    }
    chkFilterWholesale->setChecked(true);
    chkFilterRetail->setChecked(true);
    {
        const QSignalBlocker quiet(cmbCountries);
        cmbCountries->setCurrentIndex(0);
    }
    countriesChosen();
    cmbFilterState->setCurrentIndex(0);
}

void OrderEntryWindow::findClicked() {
    isFindActive_ = true;
    emptySearchBox();
    orderList_->clear();
    BusyScope busy(state_);
    loadCustomers();
    selectFirstOrLastCustomer();
    isFindActive_ = false;
    if (foundOrderNumber_ > 0) {
        selectOrderRow(orderList_->rowOfOrder(foundOrderNumber_));
    }
}

void OrderEntryWindow::showAllClicked() {
    emptySearchBox();
    clearFilters();
    findClicked();
}

void OrderEntryWindow::clearFilterClicked() {
    emptySearchBox();
    clearFilters();
}

void OrderEntryWindow::clearCustomersClicked() {
    state_.keys.customerNumber = 0;
    state_.keys.orderNumber = 0;
    customerList_->clear();
    orderList_->clear();
    displayCustomerCount();
    showOrders();
    selectOrderRow(0);
}

void OrderEntryWindow::countriesChosen() {
    const qint64 country = cmbCountries->currentData().toLongLong();
    const bool provinces = country == kProvincesCountryNumber;
    lblFilterStateProvince->setText(provinces ? QStringLiteral("Prov") : QStringLiteral("State"));
    cmbFilterState->setVisible(!provinces);
    cmbFilterProvince->setVisible(provinces);
    (provinces ? cmbFilterProvince : cmbFilterState)->setCurrentIndex(0);
    if (!provinces) {
        // "All Countries" and the states' own country filter by state; other countries have none.
        cmbFilterState->setEnabled(country < 3);
    }
}

void OrderEntryWindow::loadCountries() {
    const QSignalBlocker quiet(cmbCountries);
    fillChoices(cmbCountries, "All Countries", addressChoices_.countries);
}

void OrderEntryWindow::loadFilterStates() {
    fillChoices(cmbFilterState, "All States", addressChoices_.states);
}

void OrderEntryWindow::loadFilterProvinces() {
    fillChoices(cmbFilterProvince, "All Provinces", provincesByName_);
}

void OrderEntryWindow::loadStateChoices(bool provinces) {
    if (provinces) {
        fillChoices(cmbStates, "No Province Selected", provincesByName_);
    } else {
        fillChoices(cmbStates, "No State Selected", addressChoices_.states);
    }
}

void OrderEntryWindow::closeClicked() {
    ChildWindowHost& host = host_;
    closeWindow();
    host.openWindow(WindowId::SelectCompany);
}

// ---- The customer commands ----

bool OrderEntryWindow::hasSelectedCustomer(const char* emptyListText) {
    if (customerList_->count() == 0) {
        state_.messages.warning(QLatin1String(emptyListText), QStringLiteral("No Customers"));
        return false;
    }
    if (selectedCustomerRow() < 0) {
        state_.messages.warning(QStringLiteral("Must select customer first."),
                                QStringLiteral("No Customer Selected"));
        return false;
    }
    return true;
}

void OrderEntryWindow::addCustomerLine(qint64 customerNumber) {
    const auto line = ReadCustomerLine(state_.company(), customerNumber, sort());
    if (!line) {
        return;
    }
    const int row = insertCustomerLine(*line);
    displayCustomerCount();
    selectCustomerRow(row);
}

// Adding or removing a line moves no selection of the user's: the command selects afterwards.
int OrderEntryWindow::insertCustomerLine(const CustomerLine& line) {
    isEditingLines_ = true;
    const int row = customerList_->insertLine(line);
    isEditingLines_ = false;
    return row;
}

void OrderEntryWindow::removeCustomerLine(int row) {
    isEditingLines_ = true;
    customerList_->removeLine(row);
    isEditingLines_ = false;
}

void OrderEntryWindow::addCustomerClicked() {
    state_.keys.editMode = QStringLiteral("A");
    state_.keys.newCustomerLastName = TrimBlanks(txtFindLastName->text());
    ShowCustomerDialog(state_, this);
    emptySearchBox();
    state_.keys.newCustomerLastName.clear();
    if (!state_.keys.isDialogCancelled) {
        addCustomerLine(state_.keys.customerNumber);
    }
}

void OrderEntryWindow::changeCustomerClicked() {
    emptySearchBox();
    if (!hasSelectedCustomer("No customers to change.")) {
        return;
    }
    const int row = selectedCustomerRow();
    const qint64 customer = customerList_->customerNumberAt(row);
    if (!rereadRecord(state_, LockedRecord::Customer, customer)) {
        return;
    }
    const bool shown = runUnderRecordLock(state_, LockedRecord::Customer, customer, [&] {
        state_.keys.editMode = QStringLiteral("C");
        state_.keys.customerNumber = customer;
        ShowCustomerDialog(state_, this);
    });
    if (!shown) {
        return;
    }
    // The line shows what the database holds now, after a cancel too.
    removeCustomerLine(row);
    if (const auto line = ReadCustomerLine(state_.company(), state_.keys.customerNumber, sort())) {
        selectCustomerRow(insertCustomerLine(*line));
    }
}

void OrderEntryWindow::copyCustomerClicked() {
    emptySearchBox();
    const int row = selectedCustomerRow();
    if (row < 0) {
        return;
    }
    state_.keys.editMode = QStringLiteral("X");
    state_.keys.customerNumber = customerList_->customerNumberAt(row);
    ShowCustomerDialog(state_, this);
    if (!state_.keys.isDialogCancelled) {
        addCustomerLine(state_.keys.customerNumber);
    }
}

void OrderEntryWindow::deleteCustomerClicked() {
    emptySearchBox();
    if (!hasSelectedCustomer("No customers to delete.")) {
        return;
    }
    const int row = selectedCustomerRow();
    const qint64 customer = customerList_->customerNumberAt(row);
    if (!rereadRecord(state_, LockedRecord::Customer, customer)) {
        return;
    }
    const QString notAllowedText =
        QStringLiteral("Cannot delete a customer with orders. Must delete orders first.");
    const QString notAllowedTitle = QStringLiteral("Delete Customer Not Allowed");
    if (CountCustomerOrders(state_.company(), customer) > 0) {
        state_.messages.warning(notAllowedText, notAllowedTitle);
        return;
    }
    if (!isRecordFree(state_, LockedRecord::Customer, customer) ||
        !state_.messages.question(
            QStringLiteral("Are you sure you want to delete the selected customer?"),
            QStringLiteral("Delete Customer?"))) {
        return;
    }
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
    selectCustomerRow(std::min(row, customerList_->count() - 1));
    displayCustomerCount();
}

void OrderEntryWindow::emailClicked() {
    emptySearchBox();
    if (!hasSelectedCustomer("No customers to email.")) {
        return;
    }
    const auto customer = rereadRecord(state_, LockedRecord::Customer,
                                       customerList_->customerNumberAt(selectedCustomerRow()));
    if (!customer) {
        return;
    }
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

// ---- The order side ----

void OrderEntryWindow::showOrders() {
    // A list that cannot be read leaves the list empty, never the orders of the previous choice.
    orderList_->clear();
    lblNumberOfOrders->clear();
    lblTotalAmount->clear();
    const QString& symbol = state_.options.currencySymbol;
    OrderListing listing =
        orderListMode_ == OrderListMode::ByCustomer
            ? OrdersOfCustomer(state_.company(), state_.keys.customerNumber, symbol)
            : OrdersOfDay(state_.company(), selectedDate_, chosenStateCode(), symbol);
    lblNumberOfOrders->setText(listing.countText());
    lblTotalAmount->setText(listing.totalText(symbol));
    orderList_->show(std::move(listing));
}

QString OrderEntryWindow::chosenStateCode() const {
    return chosenCode(cmbStates);
}

int OrderEntryWindow::selectedOrderRow() const {
    return selectedRow(lstOrders);
}

qint64 OrderEntryWindow::selectedOrderNumber() const {
    return orderList_->orderNumberAt(selectedOrderRow());
}

void OrderEntryWindow::selectOrderRow(int row) {
    if (row < 0 || row >= orderList_->count()) {
        return;
    }
    lstOrders->setCurrentIndex(orderList_->index(row));
    lstOrders->scrollTo(orderList_->index(row));
}

void OrderEntryWindow::setCustomerSideShown(bool shown) {
    for (QWidget* control :
         {static_cast<QWidget*>(lblCustomers), static_cast<QWidget*>(lblFindLastName),
          static_cast<QWidget*>(txtFindLastName), static_cast<QWidget*>(lstCustomers),
          static_cast<QWidget*>(chkInactive), static_cast<QWidget*>(lblSort),
          static_cast<QWidget*>(cmbSort), static_cast<QWidget*>(cmdAddCustomer),
          static_cast<QWidget*>(cmdChangeCustomer), static_cast<QWidget*>(cmdDeleteCustomer),
          static_cast<QWidget*>(cmdEmail), static_cast<QWidget*>(cmdClearCustomers),
          static_cast<QWidget*>(cmdShowAll), static_cast<QWidget*>(chkShowFind),
          static_cast<QWidget*>(cmdAddOrder)}) {
        control->setVisible(shown);
    }
    if (!shown) {
        fraFind->hide();
    }
}

void OrderEntryWindow::byCustomerClicked() {
    if (orderListMode_ == OrderListMode::ByCustomer) {
        return;
    }
    orderListMode_ = OrderListMode::ByCustomer;
    lblOrdersByCustomerOrDate->setText(QStringLiteral("Orders for Selected Customer"));
    emptySearchBox();
    setFindFrame();
    fraSelectDate->hide();
    setCustomerSideShown(true);
    if (!state_.options.isListAllCustomers) {
        clearCustomersClicked();
        return;
    }
    CurrentKeys& keys = state_.keys;
    const int orderRow = selectedOrderRow();
    if (orderRow >= 0) {
        keys.orderNumber = orderList_->orderNumberAt(orderRow);
        const std::optional<qint64> customer = CustomerOfOrder(state_.company(), keys.orderNumber);
        keys.customerNumber = customer.value_or(0);
        if (!customer) {
            keys.orderNumber = 0;
        }
    }
    loadCustomers();
    const int customerRow =
        keys.customerNumber > 0 ? customerList_->rowOfCustomer(keys.customerNumber) : -1;
    if (customerRow >= 0) {
        selectCustomerRow(customerRow);
    } else if (customerList_->count() > 0) {
        selectCustomerRow(0);
    } else {
        orderList_->clear();
    }
    if (keys.orderNumber > 0) {
        selectOrderRow(orderList_->rowOfOrder(keys.orderNumber));
    }
    if (selectedOrderRow() < 0 && orderList_->count() > 1) {
        selectOrderRow(0);
    }
}

void OrderEntryWindow::byDateClicked() {
    if (orderListMode_ == OrderListMode::ByDay) {
        return;
    }
    orderListMode_ = OrderListMode::ByDay;
    fraSelectDate->show();
    setCustomerSideShown(false);
    dateChosen(datePicker_->date());
    clearFilters();
}

void OrderEntryWindow::dateChosen(const QDate& date) {
    if (state_.windows.isLoadingControls) {
        return;
    }
    selectedDate_ = date;
    if (orderListMode_ == OrderListMode::ByDay) {
        lblOrdersByCustomerOrDate->setText(QStringLiteral("Orders for ") + FormatLongDate(date));
    }
    showOrders();
    selectOrderRow(0);
}

// ---- The order commands ----

void OrderEntryWindow::enableOrderCommands() {
    const bool orderDialog = host_.hasWindow(WindowId::Order);
    cmdAddOrder->setEnabled(orderDialog);
    cmdChangeOrder->setEnabled(orderDialog);
    cmdReceipt->setEnabled(host_.hasWindow(WindowId::CRReceipt));
}

bool OrderEntryWindow::hasSelectedOrder(const char* emptyListText) {
    if (orderList_->count() == 0) {
        state_.messages.warning(QLatin1String(emptyListText), QStringLiteral("No Orders"));
        return false;
    }
    if (selectedOrderNumber() < 1) {
        state_.messages.warning(QStringLiteral("Must select order first."),
                                QStringLiteral("No Order Selected"));
        return false;
    }
    return true;
}

void OrderEntryWindow::addOrderClicked() {
    emptySearchBox();
    const int row = selectedCustomerRow();
    if (row < 0) {
        state_.messages.warning(QStringLiteral("Must select customer first."),
                                QStringLiteral("No Customer Selected"));
        return;
    }
    const qint64 customer = customerList_->customerNumberAt(row);
    const CustomerForOrderCheck check = checkCustomerForOrder(state_.company(), customer);
    if (check.state == CustomerForOrder::Gone) {
        warnRecordDeleted(state_, LockedRecord::Customer);
        return;
    }
    if (check.state == CustomerForOrder::BeingAdded) {
        warnRecordLocked(state_, LockedRecord::Customer, check.lockHolderText);
        return;
    }
    state_.keys.customerNumber = customer;
    {
        // A proposal only: the order dialog takes its number again as it inserts the header.
        Transaction proposal(state_.company(), Transaction::Kind::Immediate);
        state_.keys.orderNumber = NextOrderNumber(state_.company());
    }
    state_.keys.editMode = QStringLiteral("A");
    host_.openWindow(WindowId::Order);
    showOrders();
    selectOrderRow(0);
}

void OrderEntryWindow::changeOrderClicked() {
    emptySearchBox();
    if (!hasSelectedOrder("No orders to change.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    const auto header = rereadRecord(state_, LockedRecord::Order, order);
    if (!header) {
        return;
    }
    CurrentKeys& keys = state_.keys;
    keys.orderNumber = order;
    keys.customerNumber = orderListMode_ == OrderListMode::ByCustomer
                              ? customerList_->customerNumberAt(selectedCustomerRow())
                              : header->value(QStringLiteral("CustomerNumber")).toLongLong();
    const bool opened = runUnderRecordLock(state_, LockedRecord::Order, order, [&] {
        keys.editMode = QStringLiteral("C");
        host_.openWindow(WindowId::Order);
    });
    if (!opened) {
        return;
    }
    showOrders();
    const int row = orderList_->rowOfOrder(keys.orderNumber);
    selectOrderRow(row >= 0 ? row : 0);
}

void OrderEntryWindow::deleteOrderClicked() {
    emptySearchBox();
    if (!hasSelectedOrder("No orders to delete.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    if (!rereadRecord(state_, LockedRecord::Order, order) ||
        !isRecordFree(state_, LockedRecord::Order, order) ||
        !state_.messages.question(
            QStringLiteral("Are you sure you want to delete the selected order?"),
            QStringLiteral("Delete Order?"))) {
        return;
    }
    const bool subtractReturns =
        HasTrackedReturns(state_.company(), order) &&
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
    case DeletionOutcome::Refusal::HasOrders:
        warnRecordDeleted(state_, LockedRecord::Order);
        return;
    }
    showOrders();
    selectOrderRow(0);
}

void OrderEntryWindow::receiptClicked() {
    if (!state_.user.rights.allows(Right::AllowReceipts)) {
        showAccessDenied(state_.messages);
        return;
    }
    if (!hasSelectedOrder("No orders.")) {
        return;
    }
    const qint64 order = selectedOrderNumber();
    if (!rereadRecord(state_, LockedRecord::Order, order) ||
        !isRecordFree(state_, LockedRecord::Order, order)) {
        return;
    }
    // Unloading closes this window: nothing of it is touched afterwards.
    AppState& state = state_;
    ChildWindowHost& host = host_;
    state.keys.orderNumber = order;
    host.unloadOpenForms();
    state.keys.reportKind = QStringLiteral("R");
    host.openWindow(WindowId::CRReceipt);
}

void OrderEntryWindow::webMapClicked() {
    // With the Find frame shown the customer list decides, otherwise the order list.
    qint64 customer = 0;
    if (!fraFind->isHidden()) {
        customer = customerList_->customerNumberAt(selectedCustomerRow());
    } else if (selectedOrderRow() >= 0) {
        customer = CustomerOfOrder(state_.company(), selectedOrderNumber()).value_or(0);
    }
    state_.keys.customerNumber = customer;
    ShowWebMap(state_, customer, this);
}

} // namespace ovra
