#pragma once

#include "core/NumberFormatting.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderCloseChecks.h"
#include "orders/OrderRecord.h"
#include "orders/OrderReferences.h"
#include "orders/OrderStore.h"

#include <QDate>
#include <QGroupBox>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;
class FittingLabel;

// fraOrderNumber, the order dialog's header beside its lines: number, date, type, payment and
// card, paid date, invoice, source and method, tax and shipping, shipped. It loads them from the
// order, keeps the values the order opened with and gives Close what they hold. The dialog reaches
// it through the operations below and hears its buttons through its signals.
class OrderHeaderFrame : public QGroupBox {
    Q_OBJECT
public:
    OrderHeaderFrame(AppState& state, QWidget* parent);

    // What an order date typed now does depends on the kind of dialog; told before the load.
    void setKind(OrderDialogKind kind) { kind_ = kind; }

    // The source and method lists with their active entries (read beside the window), nothing
    // selected.
    void showReferences(const OrderReferenceList& sources, const OrderReferenceList& methods);
    // The stored order's header, invoice number and card; an order date stored in another form is
    // named beside the empty date box.
    void loadExistingOrder(const LoadedOrder& order);
    // A new order's header as the defaults have it, dated `today`.
    void loadNewOrder(const NewOrderDefaults& defaults, const QDate& today);
    // The number the order is under, changeable only where the options allow it, and the day
    // of the order date.
    void showOrderNumber(qint64 orderNumber, bool mayChange);
    // A display mode's controls: all fixed, but the paid or shipped ones in their modes.
    void applyDisplayMode();

    // The paid date (OrderPaidDateText; none: not paid), and showing a new one in lblPaidDate.
    const std::optional<QDate>& paidDate() const { return paidDate_; }
    void showPaidDate(const std::optional<QDate>& paidDate);
    // lblInvoiceNumber from keys.orderInvoiceNumber ("No Invoice" when empty).
    void showInvoiceNumber();

    bool isRetail() const;
    // The header as a written line copies it, dated as typed (today when no date is typed).
    HeaderCopies headerCopies() const;
    // The header's part of what Close checks, and of what it keeps.
    void fillCloseForm(CloseForm& form) const;
    void fillClosedOrder(ClosedOrder& closed, const QDate& orderDate) const;

    // The typed tax and shipping charges: text that is no amount counts 0 until Close refuses it.
    Currency typedTax() const;
    Currency typedShipping() const;
    // Charges worked out or stored, shown as the program's amounts rather than typed ones.
    void showTax(Currency tax);
    void showCharges(Currency tax, Currency shipping);

    void showOrderType(bool retail);
    // The Notes buttons bold while their notes are not empty.
    void markNotes(bool hasCardNotes, bool hasShippingNotes);
    QString orderDateText() const;
    // Tab goes from the header's last control on to `next`.
    void setTabOrderOnTo(QWidget* next);

    // Close's corrections of the shipped status and ship date, kept even when Close refuses.
    void showCloseCorrections(const CloseVerdict& verdict);
    // A refused Close: the typed number or date shown again as the order opened with it, the
    // focus where the refusal points.
    void showCloseRefusal(const CloseVerdict& verdict, qint64 orderNumber);
    // The order number shown again, when another user took the typed one.
    void showOrderNumberAgain(qint64 orderNumber);
    void focusCardNumber();

    const QWidgetList& regularText() const { return regularText_; }
    const QWidgetList& boldText() const { return boldText_; }

signals:
    void paidClicked();
    void invoiceClicked();
    void cardNotesClicked();
    void shippingNotesClicked();
    void computeTaxClicked();
    // The user changed the tax or the shipping charge.
    void chargesTyped();

private:
    void build();
    void connectControls();
    void showReferences(QComboBox* box, const OrderReferenceList& list);
    void selectReference(QComboBox* box, int key, const std::optional<QString>& inactive);
    void orderDateChanged();
    void moveOrderDate(int days);
    void ResetOrderDate();
    void shippedChosen();
    void shipDateEdited();
    BoxAmount typedAmount(const QLineEdit* box) const;
    void writeAmount(QLineEdit* box, Currency amount);

    QLabel* lblOrderNumber;
    QLineEdit* txtOrderNumber;
    QLabel* lblOrderDate;
    QLineEdit* txtOrderDate;
    QPushButton* cmdPlus;
    QPushButton* cmdMinus;
    QLabel* lblDayOfWeek;
    FittingLabel* lblStoredOrderDate;
    QLabel* lblTypeOrderDate;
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

    AppState& state_;
    OrderDialogKind kind_ = OrderDialogKind::NewOrder;
    QDate orderDateAtOpen_;
    QString orderDateTextAtOpen_;
    int shippedStatusAtOpen_ = 0;
    QString cardNumberShown_;
    QString cardCodeShown_;
    std::optional<QDate> paidDate_;
    // The descriptions of the order's own source and method where they are inactive.
    std::optional<QString> inactiveSource_;
    std::optional<QString> inactiveMethod_;
    QWidgetList regularText_;
    QWidgetList boldText_;
};

} // namespace ovra
