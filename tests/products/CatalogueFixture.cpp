/*
 * Adds to the template company an inactive line, style and colour, an unused active size, and one
 * inactive item of that style, all in one immediate transaction. openCatalogueCompany installs the
 * template company database, opens it, runs the fixture on that connection and hands the open
 * connection to the caller. addItem is the shared way tests add further items. It looks up the
 * style's line and the size's sort number first, so the new Item row agrees with its Style and
 * Size rows.
 */
#include "CatalogueFixture.h"

#include "DataFolderFixture.h"
#include "core/TextFormatting.h"

namespace ovra::test {

using namespace catalogue;

void addCatalogueFixture(Database& db) {
    // The commit at the end is reached only when every statement before it has run without
    // throwing.
    Transaction transaction(db, Transaction::Kind::Immediate);
    db.exec(QStringLiteral("INSERT INTO Line (LineNumber, Description, Status) "
                           "VALUES (?, 'Old Glass', 'I')"),
            {kOldGlass});
    db.exec(QStringLiteral("INSERT INTO Style (StyleNumber, LineNumber, Description, Status) "
                           "VALUES (?, ?, 'Blown Vase', 'I')"),
            {kBlownVase, kOldGlass});
    db.exec(QStringLiteral("INSERT INTO Color (ColorNumber, ColorCode, Description, Status) "
                           "VALUES (?, 'GRY', 'Slate Grey', 'I')"),
            {kGrey});
    db.exec(QStringLiteral("INSERT INTO Size (SizeNumber, SizeSortNumber, Description, Status) "
                           "VALUES (?, 4, 'XL', 'A')"),
            {kXL});
    // The item is given size 1 rather than kXL so that XL stays unused. addItem always makes an
    // active item, so the update below turns it inactive and gives it its prices.
    const qint64 old = addItem(db, QStringLiteral("OLD-1"), kBlownVase, kGrey, 1);
    db.exec(QStringLiteral("UPDATE Item SET Status = 'I', WholesalePrice = 50000, "
                           "RetailPrice = 100000 WHERE ItemNumber = ?"),
            {old});
    transaction.commit();
}

std::unique_ptr<Database> openCatalogueCompany(DataFolderFixture& folder) {
    folder.installCompanyDatabase();
    std::unique_ptr<Database> db = folder.openCompany();
    addCatalogueFixture(*db);
    return db;
}

qint64 addItem(Database& db, const QString& displayNumber, qint64 style, qint64 color,
               qint64 size) {
    QString number = displayNumber;
    Transaction transaction(db, Transaction::Kind::Immediate);
    // The item's LineNumber is copied from its style, so the item always sits under the line of
    // the style it belongs to.
    const qint64 line =
        db.scalar(QStringLiteral("SELECT LineNumber FROM Style WHERE StyleNumber = ?"), {style})
            .toLongLong();
    // The coalesce turns an unknown size into sort number 0 rather than null. For example, size 99
    // has no Size row, so max() is null and 0 is stored.
    const qint64 sortNumber =
        db.scalar(QStringLiteral("SELECT coalesce(max(SizeSortNumber), 0) FROM Size "
                                 "WHERE SizeNumber = ?"),
                  {size})
            .toLongLong();
    // The key chosen for the new row is returned to the caller. The display number is padded to 20
    // characters, the width the list readers cut back with left(20).
    const qint64 item = db.insertWithNextKey(
        QStringLiteral("Item"), QStringLiteral("ItemNumber"),
        {{QStringLiteral("LineNumber"), line},
         {QStringLiteral("StyleNumber"), style},
         {QStringLiteral("ColorNumber"), color},
         {QStringLiteral("SizeNumber"), size},
         {QStringLiteral("SizeSortNumber"), sortNumber},
         {QStringLiteral("Status"), QStringLiteral("A")},
         {QStringLiteral("WholesalePrice"), 0},
         {QStringLiteral("RetailPrice"), 0},
         {QStringLiteral("TrackInventory"), false},
         {QStringLiteral("Inventory"), 0},
         {QStringLiteral("DisplayItemNumber"), PadText(number, 20, QStringLiteral("L"))},
         {QStringLiteral("Taxable"), true}});
    transaction.commit();
    return item;
}

} // namespace ovra::test
