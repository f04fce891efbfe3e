#pragma once

#include "core/RecordLocks.h"
#include "customers/CustomerNumbering.h"
#include "orders/NewOrderDefaults.h"
#include "orders/OrderLineRules.h"
#include "orders/OrderPricing.h"
#include "orders/OrderRecord.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace ovra {

class CardVault;
class Database;

// The header fields every line of an order carries a copy of.
struct HeaderCopies {
    QDate orderDate;
    std::optional<QDate> paidDate; // none: not paid
    int orderType = 0;
    int sourceNumber = 0;
    int orderMethod = 0;
    int paymentType = 0;
};

// A line as the line editor saves it.
struct LineEntry {
    std::optional<int> lineNumber; // the line to rewrite; none adds a line
    qint64 itemNumber = 0;
    qint64 quantity = 0; // signed
    Currency price;
    HeaderCopies copies;
};

// What the header's tax, shipping charge and total are worked out from after a line is written,
// as the order dialog holds them at that moment.
struct HeaderPricing {
    Percentage taxRate;
    Currency taxShown;      // kept while the rate is 0
    Currency shippingShown; // kept under the typed shipping method
    ShippingRules shipping;
};

// The header's amounts as the order dialog shows them: tax and shipping to the cent, and the
// total of the lines, tax and shipping to the cent; all 0 without lines.
struct HeaderAmounts {
    Currency tax;
    Currency shipping;
    Currency total;
};
HeaderAmounts headerAmounts(const std::vector<PricedLine>& lines, const HeaderPricing& pricing);

// What Close keeps of the order.
struct ClosedOrder {
    qint64 orderNumber = 0; // as stored
    qint64 newNumber = 0;   // the number to keep it under
    HeaderCopies header;
    std::optional<InvoiceRecord> invoice; // none: no invoice
    int shippedStatus = 0;
    std::optional<QDate> shipDate;
    Currency shippingCharge;
    Currency tax;
    Currency total;
    std::optional<QString> cardNumber; // none: keep the stored one
    std::optional<QString> cardCode;   // none: keep the stored one
    QString cardExpirationMonth;
    QString cardExpirationYear;
};

// Whether the Close seals a card number or code the user typed (clearing one seals nothing).
bool sealsCardValues(const ClosedOrder& order);

// The order's storage. Each write point of the order dialog is one immediate transaction here,
// reading what it changes inside it, so a crash or a kill at any moment leaves the order and the
// stock counts as they were before or after the write, never half of it; no message is shown
// while one is open (the questions are asked first, their answers passed in). Every write of an
// existing order happens under this program's record lock on it, checked inside the write's
// transaction: without the lock (the order was restored, or its lock cleared, meanwhile) the
// write throws RecordLockLost and nothing is written.
class OrderStore {
public:
    OrderStore(Database& db, CardVault& vault) : db_(db), vault_(vault) {}

    // A new order's header row with the defaults, and its adder's record lock on it. The proposed
    // number is kept while no other order holds it; otherwise the next free number is taken. The
    // customer is read again first: one that has gone, or that another user is still adding, gets
    // no order and nothing is written.
    struct OpenedOrder {
        CustomerForOrderCheck customer;
        qint64 orderNumber = 0;
        HeldRecordLock lock;
    };
    OpenedOrder openNewOrder(qint64 proposedNumber, qint64 customerNumber,
                             const NewOrderDefaults& defaults, int securityId,
                             const QDateTime& now);

    // The order in one joined query, its lines by LineNumber; nothing when it is gone. Card values
    // open only for a user who may see them (and while the key is there); otherwise the mask.
    std::optional<LoadedOrder> load(qint64 orderNumber, bool mayOpenCards);
    std::vector<OrderLineRecord> lines(qint64 orderNumber);
    bool hasShipTo(qint64 orderNumber);
    bool isNumberTaken(qint64 orderNumber);

    // The count changes the entry would make, with their questions, for the line as stored now.
    std::vector<StockChange> stockChangesOfSave(qint64 orderNumber, const LineEntry& entry);
    std::vector<StockChange> stockChangesOfDelete(qint64 orderNumber, int lineNumber);

    // Writes the line with its header copies and the accepted count changes, and the header's
    // amounts after it, so a program killed before Close leaves a header that agrees with its
    // lines. The line's number and the amounts; nothing when the order or the line to rewrite is
    // gone (nothing is written then).
    struct SavedLine {
        int lineNumber = 0;
        HeaderAmounts amounts;
    };
    std::optional<SavedLine> saveLine(qint64 orderNumber, const LineEntry& entry,
                                      const ReturnAnswers& answers, const HeaderPricing& pricing);
    // Deletes the line, gives its count back and stores the header's amounts after it. Nothing
    // when it was gone.
    std::optional<HeaderAmounts> deleteLine(qint64 orderNumber, int lineNumber,
                                            const ReturnAnswers& answers,
                                            const HeaderPricing& pricing);

    enum class CloseOutcome { Saved, NumberTaken, InvoiceNumberTaken, OrderGone };
    // Renumbers when asked (the cascades carry lines, ship-to, invoice, receipt texts and card
    // values), writes the header, the invoice row, the sealed card values and every line's header
    // copies, and releases the adder's lock. An order number or invoice number another order took
    // meanwhile writes nothing.
    CloseOutcome close(const ClosedOrder& order, const std::optional<HeldRecordLock>& adderLock);
    // Deletes the order with its rows, giving back the stock of lines still stored (returns stay
    // out), and releases the adder's lock.
    void deleteOrder(qint64 orderNumber, const std::optional<HeldRecordLock>& adderLock);
    // The paid date of the header and every line. False when it was already so (nothing written).
    bool savePaidDate(qint64 orderNumber, const std::optional<QDate>& paidDate);
    // Shipped status and ship date, and nothing else.
    void saveShipped(qint64 orderNumber, int shippedStatus, const std::optional<QDate>& shipDate);

private:
    std::optional<StockLine> storedLine(qint64 orderNumber, int lineNumber);
    HeaderAmounts storeHeaderAmounts(qint64 orderNumber, const HeaderPricing& pricing);
    StockLine stockLineOf(const LineEntry& entry);
    void writeCard(qint64 orderNumber, const ClosedOrder& order);

    Database& db_;
    CardVault& vault_;
};

// The order's lines by LineNumber, as OrderStore::lines reads them, on any connection.
std::vector<OrderLineRecord> orderLines(Database& db, qint64 orderNumber);

// Whether the order is a new one that was never closed and has no lines: its adder's lock is all
// that keeps it.
bool isNewOrderWithoutLines(Database& db, qint64 orderNumber);
// The header of a new order whose lock was cleared before its first line (its program ended, or a
// user cleared the lock): deleted while it is a new order without lines. An order that was ever
// closed stays, with or without lines.
void removeAbandonedNewOrder(Database& db, qint64 orderNumber);

// The priced view of the lines.
std::vector<PricedLine> pricedLines(const std::vector<OrderLineRecord>& lines);

} // namespace ovra
