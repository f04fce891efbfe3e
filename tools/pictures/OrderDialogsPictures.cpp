/*
 * Pictures of the order dialogs, each built over the main window with the data it reads. That data
 * is order and customer numbers in keys, quick-item options, or values passed straight to the
 * constructor. Most dialogs are grabbed and then rejected. The discount and tax dialogs go through
 * grabAndCancel instead. Order 3 is used for the shipping address and its notes, and order 2 for
 * the invoice.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "orders/ui/ComputeTaxDialog.h"
#include "orders/ui/DiscountDialog.h"
#include "orders/ui/InvoiceDialog.h"
#include "orders/ui/NotesDialog.h"
#include "orders/ui/PaidDialog.h"
#include "orders/ui/QuickItemDialog.h"
#include "orders/ui/ShipToDialog.h"

namespace {

// The sample order that ships to an address of its own, and the one with an invoice.
constexpr qint64 kShipToOrder = 3;
constexpr qint64 kInvoicedOrder = 2;

} // namespace

OVRA_PICTURE(shipToDialog, "ship-to-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.orderNumber = kShipToOrder;
    // The customer number is read from order 3 itself, so the dialog receives an order and
    // customer that belong together.
    state.keys.customerNumber =
        state.company()
            .scalar(QStringLiteral("SELECT CustomerNumber FROM OrderHeader WHERE OrderNumber = ?"),
                    {kShipToOrder})
            .toLongLong();
    ovra::ShipToDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(invoiceDialog, "invoice-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.orderNumber = kInvoicedOrder;
    // No load() is called for this dialog; the invoice number, PO and notes are placed in keys
    // before the dialog is made.
    state.keys.orderDialogMode = ovra::OrderDialogMode::Update;
    state.keys.orderInvoiceNumber = QStringLiteral("1001");
    state.keys.orderCustomerPO = QStringLiteral("PO-4471");
    state.keys.orderInvoiceNotes = QStringLiteral("Net 30 days.");
    ovra::InvoiceDialog dialog(state, &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(paidDialog, "paid-dialog.png") {
    // Today's date from the pinned session clock is passed as the paid date, and the empty QString
    // passes no text.
    const std::optional<QDate> paid = session.state().clock.today();
    ovra::PaidDialog dialog(session.state(), paid, QString(), &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(notesDialog, "notes-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.orderNumber = kShipToOrder;
    // Shipping chooses which of order 3's notes the dialog loads.
    state.keys.notesKind = ovra::OrderNotesKind::Shipping;
    ovra::NotesDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(quickItemDialog, "quick-item-dialog.png") {
    ovra::AppState& state = session.state();
    // A change the options window has not stored yet, which the dialog keeps as it opens.
    state.options.quickItemNumbers[1] = 1;
    state.options.quickItemCaptions[1] = QStringLiteral("Mug    ");
    // Index 1 is the second quick button, whose item number and caption are set just above.
    state.keys.quickButtonIndex = 1;
    ovra::QuickItemDialog dialog(state, &session.mainWindow());
    dialog.load();
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(discountDialog, "discount-dialog.png") {
    // A large coffee mug's retail price on an order line.
    ovra::DiscountDialog dialog(session.state(), ovra::DiscountDialog::Kind::Item,
                                ovra::Currency::fromCents(2000), &session.mainWindow());
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(computeTaxDialog, "compute-tax-dialog.png") {
    // 55000 ten-thousandths is 5.5.
    ovra::ComputeTaxDialog dialog(session.state(), ovra::Percentage::fromTenThousandths(55000),
                                  false, &session.mainWindow());
    return session.grabAndCancel(dialog);
}
