/*
 * Reads the catalogue for pick lists, product listings and single records. Each statement is built
 * from a fixed column list, optional AND filters and an ORDER BY chosen by a sort enum, then run
 * through the Database's forEach, forEachStored or query. Item listings share one reader,
 * visitItemList, which hands each row to a visitor so a long listing can be walked without keeping
 * it; itemList gathers the same rows into a vector. Stored values are normalised as they are read:
 * any status but "I" is active, and an item price outside the allowed range reads as no price.
 */
#include "products/CatalogueQueries.h"

#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/Quantity.h"
#include "platform/RepeatedTexts.h"
#include "platform/StoredValues.h"

#include <QSqlQuery>

namespace ovra {

namespace {

// The stored width of DisplayItemNumber. Typed numbers are brought to this width by PadText before
// the exact match in findItemByDisplayNumber.
constexpr int kDisplayItemNumberWidth = 20;

// Two forms of one rule: the QVariant form for QSqlQuery and Row values, the byte-view form for
// the raw text visitItemList reads. Case is ignored, so "i" is inactive too.
bool isActiveStatus(const QVariant& status) {
    return status.toString().compare(QLatin1String("I"), Qt::CaseInsensitive) != 0;
}
bool isActiveStatus(QByteArrayView status) {
    return status.compare("I", Qt::CaseInsensitive) != 0;
}

// Status "I" is inactive; any other value, Null included, is active.
const QLatin1String kActiveItemsOnly(" AND coalesce(Item.Status, '') <> 'I'");

// Sorted by description under the OVRA_NAMES collation, with the key breaking ties, so equal
// descriptions always come out in the same order. The entry readers and the choice readers share
// both statements.
const QLatin1String kLines("SELECT LineNumber, Description, Status FROM Line "
                           "ORDER BY Description COLLATE OVRA_NAMES, LineNumber");
const QLatin1String kStylesOfLine("SELECT StyleNumber, Description, Status FROM Style "
                                  "WHERE LineNumber = ? "
                                  "ORDER BY Description COLLATE OVRA_NAMES, StyleNumber");

// The rows of a statement of key, description and status as pick-list entries, each key read by
// `keyOf`; inactive ones only when asked for.
template <typename Entry, typename KeyOf>
std::vector<Entry> readEntries(Database& db, const QString& sql, const QVariantList& params,
                               bool includeInactive, KeyOf keyOf) {
    // Every row's status is read, even when inactive rows are kept, because each entry records
    // whether it is active. Entries are built in the order key, description, active.
    std::vector<Entry> found;
    db.forEach(sql, params, [&](const QSqlQuery& row) {
        const bool active = isActiveStatus(row.value(2));
        if (active || includeInactive) {
            found.push_back({keyOf(row.value(0)), row.value(1).toString(), active});
        }
    });
    return found;
}

// Entries keyed by plain integers; a Null key reads as 0 through toLongLong.
std::vector<CatalogueEntry> entries(Database& db, const QString& sql, const QVariantList& params,
                                    bool includeInactive) {
    return readEntries<CatalogueEntry>(db, sql, params, includeInactive,
                                       [](const QVariant& key) { return key.toLongLong(); });
}

// Choices always include inactive rows, and each key is made by StoredKey::of instead of
// toLongLong.
std::vector<CatalogueChoice> choices(Database& db, const QString& sql, const QVariantList& params) {
    return readEntries<CatalogueChoice>(db, sql, params, true, &StoredKey::of);
}

// Colour is an inner join, so an item whose colour row is missing appears in no list. Size is a
// left join, so such an item still appears, with a Null size description. The trailing WHERE 1 = 1
// lets each filter be appended as " AND ...".
const QLatin1String kItemListColumns(
    "SELECT Item.ItemNumber, Item.DisplayItemNumber, Item.ColorNumber, Color.ColorCode, "
    "Item.SizeNumber, Size.Description, Item.SizeSortNumber, Item.Status, Item.WholesalePrice, "
    "Item.RetailPrice, Item.Taxable FROM Item "
    "INNER JOIN Color ON Item.ColorNumber = Color.ColorNumber "
    "LEFT JOIN Size ON Item.SizeNumber = Size.SizeNumber WHERE 1 = 1");

void visitItemList(Database& db, const QString& sql, const QVariantList& params,
                   const std::function<void(const ItemListRow&)>& visit) {
    // One ItemListRow is reused for every row and passed by reference, so a visitor that keeps
    // rows must copy them, as itemList does.
    ItemListRow row;
    // The whole catalogue is a hundred thousand items over a few colours and sizes.
    RepeatedTexts colorCodes;
    RepeatedTexts sizes;
    db.forEachStored(sql, params, [&](const StoredRow& q) {
        row.itemNumber = q.integer(0);
        row.displayItemNumber = q.text(1);
        row.colorNumber = q.integer(2);
        row.colorCode = colorCodes.text(q, 3);
        row.sizeNumber = q.integer(4);
        row.sizeDescription = sizes.text(q, 5);
        row.sizeSortNumber = q.integer(6);
        // Status is read as raw bytes rather than as a QVariant.
        row.active = isActiveStatus(q.utf8(7));
        // A price that checkedMoney does not accept, or that lies outside the item price range, is
        // kept as no price.
        row.wholesalePrice = storedItemPrice(q.checkedMoney(8));
        row.retailPrice = storedItemPrice(q.checkedMoney(9));
        // Taxable is stored as a number; any nonzero value means taxable.
        row.taxable = q.integer(10) != 0;
        visit(row);
    });
}

std::vector<ItemListRow> itemList(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<ItemListRow> rows;
    visitItemList(db, sql, params, [&](const ItemListRow& row) { rows.push_back(row); });
    return rows;
}

// ItemNumber, and any value not listed in the switch, falls through to the display-number order
// after it.
QLatin1String productOrder(ProductItemSort sort) {
    // The item number last makes equal keys come out the same way every time.
    switch (sort) {
    case ProductItemSort::Color:
        return QLatin1String(
            " ORDER BY Color.ColorCode COLLATE OVRA_NAMES, Item.SizeSortNumber, Item.ItemNumber");
    case ProductItemSort::Size:
        return QLatin1String(
            " ORDER BY Item.SizeSortNumber, Color.ColorCode COLLATE OVRA_NAMES, Item.ItemNumber");
    case ProductItemSort::Wholesale:
        return QLatin1String(" ORDER BY Item.WholesalePrice, Item.DisplayItemNumber COLLATE "
                             "OVRA_NAMES, Item.ItemNumber");
    case ProductItemSort::Retail:
        return QLatin1String(" ORDER BY Item.RetailPrice, Item.DisplayItemNumber COLLATE "
                             "OVRA_NAMES, Item.ItemNumber");
    case ProductItemSort::ItemNumber:
        break;
    }
    return QLatin1String(" ORDER BY Item.DisplayItemNumber COLLATE OVRA_NAMES, Item.ItemNumber");
}

// Every picker order ends with the display number and then ItemNumber, so items equal in colour
// and size still list by the number the user sees.
QLatin1String pickerOrder(PickerItemSort sort) {
    switch (sort) {
    case PickerItemSort::Color:
        return QLatin1String(" ORDER BY Color.ColorCode COLLATE OVRA_NAMES, Item.SizeSortNumber, "
                             "Item.DisplayItemNumber COLLATE OVRA_NAMES, Item.ItemNumber");
    case PickerItemSort::Size:
        return QLatin1String(" ORDER BY Item.SizeSortNumber, Color.ColorCode COLLATE OVRA_NAMES, "
                             "Item.DisplayItemNumber COLLATE OVRA_NAMES, Item.ItemNumber");
    case PickerItemSort::ItemNumber:
        break;
    }
    return QLatin1String(
        " ORDER BY Item.DisplayItemNumber COLLATE OVRA_NAMES, Color.ColorCode COLLATE OVRA_NAMES, "
        "Item.SizeSortNumber, Item.ItemNumber");
}

// The column order here fixes the order in which itemWhere fills ItemRecord. A column that is
// added or moved must change both.
const QLatin1String kItemColumns(
    "SELECT ItemNumber, LineNumber, StyleNumber, ColorNumber, SizeNumber, SizeSortNumber, "
    "DisplayItemNumber, Status, WholesalePrice, RetailPrice, Taxable, TrackInventory, Inventory "
    "FROM Item");

// condition is appended straight to the SQL and must bind exactly one ?. Only the first returned
// row is read.
std::optional<ItemRecord> itemWhere(Database& db, const QString& condition, const QVariant& value) {
    const std::vector<Row> rows = db.query(QString(kItemColumns) + condition, {value});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& r = rows.front();
    return ItemRecord{r.value(0).toLongLong(),
                      r.value(1).toLongLong(),
                      r.value(2).toLongLong(),
                      r.value(3).toLongLong(),
                      r.value(4).toLongLong(),
                      r.value(5).toLongLong(),
                      r.value(6).toString(),
                      isActiveStatus(r.value(7)),
                      storedItemPrice(Currency::checkedFromStored(r.value(8))),
                      storedItemPrice(Currency::checkedFromStored(r.value(9))),
                      yesNoFromStored(r.value(10)),
                      yesNoFromStored(r.value(11)),
                      checkedQuantity(r.value(12))};
}

// The statement productItems runs and its values.
BoundStatement productItemsQuery(ItemScope scope, bool includeInactive, ProductItemSort sort) {
    // BoundStatement keeps the SQL and its parameters together, so the ? added for the style and
    // the value pushed onto params stay in step.
    BoundStatement query{kItemListColumns, {}};
    // With no style in scope, items of every style are listed.
    if (scope.styleNumber) {
        query.sql += QLatin1String(" AND Item.StyleNumber = ?");
        query.params << *scope.styleNumber;
    }
    if (!includeInactive) {
        query.sql += kActiveItemsOnly;
    }
    query.sql += productOrder(sort);
    return query;
}

} // namespace

// A price equal to kHighestItemPrice, or to its negative, is kept. Anything beyond either bound,
// or no price at all, becomes nullopt.
std::optional<Currency> storedItemPrice(const std::optional<Currency>& price) {
    if (!price || *price > kHighestItemPrice || *price < -kHighestItemPrice) {
        return std::nullopt;
    }
    return price;
}

// The display number is trimmed before it goes into the text; the wording names which of the two
// prices it is.
QString damagedPriceText(const ItemRecord& item, bool retail) {
    return QStringLiteral("The %1 price stored for item %2 is damaged.")
        .arg(retail ? QStringLiteral("Retail") : QStringLiteral("Wholesale"),
             item.displayItemNumber.trimmed());
}

std::vector<CatalogueEntry> lines(Database& db, bool includeInactive) {
    return entries(db, kLines, {}, includeInactive);
}

std::vector<CatalogueEntry> styles(Database& db, qint64 lineNumber, bool includeInactive) {
    return entries(db, kStylesOfLine, {lineNumber}, includeInactive);
}

// Every style of every line, with inactive ones always included.
std::vector<CatalogueEntry> allStyles(Database& db) {
    return entries(db,
                   QStringLiteral("SELECT StyleNumber, Description, Status FROM Style "
                                  "ORDER BY Description COLLATE OVRA_NAMES, StyleNumber"),
                   {}, true);
}

std::vector<CatalogueChoice> lineChoices(Database& db) {
    return choices(db, kLines, {});
}

// line.value() supplies the query's only parameter, the line's stored key.
std::vector<CatalogueChoice> styleChoices(Database& db, const StoredKey& line) {
    return choices(db, kStylesOfLine, {line.value()});
}

std::vector<ItemListRow> productItems(Database& db, ItemScope scope, bool includeInactive,
                                      ProductItemSort sort) {
    const BoundStatement query = productItemsQuery(scope, includeInactive, sort);
    return itemList(db, query.sql, query.params);
}

void forEachProductItem(Database& db, ItemScope scope, bool includeInactive, ProductItemSort sort,
                        const std::function<void(const ItemListRow&)>& visit) {
    const BoundStatement query = productItemsQuery(scope, includeInactive, sort);
    visitItemList(db, query.sql, query.params, visit);
}

// Only status exactly "A" is listed here. Unlike kActiveItemsOnly's rule of anything but "I", this
// leaves out items whose status is Null or any other value.
std::vector<ItemListRow> pickerItems(Database& db, qint64 styleNumber, PickerItemSort sort) {
    return itemList(db,
                    kItemListColumns +
                        QLatin1String(" AND Item.StyleNumber = ? AND Item.Status = 'A'") +
                        pickerOrder(sort),
                    {styleNumber});
}

std::optional<ItemRecord> readItem(Database& db, qint64 itemNumber) {
    return itemWhere(db, QStringLiteral(" WHERE ItemNumber = ?"), itemNumber);
}

// Blank input finds nothing without running a query. Otherwise the trimmed text is padded to the
// stored width and matched exactly, so "123" and "  123 " find the same item.
std::optional<ItemRecord> findItemByDisplayNumber(Database& db, const QString& typed) {
    QString number = TrimBlanks(typed);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    return itemWhere(db, QStringLiteral(" WHERE DisplayItemNumber = ?"),
                     PadText(number, kDisplayItemNumberWidth, QStringLiteral("L")));
}

std::optional<ItemNames> readItemNames(Database& db, qint64 itemNumber) {
    // Colour and size numbers of 1 or less give Null, which reads as empty text. Style, colour and
    // size are all left joins, so an item whose style row is missing still reads, with an empty
    // style.
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT Item.DisplayItemNumber, Style.Description, "
                                "CASE WHEN Item.ColorNumber > 1 THEN Color.ColorCode END, "
                                "CASE WHEN Item.ColorNumber > 1 THEN Color.Description END, "
                                "CASE WHEN Item.SizeNumber > 1 THEN Size.Description END FROM Item "
                                "LEFT JOIN Style ON Item.StyleNumber = Style.StyleNumber "
                                "LEFT JOIN Color ON Item.ColorNumber = Color.ColorNumber "
                                "LEFT JOIN Size ON Item.SizeNumber = Size.SizeNumber "
                                "WHERE Item.ItemNumber = ?"),
                 {itemNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& r = rows.front();
    return ItemNames{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                     r.value(3).toString(), r.value(4).toString()};
}

QString itemDescription(Database& db, qint64 itemNumber) {
    const std::optional<ItemNames> names = readItemNames(db, itemNumber);
    if (!names) {
        return {};
    }
    // Style first, then the colour part and the size part, each after one space when not empty.
    // Style "Polo", colour "Red" and size "L" give "Polo Red L"; with no size, "Polo Red". An
    // unknown item gives an empty string.
    QString description = names->style;
    for (const QString& part : {names->color, names->size}) {
        if (!part.isEmpty()) {
            description += QLatin1Char(' ') + part;
        }
    }
    return description;
}

// Leaves out kNotApplicableColor and any colour whose status is not exactly "A".
std::vector<ColorEntry> activeColors(Database& db) {
    std::vector<ColorEntry> colors;
    db.forEach(QStringLiteral("SELECT ColorNumber, ColorCode, Description FROM Color "
                              "WHERE ColorNumber <> ? AND Status = 'A' "
                              "ORDER BY Description COLLATE OVRA_NAMES, ColorNumber"),
               {kNotApplicableColor}, [&](const QSqlQuery& q) {
                   colors.push_back(
                       {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
               });
    return colors;
}

// SizeNumber > kNotApplicableSize leaves out every size numbered at or below it. The rest follow
// the sort numbers set by renumberSizes.
std::vector<SizeEntry> activeSizes(Database& db) {
    std::vector<SizeEntry> sizes;
    db.forEach(QStringLiteral("SELECT SizeNumber, Description FROM Size "
                              "WHERE SizeNumber > ? AND Status = 'A' "
                              "ORDER BY SizeSortNumber, SizeNumber"),
               {kNotApplicableSize}, [&](const QSqlQuery& q) {
                   sizes.push_back({q.value(0).toLongLong(), q.value(1).toString()});
               });
    return sizes;
}

// Reads one colour by key whatever its status; nothing when no row matches.
std::optional<ColorRecord> readColor(Database& db, qint64 colorNumber) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT ColorNumber, ColorCode, Description FROM Color "
                                "WHERE ColorNumber = ?"),
                 {colorNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return ColorRecord{rows.front().value(0).toLongLong(), rows.front().value(1).toString(),
                       rows.front().value(2).toString()};
}

// Reads one size by key whatever its status; nothing when no row matches.
std::optional<SizeEntry> readSize(Database& db, qint64 sizeNumber) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT SizeNumber, Description FROM Size WHERE SizeNumber = ?"),
                 {sizeNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return SizeEntry{rows.front().value(0).toLongLong(), rows.front().value(1).toString()};
}

// One line by key, inactive or not; its status is turned into the active flag by the same rule as
// the pick lists.
std::optional<CatalogueEntry> readLine(Database& db, qint64 lineNumber) {
    const std::vector<Row> rows = db.query(
        QStringLiteral("SELECT LineNumber, Description, Status FROM Line WHERE LineNumber = ?"),
        {lineNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    return CatalogueEntry{rows.front().value(0).toLongLong(), rows.front().value(1).toString(),
                          isActiveStatus(rows.front().value(2))};
}

// One style by key with its line, inactive or not; nothing when no row matches.
std::optional<StyleRecord> readStyle(Database& db, qint64 styleNumber) {
    const std::vector<Row> rows =
        db.query(QStringLiteral("SELECT StyleNumber, LineNumber, Description, Status FROM Style "
                                "WHERE StyleNumber = ?"),
                 {styleNumber});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& r = rows.front();
    return StyleRecord{r.value(0).toLongLong(), r.value(1).toLongLong(), r.value(2).toString(),
                       isActiveStatus(r.value(3))};
}

} // namespace ovra
