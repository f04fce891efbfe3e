#pragma once

#include "core/AddressLines.h"
#include "core/OwnedRecordLock.h"
#include "core/Percentage.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "orders/OrderCloseChecks.h"
#include "orders/OrderCustomer.h"
#include "orders/OrderRecord.h"
#include "orders/OrderReferences.h"
#include "orders/OrderStore.h"
#include "orders/ui/OrderLineEditor.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace ovra {

class AppState;
class FittingLabel;
class OrderHeaderFrame;

// frmOrder: takes, changes or shows one order. Opened by order entry's Add (keys.editMode Add,
// keys.customerNumber, a proposed keys.orderNumber) and Change (keys.orderNumber under its lock),
// and by the report windows in display mode (keys.orderDialogMode Display, with
// keys.isPaidOnlyMode or keys.isShippedOnlyMode). A new order's header is stored as it opens;
// each line as its OK is pressed; Close checks and keeps the order, or deletes one without lines.
// Close is the only way out. Afterwards keys.orderNumber is the number the order was kept (or
// deleted) under, and keys.isOrderPaidChanged / isOrderShippedChanged tell the reports.
//
// The header buttons cmdPaid, cmdInvoice, cmdCCNotes, cmdShippingNotes and cmdChangeShipTo open
// the paid-date, invoice, notes and ship-to dialogs; they report back through showPaidDate,
// showInvoiceNumber, NotesOrNot and DisplayShipTo.
//
// The header beside the lines is an OrderHeaderFrame, the line editor an OrderLineEditor; the
// dialog keeps the order's state, the order view with its total, and Close.
class OrderDialog : public QDialog, private OrderLineHost {
    Q_OBJECT
public:
    OrderDialog(AppState& state, QWidget* parent);

    // The load. False when the order has gone, or is locked by another user in a mode that
    // writes, or when a new order's customer has gone or is still being added by another user;
    // the user has been told and the dialog must not show.
    bool load();

    OrderDialogKind kind() const { return kind_; }
    // The paid date (OrderPaidDateText; none: not paid), and showing a new one in lblPaidDate.
    const std::optional<QDate>& paidDate() const;
    void showPaidDate(const std::optional<QDate>& paidDate);
    // lblInvoiceNumber from keys.orderInvoiceNumber ("No Invoice" when empty).
    void showInvoiceNumber();
    // The ship-to block from the stored OrderShipTo row ("Same" without one), and the Notes
    // buttons bold while their stored notes are not empty, read again beside the window: refused,
    // what they showed stays.
    void DisplayShipTo();
    void NotesOrNot();

    // Escape: the line editor's Cancel; nothing in the order view.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building.
    void buildOrderView();
    void connectControls();
    // The Paid, Invoice, two Notes and ship-to Change buttons, which open the small dialogs.
    void connectHeaderButtons();
    void paintColours();

    // Load.
    // What the dialog shows as it opens, read in one read beside the window.
    struct OrderOpening {
        std::optional<LoadedOrder> order;
        // How the key file fits, where the order's card is the run's first that cannot be opened.
        std::optional<CardKeyFit> unreadableCardFit;
        std::vector<OrderLineRecord> lines;
        std::optional<AddressLines> shipTo;
        std::optional<OrderCustomer> customer;
        OrderReferenceList sources;
        OrderReferenceList methods;
    };
    bool readOpening(OrderOpening& opened);
    bool loadNewOrder();
    void showCustomer(const std::optional<OrderCustomer>& customer);
    void applyDisplayMode();
    void SetItemNumberHeading();

    // Views.
    void DisplayMode();
    void setOrderViewTitle();
    // Reads the lines again beside the window; refused, the lines shown stay.
    void DisplayOrderLines();
    void showOrderLines(std::vector<OrderLineRecord> lines);
    void showShipTo(const std::optional<AddressLines>& lines);
    void showItemNumberToggled();

    // Pricing.
    // One message at opening naming the stored rates and percents the order cannot be priced by.
    void warnDamagedValues();
    void DisplayOrderTotal();
    // The lines' merchandise with the tax and shipping in the boxes.
    Currency orderTotal() const;
    void computeTaxClicked();

    // Lines, as the line editor asks about and writes them.
    void changeClicked();
    Percentage customerDiscount() const override { return customerDiscount_; }
    // What the store works the header's amounts out from when a line is written.
    HeaderPricing headerPricing() const override;
    bool hasOrderLines() const override;
    std::optional<int> selectedOrderLine() const override;
    void showLineEditor() override;
    void showOrderView() override;
    bool writeUnderLock(const std::function<void()>& write, const QString& notSaved) override;
    void lineWritten(const std::optional<HeaderAmounts>& stored) override;

    // Close.
    void closeClicked();
    CloseForm closeForm() const;
    ClosedOrder closedOrder(const CloseVerdict& verdict) const;
    void finish();
    void closeOrder();

    AppState& state_;
    CardVault vault_;
    OrderStore store_;
    OrderDialogKind kind_ = OrderDialogKind::NewOrder;
    // A new order's, on its header: Close keeps or deletes the order with it; on any other way
    // out the header without lines goes with the lock.
    OwnedRecordLock adderLock_;
    OwnedRecordLock displayLock_; // the paid-only and shipped-only modes'

    // The order as opened.
    qint64 customerNumber_ = 0;
    Percentage taxRate_;
    bool isTaxExempt_ = false;
    Percentage customerDiscount_;
    std::optional<QString> damagedTaxRateOf_;
    bool damagedDiscount_ = false;
    std::vector<OrderLineRecord> lines_;

    QWidgetList regularText_;
    QWidgetList boldText_;
    QStackedWidget* views_;
    QWidget* orderView_;
    OrderHeaderFrame* header_;
    OrderLineEditor* lineEditor_;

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
    FittingLabel* lblOrderTotalAmt;
    QPushButton* cmdClose;
};

} // namespace ovra
