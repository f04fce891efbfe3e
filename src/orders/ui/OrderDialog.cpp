#include "orders/ui/OrderDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NumberFormatting.h"
#include "core/OptionsStore.h"
#include "core/ui/AmountBox.h"
#include "core/ui/BoldText.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TypedLength.h"
#include "customers/CustomerLine.h"
#include "orders/CardFields.h"
#include "orders/CardKeyCheck.h"
#include "orders/InvoiceEditing.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderCustomer.h"
#include "orders/OrderLineText.h"
#include "orders/OrderPricing.h"
#include "orders/OrderReferences.h"
#include "orders/ui/ComputeTaxDialog.h"
#include "orders/ui/DiscountDialog.h"
#include "orders/ui/ItemPickerControls.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueLists.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kOrderViewHelp = 2480;
constexpr int kDisplayHelp = 2800;
constexpr int kLineEditorHelp = 3080;
constexpr int kTypedAmountLength = 7;
// Where a list's text starts inside its frame, so that headings stand over their columns.
constexpr int kListTextIndent = 4;
const QString kNotPaid = QStringLiteral("Not Paid");
const QString kNoInvoice = QStringLiteral("No Invoice");
const QString kNotApplicable = QStringLiteral("N/A");
const QColor kYellow(255, 255, 0);

QLineEdit* amountBox(const QString& name, QWidget* parent, const QString& caption,
                     const QString& currencySymbol) {
    auto* edit = makeLimitedBox(name, parent, kTypedAmountLength);
    describeTypedLength(edit, caption, amountLengthHint(currencySymbol));
    showAmount(edit, QStringLiteral("0.00"));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The total below 100,000 that needs the most room in a font: the font's widest digit in every
// place.
QString widestTotalBelow100000(const QFontMetrics& metrics, const QString& currencySymbol) {
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) >
            metrics.horizontalAdvance(widestDigit)) {
            widestDigit = QLatin1Char(digit);
        }
    }
    return orderTotalText(Currency::fromCents(9999999), currencySymbol)
        .replace(QLatin1Char('9'), widestDigit);
}

int comboKey(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// The width of so many characters of a fixed-pitch font.
int textWidth(const QFont& font, int characters) {
    return QFontMetrics(font).horizontalAdvance(QString(characters, QLatin1Char('0')));
}

// A column heading over fixed-pitch rows, in their font, so that it stands over its column.
QLabel* fixedHeading(const char* name, QWidget* parent, const QString& caption, int columns,
                     Qt::Alignment alignment = Qt::AlignLeft) {
    QLabel* label = columnHeading(QLatin1String(name), parent, caption, columns, alignment);
    label->setFont(FixedPitchFont());
    return label;
}

// "1,234" for the on-hand count, with a warning when it is below zero.
QString inventoryText(const ItemRecord& item) {
    if (!item.trackInventory) {
        return kNotApplicable;
    }
    QString text = FormatPicture(item.inventory, QStringLiteral("###,##0"));
    if (item.inventory < 0) {
        text += QStringLiteral("      (WARNING: Negative Amount)");
    }
    return text;
}

} // namespace

OrderDialog::OrderDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      vault_(CardVault::forDataFolder(state.paths.dataPath)), store_(state.company(), vault_) {
    setObjectName(QStringLiteral("frmOrder"));
    setWindowTitle(QStringLiteral("Update Order"));
    views_ = new QStackedWidget(this);
    orderView_ = new QWidget(views_);
    buildOrderView();
    fraUpdate = makeNamed<QGroupBox>(QStringLiteral("fraUpdate"), views_,
                                     QStringLiteral("Update Order Line"));
    buildLineEditor();
    views_->addWidget(orderView_);
    views_->addWidget(fraUpdate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(views_);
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
    shipTo->addWidget(cmdChangeShipTo, 3, 1, Qt::AlignRight);
    shipTo->setColumnStretch(0, 1);

    lblOrderLines = makeNamed<QLabel>(QStringLiteral("lblOrderLines"), orderView_,
                                      QStringLiteral("Order Lines"));
    lblOrderLines->setAlignment(Qt::AlignCenter);
    // The headings stand over the columns of the lines, in the lines' own font.
    const QFont fixed = FixedPitchFont();
    lblQty = fixedHeading("lblQty", orderView_, QStringLiteral("Qty"), 5, Qt::AlignRight);
    lblItem = fixedHeading("lblItem", orderView_, QString(), 36);
    // The colour and size columns are narrower than their titles: the titles take a blank more.
    lblColor = fixedHeading("lblColor", orderView_, QString(), 5);
    lblSize = fixedHeading("lblSize", orderView_, QString(), 8);
    lblUnitPrice =
        fixedHeading("lblUnitPrice", orderView_, QStringLiteral("Unit Price"), 11, Qt::AlignRight);
    regularText_ << lblQty << lblItem << lblColor << lblSize << lblUnitPrice;
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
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
    lblOrderTotalAmt = makeNamed<QLabel>(QStringLiteral("lblOrderTotalAmt"), orderView_);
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
    // Room for any total below 100,000 beside the label, so that the dialog keeps its width as an
    // order's total grows; a larger total widens it rather than losing digits.
    lblOrderTotalAmt->setText(
        widestTotalBelow100000(QFontMetrics(totalFont), state_.options.currencySymbol));
    const int room = lblOrderTotalAmt->minimumSizeHint().width();
    lblOrderTotalAmt->clear();
    auto* totalRoom = new QVBoxLayout;
    totalRoom->setSpacing(0);
    totalRoom->addWidget(lblOrderTotalAmt);
    totalRoom->addSpacerItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    bottom->addLayout(totalRoom);
    bottom->addSpacing(12);
    bottom->addWidget(cmdClose);

    auto* left = new QVBoxLayout;
    left->addWidget(fraBillTo);
    left->addWidget(fraShipTo);
    left->addWidget(lblOrderLines);
    left->addLayout(headings);
    left->addWidget(lstOrderLines, 1);
    left->addLayout(bottom);
    buildHeaderFrame();
    // Close ends the order: Tab reaches it after the header fields beside the lines.
    QWidget::setTabOrder(cmdShippingNotes, cmdClose);
    auto* columns = new QHBoxLayout(orderView_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left, 1);
    columns->addWidget(fraOrderNumber);
    boldText_ << fraBillTo << fraShipTo << lblOrderLines << lblOrderTotal << lblOrderTotalAmt;
}

void OrderDialog::buildHeaderFrame() {
    fraOrderNumber = makeNamed<QGroupBox>(QStringLiteral("fraOrderNumber"), orderView_);
    QWidget* frame = fraOrderNumber;
    lblOrderNumber =
        makeNamed<QLabel>(QStringLiteral("lblOrderNumber"), frame, QStringLiteral("Order Number:"));
    txtOrderNumber = makeDigitBox(QStringLiteral("txtOrderNumber"), frame, 6);
    lblOrderDate =
        makeNamed<QLabel>(QStringLiteral("lblOrderDate"), frame, QStringLiteral("Order Date:"));
    txtOrderDate = makeLimitedBox(QStringLiteral("txtOrderDate"), frame, 20);
    cmdPlus = makeNamed<QPushButton>(QStringLiteral("cmdPlus"), frame, QStringLiteral("+"));
    cmdMinus = makeNamed<QPushButton>(QStringLiteral("cmdMinus"), frame, QStringLiteral("-"));
    for (QPushButton* button : {cmdPlus, cmdMinus}) {
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("+++")) + 12);
    }
    lblDayOfWeek = makeNamed<QLabel>(QStringLiteral("lblDayOfWeek"), frame);
    lblDayOfWeek->setAlignment(Qt::AlignCenter);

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
    for (QLineEdit* amount : {txtTax, txtShipping}) {
        amount->setFixedWidth(
            amount->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000.00")));
    }

    fraShipped =
        makeNamed<QGroupBox>(QStringLiteral("fraShipped"), frame, QStringLiteral("Shipped"));
    cmbShipped = makeNamed<QComboBox>(QStringLiteral("cmbShipped"), fraShipped);
    cmbShipped->addItems({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("N/A")});
    cmbShipped->setCurrentIndex(-1);
    txtShipDate = makeLimitedBox(QStringLiteral("txtShipDate"), fraShipped, 20);
    cmdShippingNotes = makeNamed<QPushButton>(QStringLiteral("cmdShippingNotes"), fraShipped,
                                              QStringLiteral("Notes"));
    auto* shipped = new QGridLayout(fraShipped);
    shipped->addWidget(cmbShipped, 0, 0);
    shipped->addWidget(txtShipDate, 0, 1);
    shipped->addWidget(cmdShippingNotes, 1, 0);

    auto* grid = new QGridLayout(fraOrderNumber);
    grid->addWidget(lblOrderNumber, 0, 0);
    grid->addWidget(txtOrderNumber, 0, 1, 1, 2);
    grid->addWidget(lblOrderDate, 1, 0);
    grid->addWidget(txtOrderDate, 1, 1, 1, 2);
    auto* plusMinus = new QHBoxLayout;
    plusMinus->addWidget(cmdPlus);
    plusMinus->addWidget(cmdMinus);
    plusMinus->addWidget(lblDayOfWeek, 1);
    grid->addLayout(plusMinus, 2, 0, 1, 3);
    grid->addWidget(fraOrderType, 3, 0, 1, 3);
    grid->addWidget(fraPayment, 4, 0, 1, 3);
    grid->addWidget(lblSourceOfSale, 5, 0, 1, 3);
    grid->addWidget(cmbSource, 6, 0, 1, 3);
    grid->addWidget(lblOrderMethod, 7, 0, 1, 3);
    grid->addWidget(cmbOrderMethod, 8, 0, 1, 3);
    grid->addWidget(cmdTax, 9, 0);
    grid->addWidget(lblTax, 9, 1, Qt::AlignRight);
    grid->addWidget(txtTax, 9, 2);
    grid->addWidget(lblShipping, 10, 1, Qt::AlignRight);
    grid->addWidget(txtShipping, 10, 2);
    grid->addWidget(fraShipped, 11, 0, 1, 3);
    grid->setRowStretch(12, 1);

    boldText_ << fraOrderNumber << fraOrderType << fraPayment << fraShipped << lblOrderNumber
              << lblOrderDate << lblSourceOfSale << lblOrderMethod << lblTax << lblShipping;
    regularText_ << lblDayOfWeek << lblCSC << lblCC << lblExp << lblPaidDate << lblInvoiceNumber
                 << optOrderType_0 << optOrderType_1 << optPaymentType_0 << optPaymentType_1;
}

void OrderDialog::buildLineEditor() {
    QWidget* frame = fraUpdate;
    lblItemNumber =
        makeNamed<QLabel>(QStringLiteral("lblItemNumber"), frame, QStringLiteral("Item Number:"));
    txtItemNumber = makeLimitedBox(QStringLiteral("txtItemNumber"), frame, 20);
    cmdFind = makeNamed<QPushButton>(QStringLiteral("cmdFind"), frame, QStringLiteral("Find"));
    // Made after the number and Find above them, so that Tab reaches them first.
    picker_ = new ItemPickerControls(state_, state_.options.orderItemSortOrder, frame);
    lblSelectLine =
        makeNamed<QLabel>(QStringLiteral("lblSelectLine"), frame, QStringLiteral("Line"));
    lblSelectStyle =
        makeNamed<QLabel>(QStringLiteral("lblSelectStyle"), frame, QStringLiteral("Style"));
    lblSelectItem =
        makeNamed<QLabel>(QStringLiteral("lblSelectItem"), frame, QStringLiteral("Item"));
    const QFont fixed = picker_->lstItems->font();
    lblUpdateItemNumber =
        fixedHeading("lblUpdateItemNumber", frame, QStringLiteral("Item Number"), 21);
    lblUpdateColor =
        colorHeading(QStringLiteral("lblUpdateColor"), frame, QStringLiteral("Color"), 5);
    lblUpdateColor->setFont(fixed);
    lblUpdateSize = fixedHeading("lblUpdateSize", frame, QStringLiteral("Size"), 12);
    regularText_ << lblUpdateItemNumber << lblUpdateColor << lblUpdateSize;
    lblSortBy = makeNamed<QLabel>(QStringLiteral("lblSortBy"), frame, QStringLiteral("Sort By:"));
    regularText_ << lblSortBy;
    picker_->lstItems->setMinimumWidth(textWidth(fixed, 41));
    lblQuickItemButtons = makeNamed<QLabel>(QStringLiteral("lblQuickItemButtons"), frame,
                                            QStringLiteral("Quick Item Buttons"));
    auto* quick = new QGridLayout;
    quick->addWidget(lblQuickItemButtons, 0, 0, 1, 2);
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        cmdQuickItem[i] = makeNamed<QPushButton>(indexedName("cmdQuickItem", i), frame);
        quick->addWidget(cmdQuickItem[i], 1 + i % 10, i / 10);
    }
    quick->setRowStretch(11, 1);
    lblQuantity =
        makeNamed<QLabel>(QStringLiteral("lblQuantity"), frame, QStringLiteral("Quantity:"));
    txtQuantity = makeDigitBox(QStringLiteral("txtQuantity"), frame, 4);
    chkReturn =
        makeNamed<QCheckBox>(QStringLiteral("chkReturn"), frame, QStringLiteral("Item Returned"));
    lblPrice = makeNamed<QLabel>(QStringLiteral("lblPrice"), frame, QStringLiteral("Price:"));
    txtPrice = makeLimitedBox(QStringLiteral("txtPrice"), frame, 9);
    describeTypedLength(txtPrice, QStringLiteral("Price"),
                        amountLengthHint(state_.options.currencySymbol));
    txtPrice->setAlignment(Qt::AlignRight);
    lblInventoryTitle =
        makeNamed<QLabel>(QStringLiteral("lblInventoryTitle"), frame, QStringLiteral("Inventory:"));
    lblInventory = makeNamed<QLabel>(QStringLiteral("lblInventory"), frame, kNotApplicable);
    fraDiscount =
        makeNamed<QGroupBox>(QStringLiteral("fraDiscount"), frame, QStringLiteral("Discount"));
    cmdDiscountItem = makeNamed<QPushButton>(QStringLiteral("cmdDiscountItem"), fraDiscount,
                                             QStringLiteral("Item"));
    cmdDiscountOrder = makeNamed<QPushButton>(QStringLiteral("cmdDiscountOrder"), fraDiscount,
                                              QStringLiteral("Order"));
    lblAutomaticDiscount = makeNamed<QLabel>(QStringLiteral("lblAutomaticDiscount"), fraDiscount,
                                             QStringLiteral("Customer Discount:"));
    lblDiscountPct = makeNamed<QLabel>(QStringLiteral("lblDiscountPct"), fraDiscount);
    auto* discount = new QGridLayout(fraDiscount);
    discount->addWidget(cmdDiscountItem, 0, 0);
    discount->addWidget(cmdDiscountOrder, 0, 1);
    discount->addWidget(lblAutomaticDiscount, 1, 0);
    discount->addWidget(lblDiscountPct, 1, 1);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), frame, QStringLiteral("OK"));
    cmdCancel =
        makeNamed<QPushButton>(QStringLiteral("cmdCancel"), frame, QStringLiteral("Cancel"));

    auto* find = new QHBoxLayout;
    find->addWidget(lblItemNumber);
    find->addWidget(txtItemNumber);
    find->addWidget(cmdFind);
    find->addStretch();
    auto* itemHeadings = new QHBoxLayout;
    itemHeadings->setSpacing(0);
    itemHeadings->setContentsMargins(kListTextIndent, 0, 0, 0);
    itemHeadings->addWidget(lblUpdateItemNumber);
    itemHeadings->addWidget(lblUpdateColor);
    itemHeadings->addWidget(lblUpdateSize);
    itemHeadings->addStretch();
    QGridLayout* pickers =
        picker_->layOut(lblSelectLine, lblSelectStyle, lblSelectItem, itemHeadings, lblSortBy);
    auto* entry = new QGridLayout;
    entry->addWidget(lblQuantity, 0, 0);
    entry->addWidget(txtQuantity, 0, 1);
    entry->addWidget(chkReturn, 0, 2);
    entry->addWidget(lblPrice, 1, 0);
    entry->addWidget(txtPrice, 1, 1);
    entry->addWidget(lblInventoryTitle, 2, 0);
    entry->addWidget(lblInventory, 2, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* lower = new QHBoxLayout;
    lower->addLayout(entry);
    lower->addStretch();
    lower->addWidget(fraDiscount);
    lower->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addLayout(find);
    left->addLayout(pickers, 1);
    left->addLayout(lower);
    auto* columns = new QHBoxLayout(fraUpdate);
    columns->addLayout(left, 1);
    columns->addSpacing(8);
    columns->addLayout(quick);

    boldText_ << fraUpdate << fraDiscount << lblItemNumber << lblSelectLine << lblSelectStyle
              << lblSelectItem << lblQuantity << lblPrice << lblInventoryTitle << lblInventory
              << lblQuickItemButtons << lblAutomaticDiscount << chkReturn;
    regularText_ << lblDiscountPct;
}

void OrderDialog::connectControls() {
    connectHeaderButtons();
    connect(txtOrderDate, &QLineEdit::textChanged, this, &OrderDialog::orderDateChanged);
    connect(cmdPlus, &QPushButton::clicked, this, [this] { moveOrderDate(1); });
    connect(cmdMinus, &QPushButton::clicked, this, [this] { moveOrderDate(-1); });
    connect(cmbShipped, &QComboBox::currentIndexChanged, this, &OrderDialog::shippedChosen);
    connect(txtShipDate, &QLineEdit::textEdited, this, &OrderDialog::shipDateEdited);
    connect(chkShowItemNumber, &QCheckBox::toggled, this, &OrderDialog::showItemNumberToggled);
    for (QLineEdit* amount : {txtTax, txtShipping}) {
        connect(amount, &QLineEdit::textChanged, this, [this] {
            if (!state_.windows.isLoadingControls) {
                DisplayOrderTotal();
            }
        });
    }
    connect(cmdTax, &QPushButton::clicked, this, &OrderDialog::computeTaxClicked);
    connect(cmdAdd, &QPushButton::clicked, this, &OrderDialog::addClicked);
    connect(cmdChange, &QPushButton::clicked, this, &OrderDialog::changeClicked);
    connect(lstOrderLines, &QListWidget::itemDoubleClicked, this, [this] {
        if (!isDisplayKind(kind_)) {
            changeClicked();
        }
    });
    connect(cmdDelete, &QPushButton::clicked, this, &OrderDialog::deleteClicked);
    connect(cmdClose, &QPushButton::clicked, this, &OrderDialog::closeClicked);
    connect(cmdOK, &QPushButton::clicked, this, &OrderDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &OrderDialog::cancelClicked);
    connect(cmdFind, &QPushButton::clicked, this, &OrderDialog::findClicked);
    // The keyboard finishes what a box is filled in for: a typed item number is looked up, a
    // quantity or price accepts the line.
    onEnterKey(txtItemNumber, [this] { findClicked(); });
    onEnterKey(txtQuantity, [this] { okClicked(); });
    onEnterKey(txtPrice, [this] { okClicked(); });
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        connect(cmdQuickItem[i], &QPushButton::clicked, this, [this, i] { quickItemClicked(i); });
    }
    connect(cmdDiscountItem, &QPushButton::clicked, this, &OrderDialog::itemDiscountClicked);
    connect(cmdDiscountOrder, &QPushButton::clicked, this, &OrderDialog::orderDiscountClicked);
    connect(picker_, &ItemPickerControls::itemPicked, this, &OrderDialog::itemPicked);
    connect(picker_, &ItemPickerControls::itemsCleared, this, &OrderDialog::itemsCleared);
    selectTextOnFocus(
        {txtCCNumber, txtVcode, txtItemNumber, txtPrice, txtQuantity, txtTax, txtShipping});
}

void OrderDialog::paintColours() {
    SetColors(state_.options, *this, regularText_, boldText_);
}

// ---- Load ----

bool OrderDialog::load() {
    OptionsStore options(state_);
    options.loadNumberOptions();
    options.loadStringOptions();
    const OptionValues& values = state_.options;
    CurrentKeys& keys = state_.keys;
    if (keys.orderDialogMode == QLatin1String("D")) {
        kind_ = keys.isPaidOnlyMode      ? OrderDialogKind::PaidOnly
                : keys.isShippedOnlyMode ? OrderDialogKind::ShippedOnly
                                         : OrderDialogKind::Display;
    } else {
        kind_ = keys.editMode == QLatin1String("A") ? OrderDialogKind::NewOrder
                                                    : OrderDialogKind::ChangedOrder;
    }
    std::optional<LoadedOrder> order;
    if (kind_ != OrderDialogKind::NewOrder) {
        const bool mayOpenCards = state_.user.rights.allows(Right::AllowOrderEntry);
        order = store_.load(keys.orderNumber, mayOpenCards);
        if (!order) {
            warnRecordDeleted(state_, LockedRecord::Order);
            return false;
        }
        if (mayOpenCards) {
            tellUnreadableCard(order->card);
        }
        if (kind_ == OrderDialogKind::PaidOnly || kind_ == OrderDialogKind::ShippedOnly) {
            displayLock_ = takeRecordLock(state_, LockedRecord::Order, keys.orderNumber);
            if (!displayLock_) {
                return false;
            }
        }
    }
    paintColours();
    setOrderViewTitle();
    keys.lineNumber = 0;
    keys.styleNumber = 0;
    keys.itemNumber = 0;
    keys.isOrderPaidChanged = false;
    keys.isOrderShippedChanged = false;
    lblSelectLine->setText(values.lineCategoryTitle);
    lblSelectStyle->setText(values.styleCategoryTitle);
    lblColor->setText(values.colorCategoryTitle);
    lblUpdateColor->setText(values.colorCategoryTitle);
    lblSize->setText(values.sizeCategoryTitle);
    lblUpdateSize->setText(values.sizeCategoryTitle);
    {
        const LoadingControls loading(state_);
        chkShowItemNumber->setChecked(values.isShowOrderItemNumber);
    }
    SetItemNumberHeading();
    DisplayMode();
    LoadButtons();
    loadReferences(cmbSource, OrderReference::Source);
    loadReferences(cmbOrderMethod, OrderReference::OrderMethod);
    picker_->fillSortBox();
    customerNumber_ = order ? order->header.customerNumber : keys.customerNumber;
    keys.customerNumber = customerNumber_;
    showCustomer();
    if (order) {
        loadExistingOrder(*order);
    } else if (!loadNewOrder()) {
        return false;
    }
    lblDayOfWeek->setText(GetDayName(typedDay(txtOrderDate->text()).value_or(QDate())));
    txtOrderNumber->setText(QString::number(keys.orderNumber));
    txtOrderNumber->setEnabled(values.allowOrderNumberChange);
    applyDisplayMode();
    shippedStatusAtOpen_ = cmbShipped->currentIndex() + 1;
    NotesOrNot();
    warnDamagedValues();
    DisplayOrderTotal();
    return true;
}

void OrderDialog::showCustomer() {
    for (QLabel* label : lblAddress) {
        label->clear();
    }
    const std::optional<OrderCustomer> customer =
        readOrderCustomer(state_.company(), customerNumber_, state_.options.homeCountryNumber);
    if (!customer) {
        // A customer that has gone: nothing to show, no tax, no discount.
        fraBillTo->setTitle(QStringLiteral("Sold To"));
        return;
    }
    fraBillTo->setTitle(QStringLiteral("Sold to Customer Number ") + customer->displayNumber);
    for (int i = 0; i < 4; ++i) {
        lblAddress[i]->setText(customer->address[i]);
    }
    taxRate_ = customer->taxRate;
    isTaxExempt_ = customer->taxExempt;
    customerDiscount_ = customer->discount;
    damagedTaxRateOf_ = customer->damagedTaxRateOf;
    damagedDiscount_ = customer->damagedDiscount;
    (customer->isRetail() ? optOrderType_0 : optOrderType_1)->setChecked(true);
}

bool OrderDialog::loadExistingOrder(const LoadedOrder& order) {
    const OrderHeaderRecord& header = order.header;
    CurrentKeys& keys = state_.keys;
    orderDateAtOpen_ = header.orderDate;
    txtOrderDate->setText(FormatShortDate(header.orderDate));
    orderDateTextAtOpen_ = txtOrderDate->text();
    showPaidDate(header.paidDate);
    if (header.invoiceCustomer && order.invoice) {
        keys.orderInvoiceNumber = order.invoice->invoiceNumber.trimmed();
        keys.orderCustomerPO = order.invoice->customerPONumber.trimmed();
        keys.orderInvoiceNotes = order.invoice->notes.trimmed();
    } else {
        keys.orderInvoiceNumber.clear();
        keys.orderCustomerPO.clear();
        keys.orderInvoiceNotes.clear();
    }
    showInvoiceNumber();
    (header.orderType == 2 ? optOrderType_1 : optOrderType_0)->setChecked(true);
    (header.paymentType == 1 ? optPaymentType_0 : optPaymentType_1)->setChecked(true);
    selectReference(cmbSource, OrderReference::Source, header.sourceNumber);
    selectReference(cmbOrderMethod, OrderReference::OrderMethod, header.orderMethod);
    {
        const LoadingControls loading(state_);
        showStoredAmount(txtTax, header.tax,
                         FormatPicture(header.tax, QStringLiteral("##,##0.00")));
        showStoredAmount(txtShipping, header.shippingCharge,
                         FormatPicture(header.shippingCharge, QStringLiteral("##0.00")));
        cmbShipped->setCurrentIndex(header.shippedStatus - 1);
    }
    txtShipDate->setText(header.shipDate ? FormatShortDate(*header.shipDate) : QString());
    cardNumberShown_ = order.card.number;
    cardCodeShown_ = order.card.code;
    txtCCNumber->setText(cardNumberShown_);
    txtVcode->setText(cardCodeShown_);
    cmbCCExpirationMonth->addItems(expirationMonthEntries());
    cmbCCExpirationMonth->setCurrentIndex(
        std::max<qsizetype>(0, expirationMonthEntries().indexOf(header.ccExpirationMonth)));
    const QStringList years =
        expirationYearEntries(state_.clock.today().year(), header.ccExpirationYear);
    cmbCCExpirationYear->addItems(years);
    cmbCCExpirationYear->setCurrentIndex(
        std::max<qsizetype>(0, years.indexOf(header.ccExpirationYear)));
    DisplayShipTo();
    DisplayOrderLines();
    return true;
}

bool OrderDialog::loadNewOrder() {
    const QDate today = GetToday(state_.clock);
    const NewOrderDefaults defaults =
        newOrderDefaults(state_.options, optOrderType_0->isChecked(), today);
    CurrentKeys& keys = state_.keys;
    orderDateAtOpen_ = today;
    lblShipToAddress[0]->setText(QStringLiteral("Same"));
    txtOrderDate->setText(FormatShortDate(today));
    {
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
    cmbSource->setCurrentIndex(cmbSource->findData(defaults.sourceNumber));
    cmbOrderMethod->setCurrentIndex(cmbOrderMethod->findData(defaults.orderMethodNumber));
    {
        const LoadingControls loading(state_);
        cmbShipped->setCurrentIndex(defaults.shippedStatus - 1);
    }
    txtShipDate->setText(defaults.shipDate ? FormatShortDate(*defaults.shipDate) : QString());
    cmbCCExpirationMonth->addItems(expirationMonthEntries());
    cmbCCExpirationYear->addItems(expirationYearEntries(today.year(), QString()));
    const OrderStore::OpenedOrder opened =
        store_.openNewOrder(keys.orderNumber, customerNumber_, defaults, state_.user.securityId,
                            state_.clock.nowToSecond());
    if (opened.customer.state == CustomerForOrder::Gone) {
        warnRecordDeleted(state_, LockedRecord::Customer);
        return false;
    }
    if (opened.customer.state == CustomerForOrder::BeingAdded) {
        warnRecordLocked(state_, LockedRecord::Customer, opened.customer.lockHolderText);
        return false;
    }
    keys.orderNumber = opened.orderNumber;
    adderLock_ = opened.lock;
    DisplayOrderLines();
    return true;
}

void OrderDialog::applyDisplayMode() {
    if (!isDisplayKind(kind_)) {
        return;
    }
    for (QWidget* hidden :
         {cmdChangeShipTo, cmdAdd, cmdChange, cmdDelete, cmdPlus, cmdMinus, cmdTax}) {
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

void OrderDialog::LoadButtons() {
    for (int i = 0; i < int(cmdQuickItem.size()); ++i) {
        cmdQuickItem[i]->setText(state_.options.quickItemCaptions[i + 1].trimmed());
    }
}

void OrderDialog::loadReferences(QComboBox* box, OrderReference list) {
    box->clear();
    for (const OrderReferenceChoice& choice : activeOrderReferences(state_.company(), list)) {
        box->addItem(choice.description, choice.number);
    }
    box->setCurrentIndex(-1);
}

// Selects the stored source or order method; an inactive one is added as "... - Inactive" in its
// alphabetical place, and a number without a row (0 among them) selects nothing.
void OrderDialog::selectReference(QComboBox* box, OrderReference list, int key) {
    int index = box->findData(key);
    if (index < 0) {
        const std::optional<QString> description =
            orderReferenceDescription(state_.company(), list, key);
        if (description) {
            const QString text = *description + QStringLiteral(" - Inactive");
            index = 0;
            while (index < box->count() && textSortsBefore(box->itemText(index), text)) {
                ++index;
            }
            box->insertItem(index, text, key);
        }
    }
    box->setCurrentIndex(index);
}

void OrderDialog::SetItemNumberHeading() {
    const QString style = state_.options.styleCategoryTitle;
    lblItem->setText(state_.options.isShowOrderItemNumber ? QStringLiteral("Item Number - ") + style
                                                          : style);
}

// ---- Views ----

void OrderDialog::setOrderViewTitle() {
    const bool display = isDisplayKind(kind_);
    setWindowTitle(display ? QStringLiteral("Display Order") : QStringLiteral("Update Order"));
    setHelpContext(state_, *this, display ? kDisplayHelp : kOrderViewHelp);
}

void OrderDialog::DisplayMode() {
    views_->setCurrentWidget(orderView_);
}

void OrderDialog::UpdateMode() {
    fraUpdate->setTitle(lineEditMode_ == QLatin1String("A") ? QStringLiteral("Add Order Line")
                                                            : QStringLiteral("Change Order Line"));
    lblDiscountPct->setText(FormatPicture(customerDiscount_.asNumber(), QStringLiteral("#0.00")) +
                            QLatin1Char('%'));
    views_->setCurrentWidget(fraUpdate);
    setWindowTitle(QStringLiteral("Update Order Line"));
    setHelpContext(state_, *this, kLineEditorHelp);
}

void OrderDialog::DisplayOrderLines() {
    lines_ = store_.lines(state_.keys.orderNumber);
    lstOrderLines->clear();
    for (const OrderLineRecord& line : lines_) {
        auto* item = new QListWidgetItem(orderLineText(line, state_.options.isShowOrderItemNumber),
                                         lstOrderLines);
        item->setData(Qt::UserRole, line.lineNumber);
    }
    if (lstOrderLines->count() > 0) {
        lstOrderLines->setCurrentRow(0);
    }
}

void OrderDialog::DisplayShipTo() {
    for (QLabel* label : lblShipToAddress) {
        label->clear();
    }
    const std::optional<LoadedOrder> order = store_.load(state_.keys.orderNumber, false);
    if (!order || !order->shipTo) {
        lblShipToAddress[0]->setText(QStringLiteral("Same"));
        return;
    }
    const ShipToRecord& shipTo = *order->shipTo;
    const AddressLines lines = FormatAddressLines(
        state_.company(),
        {shipTo.companyName, shipTo.firstName, shipTo.lastName, shipTo.address1, shipTo.address2,
         shipTo.city, shownState(shipTo.state), shipTo.zip, shipTo.countryNumber},
        state_.options.homeCountryNumber);
    for (int i = 0; i < 4; ++i) {
        lblShipToAddress[i]->setText(lines[i]);
    }
}

void OrderDialog::NotesOrNot() {
    const std::optional<LoadedOrder> order = store_.load(state_.keys.orderNumber, false);
    setBold(cmdCCNotes, order && !order->header.ccNotes.isEmpty());
    setBold(cmdShippingNotes, order && !order->header.shippingNotes.isEmpty());
}

void OrderDialog::showPaidDate(const std::optional<QDate>& paidDate) {
    paidDate_ = paidDate;
    lblPaidDate->setText(paidDate ? FormatShortDate(*paidDate) : kNotPaid);
}

void OrderDialog::showInvoiceNumber() {
    const QString& number = state_.keys.orderInvoiceNumber;
    lblInvoiceNumber->setText(number.isEmpty() ? kNoInvoice : number);
}

// ---- Header ----

void OrderDialog::orderDateChanged() {
    const std::optional<QDate> date = typedDay(txtOrderDate->text());
    lblDayOfWeek->setText(date ? GetDayName(*date) : QString());
    // A new paid order is paid on its order date.
    if (kind_ == OrderDialogKind::NewOrder && paidDate_) {
        showPaidDate(date.value_or(GetToday(state_.clock)));
    }
}

void OrderDialog::moveOrderDate(int days) {
    const std::optional<QDate> date = typedDay(txtOrderDate->text());
    if (!date) {
        ResetOrderDate();
        return;
    }
    txtOrderDate->setText(FormatShortDate(date->addDays(days)));
}

void OrderDialog::ResetOrderDate() {
    state_.messages.warning(QLatin1String(kInvalidOrderDateText),
                            QLatin1String(kInvalidOrderDateTitle));
    txtOrderDate->setText(orderDateTextAtOpen_);
}

void OrderDialog::shippedChosen() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    txtShipDate->setText(cmbShipped->currentIndex() == 0 ? FormatShortDate(GetToday(state_.clock))
                                                         : QString());
}

void OrderDialog::shipDateEdited() {
    const LoadingControls loading(state_);
    if (!txtShipDate->text().isEmpty()) {
        cmbShipped->setCurrentIndex(0);
    } else if (cmbShipped->currentIndex() == 0) {
        cmbShipped->setCurrentIndex(1);
    }
}

void OrderDialog::showItemNumberToggled() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    state_.options.isShowOrderItemNumber = chkShowItemNumber->isChecked();
    SetItemNumberHeading();
    DisplayOrderLines();
}

// ---- Pricing ----

BoxAmount OrderDialog::boxAmount(const QLineEdit* box) const {
    return readAmountBox(box, state_.options.currencySymbol, kCentDecimals);
}

Currency OrderDialog::shownAmount(const QLineEdit* box) const {
    // What the total adds up while the user types: text that is no amount counts 0 until Close
    // refuses it.
    return boxAmount(box).amount.value_or(Currency());
}

Currency OrderDialog::orderTotal() const {
    return merchandiseAmount(pricedLines(lines_)) + shownAmount(txtTax) + shownAmount(txtShipping);
}

void OrderDialog::writeAmount(QLineEdit* amount, Currency value) {
    const LoadingControls loading(state_);
    showAmount(amount, FormatPicture(value, QStringLiteral("###,##0.00")));
}

void OrderDialog::warnDamagedValues() {
    // Only an order being entered is priced by them.
    if (isDisplayKind(kind_)) {
        return;
    }
    const QString text = damagedValuesText(damagedTaxRateOf_, damagedDiscount_,
                                           ShippingRules::fromOptions(state_.options).damaged);
    if (!text.isEmpty()) {
        state_.messages.warning(text, QLatin1String(kDamagedValuesTitle));
    }
}

HeaderPricing OrderDialog::headerPricing() const {
    return {taxRate_, shownAmount(txtTax), shownAmount(txtShipping),
            ShippingRules::fromOptions(state_.options)};
}

void OrderDialog::DisplayOrderTotal() {
    if (lstOrderLines->count() == 0) {
        const LoadingControls loading(state_);
        showAmount(txtTax, QStringLiteral("0.00"));
        showAmount(txtShipping, QStringLiteral("0.00"));
        lblOrderTotalAmt->setText(state_.options.currencySymbol + QStringLiteral("0.00"));
        return;
    }
    lblOrderTotalAmt->setText(orderTotalText(orderTotal(), state_.options.currencySymbol));
}

void OrderDialog::computeTaxClicked() {
    ComputeTaxDialog dialog(state_, taxRate_, isTaxExempt_, this);
    RunModal(state_, dialog);
    if (state_.keys.isDialogCancelled) {
        return;
    }
    if (lstOrderLines->count() == 0) {
        writeAmount(txtTax, Currency());
        return;
    }
    const Currency oldTax = shownAmount(txtTax);
    writeAmount(txtTax, dialog.enteredRate().of(taxableAmount(pricedLines(lines_))));
    const Currency newTax = shownAmount(txtTax);
    if (newTax == oldTax) {
        return;
    }
    DisplayOrderTotal();
    state_.messages.warning(taxChangedText(oldTax, newTax, dialog.enteredRate(), isTaxExempt_),
                            QLatin1String(kTaxChangedTitle));
}

void OrderDialog::warnDamagedPrice(const QString& damaged) {
    state_.messages.warning(damaged + QStringLiteral("\n\nType the price of the line, or enter "
                                                     "it again in the item."),
                            QLatin1String(kDamagedPriceTitle));
}

void OrderDialog::itemDiscountClicked() {
    const std::optional<qint64> item = picker_->selectedItem();
    if (!item) {
        state_.messages.warning(QStringLiteral("Must select Item."),
                                QStringLiteral("No Item Selected"));
        return;
    }
    const std::optional<ItemRecord> record = readItem(state_.company(), *item);
    if (record && !record->retailPrice) {
        warnDamagedPrice(damagedPriceText(*record, true));
        return;
    }
    DiscountDialog dialog(state_, DiscountDialog::Kind::Item,
                          record ? *record->retailPrice : Currency(), this);
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        showAmount(txtPrice, FormatPicture(dialog.result(), QStringLiteral("###,###,##0.00")));
        focusDiscountedPrice();
    }
}

void OrderDialog::orderDiscountClicked() {
    if (!picker_->selectedItem()) {
        state_.messages.warning(QStringLiteral("Must select Item."),
                                QStringLiteral("No Item Selected"));
        return;
    }
    if (lstOrderLines->count() == 0) {
        state_.messages.warning(QStringLiteral("Must add order lines first."),
                                QStringLiteral("No Order Lines"));
        return;
    }
    DiscountDialog dialog(state_, DiscountDialog::Kind::Order,
                          merchandiseAmount(pricedLines(store_.lines(state_.keys.orderNumber))),
                          this);
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        showAmount(txtPrice, orderDiscountPriceText(dialog.result()));
        focusDiscountedPrice();
    }
}

// The discount filled the price: the user checks it there, and Enter accepts the line.
void OrderDialog::focusDiscountedPrice() {
    txtPrice->setFocus(Qt::OtherFocusReason);
    txtPrice->selectAll();
}

// ---- Lines ----

std::optional<int> OrderDialog::selectedOrderLine() const {
    QListWidgetItem* item = lstOrderLines->currentItem();
    if (!item || !item->isSelected()) {
        return std::nullopt;
    }
    return item->data(Qt::UserRole).toInt();
}

void OrderDialog::addClicked() {
    lineEditMode_ = QStringLiteral("A");
    UpdateMode();
    picker_->loadLines();
    picker_->clearStylesAndItems();
    txtItemNumber->clear();
    lblInventory->setText(kNotApplicable);
    showAmount(txtPrice, QStringLiteral("0.00"));
    txtQuantity->setText(QStringLiteral("1"));
    chkReturn->setChecked(false);
    lineBeforeChange_.reset();
    // Every new line starts where its item is named, whatever box the last line ended in.
    txtItemNumber->setFocus(Qt::OtherFocusReason);
}

void OrderDialog::changeClicked() {
    const std::optional<int> lineNumber = selectedOrderLine();
    if (!lineNumber) {
        state_.messages.warning(QStringLiteral("Must add order line first."),
                                QStringLiteral("No Order Line to Change"));
        return;
    }
    const auto line = std::find_if(lines_.begin(), lines_.end(), [&](const OrderLineRecord& l) {
        return l.lineNumber == *lineNumber;
    });
    const std::optional<ItemRecord> item =
        line == lines_.end() ? std::nullopt : readItem(state_.company(), line->itemNumber);
    if (!item || !item->active) {
        state_.messages.warning(QStringLiteral("Cannot change inactive item."),
                                QStringLiteral("Inactive Item"));
        return;
    }
    lineEditMode_ = QStringLiteral("C");
    UpdateMode();
    picker_->showItem(item->lineNumber, item->styleNumber, item->itemNumber);
    lineBeforeChange_ = LineValues{line->itemNumber, line->quantity, line->price};
    showStoredAmount(txtPrice, line->price,
                     FormatPicture(line->price, QStringLiteral("##,##0.00")));
    chkReturn->setChecked(line->quantity < 0);
    txtQuantity->setText(QString::number(std::abs(line->quantity)));
}

void OrderDialog::deleteClicked() {
    const std::optional<int> lineNumber = selectedOrderLine();
    if (!lineNumber) {
        state_.messages.warning(QStringLiteral("No order line to delete."),
                                QStringLiteral("No Order Line"));
        return;
    }
    const qint64 order = state_.keys.orderNumber;
    const std::vector<OrderLineRecord> stored = store_.lines(order);
    const bool isStored = std::any_of(stored.begin(), stored.end(), [&](const OrderLineRecord& l) {
        return l.lineNumber == *lineNumber;
    });
    if (!isStored || !state_.messages.question(
                         QStringLiteral("Are you sure you want to delete the selected order line?"),
                         QStringLiteral("Delete Order Line?"))) {
        return;
    }
    const ReturnAnswers answers =
        askReturnQuestions(store_.stockChangesOfDelete(order, *lineNumber));
    std::optional<HeaderAmounts> amounts;
    if (writeUnderLock(
            [&] { amounts = store_.deleteLine(order, *lineNumber, answers, headerPricing()); },
            QStringLiteral("The line was not deleted."))) {
        afterLineWrite(amounts);
    }
}

bool OrderDialog::writeUnderLock(const std::function<void()>& write, const QString& notSaved) {
    try {
        write();
        return true;
    } catch (const RecordLockLost&) {
        // Whatever this window would write next would land on a record it no longer holds.
        warnRecordLockLost(state_, LockedRecord::Order,
                           notSaved + QStringLiteral(" The order window closes; open the order "
                                                     "again to see it as it is stored now."));
        adderLock_.reset();
        finish();
        return false;
    }
}

ReturnAnswers OrderDialog::askReturnQuestions(const std::vector<StockChange>& changes) {
    ReturnAnswers answers;
    for (const StockChange& change : changes) {
        if (change.question == StockQuestion::SubtractReturns) {
            answers.subtractReturns = state_.messages.question(
                QLatin1String(kSubtractReturnsText), QLatin1String(kSubtractReturnsTitle));
        } else if (change.question == StockQuestion::AddReturns) {
            answers.addReturns = state_.messages.question(QLatin1String(kAddReturnsText),
                                                          QLatin1String(kAddReturnsTitle));
        }
    }
    return answers;
}

HeaderCopies OrderDialog::headerCopies() const {
    const QDate orderDate = typedDay(txtOrderDate->text()).value_or(GetToday(state_.clock));
    return {orderDate,
            orderDate,
            optOrderType_0->isChecked() ? 1 : 2,
            comboKey(cmbSource),
            comboKey(cmbOrderMethod),
            optPaymentType_0->isChecked() ? 1 : 2};
}

void OrderDialog::okClicked() {
    // A digit box: its text is a whole number or empty.
    const qint64 typedQuantity = txtQuantity->text().toLongLong();
    if (typedQuantity < 1) {
        state_.messages.warning(QStringLiteral("Quantity must be greater than 0."),
                                QStringLiteral("Invalid Quantity"));
        txtQuantity->setFocus();
        return;
    }
    const BoxAmount typedPrice = boxAmount(txtPrice);
    if (!typedPrice.amount) {
        if (typedPrice.typed) {
            state_.messages.warning(QLatin1String(kEnterAnAmountText),
                                    QStringLiteral("Invalid Price"));
        } else {
            warnDamagedPrice(damagedPrice_);
        }
        txtPrice->setFocus();
        return;
    }
    const Currency price = *typedPrice.amount;
    if (price > kHighestItemPrice) {
        state_.messages.warning(QStringLiteral("Price must be less than $100,000."),
                                QStringLiteral("Price Exceeds Limit"));
        txtPrice->setFocus();
        return;
    }
    const std::optional<qint64> item = picker_->selectedItem();
    if (!item) {
        state_.messages.warning(QStringLiteral("Select item."),
                                QStringLiteral("Item Not Selected"));
        return;
    }
    state_.keys.itemNumber = *item;
    const qint64 quantity = typedQuantity * (chkReturn->isChecked() ? -1 : 1);
    const LineValues values{*item, quantity, price};
    LineEntry entry{std::nullopt, *item, quantity, price, headerCopies()};
    if (lineEditMode_ != QLatin1String("A")) {
        if (lineBeforeChange_ && isLineUnchanged(*lineBeforeChange_, values)) {
            DisplayMode();
            setOrderViewTitle();
            return;
        }
        entry.lineNumber = selectedOrderLine();
    }
    const qint64 order = state_.keys.orderNumber;
    const ReturnAnswers answers = askReturnQuestions(store_.stockChangesOfSave(order, entry));
    std::optional<OrderStore::SavedLine> saved;
    if (!writeUnderLock([&] { saved = store_.saveLine(order, entry, answers, headerPricing()); },
                        QStringLiteral("The line was not saved."))) {
        return;
    }
    if (!saved) {
        warnRecordDeleted(state_, LockedRecord::Order);
    }
    DisplayMode();
    afterLineWrite(saved ? std::optional<HeaderAmounts>(saved->amounts) : std::nullopt);
}

void OrderDialog::afterLineWrite(const std::optional<HeaderAmounts>& stored) {
    DisplayOrderLines();
    if (stored) {
        writeAmount(txtTax, stored->tax);
        writeAmount(txtShipping, stored->shipping);
    }
    DisplayOrderTotal();
    setOrderViewTitle();
}

void OrderDialog::cancelClicked() {
    DisplayMode();
    setOrderViewTitle();
}

void OrderDialog::itemsCleared() {
    txtItemNumber->clear();
    lblInventory->setText(kNotApplicable);
}

void OrderDialog::itemPicked(qint64 itemNumber) {
    const std::optional<ItemRecord> item = readItem(state_.company(), itemNumber);
    if (!item) {
        return;
    }
    const bool retail = optOrderType_0->isChecked();
    const std::optional<Currency> listPrice = retail ? item->retailPrice : item->wholesalePrice;
    if (listPrice) {
        showAmount(txtPrice, FormatPicture(customerPrice(*listPrice, customerDiscount_),
                                           QStringLiteral("###,##0.00")));
    } else {
        // No price is worked out from a damaged one: the box stays empty until one is typed.
        damagedPrice_ = damagedPriceText(*item, retail);
        showDamagedAmount(txtPrice);
        warnDamagedPrice(damagedPrice_);
    }
    txtItemNumber->setText(item->displayItemNumber.trimmed());
    lblInventory->setText(inventoryText(*item));
}

void OrderDialog::findItem(const QString& typed) {
    const std::optional<ItemRecord> item = findItemByDisplayNumber(state_.company(), typed);
    if (!item) {
        picker_->clearStylesAndItems();
        showAmount(txtPrice, QStringLiteral("0.00"));
        lblInventory->setText(kNotApplicable);
        state_.messages.warning(QStringLiteral("Item Number not on database!"),
                                QStringLiteral("Item Not Found"));
        txtItemNumber->setFocus();
        return;
    }
    state_.keys.itemNumber = item->itemNumber;
    picker_->showItem(item->lineNumber, item->styleNumber, item->itemNumber);
}

void OrderDialog::findClicked() {
    if (txtItemNumber->text().trimmed().isEmpty()) {
        state_.messages.warning(QStringLiteral("Enter Item Number!"),
                                QStringLiteral("No Item Number"));
        txtItemNumber->setFocus();
        return;
    }
    findItem(txtItemNumber->text());
}

void OrderDialog::quickItemClicked(int index) {
    const std::optional<ItemRecord> item =
        readItem(state_.company(), state_.options.quickItemNumbers[index + 1]);
    if (!item) {
        return;
    }
    txtItemNumber->setText(item->displayItemNumber.trimmed());
    findItem(txtItemNumber->text());
}

// ---- Close ----

CloseForm OrderDialog::closeForm() const {
    CloseForm form;
    form.kind = kind_;
    form.currentNumber = state_.keys.orderNumber;
    form.orderNumberText = txtOrderNumber->text();
    form.orderDateText = txtOrderDate->text();
    form.orderDateAtOpen = orderDateAtOpen_;
    form.paidDate = paidDate_;
    form.shipDateText = txtShipDate->text();
    form.shippedStatus = cmbShipped->currentIndex() + 1;
    form.shippedStatusAtOpen = shippedStatusAtOpen_;
    form.hasLines = lstOrderLines->count() > 0;
    form.shipping = boxAmount(txtShipping);
    form.tax = boxAmount(txtTax);
    form.sourceSelected = cmbSource->currentIndex() >= 0;
    form.orderMethodSelected = cmbOrderMethod->currentIndex() >= 0;
    form.total = orderTotal();
    return form;
}

ClosedOrder OrderDialog::closedOrder(const CloseVerdict& verdict) const {
    const CurrentKeys& keys = state_.keys;
    ClosedOrder closed;
    closed.orderNumber = keys.orderNumber;
    closed.newNumber = verdict.orderNumber;
    closed.header = {verdict.orderDate,
                     paidDate_,
                     optOrderType_0->isChecked() ? 1 : 2,
                     comboKey(cmbSource),
                     comboKey(cmbOrderMethod),
                     optPaymentType_0->isChecked() ? 1 : 2};
    if (!keys.orderInvoiceNumber.isEmpty()) {
        closed.invoice =
            InvoiceRecord{keys.orderInvoiceNumber, keys.orderCustomerPO, keys.orderInvoiceNotes};
    }
    closed.shippedStatus = verdict.shippedStatus;
    closed.shipDate = verdict.shipDate;
    // Close has refused a box that holds no amount.
    closed.shippingCharge = shownAmount(txtShipping);
    closed.tax = shownAmount(txtTax);
    closed.total = orderTotal();
    // A value shown and not retyped is kept as stored: a masked one cannot be sealed again.
    const QString number = txtCCNumber->text().trimmed();
    if (number != cardNumberShown_.trimmed()) {
        closed.cardNumber = number;
    }
    const QString code = txtVcode->text().trimmed();
    if (code != cardCodeShown_.trimmed()) {
        closed.cardCode = code;
    }
    const auto entry = [](const QComboBox* box) {
        return box->currentIndex() <= 0 ? QString() : box->currentText();
    };
    closed.cardExpirationMonth = entry(cmbCCExpirationMonth);
    closed.cardExpirationYear = entry(cmbCCExpirationYear);
    return closed;
}

void OrderDialog::closeClicked() {
    writeUnderLock([this] { closeOrder(); }, QStringLiteral("The order was not saved."));
}

void OrderDialog::closeOrder() {
    const CloseVerdict verdict =
        checkClose(closeForm(), [this](qint64 number) { return store_.isNumberTaken(number); });
    if (verdict.shippedSetToYes) {
        const LoadingControls loading(state_);
        cmbShipped->setCurrentIndex(0);
    }
    if (verdict.shipDateSetToOrderDate) {
        txtShipDate->setText(txtOrderDate->text());
    }
    for (const CloseMessage& message : verdict.messages) {
        state_.messages.warning(message.text, message.title);
    }
    CurrentKeys& keys = state_.keys;
    switch (verdict.path) {
    case ClosePath::Refused:
        if (verdict.reset == CloseControl::OrderNumber) {
            txtOrderNumber->setText(QString::number(keys.orderNumber));
        } else if (verdict.reset == CloseControl::OrderDate) {
            txtOrderDate->setText(orderDateTextAtOpen_);
        }
        if (verdict.focus == CloseControl::ShipDate) {
            txtShipDate->setFocus();
        } else if (verdict.focus == CloseControl::Shipping) {
            txtShipping->setFocus();
        } else if (verdict.focus == CloseControl::Tax) {
            txtTax->setFocus();
        }
        return;
    case ClosePath::Nothing:
        break;
    case ClosePath::PaidOnly:
        if (store_.savePaidDate(keys.orderNumber, paidDate_)) {
            keys.isOrderPaidChanged = true;
        }
        break;
    case ClosePath::ShippedOnly:
        store_.saveShipped(keys.orderNumber, verdict.shippedStatus, verdict.shipDate);
        if (verdict.isShippedChanged) {
            keys.isOrderShippedChanged = true;
        }
        break;
    case ClosePath::Delete:
        if (store_.hasShipTo(keys.orderNumber) &&
            !state_.messages.question(QLatin1String(kDeleteOrderText),
                                      QLatin1String(kDeleteOrderTitle))) {
            return;
        }
        store_.deleteOrder(keys.orderNumber, adderLock_);
        adderLock_.reset();
        break;
    case ClosePath::Save: {
        const ClosedOrder closed = closedOrder(verdict);
        if (sealsCardValues(closed) && !mayUseCardKey()) {
            return;
        }
        switch (store_.close(closed, adderLock_)) {
        case OrderStore::CloseOutcome::NumberTaken:
            // Another user stored the typed number after the check.
            state_.messages.warning(orderNumberRefusalText(verdict.orderNumber),
                                    QLatin1String(kInvalidOrderNumberTitle));
            txtOrderNumber->setText(QString::number(keys.orderNumber));
            return;
        case OrderStore::CloseOutcome::InvoiceNumberTaken:
            state_.messages.warning(QLatin1String(kDuplicateInvoiceText),
                                    QLatin1String(kDuplicateInvoiceTitle));
            return;
        case OrderStore::CloseOutcome::OrderGone:
            warnRecordDeleted(state_, LockedRecord::Order);
            break;
        case OrderStore::CloseOutcome::Saved:
            keys.orderNumber = verdict.orderNumber;
            if (verdict.isShippedChanged) {
                keys.isOrderShippedChanged = true;
            }
            if (verdict.afterSave) {
                state_.messages.warning(verdict.afterSave->text, verdict.afterSave->title);
            }
            break;
        }
        adderLock_.reset();
        break;
    }
    }
    finish();
}

// A typed card is sealed only under the key of the stored cards. A key file that does not fit is
// said, with the choice to start a new key; without it the order stays open.
bool OrderDialog::mayUseCardKey() {
    const CardKeyFit fit = cardKeyFit(state_.company(), vault_);
    if (fit == CardKeyFit::Fits) {
        return true;
    }
    // A key file that cannot be read may hold the key: it is never replaced.
    if (fit == CardKeyFit::Unreadable) {
        state_.messages.warning(unreadableCardText(fit, vault_), kCardKeyTitle);
        txtCCNumber->setFocus();
        return false;
    }
    const std::vector<qint64> unreadable = ordersWithUnreadableCards(state_.company(), vault_);
    if (!state_.messages.question(newCardKeyQuestion(fit, vault_, unreadable), kCardKeyTitle)) {
        txtCCNumber->setFocus();
        return false;
    }
    startNewCardKey(state_.company(), vault_);
    return true;
}

// Once a run, the first card that cannot be opened says which key file is missing or wrong.
void OrderDialog::tellUnreadableCard(const CardValues& card) {
    if (!card.isMasked || state_.startUp.isCardKeyProblemTold) {
        return;
    }
    state_.startUp.isCardKeyProblemTold = true;
    state_.messages.warning(unreadableCardText(cardKeyFit(state_.company(), vault_), vault_),
                            kCardKeyTitle);
}

void OrderDialog::finish() {
    OptionsStore(state_).saveNumberOptions();
    if (displayLock_) {
        releaseRecordLock(state_.company(), *displayLock_);
        displayLock_.reset();
    }
    accept();
}

void OrderDialog::reject() {
    if (views_->currentWidget() == fraUpdate) {
        cancelClicked();
    }
}

void OrderDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace ovra
