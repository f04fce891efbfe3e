/*
 * Builds and runs the order dialog's header group box: its controls are laid out once, loaded
 * either from a stored order or from a new order's defaults, and then read back for written lines
 * and for Close. The values seen at open (order date and its text, shipped status, card number and
 * code shown) are kept so that Close and the date buttons can compare with them or restore them.
 * Programmatic writes to the charge boxes and the shipped combo are made inside LoadingControls
 * scopes, and the handlers that check state_.windows.isLoadingControls return early there. kind_
 * is read by orderDateChanged and applyDisplayMode, so setKind comes before the load.
 */
#include "orders/ui/OrderHeaderFrame.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NumberFormatting.h"
#include "core/ui/AmountBox.h"
#include "core/ui/AmountRoom.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/FittingLabel.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TypedLength.h"
#include "orders/CardFields.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ovra {

namespace {

// The most characters the tax and shipping boxes accept.
constexpr int kTypedAmountLength = 7;
// Shown in lblPaidDate when there is no paid date.
const QString kNotPaid = QStringLiteral("Not Paid");
// Shown in lblInvoiceNumber when keys.orderInvoiceNumber is empty.
const QString kNoInvoice = QStringLiteral("No Invoice");
const QColor kYellow(255, 255, 0);

// A tax or shipping box: limited to kTypedAmountLength characters, described with a hint built
// from the currency symbol, starting at 0.00 and right-aligned.
QLineEdit* amountBox(const QString& name, QWidget* parent, const QString& caption,
                     const QString& currencySymbol) {
    auto* edit = makeLimitedBox(name, parent, kTypedAmountLength);
    describeTypedLength(edit, caption, amountLengthHint(currencySymbol));
    showAmount(edit, QStringLiteral("0.00"));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The selected entry's item data as an int, which is the reference number showReferences stored.
// When nothing is selected (index -1, as after showReferences or an unmatched selectReference) it
// gives 0, which is what the header then carries.
int comboKey(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

} // namespace

// build must run before connectControls, because the connections take the widgets that build
// creates.
OrderHeaderFrame::OrderHeaderFrame(AppState& state, QWidget* parent)
    : QGroupBox(parent), state_(state) {
    setObjectName(QStringLiteral("fraOrderNumber"));
    build();
    connectControls();
}

void OrderHeaderFrame::build() {
    QWidget* frame = this;
    lblOrderNumber =
        makeNamed<QLabel>(QStringLiteral("lblOrderNumber"), frame, QStringLiteral("Order Number:"));
    txtOrderNumber = makeDigitBox(QStringLiteral("txtOrderNumber"), frame, 6);
    lblOrderDate =
        makeNamed<QLabel>(QStringLiteral("lblOrderDate"), frame, QStringLiteral("Order Date:"));
    txtOrderDate = makeLimitedBox(QStringLiteral("txtOrderDate"), frame, 20);
    cmdPlus = makeNamed<QPushButton>(QStringLiteral("cmdPlus"), frame, QStringLiteral("+"));
    cmdMinus = makeNamed<QPushButton>(QStringLiteral("cmdMinus"), frame, QStringLiteral("-"));
    for (QPushButton* button : {cmdPlus, cmdMinus}) {
        // Each step button is as wide as "+++" plus 12 pixels, so the two stay narrow beside the
        // day name, which takes the stretch.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+++")) + 12);
    }
    lblDayOfWeek = makeNamed<QLabel>(QStringLiteral("lblDayOfWeek"), frame);
    lblDayOfWeek->setAlignment(Qt::AlignCenter);
    // A damaged stored date, whole however long (drawn smaller rather than widen the dialog),
    // and what to do about it; shown only for such a date.
    lblStoredOrderDate = makeNamed<FittingLabel>(QStringLiteral("lblStoredOrderDate"), frame);
    lblTypeOrderDate = makeNamed<QLabel>(QStringLiteral("lblTypeOrderDate"), frame,
                                         QStringLiteral("not a date: type the order's date."));
    lblTypeOrderDate->setWordWrap(true);
    lblStoredOrderDate->hide();
    lblTypeOrderDate->hide();

    const OptionFrame orderType = makeOptionFrame(
        frame, QStringLiteral("fraOrderType"), QStringLiteral("Order Type"),
        QStringLiteral("optOrderType"), QStringLiteral("Retail"), QStringLiteral("Wholesale"));
    fraOrderType = orderType.frame;
    optOrderType_0 = orderType.first;
    optOrderType_1 = orderType.second;

    fraPayment =
        makeNamed<QGroupBox>(QStringLiteral("fraPayment"), frame, QStringLiteral("Payment"));
    optPaymentType_0 = makeNamed<QRadioButton>(indexedName("optPaymentType", 0), fraPayment,
                                               QStringLiteral("Charge"));
    optPaymentType_1 = makeNamed<QRadioButton>(indexedName("optPaymentType", 1), fraPayment,
                                               QStringLiteral("Check/Cash"));
    lblCC = makeNamed<QLabel>(QStringLiteral("lblCC"), fraPayment, QStringLiteral("CC:"));
    txtCCNumber = makeLimitedBox(QStringLiteral("txtCCNumber"), fraPayment, 20);
    lblCSC = makeNamed<QLabel>(QStringLiteral("lblCSC"), fraPayment, QStringLiteral("CSC:"));
    txtVcode = makeDigitBox(QStringLiteral("txtVcode"), fraPayment, 4);
    // Room for five digits plus padding, for a code box limited to 4.
    txtVcode->setFixedWidth(txtVcode->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                            12);
    lblExp = makeNamed<QLabel>(QStringLiteral("lblExp"), fraPayment, QStringLiteral("Exp"));
    cmbCCExpirationMonth = makeNamed<QComboBox>(QStringLiteral("cmbCCExpirationMonth"), fraPayment);
    cmbCCExpirationYear = makeNamed<QComboBox>(QStringLiteral("cmbCCExpirationYear"), fraPayment);
    // Room for their entries ("---", "12", "2024"): otherwise a combo box asks room for seven
    // letters while empty and keeps asking it once filled, which widens the dialog.
    cmbCCExpirationMonth->setMinimumContentsLength(3);
    cmbCCExpirationYear->setMinimumContentsLength(4);
    cmdCCNotes =
        makeNamed<QPushButton>(QStringLiteral("cmdCCNotes"), fraPayment, QStringLiteral("Notes"));
    cmdPaid = makeNamed<QPushButton>(QStringLiteral("cmdPaid"), fraPayment, QStringLiteral("Paid"));
    lblPaidDate = makeNamed<QLabel>(QStringLiteral("lblPaidDate"), fraPayment);
    cmdInvoice =
        makeNamed<QPushButton>(QStringLiteral("cmdInvoice"), fraPayment, QStringLiteral("Invoice"));
    lblInvoiceNumber = makeNamed<QLabel>(QStringLiteral("lblInvoiceNumber"), fraPayment);
    // The payment grid has five columns. The card number spans columns 1–4, and the code, expiry
    // month and expiry year share row 2.
    auto* payment = new QGridLayout(fraPayment);
    payment->addWidget(optPaymentType_0, 0, 0, 1, 2);
    payment->addWidget(optPaymentType_1, 0, 2, 1, 3);
    payment->addWidget(lblCC, 1, 0);
    payment->addWidget(txtCCNumber, 1, 1, 1, 4);
    payment->addWidget(lblCSC, 2, 0);
    payment->addWidget(txtVcode, 2, 1);
    payment->addWidget(lblExp, 2, 2);
    payment->addWidget(cmbCCExpirationMonth, 2, 3);
    payment->addWidget(cmbCCExpirationYear, 2, 4);
    payment->addWidget(cmdCCNotes, 3, 0, 1, 2);
    payment->addWidget(cmdPaid, 4, 0, 1, 2);
    payment->addWidget(lblPaidDate, 4, 2, 1, 3);
    payment->addWidget(cmdInvoice, 5, 0, 1, 2);
    payment->addWidget(lblInvoiceNumber, 5, 2, 1, 3);

    lblSourceOfSale = makeNamed<QLabel>(QStringLiteral("lblSourceOfSale"), frame,
                                        QStringLiteral("Source of Sale"));
    cmbSource = makeNamed<QComboBox>(QStringLiteral("cmbSource"), frame);
    lblOrderMethod =
        makeNamed<QLabel>(QStringLiteral("lblOrderMethod"), frame, QStringLiteral("Order Method"));
    cmbOrderMethod = makeNamed<QComboBox>(QStringLiteral("cmbOrderMethod"), frame);
    cmdTax = makeNamed<QPushButton>(QStringLiteral("cmdTax"), frame, QStringLiteral("Compute"));
    lblTax = makeNamed<QLabel>(QStringLiteral("lblTax"), frame, QStringLiteral("Tax:"));
    txtTax = amountBox(QStringLiteral("txtTax"), frame, QStringLiteral("Tax"),
                       state_.options.currencySymbol);
    lblShipping =
        makeNamed<QLabel>(QStringLiteral("lblShipping"), frame, QStringLiteral("Shipping:"));
    txtShipping = amountBox(QStringLiteral("txtShipping"), frame, QStringLiteral("Shipping"),
                            state_.options.currencySymbol);
    // No wider than an amount box must be: a wider amount is drawn smaller, and the dialog keeps
    // its width.
    for (QLineEdit* amount : {txtTax, txtShipping}) {
        amount->setFixedWidth(amountBoxWidth(amount));
    }

    fraShipped =
        makeNamed<QGroupBox>(QStringLiteral("fraShipped"), frame, QStringLiteral("Shipped"));
    cmbShipped = makeNamed<QComboBox>(QStringLiteral("cmbShipped"), fraShipped);
    // Index 0 is Yes, 1 is No and 2 is N/A. The shipped status elsewhere is index + 1, so 1 = Yes,
    // 2 = No, 3 = N/A and 0 = none chosen.
    cmbShipped->addItems({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("N/A")});
    // Nothing is chosen until a load sets the status.
    cmbShipped->setCurrentIndex(-1);
    txtShipDate = makeLimitedBox(QStringLiteral("txtShipDate"), fraShipped, 20);
    cmdShippingNotes = makeNamed<QPushButton>(QStringLiteral("cmdShippingNotes"), fraShipped,
                                              QStringLiteral("Notes"));
    auto* shipped = new QGridLayout(fraShipped);
    shipped->addWidget(cmbShipped, 0, 0);
    shipped->addWidget(txtShipDate, 0, 1);
    shipped->addWidget(cmdShippingNotes, 1, 0);

    // The outer grid has three columns. The stretch on the empty row 14 keeps every control packed
    // at the top.
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblOrderNumber, 0, 0);
    grid->addWidget(txtOrderNumber, 0, 1, 1, 2);
    grid->addWidget(lblOrderDate, 1, 0);
    grid->addWidget(txtOrderDate, 1, 1, 1, 2);
    grid->addWidget(lblStoredOrderDate, 2, 0, 1, 3);
    grid->addWidget(lblTypeOrderDate, 3, 0, 1, 3);
    auto* plusMinus = new QHBoxLayout;
    plusMinus->addWidget(cmdPlus);
    plusMinus->addWidget(cmdMinus);
    plusMinus->addWidget(lblDayOfWeek, 1);
    grid->addLayout(plusMinus, 4, 0, 1, 3);
    grid->addWidget(fraOrderType, 5, 0, 1, 3);
    grid->addWidget(fraPayment, 6, 0, 1, 3);
    grid->addWidget(lblSourceOfSale, 7, 0, 1, 3);
    grid->addWidget(cmbSource, 8, 0, 1, 3);
    grid->addWidget(lblOrderMethod, 9, 0, 1, 3);
    grid->addWidget(cmbOrderMethod, 10, 0, 1, 3);
    grid->addWidget(cmdTax, 11, 0);
    grid->addWidget(lblTax, 11, 1, Qt::AlignRight);
    grid->addWidget(txtTax, 11, 2);
    grid->addWidget(lblShipping, 12, 1, Qt::AlignRight);
    grid->addWidget(txtShipping, 12, 2);
    grid->addWidget(fraShipped, 13, 0, 1, 3);
    grid->setRowStretch(14, 1);

    // The lists are exposed through boldText() and regularText() so that fonts can be applied to
    // the groups from outside.
    boldText_ << this << fraOrderType << fraPayment << fraShipped << lblOrderNumber << lblOrderDate
              << lblSourceOfSale << lblOrderMethod << lblTax << lblShipping;
    regularText_ << lblDayOfWeek << lblStoredOrderDate << lblTypeOrderDate << lblCSC << lblCC
                 << lblExp << lblPaidDate << lblInvoiceNumber << optOrderType_0 << optOrderType_1
                 << optPaymentType_0 << optPaymentType_1;
}

void OrderHeaderFrame::connectControls() {
    // textChanged also fires on setText, so loads, the step buttons and resets all refresh the day
    // name and, for a new paid order, the paid date.
    connect(txtOrderDate, &QLineEdit::textChanged, this, &OrderHeaderFrame::orderDateChanged);
    connect(cmdPlus, &QPushButton::clicked, this, [this] { moveOrderDate(1); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { moveOrderDate(-1); });
    // This fires on every index change, loads included; shippedChosen ignores the ones made inside
    // LoadingControls.
    connect(cmbShipped, &QComboBox::currentIndexChanged, this, &OrderHeaderFrame::shippedChosen);
    // textEdited fires only for the user's typing. The setText in shippedChosen therefore does not
    // come back here, and the combo and the date box do not drive each other in a loop.
    connect(txtShipDate, &QLineEdit::textEdited, this, &OrderHeaderFrame::shipDateEdited);
    selectTextOnFocus({txtCCNumber, txtVcode, txtTax, txtShipping});
    for (QLineEdit* amount : {txtTax, txtShipping}) {
        // Only the user's typing reaches the signal, because loads and writeAmount change these
        // boxes inside LoadingControls.
        connect(amount, &QLineEdit::textChanged, this, [this] {
            if (!state_.windows.isLoadingControls) {
                emit chargesTyped();
            }
        });
    }
    // The buttons are forwarded as the frame's own signals; the order dialog opens the dialogs
    // behind them.
    connect(cmdPaid, &QPushButton::clicked, this, &OrderHeaderFrame::paidClicked);
    connect(cmdInvoice, &QPushButton::clicked, this, &OrderHeaderFrame::invoiceClicked);
    connect(cmdCCNotes, &QPushButton::clicked, this, &OrderHeaderFrame::cardNotesClicked);
    connect(cmdShippingNotes, &QPushButton::clicked, this, &OrderHeaderFrame::shippingNotesClicked);
    connect(cmdTax, &QPushButton::clicked, this, &OrderHeaderFrame::computeTaxClicked);
}

// ---- Load ----

void OrderHeaderFrame::showReferences(const OrderReferenceList& sources,
                                      const OrderReferenceList& methods) {
    // Each combo is refilled with its active entries only. The stored inactive descriptions are
    // kept for selectReference to insert when an order uses them.
    showReferences(cmbSource, sources);
    showReferences(cmbOrderMethod, methods);
    inactiveSource_ = sources.storedInactive;
    inactiveMethod_ = methods.storedInactive;
}

// Clearing first drops any inactive entry inserted for an earlier order. Each item's data is its
// reference number, which findData and comboKey read back.
void OrderHeaderFrame::showReferences(QComboBox* box, const OrderReferenceList& list) {
    box->clear();
    for (const OrderReferenceChoice& choice : list.active) {
        box->addItem(choice.description, choice.number);
    }
    box->setCurrentIndex(-1);
}

// Selects the stored source or order method; an inactive one is added as "... - Inactive" in its
// alphabetical place, and a number without a row (0 among them) selects nothing.
void OrderHeaderFrame::selectReference(QComboBox* box, int key,
                                       const std::optional<QString>& inactive) {
    // If the number is among the active entries, it is selected directly. Otherwise the loop skips
    // every entry that textSortsBefore puts ahead of the new text. Example: entries "Catalog",
    // "Web" and an inactive "Phone": the loop passes "Catalog", stops at "Web" (index 1), and
    // inserts "Phone - Inactive" there.
    int index = box->findData(key);
    if (index < 0) {
        if (inactive) {
            const QString text = *inactive + QStringLiteral(" - Inactive");
            index = 0;
            while (index < box->count() && textSortsBefore(box->itemText(index), text)) {
                ++index;
            }
            box->insertItem(index, text, key);
        }
    }
    // Without a match or an inactive description, index stays -1, so the combo shows no selection.
    box->setCurrentIndex(index);
}

void OrderHeaderFrame::loadExistingOrder(const LoadedOrder& order) {
    const OrderHeaderRecord& header = order.header;
    CurrentKeys& keys = state_.keys;
    // The open-time date and the text read back from the box are what ResetOrderDate and a refused
    // Close put back.
    orderDateAtOpen_ = header.orderDate;
    txtOrderDate->setText(FormatShortDate(header.orderDate));
    orderDateTextAtOpen_ = txtOrderDate->text();
    // Both labels stay hidden unless the stored date is damaged, and nothing here hides them
    // again.
    if (header.damagedOrderDate) {
        lblStoredOrderDate->setText(QStringLiteral("Stored as ") + *header.damagedOrderDate +
                                    QLatin1Char(','));
        lblStoredOrderDate->show();
        lblTypeOrderDate->show();
    }
    showPaidDate(header.paidDate);
    // The invoice fields are taken only for an invoice customer whose invoice was loaded.
    // Otherwise they are cleared, so values left in the shared keys by another order are not
    // shown.
    if (header.invoiceCustomer && order.invoice) {
        keys.orderInvoiceNumber = order.invoice->invoiceNumber.trimmed();
        keys.orderCustomerPO = order.invoice->customerPONumber.trimmed();
        keys.orderInvoiceNotes = order.invoice->notes.trimmed();
    } else {
        keys.orderInvoiceNumber.clear();
        keys.orderCustomerPO.clear();
        keys.orderInvoiceNotes.clear();
    }
    // Next the type buttons are set: orderType 2 checks Wholesale and any other value Retail;
    // paymentType 1 checks Charge and any other value Check/Cash.
    showInvoiceNumber();
    (header.orderType == 2 ? optOrderType_1 : optOrderType_0)->setChecked(true);
    (header.paymentType == 1 ? optPaymentType_0 : optPaymentType_1)->setChecked(true);
    selectReference(cmbSource, header.sourceNumber, inactiveSource_);
    selectReference(cmbOrderMethod, header.orderMethod, inactiveMethod_);
    {
        // Inside this scope, chargesTyped is not emitted and shippedChosen does not rewrite the
        // ship date; the stored ship date is set just after. Example: shippedStatus 1 selects
        // index 0 (Yes), and 0 selects -1 (none).
        const LoadingControls loading(state_);
        // The tax and shipping charges use different grouping patterns when shown from storage.
        showStoredAmount(txtTax, header.tax,
                         FormatPicture(header.tax, QStringLiteral("##,##0.00")));
        showStoredAmount(txtShipping, header.shippingCharge,
                         FormatPicture(header.shippingCharge, QStringLiteral("##0.00")));
        cmbShipped->setCurrentIndex(header.shippedStatus - 1);
    }
    txtShipDate->setText(header.shipDate ? FormatShortDate(*header.shipDate) : QString());
    // The shown card values are kept so that fillClosedOrder can tell an untouched value from a
    // retyped one.
    cardNumberShown_ = order.card.number;
    cardCodeShown_ = order.card.code;
    txtCCNumber->setText(cardNumberShown_);
    txtVcode->setText(cardCodeShown_);
    // If the stored month is not among the entries, indexOf gives -1 and max turns it into 0, the
    // first entry, which fillClosedOrder reads as no month.
    cmbCCExpirationMonth->addItems(expirationMonthEntries());
    cmbCCExpirationMonth->setCurrentIndex(
        std::max<qsizetype>(0, expirationMonthEntries().indexOf(header.ccExpirationMonth)));
    // The year list is built from the clock's year and the stored year. A stored year not in it
    // falls to the first entry, as with the month.
    const QStringList years =
        expirationYearEntries(state_.clock.today().year(), header.ccExpirationYear);
    cmbCCExpirationYear->addItems(years);
    cmbCCExpirationYear->setCurrentIndex(
        std::max<qsizetype>(0, years.indexOf(header.ccExpirationYear)));
    // A status that selected nothing (-1) is kept as 0.
    shippedStatusAtOpen_ = cmbShipped->currentIndex() + 1;
}

// The date is set before the paid date, so the orderDateChanged that setText triggers is
// overridden by the defaults' paid date at showPaidDate below.
void OrderHeaderFrame::loadNewOrder(const NewOrderDefaults& defaults, const QDate& today) {
    CurrentKeys& keys = state_.keys;
    orderDateAtOpen_ = today;
    txtOrderDate->setText(FormatShortDate(today));
    {
        // The 0.00 writes happen inside the scope, so they do not emit chargesTyped.
        const LoadingControls loading(state_);
        showAmount(txtTax, QStringLiteral("0.00"));
        showAmount(txtShipping, QStringLiteral("0.00"));
    }
    orderDateTextAtOpen_ = txtOrderDate->text();
    keys.orderInvoiceNumber.clear();
    keys.orderCustomerPO.clear();
    keys.orderInvoiceNotes.clear();
    showInvoiceNumber();
    (defaults.charge ? optPaymentType_0 : optPaymentType_1)->setChecked(true);
    showPaidDate(defaults.paidDate);
    // findData gives -1 for a default number that is not active, which leaves nothing selected;
    // new orders get no inactive entry.
    cmbSource->setCurrentIndex(cmbSource->findData(defaults.sourceNumber));
    cmbOrderMethod->setCurrentIndex(cmbOrderMethod->findData(defaults.orderMethodNumber));
    {
        const LoadingControls loading(state_);
        // The index change happens inside LoadingControls, so shippedChosen does not write today's
        // date; the defaults' ship date is set next.
        cmbShipped->setCurrentIndex(defaults.shippedStatus - 1);
    }
    txtShipDate->setText(defaults.shipDate ? FormatShortDate(*defaults.shipDate) : QString());
    cmbCCExpirationMonth->addItems(expirationMonthEntries());
    // With no stored year, the list depends only on today's year.
    cmbCCExpirationYear->addItems(expirationYearEntries(today.year(), QString()));
    shippedStatusAtOpen_ = cmbShipped->currentIndex() + 1;
}

// An order date that is not a day passes an invalid QDate to GetDayName.
void OrderHeaderFrame::showOrderNumber(qint64 orderNumber, bool mayChange) {
    lblDayOfWeek->setText(GetDayName(typedDay(txtOrderDate->text()).value_or(QDate())));
    txtOrderNumber->setText(QString::number(orderNumber));
    txtOrderNumber->setEnabled(mayChange);
}

// Only display kinds change anything. The step and Compute buttons are hidden and the editing
// controls disabled. PaidOnly then leaves the Paid button usable and yellow, ShippedOnly leaves
// the shipped group usable and yellow, and any other display kind disables both.
void OrderHeaderFrame::applyDisplayMode() {
    if (!isDisplayKind(kind_)) {
        return;
    }
    for (QWidget* hidden : {cmdPlus, cmdMinus, cmdTax}) {
        hidden->hide();
    }
    for (QWidget* fixed : std::initializer_list<QWidget*>{
             txtOrderNumber, txtOrderDate, optOrderType_0, optOrderType_1, optPaymentType_0,
             optPaymentType_1, txtCCNumber, cmbCCExpirationMonth, cmbCCExpirationYear, txtVcode,
             cmdCCNotes, cmdInvoice, cmbSource, cmbOrderMethod, txtTax, txtShipping}) {
        fixed->setEnabled(false);
    }
    const QList<QWidget*> shippedControls{cmbShipped, txtShipDate, cmdShippingNotes};
    if (kind_ == OrderDialogKind::PaidOnly) {
        // The button's palette is copied so only the Button role changes. autoFillBackground is
        // needed for the colour to be painted.
        QPalette yellow = cmdPaid->palette();
        yellow.setColor(QPalette::Button, kYellow);
        cmdPaid->setPalette(yellow);
        cmdPaid->setAutoFillBackground(true);
        for (QWidget* control : shippedControls) {
            control->setEnabled(false);
        }
    } else if (kind_ == OrderDialogKind::ShippedOnly) {
        QPalette yellow = fraShipped->palette();
        yellow.setColor(QPalette::Window, kYellow);
        // The group's text is set black so its title stays readable on yellow.
        yellow.setColor(QPalette::WindowText, Qt::black);
        fraShipped->setPalette(yellow);
        fraShipped->setAutoFillBackground(true);
        cmdPaid->setEnabled(false);
    } else {
        for (QWidget* control : shippedControls) {
            control->setEnabled(false);
        }
        cmdPaid->setEnabled(false);
    }
}

void OrderHeaderFrame::showPaidDate(const std::optional<QDate>& paidDate) {
    // paidDate_ is the one copy that paidDate(), orderDateChanged, fillCloseForm and
    // fillClosedOrder read.
    paidDate_ = paidDate;
    lblPaidDate->setText(paidDate ? FormatShortDate(*paidDate) : kNotPaid);
}

void OrderHeaderFrame::showInvoiceNumber() {
    // The label reads the shared keys, so the order dialog updates keys.orderInvoiceNumber before
    // calling this.
    const QString& number = state_.keys.orderInvoiceNumber;
    lblInvoiceNumber->setText(number.isEmpty() ? kNoInvoice : number);
}

// ---- Date and shipped ----

void OrderHeaderFrame::orderDateChanged() {
    // Text that typedDay does not read as a day blanks the day name.
    const std::optional<QDate> date = typedDay(txtOrderDate->text());
    lblDayOfWeek->setText(date ? GetDayName(*date) : QString());
    // A new paid order is paid on its order date.
    if (kind_ == OrderDialogKind::NewOrder && paidDate_) {
        showPaidDate(date.value_or(GetToday(state_.clock)));
    }
}

// Steps the typed date by days (+1 or -1 from the buttons). An unreadable date is not stepped; it
// is refused and restored instead.
void OrderHeaderFrame::moveOrderDate(int days) {
    const std::optional<QDate> date = typedDay(txtOrderDate->text());
    if (!date) {
        ResetOrderDate();
        return;
    }
    txtOrderDate->setText(FormatShortDate(date->addDays(days)));
}

void OrderHeaderFrame::ResetOrderDate() {
    state_.messages.warning(orderDateRefusalText(orderDateAtOpen_),
                            QLatin1String(kInvalidOrderDateTitle));
    // This setText triggers orderDateChanged again, restoring the day name to match the open-time
    // text.
    txtOrderDate->setText(orderDateTextAtOpen_);
}

// Choosing Yes (index 0) puts today in the ship date; No, N/A or no choice clears it. Changes made
// during loads and guarded writes are skipped.
void OrderHeaderFrame::shippedChosen() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    txtShipDate->setText(cmbShipped->currentIndex() == 0 ? FormatShortDate(GetToday(state_.clock))
                                                         : QString());
}

void OrderHeaderFrame::shipDateEdited() {
    // The guard keeps the index changes below from reaching shippedChosen, which would replace the
    // date just typed with today or clear it.
    const LoadingControls loading(state_);
    // Typing any ship date selects Yes. Clearing it while Yes is chosen selects No. Clearing it
    // under No or N/A leaves the choice as it is.
    if (!txtShipDate->text().isEmpty()) {
        cmbShipped->setCurrentIndex(0);
    } else if (cmbShipped->currentIndex() == 0) {
        cmbShipped->setCurrentIndex(1);
    }
}

// ---- What lines and Close read ----

bool OrderHeaderFrame::isRetail() const {
    return optOrderType_0->isChecked();
}

HeaderCopies OrderHeaderFrame::headerCopies() const {
    // An unreadable typed date counts as today. The date fills both date fields of HeaderCopies.
    // Type is 1 for Retail and 2 for Wholesale; payment is 1 for Charge and 2 for Check/Cash.
    const QDate orderDate = typedDay(txtOrderDate->text()).value_or(GetToday(state_.clock));
    return {orderDate,
            orderDate,
            optOrderType_0->isChecked() ? 1 : 2,
            comboKey(cmbSource),
            comboKey(cmbOrderMethod),
            optPaymentType_0->isChecked() ? 1 : 2};
}

void OrderHeaderFrame::fillCloseForm(CloseForm& form) const {
    // Raw texts are passed so that Close does its own reading and can refuse what it cannot read.
    form.orderNumberText = txtOrderNumber->text();
    form.orderDateText = txtOrderDate->text();
    form.orderDateAtOpen = orderDateAtOpen_;
    form.paidDate = paidDate_;
    form.shipDateText = txtShipDate->text();
    // As at load, no shipped choice gives 0.
    form.shippedStatus = cmbShipped->currentIndex() + 1;
    form.shippedStatusAtOpen = shippedStatusAtOpen_;
    form.shipping = typedAmount(txtShipping);
    form.tax = typedAmount(txtTax);
    // The selected flags let Close see a missing source or method, where comboKey would only give
    // 0.
    form.sourceSelected = cmbSource->currentIndex() >= 0;
    form.orderMethodSelected = cmbOrderMethod->currentIndex() >= 0;
}

void OrderHeaderFrame::fillClosedOrder(ClosedOrder& closed, const QDate& orderDate) const {
    // The order date comes from the caller rather than being read from the box again.
    closed.header = {orderDate,
                     paidDate_,
                     optOrderType_0->isChecked() ? 1 : 2,
                     comboKey(cmbSource),
                     comboKey(cmbOrderMethod),
                     optPaymentType_0->isChecked() ? 1 : 2};
    // A value shown and not retyped is kept as stored: a masked one cannot be sealed again.
    const QString number = txtCCNumber->text().trimmed();
    // The comparison is on trimmed text. A value left as shown does not set closed.cardNumber.
    // Example: a shown masked number that is untouched is not written back; a retyped number is.
    if (number != cardNumberShown_.trimmed()) {
        closed.cardNumber = number;
    }
    const QString code = txtVcode->text().trimmed();
    if (code != cardCodeShown_.trimmed()) {
        closed.cardCode = code;
    }
    const auto entry = [](const QComboBox* box) {
        // Both index 0 and no selection (-1) count as an empty entry, matching the load's fallback
        // to index 0.
        return box->currentIndex() <= 0 ? QString() : box->currentText();
    };
    closed.cardExpirationMonth = entry(cmbCCExpirationMonth);
    closed.cardExpirationYear = entry(cmbCCExpirationYear);
}

// ---- The charges ----

BoxAmount OrderHeaderFrame::typedAmount(const QLineEdit* box) const {
    // Reads the box against the currency symbol to kCentDecimals places; the result's amount is
    // empty when the text is no amount.
    return readAmountBox(box, state_.options.currencySymbol, kCentDecimals);
}

Currency OrderHeaderFrame::typedTax() const {
    // Text that is no amount counts as a default Currency here; Close judges it separately through
    // fillCloseForm.
    return typedAmount(txtTax).amount.value_or(Currency());
}

Currency OrderHeaderFrame::typedShipping() const {
    return typedAmount(txtShipping).amount.value_or(Currency());
}

void OrderHeaderFrame::writeAmount(QLineEdit* box, Currency amount) {
    // The guard keeps this write from emitting chargesTyped, so a computed tax does not look
    // typed.
    const LoadingControls loading(state_);
    showAmount(box, FormatPicture(amount, QStringLiteral("###,##0.00")));
}

void OrderHeaderFrame::showTax(Currency tax) {
    writeAmount(txtTax, tax);
}

void OrderHeaderFrame::showCharges(Currency tax, Currency shipping) {
    writeAmount(txtTax, tax);
    writeAmount(txtShipping, shipping);
}

// ---- What the dialog shows ----

void OrderHeaderFrame::showOrderType(bool retail) {
    (retail ? optOrderType_0 : optOrderType_1)->setChecked(true);
}

void OrderHeaderFrame::markNotes(bool hasCardNotes, bool hasShippingNotes) {
    // setBold marks each Notes button according to its flag, one flag per button.
    setBold(cmdCCNotes, hasCardNotes);
    setBold(cmdShippingNotes, hasShippingNotes);
}

QString OrderHeaderFrame::orderDateText() const {
    return txtOrderDate->text();
}

void OrderHeaderFrame::setTabOrderOnTo(QWidget* next) {
    // This links only the shipping Notes button, the header's last control, to next.
    QWidget::setTabOrder(cmdShippingNotes, next);
}

// ---- What Close shows ----

void OrderHeaderFrame::showCloseCorrections(const CloseVerdict& verdict) {
    if (verdict.shippedSetToYes) {
        // Under the guard, selecting Yes does not put today in the ship date; when both
        // corrections apply, the order date text is written after.
        const LoadingControls loading(state_);
        cmbShipped->setCurrentIndex(0);
    }
    if (verdict.shipDateSetToOrderDate) {
        // The date box takes the order date exactly as typed.
        txtShipDate->setText(txtOrderDate->text());
    }
}

void OrderHeaderFrame::showCloseRefusal(const CloseVerdict& verdict, qint64 orderNumber) {
    // Only one control is reset: the order number or the order date, as the verdict names.
    if (verdict.reset == CloseControl::OrderNumber) {
        showOrderNumberAgain(orderNumber);
    } else if (verdict.reset == CloseControl::OrderDate) {
        // setText triggers orderDateChanged, which recomputes the day name and, for a paid new
        // order, the paid date.
        txtOrderDate->setText(orderDateTextAtOpen_);
    }
    // Focus goes to at most one of the ship date, shipping and tax boxes; any other verdict focus
    // leaves it where it is.
    if (verdict.focus == CloseControl::ShipDate) {
        txtShipDate->setFocus();
    } else if (verdict.focus == CloseControl::Shipping) {
        txtShipping->setFocus();
    } else if (verdict.focus == CloseControl::Tax) {
        txtTax->setFocus();
    }
}

void OrderHeaderFrame::showOrderNumberAgain(qint64 orderNumber) {
    txtOrderNumber->setText(QString::number(orderNumber));
}

void OrderHeaderFrame::focusCardNumber() {
    txtCCNumber->setFocus();
}

} // namespace ovra
