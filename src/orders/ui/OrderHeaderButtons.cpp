#include "core/AppState.h"
#include "orders/ui/InvoiceDialog.h"
#include "orders/ui/NotesDialog.h"
#include "orders/ui/OrderDialog.h"
#include "orders/ui/OrderHeaderFrame.h"
#include "orders/ui/PaidDialog.h"
#include "orders/ui/ShipToDialog.h"
#include "platform/ui/ReportingErrors.h"

#include <QPushButton>

// The order header's buttons that open the small dialogs. The order dialog holds the order's
// lock in every mode in which these buttons are usable, so the dialogs take none of their own.
namespace ovra {

void OrderDialog::connectHeaderButtons() {
    connect(header_, &OrderHeaderFrame::paidClicked, this, [this] {
        std::optional<QDate> paid = paidDate();
        if (ShowPaidDialog(state_, paid, header_->orderDateText(), this)) {
            showPaidDate(paid);
        }
    });
    connect(header_, &OrderHeaderFrame::invoiceClicked, this,
            reportingErrors(this, state_.messages, [this] {
                CurrentKeys& keys = state_.keys;
                const bool hadInvoice = !keys.orderInvoiceNumber.isEmpty();
                keys.orderDialogMode = OrderDialogMode::Update;
                ShowInvoiceDialog(state_, this);
                if (keys.isDialogCancelled) {
                    return;
                }
                showInvoiceNumber();
                // A first invoice makes the order unpaid.
                if (!hadInvoice && !keys.orderInvoiceNumber.isEmpty()) {
                    showPaidDate(std::nullopt);
                }
            }));
    connect(header_, &OrderHeaderFrame::cardNotesClicked, this,
            reportingErrors(this, state_.messages, [this] {
                state_.keys.notesKind = OrderNotesKind::Card;
                ShowNotesDialog(state_, this);
                NotesOrNot();
            }));
    connect(header_, &OrderHeaderFrame::shippingNotesClicked, this,
            reportingErrors(this, state_.messages, [this] {
                state_.keys.notesKind = OrderNotesKind::Shipping;
                ShowNotesDialog(state_, this);
                // The orders-not-shipped report rebuilds after its look at the order's shipping.
                state_.keys.isOrderShippedChanged = true;
                NotesOrNot();
            }));
    connect(cmdChangeShipTo, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] {
                ShowShipToDialog(state_, this);
                DisplayShipTo();
            }));
}

} // namespace ovra
