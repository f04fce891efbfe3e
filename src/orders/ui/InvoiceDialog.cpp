/*
 * Edits an order's invoice number, customer purchase order number and invoice notes in a modal
 * dialog. The constructor fills the boxes from the current keys and picks Update or Display
 * behaviour from keys.orderDialogMode. In Update mode okClicked checks the typed invoice against
 * the database and passes the checked values to handBack, which writes them into the keys and
 * accepts. In Display mode it saves the purchase order number and notes straight to the stored
 * order. ShowInvoiceDialog runs the dialog inside showUnderOrderLock, and keys.isDialogCancelled
 * stays true unless OK or a confirmed Delete reaches accept().
 */
#include "orders/ui/InvoiceDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "orders/InvoiceEditing.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Length limit shared by the invoice number and purchase order boxes.
constexpr int kNumberLength = 15;

} // namespace

InvoiceDialog::InvoiceDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      orderNumber_(state.keys.orderNumber),
      isDisplayMode_(state.keys.orderDialogMode == OrderDialogMode::Display) {
    setObjectName(QStringLiteral("frmInvoice"));
    setWindowTitle(QStringLiteral("Update Invoice"));
    // Cancelled until OK or a confirmed Delete clears it, so Cancel or Escape leaves the result
    // cancelled.
    state_.keys.isDialogCancelled = true;

    txtInvoiceNumber = makeLimitedBox(QStringLiteral("txtInvoiceNumber"), this, kNumberLength);
    txtPONumber = makeLimitedBox(QStringLiteral("txtPONumber"), this, kNumberLength);
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblInvoiceNumber =
        makeBoldLabel(QStringLiteral("lblInvoiceNumber"), this, QStringLiteral("Invoice Number:"));
    lblPONumber = makeBoldLabel(QStringLiteral("lblPONumber"), this,
                                QStringLiteral("Customer Purchase Order Number:"));
    lblOptional =
        makeNamed<QLabel>(QStringLiteral("lblOptional"), this, QStringLiteral("(Optional)"));
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this, QStringLiteral("Notes:"));
    lblInvoiceNumber->setBuddy(txtInvoiceNumber);
    lblPONumber->setBuddy(txtPONumber);
    lblNotes->setBuddy(txtNotes);
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblInvoiceNumber, 0, 0);
    grid->addWidget(txtInvoiceNumber, 0, 1);
    grid->addWidget(lblPONumber, 1, 0);
    grid->addWidget(txtPONumber, 1, 1);
    grid->addWidget(lblOptional, 1, 2);
    auto* buttons = makeSplitRow({cmdDelete}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblNotes);
    layout->addWidget(txtNotes);
    layout->addLayout(buttons);

    SetColors(state_.options, *this, {lblOptional}, {lblInvoiceNumber, lblPONumber, lblNotes});

    const CurrentKeys& keys = state_.keys;
    // An empty stored invoice number means the order has no invoice yet, so there is nothing to
    // fill in and nothing to delete.
    if (!keys.orderInvoiceNumber.isEmpty()) {
        txtInvoiceNumber->setText(keys.orderInvoiceNumber);
        txtPONumber->setText(keys.orderCustomerPO);
        showStoredText(txtNotes, keys.orderInvoiceNotes, QStringLiteral("Invoice Notes"),
                       state_.messages);
    } else {
        cmdDelete->setEnabled(false);
    }
    // In Display mode the invoice number cannot be edited, the purchase order box is reached only
    // by a click, and Delete is hidden because the number cannot be cleared here.
    if (isDisplayMode_) {
        txtInvoiceNumber->setEnabled(false);
        txtPONumber->setFocusPolicy(Qt::ClickFocus);
        cmdDelete->hide();
        // The notes are what a user reads and adds to here: a click leaves the caret where it
        // falls.
        selectTextOnFocus({txtInvoiceNumber, txtPONumber});
    } else {
        selectTextOnFocus({txtInvoiceNumber, txtPONumber, txtNotes});
    }

    // OK is wrapped with reportingErrors and the dialog's messages; Delete and Cancel are
    // connected directly.
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &InvoiceDialog::okClicked));
    connect(cmdDelete, &QPushButton::clicked, this, &InvoiceDialog::deleteClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    (isDisplayMode_ ? static_cast<QWidget*>(txtNotes) : txtInvoiceNumber)->setFocus();
}

void InvoiceDialog::okClicked() {
    // Display mode saves only the purchase order number and the notes, directly to the stored
    // order, and leaves the three invoice keys untouched.
    if (isDisplayMode_) {
        saveInvoiceNotes(state_.company(), orderNumber_, txtPONumber->text(), boxText(txtNotes));
        state_.keys.isDialogCancelled = false;
        accept();
        return;
    }
    using Outcome = InvoiceVerdict::Outcome;
    // The typed values are copied into the lambda before the read, so the check runs on the box
    // contents as they were at the click.
    InvoiceVerdict verdict;
    if (!readCompanyForWindow(state_, *this,
                              [&verdict, order = orderNumber_,
                               typed = InvoiceRecord{txtInvoiceNumber->text(), txtPONumber->text(),
                                                     boxText(txtNotes)}](Database& db) {
                                  verdict = checkInvoice(db, order, typed);
                              })) {
        // When the read does not go through, the dialog stays open and no key changes.
        return;
    }
    // NoNumber and NumberTaken warn and keep the dialog open with focus back on the number.
    // Cleared and Accepted hand back the values in verdict.invoice, not the raw box texts.
    switch (verdict.outcome) {
    case Outcome::NoNumber:
        state_.messages.warning(QStringLiteral("Enter Invoice Number."),
                                QStringLiteral("No Invoice Number"));
        txtInvoiceNumber->setFocus();
        return;
    case Outcome::NumberTaken:
        state_.messages.warning(QLatin1String(kDuplicateInvoiceText),
                                QLatin1String(kDuplicateInvoiceTitle));
        txtInvoiceNumber->setFocus();
        return;
    case Outcome::Cleared:
    case Outcome::Accepted:
        break;
    }
    handBack(verdict.invoice.invoiceNumber, verdict.invoice.customerPONumber,
             verdict.invoice.notes);
}

void InvoiceDialog::deleteClicked() {
    if (!state_.messages.question(
            QStringLiteral("Are you sure you want to delete the invoice information?"),
            QStringLiteral("Delete Invoice?"))) {
        return;
    }
    // A confirmed Delete hands back an empty number, purchase order and notes, and accepts like
    // OK.
    handBack({}, {}, {});
}

void InvoiceDialog::handBack(const QString& number, const QString& customerPO,
                             const QString& notes) {
    // All three keys are written before isDialogCancelled is cleared, so a caller that sees a
    // non-cancelled result finds the new values in place.
    CurrentKeys& keys = state_.keys;
    keys.orderInvoiceNumber = number;
    keys.orderCustomerPO = customerPO;
    keys.orderInvoiceNotes = notes;
    keys.isDialogCancelled = false;
    accept();
}

bool ShowInvoiceDialog(AppState& state, QWidget* parent, OrderLockHolder holder) {
    // Set before the lock is tried, so an order that cannot be opened leaves the result cancelled.
    state.keys.isDialogCancelled = true;
    // The dialog is built and run only inside showUnderOrderLock's callback, and that call's
    // result is this function's.
    return showUnderOrderLock(state, holder, [&state, parent] {
        InvoiceDialog dialog(state, parent);
        RunModal(state, dialog);
    });
}

} // namespace ovra
