#include "ReportFixture.h"

#include "core/TextFormatting.h"
#include "platform/StoredValues.h"

namespace ovra::test {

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
    const QVariant line = db_.scalar(
        QStringLiteral("SELECT LineNumber FROM Style WHERE StyleNumber = ?"), {item.style});
    QString display = item.number;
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
    const QString empty;
    db_.insert(QStringLiteral("OrderHeader"),
               {{QStringLiteral("OrderNumber"), order.number},
                {QStringLiteral("CustomerNumber"), order.customer},
                {QStringLiteral("OrderDate"), order.orderDate},
                {QStringLiteral("PaidDate"),
                 order.paidDate.isValid() ? QVariant(order.paidDate) : QVariant(noDateMarker())},
                {QStringLiteral("OrderType"), 1},
                {QStringLiteral("ShippingCharge"), order.shipping.toVariant()},
                {QStringLiteral("Tax"), order.tax.toVariant()},
                {QStringLiteral("OrderTotal"), order.total.toVariant()},
                {QStringLiteral("CCNumber"), empty},
                {QStringLiteral("CCExpirationMonth"), empty},
                {QStringLiteral("CCExpirationYear"), empty},
                {QStringLiteral("CCNotes"), empty},
                {QStringLiteral("ShippedStatus"), order.shippedStatus},
                {QStringLiteral("ShipDate"), noDateMarker()},
                {QStringLiteral("ShippingNotes"), empty},
                {QStringLiteral("CCVCode"), empty}});
}

void ReportFixture::addOrderLine(qint64 order, qint64 lineNumber, qint64 item, qint64 quantity,
                                 Currency price) {
    db_.insert(QStringLiteral("OrderDetail"), {{QStringLiteral("OrderNumber"), order},
                                               {QStringLiteral("LineNumber"), lineNumber},
                                               {QStringLiteral("ItemNumber"), item},
                                               {QStringLiteral("Quantity"), quantity},
                                               {QStringLiteral("Price"), price.toVariant()}});
}

} // namespace ovra::test
