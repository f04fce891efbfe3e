/*
 * Reads and writes orders for the order dialog: the header, its invoice, ship-to and card rows,
 * and its lines. openNewOrder inserts a header with defaults and a record lock at once. Each later
 * line save or delete runs in its own immediate transaction: it checks that lock, writes the line,
 * applies the stock changes the user accepted, and recomputes the header's tax, shipping and total
 * from the lines now stored. close writes the header, invoice and card, and may renumber the
 * order. It copies the shared header fields onto every line and releases the adder's lock. load
 * reads everything in one joined query, one row per line.
 */
#include "orders/OrderStore.h"

#include "core/AmountOwners.h"
#include "core/NextKeys.h"
#include "customers/OrderDeletion.h"
#include "orders/CardFields.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "orders/InvoiceEditing.h"
#include "platform/DamagedAmounts.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/NumbersExhausted.h"
#include "platform/Quantity.h"
#include "platform/StoredValues.h"
#include "products/InventoryLedger.h"

namespace ovra {

namespace {

const QString kHeader = QStringLiteral("OrderHeader");
const QString kDetail = QStringLiteral("OrderDetail");

// The columns of a line and its item, and the joins that find the item's names.
const QString kLineColumns = QStringLiteral(
    "d.LineNumber, d.ItemNumber, d.Quantity, d.Price, i.ItemNumber, i.DisplayItemNumber, "
    "st.Description, i.ColorNumber, co.ColorCode, i.SizeNumber, sz.Description, i.Status, "
    "i.Taxable, i.TrackInventory");
// Left joins keep a line whose item row is gone, with every item column null; lineFrom's itemFound
// rests on i.ItemNumber being null then.
const QString kLineJoins = QStringLiteral(" LEFT JOIN Item i ON i.ItemNumber = d.ItemNumber "
                                          "LEFT JOIN Style st ON st.StyleNumber = i.StyleNumber "
                                          "LEFT JOIN Color co ON co.ColorNumber = i.ColorNumber "
                                          "LEFT JOIN Size sz ON sz.SizeNumber = i.SizeNumber");

// Column positions of the joined order query.
enum LoadColumn {
    // Each group after the header starts with its own OrderNumber, which is null when that group
    // has no row. The positions count the columns of kLoadSql: 21 header columns, 4 invoice, 10
    // ship-to and 3 card, so any column added there shifts every later position.
    kHeaderFirst = 0,
    kInvoiceFirst = 21,
    kShipToFirst = 25,
    kCardFirst = 35,
    kLineFirst = 38,
};

// Because OrderDetail is joined as well, the header, invoice, ship-to and card values repeat on
// each line's row. An order without lines still gives one row, with the line columns null.
const QString kLoadSql =
    QStringLiteral(
        "SELECT h.OrderNumber, h.CustomerNumber, h.OrderDate, h.PaidDate, h.ShipDate, "
        "h.OrderType, h.OrderMethod, h.SourceNumber, h.PaymentType, h.ShippedStatus, "
        "h.InvoiceCustomer, h.DifferentShipTo, h.ShippingCharge, h.Tax, h.OrderTotal, "
        "h.CCNumber, h.CCVCode, h.CCExpirationMonth, h.CCExpirationYear, h.CCNotes, "
        "h.ShippingNotes, "
        "inv.OrderNumber, inv.InvoiceNumber, inv.CustomerPONumber, inv.Notes, "
        "s.OrderNumber, s.CompanyName, s.FirstName, s.LastName, s.Address1, s.Address2, s.city, "
        "s.State, s.zip, s.CountryNumber, "
        "c.OrderNumber, c.SealedNumber, c.SealedCode, ") +
    kLineColumns +
    QStringLiteral(" FROM OrderHeader h "
                   "LEFT JOIN Invoice inv ON inv.OrderNumber = h.OrderNumber "
                   "LEFT JOIN OrderShipTo s ON s.OrderNumber = h.OrderNumber "
                   "LEFT JOIN OrderCard c ON c.OrderNumber = h.OrderNumber "
                   "LEFT JOIN OrderDetail d ON d.OrderNumber = h.OrderNumber") +
    kLineJoins + QStringLiteral(" WHERE h.OrderNumber = ? ORDER BY d.LineNumber");

// An unreadable stored value and the program's no-date marker both read as none.
std::optional<QDate> dateOrNone(const QVariant& stored) {
    const QDateTime value = dateTimeFromStored(stored);
    if (!value.isValid() || isNoDateMarker(value)) {
        return std::nullopt;
    }
    return value.date();
}

// The inverse of dateOrNone: none is written as the no-date marker.
QVariant storedOrNoDate(const std::optional<QDate>& date) {
    return date ? QVariant(*date) : QVariant(noDateMarker());
}

// Whose amounts they are, for the message that names a damaged one.
QString orderNamed(qint64 orderNumber) {
    return QStringLiteral("order ") + QString::number(orderNumber);
}

// Columns 15 and 16, the card number and code, are left to load, which may replace them with
// opened values.
OrderHeaderRecord headerFrom(const Row& row) {
    OrderHeaderRecord header;
    header.orderNumber = row.value(0).toLongLong();
    header.customerNumber = row.value(1).toLongLong();
    // Read as every report reads it, so that the dialog shows a damaged date as damaged: empty,
    // and named as stored for the user to type the date. An absent one is no date.
    const QVariant orderDate = row.value(2);
    // Unlike the paid and ship dates below, a damaged order date keeps its raw stored text so the
    // dialog can name it.
    const StoredDate read = readStoredDate(orderDate);
    header.orderDate = read.day;
    if (read.isDamaged()) {
        header.damagedOrderDate = orderDate.toString();
    }
    // An unreadable paid or ship date reads as none, the same as not paid or not shipped.
    header.paidDate = dateOrNone(row.value(3));
    header.shipDate = dateOrNone(row.value(4));
    header.orderType = row.value(5).toInt();
    header.orderMethod = row.value(6).toInt();
    header.sourceNumber = row.value(7).toInt();
    header.paymentType = row.value(8).toInt();
    header.shippedStatus = row.value(9).toInt();
    header.invoiceCustomer = yesNoFromStored(row.value(10));
    header.differentShipTo = yesNoFromStored(row.value(11));
    // The name only labels the message raised for a damaged amount.
    const QString order = orderNamed(header.orderNumber);
    header.shippingCharge = Currency::fromStoredVariant(row.value(12), order);
    header.tax = Currency::fromStoredVariant(row.value(13), order);
    header.orderTotal = Currency::fromStoredVariant(row.value(14), order);
    header.ccExpirationMonth = row.value(17).toString();
    header.ccExpirationYear = row.value(18).toString();
    header.ccNotes = row.value(19).toString();
    header.shippingNotes = row.value(20).toString();
    return header;
}

// first is where the line columns start: kLineFirst (38) in the load query, and 0 in orderLines'
// own query.
OrderLineRecord lineFrom(const Row& row, int first, qint64 orderNumber) {
    OrderLineRecord line;
    line.lineNumber = row.value(first).toInt();
    line.itemNumber = row.value(first + 1).toLongLong();
    line.quantity =
        quantityFromStored(row.value(first + 2), orderLineOwner(orderNumber, line.lineNumber));
    line.price = Currency::fromStoredVariant(row.value(first + 3), orderNamed(orderNumber));
    // i.ItemNumber is null only when the left join found no item row.
    line.itemFound = !row.value(first + 4).isNull();
    line.displayItemNumber = row.value(first + 5).toString();
    line.styleDescription = row.value(first + 6).toString();
    line.colorNumber = row.value(first + 7).toLongLong();
    line.colorCode = row.value(first + 8).toString();
    line.sizeNumber = row.value(first + 9).toLongLong();
    line.sizeDescription = row.value(first + 10).toString();
    // Any status but "I" counts as active, but only for an item that was found; a missing item is
    // never active.
    line.itemActive = line.itemFound && row.value(first + 11).toString() != QLatin1String("I");
    line.taxable = yesNoFromStored(row.value(first + 12));
    line.tracked = yesNoFromStored(row.value(first + 13));
    return line;
}

// The header fields that are kept on each line row as well as on the header; saveLine and close
// write the same set to both. The order date is written as given, while an absent paid date
// becomes the no-date marker.
FieldValues copyFields(const HeaderCopies& copies) {
    return {{QStringLiteral("OrderDate"), copies.orderDate},
            {QStringLiteral("PaidDate"), storedOrNoDate(copies.paidDate)},
            {QStringLiteral("OrderType"), copies.orderType},
            {QStringLiteral("SourceNumber"), copies.sourceNumber},
            {QStringLiteral("OrderMethod"), copies.orderMethod},
            {QStringLiteral("PaymentType"), copies.paymentType}};
}

bool headerExists(Database& db, qint64 orderNumber) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM OrderHeader WHERE OrderNumber = ?"),
                      {orderNumber})
                .isNull();
}

// Each change adjusts its item's tracked inventory by its delta, in the order given.
void applyChanges(Database& db, const std::vector<StockChange>& changes) {
    for (const StockChange& change : changes) {
        adjustTrackedInventory(db, change.itemNumber, change.delta);
    }
}

// An amount as a box shows it: to the cent, half away from zero.
Currency shownAmount(Currency amount) {
    // The stored value is divided by 100 and rounded: stored 12350 gives 124 cents, and -12350
    // gives -124.
    return Currency::fromCents(divideRounded(amount.stored(), 100, Rounding::HalfAwayFromZero));
}

} // namespace

// Without lines, every amount takes its default. Otherwise tax and shipping are rounded first, and
// the total adds the merchandise to those rounded values before it is rounded again. When
// CalculateShipping gives nothing, the shipping the box already shows is kept.
HeaderAmounts headerAmounts(const std::vector<PricedLine>& lines, const HeaderPricing& pricing) {
    if (lines.empty()) {
        return {};
    }
    const Currency tax = shownAmount(CalculateTax(lines, pricing.taxRate, pricing.taxShown));
    const Currency shipping =
        shownAmount(CalculateShipping(pricing.shipping, lines).value_or(pricing.shippingShown));
    return {tax, shipping, shownAmount(merchandiseAmount(lines) + tax + shipping)};
}

// Pricing needs only each line's quantity, price and taxable flag.
std::vector<PricedLine> pricedLines(const std::vector<OrderLineRecord>& lines) {
    std::vector<PricedLine> priced;
    priced.reserve(lines.size());
    for (const OrderLineRecord& line : lines) {
        priced.push_back({line.quantity, line.price, line.taxable});
    }
    return priced;
}

// The customer check runs inside the transaction. A customer that is not ready returns number 0
// and no lock, with nothing committed.
OrderStore::OpenedOrder OrderStore::openNewOrder(qint64 proposedNumber, qint64 customerNumber,
                                                 const NewOrderDefaults& defaults, int securityId,
                                                 const QDateTime& now) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    const CustomerForOrderCheck customer = checkCustomerForOrder(db_, customerNumber);
    if (customer.state != CustomerForOrder::Ready) {
        return {customer, 0, {}};
    }
    // A positive proposed number is tried first; otherwise the next order number is taken.
    qint64 number = proposedNumber > 0 ? proposedNumber : NextOrderNumber(db_);
    // A lock left on a number whose order has gone keeps that number out of use too.
    while (isNumberTaken(number) || !lockHolderText(db_, LockedRecord::Order, number).isEmpty()) {
        // Steps past a taken number to the larger of the number after it in OrderHeader and the
        // next order number, until neither a header nor a lock holds it.
        number = std::max(numberAfter(number, kHeader, QStringLiteral("OrderNumber")),
                          NextOrderNumber(db_));
    }
    // Order type 0 marks the header as new until close writes 1 or 2; removeAbandonedNewOrder
    // relies on it.
    db_.insert(kHeader, {{QStringLiteral("OrderNumber"), number},
                         {QStringLiteral("OrderDate"), defaults.orderDate},
                         {QStringLiteral("PaidDate"), storedOrNoDate(defaults.paidDate)},
                         {QStringLiteral("InvoiceCustomer"), false},
                         {QStringLiteral("OrderType"), 0},
                         {QStringLiteral("OrderMethod"), 0},
                         {QStringLiteral("PaymentType"), 0},
                         {QStringLiteral("CustomerNumber"), customerNumber},
                         {QStringLiteral("DifferentShipTo"), false},
                         {QStringLiteral("ShippingCharge"), Currency().toVariant()},
                         {QStringLiteral("Tax"), Currency().toVariant()},
                         {QStringLiteral("ShippedStatus"), defaults.shippedStatus},
                         {QStringLiteral("ShipDate"), storedOrNoDate(defaults.shipDate)},
                         {QStringLiteral("ShippingNotes"), QString()},
                         {QStringLiteral("CCNumber"), QString()},
                         {QStringLiteral("CCVCode"), QString()},
                         {QStringLiteral("CCExpirationMonth"), QString()},
                         {QStringLiteral("CCExpirationYear"), QString()},
                         {QStringLiteral("CCNotes"), QString()},
                         {QStringLiteral("OrderTotal"), Currency().toVariant()}});
    // The lock is inserted in the same transaction, so the new number and its lock commit
    // together.
    const std::optional<HeldRecordLock> lock =
        insertRecordLock(db_, securityId, now, LockedRecord::Order, number);
    transaction.commit();
    return {customer, number, *lock};
}

// Gives nothing when no header row has the number.
std::optional<LoadedOrder> OrderStore::load(qint64 orderNumber, bool mayOpenCards) {
    const std::vector<Row> rows = db_.query(kLoadSql, {orderNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& first = rows.front();
    LoadedOrder order;
    order.header = headerFrom(first);
    // The invoice and ship-to are present only when their joined OrderNumber is not null.
    if (!first.value(kInvoiceFirst).isNull()) {
        order.invoice = InvoiceRecord{first.value(kInvoiceFirst + 1).toString(),
                                      first.value(kInvoiceFirst + 2).toString(),
                                      first.value(kInvoiceFirst + 3).toString()};
    }
    if (!first.value(kShipToFirst).isNull()) {
        const int s = kShipToFirst;
        order.shipTo = ShipToRecord{first.value(s + 1).toString(), first.value(s + 2).toString(),
                                    first.value(s + 3).toString(), first.value(s + 4).toString(),
                                    first.value(s + 5).toString(), first.value(s + 6).toString(),
                                    first.value(s + 7).toString(), first.value(s + 8).toString(),
                                    first.value(s + 9).toInt()};
    }
    // The header's stored card number and code are kept when no OrderCard row exists or when it
    // cannot be opened.
    order.card.number = first.value(kHeaderFirst + 15).toString();
    order.card.code = first.value(kHeaderFirst + 16).toString();
    // Without mayOpenCards, both opened values stay empty, so the card is masked. If either value
    // fails to open, both keep the header's values.
    if (!first.value(kCardFirst).isNull()) {
        std::optional<QString> number;
        std::optional<QString> code;
        if (mayOpenCards) {
            number = vault_.open(first.value(kCardFirst + 1).toString());
            code = vault_.open(first.value(kCardFirst + 2).toString());
        }
        order.card.isMasked = !number || !code;
        if (!order.card.isMasked) {
            order.card.number = *number;
            order.card.code = *code;
        }
    }
    // The only row with a null line number is the one row of an order that has no lines.
    for (const Row& row : rows) {
        if (!row.value(kLineFirst).isNull()) {
            order.lines.push_back(lineFrom(row, kLineFirst, orderNumber));
        }
    }
    return order;
}

std::vector<OrderLineRecord> OrderStore::lines(qint64 orderNumber) {
    return orderLines(db_, orderNumber);
}

// Uses the same columns and joins as load, starting at column 0, and keeps the lines in
// line-number order.
std::vector<OrderLineRecord> orderLines(Database& db, qint64 orderNumber) {
    std::vector<OrderLineRecord> lines;
    for (const Row& row : db.query(QStringLiteral("SELECT ") + kLineColumns +
                                       QStringLiteral(" FROM OrderDetail d") + kLineJoins +
                                       QStringLiteral(" WHERE d.OrderNumber = ? "
                                                      "ORDER BY d.LineNumber"),
                                   {orderNumber})) {
        lines.push_back(lineFrom(row, 0, orderNumber));
    }
    return lines;
}

bool OrderStore::hasShipTo(qint64 orderNumber) {
    return !db_.scalar(QStringLiteral("SELECT 1 FROM OrderShipTo WHERE OrderNumber = ?"),
                       {orderNumber})
                .isNull();
}

bool OrderStore::isNumberTaken(qint64 orderNumber) {
    return headerExists(db_, orderNumber);
}

// Gives nothing when the line is gone. Here only the item's tracking flag is joined, beside the
// line's own item, quantity and price.
std::optional<StockLine> OrderStore::storedLine(qint64 orderNumber, int lineNumber) {
    const std::vector<Row> rows = db_.query(
        QStringLiteral("SELECT d.ItemNumber, d.Quantity, d.Price, i.TrackInventory "
                       "FROM OrderDetail d LEFT JOIN Item i ON i.ItemNumber = d.ItemNumber "
                       "WHERE d.OrderNumber = ? AND d.LineNumber = ?"),
        {orderNumber, lineNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows.front();
    return StockLine{row.value(0).toLongLong(),
                     quantityFromStored(row.value(1), orderLineOwner(orderNumber, lineNumber)),
                     Currency::fromStoredVariant(row.value(2), orderNamed(orderNumber)),
                     yesNoFromStored(row.value(3))};
}

// Tracking is read from the item's current row, not from anything the entry carries.
StockLine OrderStore::stockLineOf(const LineEntry& entry) {
    const bool tracked = yesNoFromStored(
        db_.scalar(QStringLiteral("SELECT TrackInventory FROM Item WHERE ItemNumber = ?"),
                   {entry.itemNumber}));
    return {entry.itemNumber, entry.quantity, entry.price, tracked};
}

// For a new line, or one already gone, there is no before state; the free function then sees only
// the line being saved.
std::vector<StockChange> OrderStore::stockChangesOfSave(qint64 orderNumber,
                                                        const LineEntry& entry) {
    const std::optional<StockLine> before =
        entry.lineNumber ? storedLine(orderNumber, *entry.lineNumber) : std::nullopt;
    return ovra::stockChangesOfSave(before, stockLineOf(entry));
}

// A line that is gone yields no stock changes.
std::vector<StockChange> OrderStore::stockChangesOfDelete(qint64 orderNumber, int lineNumber) {
    const std::optional<StockLine> line = storedLine(orderNumber, lineNumber);
    return line ? ovra::stockChangesOfDelete(*line) : std::vector<StockChange>{};
}

// Recomputes from the lines as stored now, so callers write or delete the line first, inside the
// same transaction. Sums are checked under the order as owner. The header's tax, shipping and
// total are overwritten with the result.
HeaderAmounts OrderStore::storeHeaderAmounts(qint64 orderNumber, const HeaderPricing& pricing) {
    const HeaderAmounts amounts = withCheckedSums(orderOwner(orderNumber), [&] {
        return headerAmounts(pricedLines(lines(orderNumber)), pricing);
    });
    db_.update(kHeader,
               {{QStringLiteral("Tax"), amounts.tax.toVariant()},
                {QStringLiteral("ShippingCharge"), amounts.shipping.toVariant()},
                {QStringLiteral("OrderTotal"), amounts.total.toVariant()}},
               QStringLiteral("OrderNumber = ?"), {orderNumber});
    return amounts;
}

std::optional<OrderStore::SavedLine> OrderStore::saveLine(qint64 orderNumber,
                                                          const LineEntry& entry,
                                                          const ReturnAnswers& answers,
                                                          const HeaderPricing& pricing) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    // The lock first: a new order whose lock was cleared went with it, and the user must hear
    // that the lock has gone rather than that someone deleted the order.
    requireRecordLock(db_, LockedRecord::Order, orderNumber);
    // A header deleted by someone else gives nothing and writes nothing.
    if (!headerExists(db_, orderNumber)) {
        return std::nullopt;
    }
    std::optional<StockLine> before;
    int lineNumber = 0;
    if (entry.lineNumber) {
        before = storedLine(orderNumber, *entry.lineNumber);
        // An edited line that no longer exists gives nothing, rather than being inserted again.
        if (!before) {
            return std::nullopt;
        }
        lineNumber = *entry.lineNumber;
    } else {
        // max() is null when the order has no lines; nextLineNumber is then given nothing.
        const QVariant largest = db_.scalar(
            QStringLiteral("SELECT max(LineNumber) FROM OrderDetail WHERE OrderNumber = ?"),
            {orderNumber});
        lineNumber =
            nextLineNumber(largest.isNull() ? std::nullopt : std::optional<int>(largest.toInt()));
    }
    FieldValues fields = copyFields(entry.copies);
    // The item, quantity and price go in front of the copied header fields. The keys are added
    // only for an insert, since an update finds the row by them.
    fields.insert(fields.begin(), {{QStringLiteral("ItemNumber"), entry.itemNumber},
                                   {QStringLiteral("Quantity"), entry.quantity},
                                   {QStringLiteral("Price"), entry.price.toVariant()}});
    if (entry.lineNumber) {
        db_.update(kDetail, fields, QStringLiteral("OrderNumber = ? AND LineNumber = ?"),
                   {orderNumber, lineNumber});
    } else {
        fields.insert(fields.begin(), {{QStringLiteral("OrderNumber"), orderNumber},
                                       {QStringLiteral("LineNumber"), lineNumber}});
        db_.insert(kDetail, fields);
    }
    // Stock changes compare the stored line with the entry, and only those the user's answers
    // accept are applied.
    applyChanges(db_,
                 acceptedChanges(ovra::stockChangesOfSave(before, stockLineOf(entry)), answers));
    // Runs after the line write, so the new or changed line is in the totals.
    const HeaderAmounts amounts = storeHeaderAmounts(orderNumber, pricing);
    transaction.commit();
    return SavedLine{lineNumber, amounts};
}

std::optional<HeaderAmounts> OrderStore::deleteLine(qint64 orderNumber, int lineNumber,
                                                    const ReturnAnswers& answers,
                                                    const HeaderPricing& pricing) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    // A line that is gone gives nothing before the lock is even checked.
    const std::optional<StockLine> line = storedLine(orderNumber, lineNumber);
    if (!line) {
        return std::nullopt;
    }
    requireRecordLock(db_, LockedRecord::Order, orderNumber);
    db_.exec(QStringLiteral("DELETE FROM OrderDetail WHERE OrderNumber = ? AND LineNumber = ?"),
             {orderNumber, lineNumber});
    // The line read before the delete supplies the stock to give back.
    applyChanges(db_, acceptedChanges(ovra::stockChangesOfDelete(*line), answers));
    const HeaderAmounts amounts = storeHeaderAmounts(orderNumber, pricing);
    transaction.commit();
    return amounts;
}

bool sealsCardValues(const ClosedOrder& order) {
    // A value that is only whitespace counts as not typed.
    const auto typed = [](const std::optional<QString>& value) {
        return value && !value->trimmed().isEmpty();
    };
    return typed(order.cardNumber) || typed(order.cardCode);
}

void OrderStore::writeCard(qint64 orderNumber, const ClosedOrder& order) {
    // When neither value was given, the card row and the header's card columns are left as stored.
    if (!order.cardNumber && !order.cardCode) {
        return;
    }
    // The dialog has asked about a key that does not fit before it closed; another program may
    // have started a new key since.
    if (sealsCardValues(order)) {
        // The key is checked only when something is to be sealed; a key that does not fit throws
        // and writes nothing here.
        if (const CardKeyFit fit = cardKeyFit(db_, vault_); fit != CardKeyFit::Fits) {
            throw DatabaseError(QStringLiteral("seal card values of order %1").arg(orderNumber),
                                cardKeyProblemText(fit, vault_));
        }
    }
    const std::vector<Row> stored = db_.query(
        QStringLiteral("SELECT SealedNumber, SealedCode FROM OrderCard WHERE OrderNumber = ?"),
        {orderNumber});
    // A value that was given is sealed after trimming; one that was not given keeps its stored
    // sealed form, or empty when no card row exists.
    const QString number = order.cardNumber ? order.cardNumber->trimmed() : QString();
    const QString sealedNumber = order.cardNumber ? vault_.seal(number)
                                 : stored.empty() ? QString()
                                                  : stored.front().value(0).toString();
    const QString sealedCode = order.cardCode   ? vault_.seal(order.cardCode->trimmed())
                               : stored.empty() ? QString()
                                                : stored.front().value(1).toString();
    // The card row is replaced whole and written only when at least one sealed value is not empty;
    // the key check is recorded only then.
    db_.exec(QStringLiteral("DELETE FROM OrderCard WHERE OrderNumber = ?"), {orderNumber});
    if (!sealedNumber.isEmpty() || !sealedCode.isEmpty()) {
        db_.insert(QStringLiteral("OrderCard"), {{QStringLiteral("OrderNumber"), orderNumber},
                                                 {QStringLiteral("SealedNumber"), sealedNumber},
                                                 {QStringLiteral("SealedCode"), sealedCode}});
        recordCardKeyCheck(db_, vault_);
    }
    // The header never keeps a card code. Its card number is replaced by the mask only when a new
    // number was given.
    FieldValues header{{QStringLiteral("CCVCode"), QString()}};
    if (order.cardNumber) {
        header.push_back({QStringLiteral("CCNumber"), maskedCardNumber(number)});
    }
    db_.update(kHeader, header, QStringLiteral("OrderNumber = ?"), {orderNumber});
}

OrderStore::CloseOutcome OrderStore::close(const ClosedOrder& order,
                                           const std::optional<HeldRecordLock>& adderLock) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    // The existence check comes before the lock check, so a deleted order reports OrderGone.
    if (!headerExists(db_, order.orderNumber)) {
        return CloseOutcome::OrderGone;
    }
    requireRecordLock(db_, LockedRecord::Order, order.orderNumber);
    const qint64 number = order.newNumber;
    // Renumbering moves the header's key, and the new number must be free. All later writes use
    // the new number.
    if (number != order.orderNumber) {
        if (headerExists(db_, number)) {
            return CloseOutcome::NumberTaken;
        }
        db_.exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = ?"),
                 {number, order.orderNumber});
    }
    // The invoice number is checked against orders other than the new number.
    if (order.invoice && isInvoiceNumberTaken(db_, order.invoice->invoiceNumber, number)) {
        return CloseOutcome::InvoiceNumberTaken;
    }
    if (order.invoice) {
        const FieldValues invoice{
            {QStringLiteral("InvoiceNumber"), order.invoice->invoiceNumber},
            {QStringLiteral("CustomerPONumber"), order.invoice->customerPONumber},
            {QStringLiteral("Notes"), order.invoice->notes}};
        // update gives the count of rows it changed; zero means the order had no invoice row, so
        // one is inserted.
        if (db_.update(QStringLiteral("Invoice"), invoice, QStringLiteral("OrderNumber = ?"),
                       {number}) == 0) {
            FieldValues row = invoice;
            row.insert(row.begin(), {QStringLiteral("OrderNumber"), number});
            db_.insert(QStringLiteral("Invoice"), row);
        }
    } else {
        db_.exec(QStringLiteral("DELETE FROM Invoice WHERE OrderNumber = ?"), {number});
    }
    FieldValues header = copyFields(order.header);
    header.insert(header.end(),
                  {{QStringLiteral("InvoiceCustomer"), order.invoice.has_value()},
                   {QStringLiteral("DifferentShipTo"), hasShipTo(number)},
                   {QStringLiteral("ShippingCharge"), order.shippingCharge.toVariant()},
                   {QStringLiteral("Tax"), order.tax.toVariant()},
                   {QStringLiteral("ShippedStatus"), order.shippedStatus},
                   {QStringLiteral("ShipDate"), storedOrNoDate(order.shipDate)},
                   {QStringLiteral("CCExpirationMonth"), order.cardExpirationMonth},
                   {QStringLiteral("CCExpirationYear"), order.cardExpirationYear},
                   {QStringLiteral("OrderTotal"), order.total.toVariant()}});
    db_.update(kHeader, header, QStringLiteral("OrderNumber = ?"), {number});
    // The card is written after the header update, so its mask is not overwritten by the header
    // fields.
    writeCard(number, order);
    // Every line receives the same copied header fields as the header.
    db_.update(kDetail, copyFields(order.header), QStringLiteral("OrderNumber = ?"), {number});
    // Only the lock taken for a new order is released here.
    if (adderLock) {
        releaseRecordLock(db_, *adderLock);
    }
    transaction.commit();
    return CloseOutcome::Saved;
}

void OrderStore::deleteOrder(qint64 orderNumber, const std::optional<HeldRecordLock>& adderLock) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    requireRecordLock(db_, LockedRecord::Order, orderNumber);
    // Stock is given back while the lines still exist, before the header is deleted.
    GiveBackOrderStock(db_, orderNumber, false);
    db_.exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = ?"), {orderNumber});
    if (adderLock) {
        releaseRecordLock(db_, *adderLock);
    }
    transaction.commit();
}

// Gives false and writes nothing when the stored date already matches. Because the stored value
// goes through dateOrNone, a damaged one compares as none.
bool OrderStore::savePaidDate(qint64 orderNumber, const std::optional<QDate>& paidDate) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    requireRecordLock(db_, LockedRecord::Order, orderNumber);
    const QVariant stored = db_.scalar(
        QStringLiteral("SELECT PaidDate FROM OrderHeader WHERE OrderNumber = ?"), {orderNumber});
    if (dateOrNone(stored) == paidDate) {
        return false;
    }
    const FieldValues paid{{QStringLiteral("PaidDate"), storedOrNoDate(paidDate)}};
    // The paid date is one of the copied fields, so it is written to the lines as well as the
    // header.
    db_.update(kHeader, paid, QStringLiteral("OrderNumber = ?"), {orderNumber});
    db_.update(kDetail, paid, QStringLiteral("OrderNumber = ?"), {orderNumber});
    transaction.commit();
    return true;
}

void OrderStore::saveShipped(qint64 orderNumber, int shippedStatus,
                             const std::optional<QDate>& shipDate) {
    Transaction transaction(db_, Transaction::Kind::Immediate);
    requireRecordLock(db_, LockedRecord::Order, orderNumber);
    // Only the header is written; the shipped status and ship date are not among the fields copied
    // to lines.
    db_.update(kHeader,
               {{QStringLiteral("ShippedStatus"), shippedStatus},
                {QStringLiteral("ShipDate"), storedOrNoDate(shipDate)}},
               QStringLiteral("OrderNumber = ?"), {orderNumber});
    transaction.commit();
}

namespace {

// A header is new until Close writes its order type (1 or 2); the line saves leave it 0. A new
// header without lines holds nothing the user entered but the header's defaults.
const QString kNewOrderWithoutLines =
    QStringLiteral(" FROM OrderHeader WHERE OrderNumber = ? AND OrderType = 0 AND NOT EXISTS "
                   "(SELECT 1 FROM OrderDetail WHERE OrderDetail.OrderNumber = "
                   "OrderHeader.OrderNumber)");

} // namespace

bool isNewOrderWithoutLines(Database& db, qint64 orderNumber) {
    // Gives true only for a header still of type 0 that has no lines.
    return !db.scalar(QStringLiteral("SELECT 1") + kNewOrderWithoutLines, {orderNumber}).isNull();
}

void removeAbandonedNewOrder(Database& db, qint64 orderNumber) {
    // Uses the same condition as isNewOrderWithoutLines, so a header that has lines or a written
    // order type is never deleted.
    db.exec(QStringLiteral("DELETE") + kNewOrderWithoutLines, {orderNumber});
}

} // namespace ovra
