/*
 * Close runs through writeUnderLock: closeOrder gathers a CloseForm from the header frame and the
 * lines list and passes it to checkClose. It then shows the verdict's corrections and messages and
 * acts on the verdict's path against OrderStore. The Save path builds a ClosedOrder, may ask for
 * the card key first, and reacts to each store outcome. Some branches return and leave the dialog
 * open. Every other branch ends in finish, which stores the number options, releases both locks
 * and accepts the dialog.
 */
#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "orders/InvoiceEditing.h"
#include "orders/ui/CardKeyPrompt.h"
#include "orders/ui/OrderDialog.h"
#include "orders/ui/OrderHeaderFrame.h"

#include <QListWidget>

// Close: checks the order as the header and lines stand, then keeps it, keeps only its paid or
// shipped state, or deletes an order without lines; the order's lock goes with it.
namespace ovra {

// hasLines comes from the rows shown in lstOrderLines, not from lines_. The total is the one
// orderTotal works out from the boxes as they stand now.
CloseForm OrderDialog::closeForm() const {
    CloseForm form;
    header_->fillCloseForm(form);
    form.kind = kind_;
    form.currentNumber = state_.keys.orderNumber;
    form.hasLines = lstOrderLines->count() > 0;
    form.total = orderTotal();
    return form;
}

// orderNumber is the number the order is stored under now, and newNumber is the one the check
// accepted. An invoice record is attached only when keys.orderInvoiceNumber is not empty.
ClosedOrder OrderDialog::closedOrder(const CloseVerdict& verdict) const {
    const CurrentKeys& keys = state_.keys;
    ClosedOrder closed;
    closed.orderNumber = keys.orderNumber;
    closed.newNumber = verdict.orderNumber;
    header_->fillClosedOrder(closed, verdict.orderDate);
    if (!keys.orderInvoiceNumber.isEmpty()) {
        closed.invoice =
            InvoiceRecord{keys.orderInvoiceNumber, keys.orderCustomerPO, keys.orderInvoiceNotes};
    }
    closed.shippedStatus = verdict.shippedStatus;
    closed.shipDate = verdict.shipDate;
    // Close has refused a box that holds no amount.
    closed.shippingCharge = header_->typedShipping();
    closed.tax = header_->typedTax();
    closed.total = orderTotal();
    return closed;
}

void OrderDialog::closeClicked() {
    writeUnderLock([this] { closeOrder(); }, QStringLiteral("The order was not saved."));
}

void OrderDialog::closeOrder() {
    const CloseVerdict verdict =
        checkClose(closeForm(), [this](qint64 number) { return store_.isNumberTaken(number); });
    header_->showCloseCorrections(verdict);
    for (const CloseMessage& message : verdict.messages) {
        state_.messages.warning(message.text, message.title);
    }
    CurrentKeys& keys = state_.keys;
    // Refused, a declined delete, a refused card key, NumberTaken and InvoiceNumberTaken all
    // return before finish, so the dialog stays open. Every other case falls through to finish.
    switch (verdict.path) {
    case ClosePath::Refused:
        header_->showCloseRefusal(verdict, keys.orderNumber);
        return;
    case ClosePath::Nothing:
        break;
    case ClosePath::PaidOnly:
        // The reports are told only when savePaidDate reports that it wrote.
        if (store_.savePaidDate(keys.orderNumber, header_->paidDate())) {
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
        // The question is asked only when a ship-to row exists. Declining it keeps the dialog open
        // with nothing deleted.
        if (store_.hasShipTo(keys.orderNumber) &&
            !state_.messages.question(QLatin1String(kDeleteOrderText),
                                      QLatin1String(kDeleteOrderTitle))) {
            return;
        }
        store_.deleteOrder(keys.orderNumber, adderLock_.held());
        adderLock_.disown();
        break;
    case ClosePath::Save: {
        const ClosedOrder closed = closedOrder(verdict);
        // If the closed values would seal card values and the key cannot be used, focus goes to
        // the card number and nothing is stored.
        if (sealsCardValues(closed) && !mayUseCardKey(state_, vault_)) {
            header_->focusCardNumber();
            return;
        }
        switch (store_.close(closed, adderLock_.held())) {
        case OrderStore::CloseOutcome::NumberTaken:
            // Another user stored the typed number after the check.
            state_.messages.warning(orderNumberRefusalText(verdict.orderNumber),
                                    QLatin1String(kInvalidOrderNumberTitle));
            header_->showOrderNumberAgain(keys.orderNumber);
            return;
        case OrderStore::CloseOutcome::InvoiceNumberTaken:
            state_.messages.warning(QLatin1String(kDuplicateInvoiceText),
                                    QLatin1String(kDuplicateInvoiceTitle));
            return;
        // OrderGone does not disown adderLock_, so the release in finish handles it.
        case OrderStore::CloseOutcome::OrderGone:
            warnRecordDeleted(state_, LockedRecord::Order);
            break;
        case OrderStore::CloseOutcome::Saved:
            adderLock_.disown();
            // keys.orderNumber takes the accepted number only after Saved, so the reports see the
            // number the order was kept under.
            keys.orderNumber = verdict.orderNumber;
            if (verdict.isShippedChanged) {
                keys.isOrderShippedChanged = true;
            }
            if (verdict.afterSave) {
                state_.messages.warning(verdict.afterSave->text, verdict.afterSave->title);
            }
            break;
        }
        break;
    }
    }
    finish();
}

void OrderDialog::finish() {
    // finish is reached only after a path that left nothing to retry.
    OptionsStore(state_).saveNumberOptions();
    // What Close did not release (the lock of an order that has gone) goes as the window closes.
    adderLock_.release();
    displayLock_.release();
    accept();
}

} // namespace ovra
