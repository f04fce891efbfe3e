/*
 * Adds the customers, styles, items and number options the order tests rely on, all inside one
 * immediate transaction that addOrderFixture commits at its end. It changes template data only
 * through UPDATE, for state tax rates and options, so those template rows must already exist. It
 * creates new data only through insert, for customers, styles and items. The helpers in the
 * anonymous namespace each write one row with fixed defaults. inventoryOf lets tests read stock
 * back after an order changes it.
 */
#include "OrderFixture.h"

#include "core/TextFormatting.h"
#include "platform/Currency.h"

namespace ovra::test::orders {

namespace {

// The last name also fills CompanyName, and the customer number is repeated as a double in
// DisplayCustomerNumber. Every customer gets the same first name, address and empty phone fields,
// with status "A".
void addCustomer(Database& db, qint64 number, const QString& type, const QString& last,
                 const QString& state, int country, bool exempt, double discount) {
    db.insert(QStringLiteral("Customer"),
              {{QStringLiteral("CustomerNumber"), number},
               {QStringLiteral("Status"), QStringLiteral("A")},
               {QStringLiteral("CustomerType"), type},
               {QStringLiteral("CompanyName"), last},
               {QStringLiteral("FirstName"), QStringLiteral("Pat")},
               {QStringLiteral("LastName"), last},
               {QStringLiteral("Address1"), QStringLiteral("1 Main St")},
               {QStringLiteral("city"), QStringLiteral("Portland")},
               {QStringLiteral("State"), state},
               {QStringLiteral("zip"), QStringLiteral("04101")},
               {QStringLiteral("CountryNumber"), country},
               {QStringLiteral("TaxExempt"), exempt},
               {QStringLiteral("DisplayCustomerNumber"), double(number)},
               {QStringLiteral("DiscountPct"), discount},
               {QStringLiteral("CellPhone"), QString()},
               {QStringLiteral("FaxNumber"), QString()}});
}

// Prices arrive in cents and are stored through Currency, so 5000 becomes 50.00. Every item is put
// in line kLine regardless of its style.
void addItem(Database& db, qint64 number, qint64 style, const QString& display, qint64 color,
             qint64 size, const QString& status, qint64 retailCents, qint64 wholesaleCents,
             bool tracked, qint64 inventory, bool taxable) {
    // PadText is given a local copy of the display text rather than the const parameter itself,
    // and is asked for width 20 with "L".
    QString padded = display;
    // SizeSortNumber is one below the size number but never below zero: size 4 gives 3, size 2
    // gives 1, size 1 gives 0.
    db.insert(QStringLiteral("Item"),
              {{QStringLiteral("ItemNumber"), number},
               {QStringLiteral("LineNumber"), kLine},
               {QStringLiteral("StyleNumber"), style},
               {QStringLiteral("ColorNumber"), color},
               {QStringLiteral("SizeNumber"), size},
               {QStringLiteral("SizeSortNumber"), size > 1 ? size - 1 : 0},
               {QStringLiteral("Status"), status},
               {QStringLiteral("WholesalePrice"), Currency::fromCents(wholesaleCents).toVariant()},
               {QStringLiteral("RetailPrice"), Currency::fromCents(retailCents).toVariant()},
               {QStringLiteral("TrackInventory"), tracked},
               {QStringLiteral("Inventory"), inventory},
               {QStringLiteral("DisplayItemNumber"), PadText(padded, 20, QStringLiteral("L"))},
               {QStringLiteral("Taxable"), taxable}});
}

// Uses UPDATE, not insert, so an option number with no template row is left unset without any
// error.
void setOption(Database& db, int number, double value) {
    db.exec(QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = ?"),
            {value, number});
}

} // namespace

// Everything below runs in one immediate transaction and becomes visible only at commit. A caller
// must not depend on partial rows if it fails earlier.
void addOrderFixture(Database& db) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    // These UPDATEs touch nothing unless the template already holds the ME and A2 state rows.
    db.exec(QStringLiteral("UPDATE State SET TaxRate = 7.25 WHERE StateCode = 'ME'"));
    db.exec(QStringLiteral("UPDATE State SET TaxRate = 4.5 WHERE StateCode = 'A2'"));
    // C1 and C3 share state ME and differ in country, 1 versus 3. C4 is the only customer in A2.
    addCustomer(db, kC1, QStringLiteral("R"), QStringLiteral("Ames"), QStringLiteral("ME"), 1,
                false, 10);
    addCustomer(db, kC2, QStringLiteral("W"), QStringLiteral("Burke"), QStringLiteral("VT"), 1,
                true, 0);
    addCustomer(db, kC3, QStringLiteral("R"), QStringLiteral("Castro"), QStringLiteral("ME"), 3,
                false, 0);
    addCustomer(db, kC4, QStringLiteral("R"), QStringLiteral("Dunn"), QStringLiteral("A2"), 1,
                false, 0);
    // The styles are inserted before the items so every item's StyleNumber already names a row.
    for (const auto& [number, name] : {std::pair{kTestMug, QStringLiteral("Test Mug")},
                                       {kLoneJug, QStringLiteral("Lone Jug")}}) {
        db.insert(QStringLiteral("Style"), {{QStringLiteral("StyleNumber"), number},
                                            {QStringLiteral("LineNumber"), kLine},
                                            {QStringLiteral("Description"), name},
                                            {QStringLiteral("Status"), QStringLiteral("A")}});
    }
    // Arguments after the status are retail cents, wholesale cents, tracked, inventory and
    // taxable. Only item A and the jug item are tracked, with stock 10 and 4.
    addItem(db, kItemA, kTestMug, QStringLiteral("12"), 2, 2, QStringLiteral("A"), 5000, 3000, true,
            10, true);
    addItem(db, kItemB, kTestMug, QStringLiteral("B-7"), 1, 1, QStringLiteral("A"), 2000, 1200,
            false, 0, false);
    addItem(db, kInactiveItem, kTestMug, QStringLiteral("X-9"), 3, 3, QStringLiteral("I"), 900, 500,
            false, 0, true);
    addItem(db, kQuoteItem, kTestMug, QStringLiteral("O'Brien-1"), 2, 4, QStringLiteral("A"), 1500,
            1000, false, 0, true);
    addItem(db, kJugItem, kLoneJug, QStringLiteral("J-1"), 1, 1, QStringLiteral("A"), 3500, 2000,
            true, 4, true);
    // The option numbers and values are written as given and are not interpreted here.
    setOption(db, 40, 1);
    setOption(db, 411, 50);
    setOption(db, 412, 100);
    setOption(db, 413, 200);
    setOption(db, 401, 5);
    setOption(db, 402, 8);
    setOption(db, 403, 10);
    transaction.commit();
}

// Returns 0 when no item row matches, since an empty scalar converts to 0 through toLongLong.
qint64 inventoryOf(Database& db, qint64 item) {
    return db.scalar(QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"), {item})
        .toLongLong();
}

} // namespace ovra::test::orders
