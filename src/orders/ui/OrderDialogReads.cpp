/*
 * Each read runs a lambda against the Database through readCompanyForOpening or
 * readCompanyForWindow. The lambdas capture copies of the keys and options plus references to
 * locals, and the results reach the widgets only when the read succeeds. The opening read loads an
 * existing order with a copied CardVault, along with its lines and ship-to. It then reads the
 * customer and the source and method lists. A new order reads only the customer from
 * keys.customerNumber and the lists.
 */
#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "customers/CustomerLine.h"
#include "orders/OrderNotes.h"
#include "orders/ShipToEditing.h"
#include "orders/ui/OrderDialog.h"
#include "orders/ui/OrderHeaderFrame.h"

// The dialog's reads of the company, each beside the window: what it shows as it opens, and the
// lines, the ship-to block and the notes marks read again after a small dialog or a line's write.
namespace ovra {

namespace {

// Maps the ship-to fields into the address formatter, passing the state through shownState and the
// home country number.
AddressLines shipToLines(Database& db, const ShipToRecord& shipTo, qint32 homeCountry) {
    return FormatAddressLines(db,
                              {shipTo.companyName, shipTo.firstName, shipTo.lastName,
                               shipTo.address1, shipTo.address2, shipTo.city,
                               shownState(shipTo.state), shipTo.zip, shipTo.countryNumber},
                              homeCountry);
}

} // namespace

bool OrderDialog::readOpening(OrderOpening& opened) {
    const bool isNew = kind_ == OrderDialogKind::NewOrder;
    // Card values are opened only for users with order-entry rights. The key file's problem is
    // looked into only if startup has not already told the user about it.
    const bool mayOpenCards = state_.user.rights.allows(Right::AllowOrderEntry);
    const bool mayTellCard = mayOpenCards && !state_.startUp.isCardKeyProblemTold;
    // The read opens the cards with a vault of its own; what it learns of the key file (the key,
    // or why it cannot be read) is the dialog's afterwards.
    CardVault vault = vault_;
    if (readCompanyForOpening(
            state_, *this, windowTitle(),
            [&opened, &vault, isNew, mayOpenCards, mayTellCard, number = state_.keys.orderNumber,
             customer = state_.keys.customerNumber,
             home = state_.options.homeCountryNumber](Database& db) mutable {
                std::optional<int> source;
                std::optional<int> method;
                if (!isNew) {
                    opened.order = OrderStore(db, vault).load(number, mayOpenCards);
                    // Without an order the lambda returns early, and the lines, customer and lists
                    // are left unread.
                    if (!opened.order) {
                        return;
                    }
                    const OrderHeaderRecord& header = opened.order->header;
                    // cardKeyFit is looked up only when the loaded card came back masked.
                    if (mayTellCard && opened.order->card.isMasked) {
                        opened.unreadableCardFit = cardKeyFit(db, vault);
                    }
                    opened.lines = orderLines(db, number);
                    if (opened.order->shipTo) {
                        opened.shipTo = shipToLines(db, *opened.order->shipTo, home);
                    }
                    // An existing order takes its customer from its stored header, not from
                    // keys.customerNumber. For a new order, source and method stay empty.
                    customer = header.customerNumber;
                    source = header.sourceNumber;
                    method = header.orderMethod;
                }
                opened.customer = readOrderCustomer(db, customer, home);
                opened.sources = orderReferenceList(db, OrderReference::Source, source);
                opened.methods = orderReferenceList(db, OrderReference::OrderMethod, method);
            }) != OpeningRead::Read) {
        return false;
    }
    vault_ = std::move(vault);
    return true;
}

void OrderDialog::DisplayOrderLines() {
    std::vector<OrderLineRecord> lines;
    // On a refused read showOrderLines is not called, so the list keeps its rows.
    if (readCompanyForWindow(state_, *this,
                             [&lines, order = state_.keys.orderNumber](Database& db) {
                                 lines = orderLines(db, order);
                             })) {
        showOrderLines(std::move(lines));
    }
}

void OrderDialog::DisplayShipTo() {
    std::optional<AddressLines> lines;
    if (readCompanyForWindow(state_, *this,
                             [&lines, order = state_.keys.orderNumber,
                              home = state_.options.homeCountryNumber](Database& db) {
                                 // With no ship-to row, lines stays empty and that empty value is
                                 // still passed to showShipTo.
                                 if (const std::optional<ShipToRecord> shipTo =
                                         readShipTo(db, order)) {
                                     lines = shipToLines(db, *shipTo, home);
                                 }
                             })) {
        showShipTo(lines);
    }
}

void OrderDialog::NotesOrNot() {
    bool hasCardNotes = false;
    bool hasShippingNotes = false;
    if (readCompanyForWindow(
            state_, *this,
            [&hasCardNotes, &hasShippingNotes, order = state_.keys.orderNumber](Database& db) {
                // A kind of notes counts as present when its stored text is not empty.
                hasCardNotes = !readOrderNotes(db, order, OrderNotesKind::Card).isEmpty();
                hasShippingNotes = !readOrderNotes(db, order, OrderNotesKind::Shipping).isEmpty();
            })) {
        header_->markNotes(hasCardNotes, hasShippingNotes);
    }
}

} // namespace ovra
