#pragma once

#include "core/Percentage.h"
#include "core/RecordLocks.h"
#include "orders/CardVault.h"
#include "orders/OrderCloseChecks.h"
#include "orders/OrderLineRules.h"
#include "orders/OrderRecord.h"
#include "orders/OrderReferences.h"
#include "orders/OrderStore.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace ovra {

class AppState;
class ItemPickerControls;

// frmOrder: takes, changes or shows one order. Opened by order entry's Add (keys.editMode "A",
// keys.customerNumber, a proposed keys.orderNumber) and Change ("C", keys.orderNumber under its
// lock), and by the report windows in display mode (keys.orderDialogMode "D", with
// keys.isPaidOnlyMode or keys.isShippedOnlyMode). A new order's header is stored as it opens;
// each line as its OK is pressed; Close checks and keeps the order, or deletes one without lines.
// Close is the only way out. Afterwards keys.orderNumber is the number the order was kept (or
// deleted) under, and keys.isOrderPaidChanged / isOrderShippedChanged tell the reports.
//
// The header buttons cmdPaid, cmdInvoice, cmdCCNotes, cmdShippingNotes and cmdChangeShipTo open
// the paid-date, invoice, notes and ship-to dialogs; they report back through showPaidDate,
// showInvoiceNumber, NotesOrNot and DisplayShipTo.
class OrderDialog : public QDialog {
    Q_OBJECT
public:
    OrderDialog(AppState& state, QWidget* parent);

    // The load. False when the order has gone, or is locked by another user in a mode that
    // writes, or when a new order's customer has gone or is still being added by another user;
    // the user has been told and the dialog must not show.
    bool load();

    OrderDialogKind kind() const { return kind_; }
    // The paid date (OrderPaidDateText; none: not paid), and showing a new one in lblPaidDate.
    const std::optional<QDate>& paidDate() const { return paidDate_; }
    void showPaidDate(const std::optional<QDate>& paidDate);
    // lblInvoiceNumber from keys.orderInvoiceNumber ("No Invoice" when empty).
    void showInvoiceNumber();
    // The ship-to block from the stored OrderShipTo row ("Same" without one).
    void DisplayShipTo();
    // The Notes buttons bold while their stored notes are not empty.
    void NotesOrNot();

    // Escape: the line editor's Cancel; nothing in the order view.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building.
    void buildOrderView();
    void buildHeaderFrame();
    void buildLineEditor();
    void connectControls();
    // The Paid, Invoice, two Notes and ship-to Change buttons, which open the small dialogs.
    void connectHeaderButtons();
    void paintColours();

    // Load.
    bool loadExistingOrder(const LoadedOrder& order);
    bool loadNewOrder();
    void showCustomer();
    void applyDisplayMode();
    void LoadButtons();
    void loadReferences(QComboBox* box, OrderReference list);
    void SetItemNumberHeading();
    void selectReference(QComboBox* box, OrderReference list, int key);

    // Views.
    void DisplayMode();
    void UpdateMode();
    void setOrderViewTitle();
    void DisplayOrderLines();

    // Header.
    void orderDateChanged();
    void moveOrderDate(int days);
    void ResetOrderDate();
    void shippedChosen();
    void shipDateEdited();
    void showItemNumberToggled();

    // Pricing.
    // What the store works the header's amounts out from when a line is written.
    HeaderPricing headerPricing() const;
    // One message at opening naming the stored rates and percents the order cannot be priced by.
    void warnDamagedValues();
    void warnDamagedPrice(const QString& damaged);
    void DisplayOrderTotal();
    // A tax, shipping or price box's amount, as typed or as the dialog put it there.
    BoxAmount boxAmount(const QLineEdit* box) const;
    Currency shownAmount(const QLineEdit* box) const;
    // The lines' merchandise with the tax and shipping in the boxes.
    Currency orderTotal() const;
    void writeAmount(QLineEdit* box, Currency amount);
    void computeTaxClicked();
    void itemDiscountClicked();
    void orderDiscountClicked();
    void focusDiscountedPrice();

    // Lines.
    void addClicked();
    void changeClicked();
    void deleteClicked();
    void okClicked();
    void cancelClicked();
    void findClicked();
    void quickItemClicked(int index);
    void itemPicked(qint64 itemNumber);
    void itemsCleared();
    void findItem(const QString& typed);
    HeaderCopies headerCopies() const;
    std::optional<int> selectedOrderLine() const;
    ReturnAnswers askReturnQuestions(const std::vector<StockChange>& changes);
    // Shows the lines and the header's amounts as the write stored them (none: the order has
    // gone).
    void afterLineWrite(const std::optional<HeaderAmounts>& stored);

    // Close.
    void closeClicked();
    bool mayUseCardKey();
    void tellUnreadableCard(const CardValues& card);
    CloseForm closeForm() const;
    ClosedOrder closedOrder(const CloseVerdict& verdict) const;
    void finish();
    // Runs a write of the order; when its record lock has gone, tells the user what `notSaved`
    // names and closes the window. False then.
    bool writeUnderLock(const std::function<void()>& write, const QString& notSaved);
    void closeOrder();

    AppState& state_;
    CardVault vault_;
    OrderStore store_;
    OrderDialogKind kind_ = OrderDialogKind::NewOrder;
    std::optional<HeldRecordLock> adderLock_;   // a new order's, released by Close
    std::optional<HeldRecordLock> displayLock_; // the paid-only and shipped-only modes'

    // The order as opened.
    qint64 customerNumber_ = 0;
    QDate orderDateAtOpen_;
    QString orderDateTextAtOpen_;
    int shippedStatusAtOpen_ = 0;
    QString cardNumberShown_;
    QString cardCodeShown_;
    Percentage taxRate_;
    bool isTaxExempt_ = false;
    Percentage customerDiscount_;
    std::optional<QString> damagedTaxRateOf_;
    bool damagedDiscount_ = false;
    QString damagedPrice_; // names the price the line editor's box stands empty for
    std::optional<QDate> paidDate_;
    std::vector<OrderLineRecord> lines_;

    // The line being edited.
    QString lineEditMode_;
    std::optional<LineValues> lineBeforeChange_;

    QWidgetList regularText_;
    QWidgetList boldText_;
    QStackedWidget* views_;
    QWidget* orderView_;

    // Order view.
    QGroupBox* fraBillTo;
    std::array<QLabel*, 4> lblAddress;
    QGroupBox* fraShipTo;
    std::array<QLabel*, 4> lblShipToAddress;
    QPushButton* cmdChangeShipTo;
    QLabel* lblOrderLines;
    QLabel* lblQty;
    QLabel* lblItem;
    QLabel* lblColor;
    QLabel* lblSize;
    QLabel* lblUnitPrice;
    QListWidget* lstOrderLines;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QCheckBox* chkShowItemNumber;
    QLabel* lblOrderTotal;
    QLabel* lblOrderTotalAmt;
    QPushButton* cmdClose;

    // Header frame.
    QGroupBox* fraOrderNumber;
    QLabel* lblOrderNumber;
    QLineEdit* txtOrderNumber;
    QLabel* lblOrderDate;
    QLineEdit* txtOrderDate;
    QPushButton* cmdPlus;
    QPushButton* cmdMinus;
    QLabel* lblDayOfWeek;
    QGroupBox* fraOrderType;
    QRadioButton* optOrderType_0;
    QRadioButton* optOrderType_1;
    QGroupBox* fraPayment;
    QRadioButton* optPaymentType_0;
    QRadioButton* optPaymentType_1;
    QLabel* lblCC;
    QLineEdit* txtCCNumber;
    QLabel* lblCSC;
    QLineEdit* txtVcode;
    QLabel* lblExp;
    QComboBox* cmbCCExpirationMonth;
    QComboBox* cmbCCExpirationYear;
    QPushButton* cmdCCNotes;
    QPushButton* cmdPaid;
    QLabel* lblPaidDate;
    QPushButton* cmdInvoice;
    QLabel* lblInvoiceNumber;
    QLabel* lblSourceOfSale;
    QComboBox* cmbSource;
    QLabel* lblOrderMethod;
    QComboBox* cmbOrderMethod;
    QPushButton* cmdTax;
    QLabel* lblTax;
    QLineEdit* txtTax;
    QLabel* lblShipping;
    QLineEdit* txtShipping;
    QGroupBox* fraShipped;
    QComboBox* cmbShipped;
    QLineEdit* txtShipDate;
    QPushButton* cmdShippingNotes;

    // Line editor.
    QGroupBox* fraUpdate;
    ItemPickerControls* picker_;
    QLabel* lblItemNumber;
    QLineEdit* txtItemNumber;
    QPushButton* cmdFind;
    QLabel* lblSelectLine;
    QLabel* lblSelectStyle;
    QLabel* lblSelectItem;
    QLabel* lblUpdateItemNumber;
    QLabel* lblUpdateColor;
    QLabel* lblUpdateSize;
    QLabel* lblSortBy;
    QLabel* lblQuickItemButtons;
    std::array<QPushButton*, 20> cmdQuickItem;
    QLabel* lblQuantity;
    QLineEdit* txtQuantity;
    QCheckBox* chkReturn;
    QLabel* lblPrice;
    QLineEdit* txtPrice;
    QLabel* lblInventoryTitle;
    QLabel* lblInventory;
    QGroupBox* fraDiscount;
    QPushButton* cmdDiscountItem;
    QPushButton* cmdDiscountOrder;
    QLabel* lblAutomaticDiscount;
    QLabel* lblDiscountPct;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
