/*
 * Runs an order's main window, where a stacked widget switches between the order view and the line
 * editor. The order view shows the customer, the ship-to address, the lines, the total and the
 * header frame. load works out the dialog kind from the current keys and reads everything it shows
 * before it takes any lock or writes a new header, then fills the view. A new order is opened
 * through the order store, and the adding lock it returns is kept in adderLock_. lines_ holds the
 * records listed in lstOrderLines and feeds the total and tax; the header frame holds the typed
 * tax and shipping. writeUnderLock ends the window when the order's lock is lost.
 */
#include "orders/ui/OrderDialog.h"

#include "core/AmountOwners.h"
#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NumberFormatting.h"
#include "core/OptionsStore.h"
#include "core/ui/BoldText.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/FittingLabel.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderCustomer.h"
#include "orders/OrderLineText.h"
#include "orders/OrderPricing.h"
#include "orders/ui/CardKeyPrompt.h"
#include "orders/ui/ComputeTaxDialog.h"
#include "orders/ui/FixedPitchHeadings.h"
#include "orders/ui/OrderHeaderFrame.h"
#include "platform/DamagedAmounts.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Help contexts for the order view, the display kinds and the line editor, chosen by
// setOrderViewTitle and showLineEditor.
constexpr int kOrderViewHelp = 2480;
constexpr int kDisplayHelp = 2800;
constexpr int kLineEditorHelp = 3080;

// The total below 100,000 that needs the most room in a font: the font's widest digit in every
// place.
QString widestTotalBelow100000(const QFontMetrics& metrics, const QString& currencySymbol) {
    // Starts from '0' and keeps the first digit with a strictly larger advance, so a tie keeps the
    // lower digit.
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) >
            metrics.horizontalAdvance(widestDigit)) {
            widestDigit = QLatin1Char(digit);
        }
    }
    // 9999999 cents is 99,999.99, the largest amount below 100,000. It is formatted first so the
    // text keeps whatever symbol and punctuation orderTotalText adds, and only its nines are
    // swapped for the widest digit.
    return orderTotalText(Currency::fromCents(9999999), currencySymbol)
        .replace(QLatin1Char('9'), widestDigit);
}

} // namespace

OrderDialog::OrderDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      vault_(CardVault::forDataFolder(state.paths.dataPath)), store_(state.company(), vault_) {
    setObjectName(QStringLiteral("frmOrder"));
    setWindowTitle(QStringLiteral("Update Order"));
    views_ = new QStackedWidget(this);
    orderView_ = new QWidget(views_);
    // The order view is built first because it creates header_, which the line editor's
    // constructor takes.
    buildOrderView();
    lineEditor_ = new OrderLineEditor(state_, store_, *header_, *this, views_);
    views_->addWidget(orderView_);
    // The order view is the first page of the stack and the line editor the second.
    views_->addWidget(lineEditor_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(views_);
    // Connections are made last, once header_ and lineEditor_ both exist.
    connectControls();
}

// ---- Building ----

void OrderDialog::buildOrderView() {
    fraBillTo =
        makeNamed<QGroupBox>(QStringLiteral("fraBillTo"), orderView_, QStringLiteral("Sold To"));
    fraShipTo =
        makeNamed<QGroupBox>(QStringLiteral("fraShipTo"), orderView_, QStringLiteral("Ship To"));
    auto* billTo = new QVBoxLayout(fraBillTo);
    auto* shipTo = new QGridLayout(fraShipTo);
    // Four address lines for each frame, named from 1.
    for (int i = 0; i < 4; ++i) {
        lblAddress[i] = makeNamed<QLabel>(QStringLiteral("lblAddress%1").arg(i + 1), fraBillTo);
        billTo->addWidget(lblAddress[i]);
        lblShipToAddress[i] =
            makeNamed<QLabel>(QStringLiteral("lblShipToAddress%1").arg(i + 1), fraShipTo);
        shipTo->addWidget(lblShipToAddress[i], i, 0);
        regularText_ << lblAddress[i] << lblShipToAddress[i];
    }
    cmdChangeShipTo = makeNamed<QPushButton>(QStringLiteral("cmdChangeShipTo"), fraShipTo,
                                             QStringLiteral("Change"));
    // The ship-to Change button sits beside the last ship-to line, and the address column takes
    // the spare width.
    shipTo->addWidget(cmdChangeShipTo, 3, 1, Qt::AlignRight);
    shipTo->setColumnStretch(0, 1);

    lblOrderLines = makeNamed<QLabel>(QStringLiteral("lblOrderLines"), orderView_,
                                      QStringLiteral("Order Lines"));
    lblOrderLines->setAlignment(Qt::AlignCenter);
    // The headings stand over the columns of the lines, in the lines' own font.
    const QFont fixed = FixedPitchFont();
    // Widths are in characters of the fixed font: 5 for quantity, 36 for item, 5 for colour, 8 for
    // size and 11 for unit price, with one blank after quantity and after colour. The list itself
    // is given room for 69 such characters.
    lblQty = fixedHeading("lblQty", orderView_, QStringLiteral("Qty"), 5, Qt::AlignRight);
    // The item, colour and size captions are filled in load, from the option titles.
    lblItem = fixedHeading("lblItem", orderView_, QString(), 36);
    // The colour and size columns are narrower than their titles: the titles take a blank more.
    lblColor = fixedHeading("lblColor", orderView_, QString(), 5);
    lblSize = fixedHeading("lblSize", orderView_, QString(), 8);
    lblUnitPrice =
        fixedHeading("lblUnitPrice", orderView_, QStringLiteral("Unit Price"), 11, Qt::AlignRight);
    regularText_ << lblQty << lblItem << lblColor << lblSize << lblUnitPrice;
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    // Indented by kListTextIndent so the headings start where the list's text starts.
    headings->setContentsMargins(kListTextIndent, 0, 0, 0);
    headings->addWidget(lblQty);
    headings->addSpacing(textWidth(fixed, 1));
    headings->addWidget(lblItem);
    headings->addWidget(lblColor);
    headings->addSpacing(textWidth(fixed, 1));
    headings->addWidget(lblSize);
    headings->addWidget(lblUnitPrice);
    headings->addStretch();
    lstOrderLines = makeNamed<QListWidget>(QStringLiteral("lstOrderLines"), orderView_);
    lstOrderLines->setFont(fixed);
    lstOrderLines->setMinimumWidth(textWidth(fixed, 69));

    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), orderView_, QStringLiteral("Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), orderView_, QStringLiteral("Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), orderView_, QStringLiteral("Delete"));
    chkShowItemNumber = makeNamed<QCheckBox>(QStringLiteral("chkShowItemNumber"), orderView_,
                                             QStringLiteral("Show Item Number"));
    regularText_ << chkShowItemNumber;
    lblOrderTotal = makeNamed<QLabel>(QStringLiteral("lblOrderTotal"), orderView_,
                                      QStringLiteral("Order Total:"));
    lblOrderTotalAmt = makeNamed<FittingLabel>(QStringLiteral("lblOrderTotalAmt"), orderView_);
    // The total uses a bold 9.75-point font, and the same font measures the room reserved below.
    QFont totalFont = lblOrderTotalAmt->font();
    totalFont.setBold(true);
    totalFont.setPointSizeF(9.75);
    lblOrderTotalAmt->setFont(totalFont);
    lblOrderTotalAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdClose =
        makeNamed<QPushButton>(QStringLiteral("cmdClose"), orderView_, QStringLiteral("Close"));
    auto* bottom = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdChange),
          static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(chkShowItemNumber)}) {
        bottom->addWidget(widget);
    }
    bottom->addStretch();
    bottom->addWidget(lblOrderTotal);
    // Room for any total below 100,000 beside the label at full size, so that the dialog keeps
    // its width whatever the total; a larger total is drawn smaller in the same room.
    lblOrderTotalAmt->setRoomFor(
        widestTotalBelow100000(QFontMetrics(totalFont), state_.options.currencySymbol));
    bottom->addWidget(lblOrderTotalAmt);
    bottom->addSpacing(12);
    bottom->addWidget(cmdClose);

    auto* left = new QVBoxLayout;
    left->addWidget(fraBillTo);
    left->addWidget(fraShipTo);
    left->addWidget(lblOrderLines);
    left->addLayout(headings);
    left->addWidget(lstOrderLines, 1);
    left->addLayout(bottom);
    // The header frame takes its own column to the right of the lines.
    header_ = new OrderHeaderFrame(state_, orderView_);
    // Close ends the order: Tab reaches it after the header fields beside the lines.
    header_->setTabOrderOnTo(cmdClose);
    auto* columns = new QHBoxLayout(orderView_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 1);
    columns->addWidget(header_);
    // paintColours combines regularText_ and boldText_ with the header's and the line editor's own
    // lists.
    boldText_ << fraBillTo << fraShipTo << lblOrderLines << lblOrderTotal << lblOrderTotalAmt;
}

void OrderDialog::connectControls() {
    connectHeaderButtons();
    connect(chkShowItemNumber, &QCheckBox::toggled, this,
            reportingErrors(this, state_.messages, &OrderDialog::showItemNumberToggled));
    // Typing a charge only refreshes the shown total.
    connect(header_, &OrderHeaderFrame::chargesTyped, this, [this] { DisplayOrderTotal(); });
    connect(header_, &OrderHeaderFrame::computeTaxClicked, this,
            reportingErrors(this, state_.messages, &OrderDialog::computeTaxClicked));
    // Add and Delete go straight to the line editor, wrapped by reportingErrors for the editor.
    connect(cmdAdd, &QPushButton::clicked, lineEditor_,
            reportingErrors(lineEditor_, state_.messages, &OrderLineEditor::startAdd));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderDialog::changeClicked));
    // A double-click changes a line only when the kind is not a display kind.
    connect(lstOrderLines, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, [this] {
                if (!isDisplayKind(kind_)) {
                    changeClicked();
                }
            }));
    connect(cmdDelete, &QPushButton::clicked, lineEditor_,
            reportingErrors(lineEditor_, state_.messages, &OrderLineEditor::deleteSelectedLine));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &OrderDialog::closeClicked));
}

void OrderDialog::paintColours() {
    // One SetColors call covers the dialog's own labels and those of both child views.
    SetColors(state_.options, *this,
              regularText_ + header_->regularText() + lineEditor_->regularText(),
              boldText_ + header_->boldText() + lineEditor_->boldText());
}

// ---- Load ----

bool OrderDialog::load() {
    // The window's number and string options are reloaded before any of them is read below.
    reloadWindowOptions(state_, {OptionTable::Number, OptionTable::String});
    const OptionValues& values = state_.options;
    CurrentKeys& keys = state_.keys;
    // Display mode splits into paid-only, shipped-only or plain display, and paid-only wins when
    // both flags are set. Otherwise Add makes a new order and any other edit mode a changed one.
    if (keys.orderDialogMode == OrderDialogMode::Display) {
        kind_ = keys.isPaidOnlyMode      ? OrderDialogKind::PaidOnly
                : keys.isShippedOnlyMode ? OrderDialogKind::ShippedOnly
                                         : OrderDialogKind::Display;
    } else {
        kind_ = keys.editMode == EditMode::Add ? OrderDialogKind::NewOrder
                                               : OrderDialogKind::ChangedOrder;
    }
    // The header learns the kind before the read, so the title and help match it from the start.
    header_->setKind(kind_);
    setOrderViewTitle();
    // Everything the dialog shows is read before the order's lock is taken or a new order's
    // header written: refused, the dialog does not open and nothing is left behind.
    OrderOpening opened;
    if (!readOpening(opened)) {
        return false;
    }
    std::optional<LoadedOrder>& order = opened.order;
    if (kind_ != OrderDialogKind::NewOrder) {
        // An existing order that the read did not find has been deleted, so the dialog warns and
        // does not open.
        if (!order) {
            warnRecordDeleted(state_, LockedRecord::Order);
            return false;
        }
        // An unreadable card is only reported; the order still opens.
        if (opened.unreadableCardFit) {
            tellUnreadableCard(state_, vault_, *opened.unreadableCardFit);
        }
        // Only the paid-only and shipped-only kinds take the order's lock here, and the lock is
        // kept in displayLock_.
        if (kind_ == OrderDialogKind::PaidOnly || kind_ == OrderDialogKind::ShippedOnly) {
            const std::optional<HeldRecordLock> lock =
                takeRecordLock(state_, LockedRecord::Order, keys.orderNumber);
            if (!lock) {
                return false;
            }
            displayLock_ = OwnedRecordLock(state_.company(), *lock, OwnedRecordLock::Holds::Record);
        }
    }
    paintColours();
    // The line, style and item keys are reset so no earlier choice carries into this order.
    keys.lineNumber = 0;
    keys.styleNumber = 0;
    keys.itemNumber = 0;
    keys.isOrderPaidChanged = false;
    keys.isOrderShippedChanged = false;
    lblColor->setText(values.colorCategoryTitle);
    lblSize->setText(values.sizeCategoryTitle);
    {
        // Checked under LoadingControls so showItemNumberToggled returns early and neither
        // rewrites the option nor rebuilds the lines.
        const LoadingControls loading(state_);
        chkShowItemNumber->setChecked(values.isShowOrderItemNumber);
    }
    SetItemNumberHeading();
    DisplayMode();
    lineEditor_->load();
    header_->showReferences(opened.sources, opened.methods);
    // An existing order's own customer wins over the key, and the key is then set to match.
    customerNumber_ = order ? order->header.customerNumber : keys.customerNumber;
    keys.customerNumber = customerNumber_;
    showCustomer(opened.customer);
    if (order) {
        header_->loadExistingOrder(*order);
        showShipTo(opened.shipTo);
        // The lines are moved into lines_, which the total and the tax then read.
        showOrderLines(std::move(opened.lines));
    } else if (!loadNewOrder()) {
        return false;
    }
    // Shown after loadNewOrder, which may have replaced keys.orderNumber with the number the store
    // returned.
    header_->showOrderNumber(keys.orderNumber, values.allowOrderNumberChange);
    // Display kinds hide their editing controls only once everything is filled.
    applyDisplayMode();
    header_->markNotes(order && !order->header.ccNotes.isEmpty(),
                       order && !order->header.shippingNotes.isEmpty());
    // Damaged values are warned about before the total is first shown.
    warnDamagedValues();
    DisplayOrderTotal();
    return true;
}

void OrderDialog::showCustomer(const std::optional<OrderCustomer>& customer) {
    // The address labels are cleared first, so a missing customer shows none.
    for (QLabel* label : lblAddress) {
        label->clear();
    }
    if (!customer) {
        // A customer that has gone: nothing to show, no tax, no discount.
        fraBillTo->setTitle(QStringLiteral("Sold To"));
        return;
    }
    fraBillTo->setTitle(QStringLiteral("Sold to Customer Number ") + customer->displayNumber);
    for (int i = 0; i < 4; ++i) {
        lblAddress[i]->setText(customer->address[i]);
    }
    // With no customer these fields keep the values they already had.
    taxRate_ = customer->taxRate;
    isTaxExempt_ = customer->taxExempt;
    customerDiscount_ = customer->discount;
    damagedTaxRateOf_ = customer->damagedTaxRateOf;
    damagedDiscount_ = customer->damagedDiscount;
    header_->showOrderType(customer->isRetail());
}

bool OrderDialog::loadNewOrder() {
    const QDate today = GetToday(state_.clock);
    const NewOrderDefaults defaults = newOrderDefaults(state_.options, header_->isRetail(), today);
    CurrentKeys& keys = state_.keys;
    lblShipToAddress[0]->setText(QStringLiteral("Same"));
    header_->loadNewOrder(defaults, today);
    // keys.orderNumber goes in and is replaced below by the number the store returns.
    const OrderStore::OpenedOrder opened =
        store_.openNewOrder(keys.orderNumber, customerNumber_, defaults, state_.user.securityId,
                            state_.clock.nowToSecond());
    // A customer deleted meanwhile, or still being added elsewhere, stops the open with the
    // matching warning.
    if (opened.customer.state == CustomerForOrder::Gone) {
        warnRecordDeleted(state_, LockedRecord::Customer);
        return false;
    }
    if (opened.customer.state == CustomerForOrder::BeingAdded) {
        warnRecordLocked(state_, LockedRecord::Customer, opened.customer.lockHolderText);
        return false;
    }
    // The adding lock is kept only after the customer checks pass.
    adderLock_ =
        OwnedRecordLock(state_.company(), opened.lock, OwnedRecordLock::Holds::RowBeingAdded);
    keys.orderNumber = opened.orderNumber;
    // A new order starts with no lines.
    showOrderLines({});
    return true;
}

void OrderDialog::applyDisplayMode() {
    if (!isDisplayKind(kind_)) {
        return;
    }
    // Display kinds hide the ship-to Change and the line buttons, and the header hides its own
    // controls.
    for (QWidget* hidden : {cmdChangeShipTo, cmdAdd, cmdChange, cmdDelete}) {
        hidden->hide();
    }
    header_->applyDisplayMode();
}

void OrderDialog::SetItemNumberHeading() {
    const QString style = state_.options.styleCategoryTitle;
    // With item numbers shown and a style title of Style, the heading reads "Item Number - Style".
    lblItem->setText(state_.options.isShowOrderItemNumber ? QStringLiteral("Item Number - ") + style
                                                          : style);
}

// ---- Views ----

void OrderDialog::setOrderViewTitle() {
    const bool display = isDisplayKind(kind_);
    setWindowTitle(display ? QStringLiteral("Display Order") : QStringLiteral("Update Order"));
    // The title and help context follow the kind: display kinds get "Display Order" and their own
    // help.
    setHelpContext(state_, *this, display ? kDisplayHelp : kOrderViewHelp);
}

void OrderDialog::DisplayMode() {
    // Shows the order view only; the title is set by the callers that need it.
    views_->setCurrentWidget(orderView_);
}

void OrderDialog::showOrderLines(std::vector<OrderLineRecord> lines) {
    // lines_ is replaced first, and each row keeps its line number in Qt::UserRole for
    // selectedOrderLine.
    lines_ = std::move(lines);
    lstOrderLines->clear();
    for (const OrderLineRecord& line : lines_) {
        auto* item = new QListWidgetItem(orderLineText(line, state_.options.isShowOrderItemNumber),
                                         lstOrderLines);
        item->setData(Qt::UserRole, line.lineNumber);
    }
    // The first row becomes current when there is one.
    if (lstOrderLines->count() > 0) {
        lstOrderLines->setCurrentRow(0);
    }
}

void OrderDialog::showShipTo(const std::optional<AddressLines>& lines) {
    for (QLabel* label : lblShipToAddress) {
        label->clear();
    }
    if (!lines) {
        // No ship-to address shows "Same" on the first line.
        lblShipToAddress[0]->setText(QStringLiteral("Same"));
        return;
    }
    for (int i = 0; i < 4; ++i) {
        lblShipToAddress[i]->setText((*lines)[std::size_t(i)]);
    }
}

const std::optional<QDate>& OrderDialog::paidDate() const {
    return header_->paidDate();
}

void OrderDialog::showPaidDate(const std::optional<QDate>& paidDate) {
    header_->showPaidDate(paidDate);
}

void OrderDialog::showInvoiceNumber() {
    header_->showInvoiceNumber();
}

void OrderDialog::showItemNumberToggled() {
    // Ignores the programmatic check made in load.
    if (state_.windows.isLoadingControls) {
        return;
    }
    state_.options.isShowOrderItemNumber = chkShowItemNumber->isChecked();
    SetItemNumberHeading();
    // The lines as shown, in their other form: nobody else writes an order this dialog holds.
    showOrderLines(std::move(lines_));
}

// ---- Pricing ----

Currency OrderDialog::orderTotal() const {
    // Merchandise from the priced lines plus the typed tax and shipping, summed inside
    // withCheckedSums for this order's owner.
    return withCheckedSums(orderOwner(state_.keys.orderNumber), [&] {
        return merchandiseAmount(pricedLines(lines_)) + header_->typedTax() +
               header_->typedShipping();
    });
}

void OrderDialog::warnDamagedValues() {
    // Only an order being entered is priced by them.
    if (isDisplayKind(kind_)) {
        return;
    }
    // An empty text means nothing was damaged and no warning is shown.
    const QString text = damagedValuesText(damagedTaxRateOf_, damagedDiscount_,
                                           ShippingRules::fromOptions(state_.options).damaged);
    if (!text.isEmpty()) {
        state_.messages.warning(text, QLatin1String(kDamagedValuesTitle));
    }
}

HeaderPricing OrderDialog::headerPricing() const {
    // Tax rate, typed tax, typed shipping and the shipping rules from the options, as the current
    // state of the header.
    return {taxRate_, header_->typedTax(), header_->typedShipping(),
            ShippingRules::fromOptions(state_.options)};
}

void OrderDialog::DisplayOrderTotal() {
    // With no lines, the header's tax and shipping are set to zero and the total shows the symbol
    // followed by 0.00, with no sum taken.
    if (lstOrderLines->count() == 0) {
        header_->showCharges(Currency(), Currency());
        lblOrderTotalAmt->setText(state_.options.currencySymbol + QStringLiteral("0.00"));
        return;
    }
    lblOrderTotalAmt->setText(orderTotalText(orderTotal(), state_.options.currencySymbol));
}

void OrderDialog::computeTaxClicked() {
    ComputeTaxDialog dialog(state_, taxRate_, isTaxExempt_, this);
    RunModal(state_, dialog);
    // ComputeTaxDialog reports its cancel through keys.isDialogCancelled.
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // With no lines, the tax is set to zero.
    if (lstOrderLines->count() == 0) {
        header_->showTax(Currency());
        return;
    }
    const Currency oldTax = header_->typedTax();
    // The entered rate applies to the taxable part of the priced lines. Old and new tax are both
    // read back from the header, so the comparison is between the values it shows.
    header_->showTax(dialog.enteredRate().of(taxableAmount(pricedLines(lines_))));
    const Currency newTax = header_->typedTax();
    // An unchanged tax gives no total refresh and no warning.
    if (newTax == oldTax) {
        return;
    }
    DisplayOrderTotal();
    state_.messages.warning(taxChangedText(oldTax, newTax, dialog.enteredRate(), isTaxExempt_),
                            QLatin1String(kTaxChangedTitle));
}

// ---- Lines ----

std::optional<int> OrderDialog::selectedOrderLine() const {
    QListWidgetItem* item = lstOrderLines->currentItem();
    // A current row that is not selected counts as no line.
    if (!item || !item->isSelected()) {
        return std::nullopt;
    }
    return item->data(Qt::UserRole).toInt();
}

void OrderDialog::changeClicked() {
    const std::optional<int> lineNumber = selectedOrderLine();
    if (!lineNumber) {
        state_.messages.warning(QStringLiteral("Must add order line first."),
                                QStringLiteral("No Order Line to Change"));
        return;
    }
    // A line number not found in lines_ passes nullptr to startChange.
    const auto line = std::find_if(lines_.begin(), lines_.end(), [&](const OrderLineRecord& l) {
        return l.lineNumber == *lineNumber;
    });
    lineEditor_->startChange(line == lines_.end() ? nullptr : &*line);
}

bool OrderDialog::hasOrderLines() const {
    return lstOrderLines->count() > 0;
}

void OrderDialog::showLineEditor() {
    // The stack shows the editor, and the title and help context follow it.
    views_->setCurrentWidget(lineEditor_);
    setWindowTitle(QStringLiteral("Update Order Line"));
    setHelpContext(state_, *this, kLineEditorHelp);
}

void OrderDialog::showOrderView() {
    DisplayMode();
    setOrderViewTitle();
}

bool OrderDialog::writeUnderLock(const std::function<void()>& write, const QString& notSaved) {
    try {
        // Only RecordLockLost is caught here; any other exception from write reaches the caller.
        write();
        return true;
    } catch (const RecordLockLost&) {
        // Whatever this window would write next would land on a record it no longer holds.
        warnRecordLockLost(state_, LockedRecord::Order,
                           notSaved + QStringLiteral(" The order window closes; open the order "
                                                     "again to see it as it is stored now."));
        // The adding lock is disowned before finish ends the window.
        adderLock_.disown();
        finish();
        return false;
    }
}

void OrderDialog::lineWritten(const std::optional<HeaderAmounts>& stored) {
    DisplayMode();
    DisplayOrderLines();
    // When the line's write returned header amounts, they replace the shown tax and shipping
    // before the total is recomputed.
    if (stored) {
        header_->showCharges(stored->tax, stored->shipping);
    }
    DisplayOrderTotal();
    setOrderViewTitle();
}

void OrderDialog::reject() {
    // Escape does nothing on the order view. In the line editor it acts as the editor's Cancel,
    // and in neither view does it close the dialog.
    if (views_->currentWidget() == lineEditor_) {
        lineEditor_->cancelClicked();
    }
}

void OrderDialog::closeEvent(QCloseEvent* event) {
    // The window flags give no close button, and any close event that still arrives is ignored.
    event->ignore();
}

} // namespace ovra
