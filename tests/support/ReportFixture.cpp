/*
 * Inserts the rows report tests read through Database. Most adds let insertWithNextKey choose the
 * key and return it; addOrder, addOrderLine and addInvoice write under keys the caller gives.
 * Items look up their style's line and their size's sort number, so those copies match the
 * referenced rows. Order lines copy their header's fields by INSERT ... SELECT, so a header must
 * be added before its lines.
 */
#include "ReportFixture.h"

#include "core/TextFormatting.h"
#include "platform/StoredValues.h"

namespace ovra::test {

// Lines always get status A; styles, sources and order methods take the caller's status.
qint64 ReportFixture::addLine(const QString& description) {
    return db_.insertWithNextKey(
        QStringLiteral("Line"), QStringLiteral("LineNumber"),
        {{QStringLiteral("Description"), description}, {QStringLiteral("Status"), "A"}});
}

qint64 ReportFixture::addStyle(const QString& description, qint64 line, const QString& status) {
    return db_.insertWithNextKey(QStringLiteral("Style"), QStringLiteral("StyleNumber"),
                                 {{QStringLiteral("LineNumber"), line},
                                  {QStringLiteral("Description"), description},
                                  {QStringLiteral("Status"), status}});
}

qint64 ReportFixture::addColor(const QString& description) {
    // The colour code is the description's first three characters upper-cased: "Red" gives RED and
    // "Blue" gives BLU; a shorter description is taken whole.
    return db_.insertWithNextKey(QStringLiteral("Color"), QStringLiteral("ColorNumber"),
                                 {{QStringLiteral("ColorCode"), description.left(3).toUpper()},
                                  {QStringLiteral("Description"), description},
                                  {QStringLiteral("Status"), "A"}});
}

qint64 ReportFixture::addSize(const QString& description, qint64 sortNumber) {
    return db_.insertWithNextKey(QStringLiteral("Size"), QStringLiteral("SizeNumber"),
                                 {{QStringLiteral("SizeSortNumber"), sortNumber},
                                  {QStringLiteral("Description"), description},
                                  {QStringLiteral("Status"), "A"}});
}

qint64 ReportFixture::addItem(const FixtureItem& item) {
    // The item's line comes from its style, not from the caller; toLongLong gives 0 for a value
    // that is no number, such as an invalid QVariant.
    const QVariant line = db_.scalar(
        QStringLiteral("SELECT LineNumber FROM Style WHERE StyleNumber = ?"), {item.style});
    QString display = item.number;
    // SizeSortNumber is copied from the size row at insert time, so a later change of that size's
    // sort number does not reach this item.
    return db_.insertWithNextKey(
        QStringLiteral("Item"), QStringLiteral("ItemNumber"),
        {{QStringLiteral("LineNumber"), line.toLongLong()},
         {QStringLiteral("StyleNumber"), item.style},
         {QStringLiteral("ColorNumber"), item.color},
         {QStringLiteral("SizeNumber"), item.size},
         {QStringLiteral("SizeSortNumber"),
          db_.scalar(QStringLiteral("SELECT SizeSortNumber FROM Size WHERE SizeNumber = ?"),
                     {item.size})
              .toLongLong()},
         {QStringLiteral("Status"), item.status},
         {QStringLiteral("WholesalePrice"), item.wholesale.toVariant()},
         {QStringLiteral("RetailPrice"), item.retail.toVariant()},
         {QStringLiteral("TrackInventory"), item.tracked},
         {QStringLiteral("Inventory"), item.onHand},
         {QStringLiteral("DisplayItemNumber"), PadText(display, 20, QStringLiteral("L"))},
         {QStringLiteral("Taxable"), true}});
}

qint64 ReportFixture::addInventoryTransaction(qint64 item, const QDate& date, qint64 quantity,
                                              Currency cost) {
    // The description is always "Received", whatever the quantity's sign, and Notes is an empty
    // QString.
    return db_.insertWithNextKey(QStringLiteral("InventoryTran"),
                                 QStringLiteral("TransactionNumber"),
                                 {{QStringLiteral("ItemNumber"), item},
                                  {QStringLiteral("TransactionDate"), date},
                                  {QStringLiteral("Quantity"), quantity},
                                  {QStringLiteral("Description"), QStringLiteral("Received")},
                                  {QStringLiteral("Notes"), QString()},
                                  {QStringLiteral("Cost"), cost.toVariant()}});
}

void ReportFixture::addOrder(const FixtureOrder& order) {
    // empty fills the card columns with text; an invalid paid date becomes noDateMarker(), and
    // ShipDate always does.
    const QString empty;
    db_.insert(QStringLiteral("OrderHeader"),
               {{QStringLiteral("OrderNumber"), order.number},
                {QStringLiteral("CustomerNumber"), order.customer},
                {QStringLiteral("OrderDate"), order.orderDate},
                {QStringLiteral("PaidDate"),
                 order.paidDate.isValid() ? QVariant(order.paidDate) : QVariant(noDateMarker())},
                {QStringLiteral("OrderType"), order.orderType},
                {QStringLiteral("SourceNumber"), order.source},
                {QStringLiteral("OrderMethod"), order.orderMethod},
                {QStringLiteral("ShippingCharge"), order.shipping.toVariant()},
                {QStringLiteral("Tax"), order.tax.toVariant()},
                {QStringLiteral("OrderTotal"), order.total.toVariant()},
                {QStringLiteral("CCNumber"), empty},
                {QStringLiteral("CCExpirationMonth"), empty},
                {QStringLiteral("CCExpirationYear"), empty},
                {QStringLiteral("CCNotes"), empty},
                {QStringLiteral("ShippedStatus"), order.shippedStatus},
                {QStringLiteral("ShipDate"), noDateMarker()},
                {QStringLiteral("ShippingNotes"), order.shippingNotes},
                {QStringLiteral("CCVCode"), empty}});
}

void ReportFixture::addOrderLine(qint64 order, qint64 lineNumber, qint64 item, qint64 quantity,
                                 Currency price) {
    // The header supplies OrderDate, PaidDate, OrderType, SourceNumber, OrderMethod and
    // PaymentType. If no header has that number, the SELECT yields no row and nothing is inserted,
    // without an error from the statement. For example, addOrderLine(1001, 2, cap, -2, 25.50)
    // carries order 1001's dates and type.
    db_.exec(
        QStringLiteral("INSERT INTO OrderDetail (OrderNumber, LineNumber, ItemNumber, Quantity,"
                       " Price, OrderDate, PaidDate, OrderType, SourceNumber, OrderMethod,"
                       " PaymentType) SELECT OrderNumber, ?, ?, ?, ?, OrderDate, PaidDate,"
                       " OrderType, SourceNumber, OrderMethod, PaymentType FROM OrderHeader"
                       " WHERE OrderNumber = ?"),
        {lineNumber, item, quantity, price.toVariant(), order});
}

qint64 ReportFixture::addCustomer(const FixtureCustomer& customer) {
    // CellPhone and FaxNumber are written as empty text; every other customer column is left to
    // the table.
    return db_.insertWithNextKey(QStringLiteral("Customer"), QStringLiteral("CustomerNumber"),
                                 {{QStringLiteral("Status"), customer.status},
                                  {QStringLiteral("CompanyName"), customer.companyName},
                                  {QStringLiteral("FirstName"), customer.firstName},
                                  {QStringLiteral("LastName"), customer.lastName},
                                  {QStringLiteral("CellPhone"), QString()},
                                  {QStringLiteral("FaxNumber"), QString()}});
}

void ReportFixture::addInvoice(qint64 order, const QString& invoiceNumber,
                               const QString& customerPO, const QString& notes) {
    db_.insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), order},
                                           {QStringLiteral("InvoiceNumber"), invoiceNumber},
                                           {QStringLiteral("CustomerPONumber"), customerPO},
                                           {QStringLiteral("Notes"), notes}});
    // The mark is set after the invoice row. An order number with no header changes nothing here.
    db_.exec(QStringLiteral("UPDATE OrderHeader SET InvoiceCustomer = ? WHERE OrderNumber = ?"),
             {true, order});
}

qint64 ReportFixture::addSource(const QString& description, const QString& status) {
    return db_.insertWithNextKey(
        QStringLiteral("Source"), QStringLiteral("SourceNumber"),
        {{QStringLiteral("Description"), description}, {QStringLiteral("Status"), status}});
}

qint64 ReportFixture::addOrderMethod(const QString& description, const QString& status) {
    return db_.insertWithNextKey(
        QStringLiteral("OrderMethod"), QStringLiteral("OrderMethodNumber"),
        {{QStringLiteral("Description"), description}, {QStringLiteral("Status"), status}});
}

} // namespace ovra::test
