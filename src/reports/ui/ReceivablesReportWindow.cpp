/*
 * Runs one of two reports, chosen by kind_: unpaid orders, titled Accounts Receivable, or
 * unshipped orders, titled Orders Not Shipped. The kind picks the title and the help context, and
 * whether the PO Number box shows and counts. It also decides which notes the Notes button edits
 * and how Order shows an order. The two boxes and an accepted date edit rebuild the report when
 * the window is idle. Notes edits and order displays rebuild only when the dialog or view they
 * open returns true.
 */
#include "reports/ui/ReceivablesReportWindow.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "orders/ui/InvoiceDialog.h"
#include "orders/ui/NotesDialog.h"
#include "platform/ui/ReportingErrors.h"
#include "reports/SalesLayouts.h"
#include "reports/ui/DateRangeDialog.h"
#include "reports/ui/ReportControls.h"
#include "reports/ui/ReportOrderButtons.h"

#include <QCheckBox>
#include <QPushButton>

namespace ovra {

ReceivablesReportWindow::ReceivablesReportWindow(AppState& state, ChildWindowHost& host,
                                                 ReceivablesKind kind)
    : ReportWindow(state, host, WindowId::CRReceivables, receivablesLayout()), kind_(kind),
      chkShowPONumber_(makeReportCheckBox(QStringLiteral("chkShowPONumber"), this,
                                          QStringLiteral("PO Number"), true)),
      chkShowNotes_(
          makeReportCheckBox(QStringLiteral("chkShowNotes"), this, QStringLiteral("Notes"), true)),
      cmdSelect_(makeReportButton(QStringLiteral("cmdSelect"), this, QStringLiteral("&Select"))),
      cmdNotes_(makeReportButton(QStringLiteral("cmdNotes"), this, QStringLiteral("&Notes"))),
      cmdOrder_(makeReportButton(QStringLiteral("cmdOrder"), this, QStringLiteral("&Order"))) {
    setObjectName(QStringLiteral("frmCRReceivables"));
    const bool unpaid = kind_ == ReceivablesKind::Unpaid;
    setWindowTitle(unpaid ? QStringLiteral("Accounts Receivable")
                          : QStringLiteral("Orders Not Shipped"));
    // The PO box is hidden for unshipped orders but still added with the other controls.
    chkShowPONumber_->setVisible(unpaid);
    for (QWidget* control : std::initializer_list<QWidget*>{chkShowPONumber_, chkShowNotes_,
                                                            cmdSelect_, cmdNotes_, cmdOrder_}) {
        addControl(control);
    }
    for (QCheckBox* box : {chkShowPONumber_, chkShowNotes_}) {
        connect(box, &QCheckBox::clicked, this,
                reportingErrors(this, state_.messages, &ReceivablesReportWindow::boxClicked));
    }
    connect(cmdSelect_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceivablesReportWindow::selectClicked));
    connect(cmdNotes_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceivablesReportWindow::notesClicked));
    connect(cmdOrder_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ReceivablesReportWindow::orderClicked));
}

int ReceivablesReportWindow::helpContext() const {
    return kind_ == ReceivablesKind::Unpaid ? 2220 : 3230;
}

ReportWindow::Fill ReceivablesReportWindow::fill() {
    // The PO column needs both the unpaid kind and the box, so an unshipped report leaves it out
    // even when its hidden box is checked.
    const ReceivablesView view{kind_ == ReceivablesKind::Unpaid && chkShowPONumber_->isChecked(),
                               chkShowNotes_->isChecked()};
    return {[kind = kind_, range = DateRange{state_.criteria.startDate, state_.criteria.endDate},
             view, options = state_.options, today = GetToday(state_.clock)](Database& db) {
                return buildReceivablesReport(db, kind, range, view, options, today);
            },
            {}};
}

void ReceivablesReportWindow::boxClicked() {
    if (isIdle()) {
        displayReport();
    }
}

void ReceivablesReportWindow::selectClicked() {
    if (isIdle() && EditReportDates(state_, this)) {
        displayReport();
    }
}

void ReceivablesReportWindow::notesClicked() {
    if (!isIdle()) {
        return;
    }
    // A pick that gives no order ends here, with nothing changed.
    const std::optional<qint64> order = pickOrderNumber(state_, this);
    if (!order) {
        return;
    }
    // Unpaid reports edit the invoice notes of the picked order; unshipped reports open the
    // shipping notes dialog.
    if (kind_ == ReceivablesKind::Unpaid) {
        editInvoiceNotes(*order);
    } else {
        editShippingNotes();
    }
}

void ReceivablesReportWindow::editInvoiceNotes(qint64 order) {
    std::optional<InvoiceTexts> invoice;
    // When readBeside returns false this returns without touching the keys.
    if (!readBeside([&invoice, order](Database& db) { invoice = readInvoiceTexts(db, order); })) {
        return;
    }
    // An order with no invoice gets a warning instead of the dialog.
    if (!invoice) {
        state_.messages.warning(QStringLiteral("Must have invoice to display invoice notes."),
                                QStringLiteral("No Invoice for Order"));
        return;
    }
    CurrentKeys& keys = state_.keys;
    // These keys are filled from the invoice just read before the dialog opens, replacing any left
    // from an earlier order.
    keys.orderInvoiceNumber = invoice->invoiceNumber;
    keys.orderCustomerPO = invoice->customerPO;
    keys.orderInvoiceNotes = invoice->notes;
    keys.orderDialogMode = OrderDialogMode::Display;
    // Both tests must pass, so a cancel flagged in the keys skips the rebuild even when the dialog
    // returns true.
    if (ShowInvoiceDialog(state_, this, OrderLockHolder::Dialog) && !keys.isDialogCancelled) {
        displayReport();
    }
}

// Saved or cancelled, the notes shown are read again.
void ReceivablesReportWindow::editShippingNotes() {
    // The notes kind is set in the keys before the dialog, which is given only the state, this
    // window and the lock holder.
    state_.keys.notesKind = OrderNotesKind::Shipping;
    // With the Notes box cleared, the view passes false for notes, so the rebuild is skipped.
    if (ShowNotesDialog(state_, this, OrderLockHolder::Dialog) && chkShowNotes_->isChecked()) {
        displayReport();
    }
}

void ReceivablesReportWindow::orderClicked() {
    if (!isIdle() || !pickOrderNumber(state_, this)) {
        return;
    }
    // Unpaid reports show the order in PaidOnly mode and unshipped ones in ShippedOnly mode. A
    // true return from showOrderInDisplayMode rebuilds the report.
    const OrderDisplay display =
        kind_ == ReceivablesKind::Unpaid ? OrderDisplay::PaidOnly : OrderDisplay::ShippedOnly;
    if (showOrderInDisplayMode(state_, host_, display)) {
        displayReport();
    }
}

} // namespace ovra
