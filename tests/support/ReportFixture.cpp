#include "ReportFixture.h"

#include "core/TextFormatting.h"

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

} // namespace ovra::test
