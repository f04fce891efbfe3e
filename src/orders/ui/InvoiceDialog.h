#pragma once

#include "orders/OrderLockHolder.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmInvoice, "Update Invoice": the invoice number, the customer's purchase order number and the
// invoice notes of the order keys.orderNumber, shown from keys.orderInvoiceNumber,
// orderCustomerPO and orderInvoiceNotes. In the Update mode (keys.orderDialogMode) OK hands the
// three back in those keys and the order's Close stores them; in the Display mode the number is
// fixed and OK writes the other two to the order's Invoice row at once, leaving the keys alone.
// Sets keys.isDialogCancelled, cleared by OK and by a confirmed Delete.
class InvoiceDialog : public QDialog {
    Q_OBJECT
public:
    InvoiceDialog(AppState& state, QWidget* parent);

private:
    void okClicked();
    void deleteClicked();
    void handBack(const QString& number, const QString& customerPO, const QString& notes);

    AppState& state_;
    qint64 orderNumber_;
    bool isDisplayMode_;
    QLabel* lblInvoiceNumber;
    QLabel* lblPONumber;
    QLabel* lblOptional;
    QLabel* lblNotes;
    QLineEdit* txtInvoiceNumber;
    QLineEdit* txtPONumber;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the dialog with RunModal. The order dialog (OrderDialogMode::Update) holds the order's
// lock; the receivables report (OrderDialogMode::Display) passes OrderLockHolder::Dialog. False,
// with keys.isDialogCancelled set and the user told, when the order could not be opened.
bool ShowInvoiceDialog(AppState& state, QWidget* parent,
                       OrderLockHolder holder = OrderLockHolder::Caller);

} // namespace ovra
