/*
 * Adds lines, styles, items, sources, order methods, customers and twelve orders to a company
 * inside one immediate transaction, and returns the keys so report tests can name what they
 * expect. The orders mix paid and unpaid, retail, wholesale and type 0, and include a negative and
 * a zero quantity. One line is on item 999999, which no add here creates, and four orders fall in
 * years other than 2005.
 */
#include "SalesFixture.h"

#include "ReportFixture.h"

namespace ovra::test {

namespace {

struct Line {
    qint64 item;
    qint64 quantity;
    const char* price;
};

} // namespace

SalesFixture SalesFixture::add(Database& db) {
    // The write lock is taken up front, and the keys are returned only after the commit at the
    // end.
    Transaction inOne(db, Transaction::Kind::Immediate);
    ReportFixture rows(db);
    SalesFixture keys;
    keys.lineA = rows.addLine("Fixture Line A");
    keys.lineB = rows.addLine("Fixture Line B");
    keys.mugs = rows.addStyle("Fixture Mugs", keys.lineA);
    keys.caps = rows.addStyle("Fixture Caps", keys.lineB);
    keys.hats = rows.addStyle("Old Hats", keys.lineB, "I");
    keys.scarves = rows.addStyle("Fixture Scarves", keys.lineA);
    const qint64 red = rows.addColor("Red");
    const qint64 large = rows.addSize("Large", 2);
    // Fields left out keep FixtureItem's defaults: colour 1, size 1, status A, tracked, none on
    // hand, and a default wholesale price.
    keys.mug = rows.addItem({.number = "MUG", .style = keys.mugs, .retail = money("10.00")});
    keys.cap = rows.addItem({.number = "CAP",
                             .style = keys.caps,
                             .color = red,
                             .size = large,
                             .retail = money("25.50")});
    keys.hat = rows.addItem({.number = "HAT", .style = keys.hats, .retail = money("7.25")});
    keys.scarf = rows.addItem({.number = "SCARF", .style = keys.scarves, .retail = money("5.00")});
    keys.web = rows.addSource("Web");
    keys.show = rows.addSource("Show");
    keys.phone = rows.addOrderMethod("Phone");
    keys.mail = rows.addOrderMethod("Mail");
    keys.acme = rows.addCustomer({"Acme", "John", "Smith"});
    keys.jones = rows.addCustomer({"Jones", "Mary", "Jones"});
    keys.oldCo = rows.addCustomer({"Old Co", "", "", "I"});

    auto order = [&](qint64 number, QDate date, QDate paid, int type, qint64 source, qint64 method,
                     qint64 customer, const char* total, std::initializer_list<Line> lines) {
        FixtureOrder header{.number = number,
                            .customer = customer,
                            .orderDate = date,
                            .paidDate = paid,
                            .total = money(total),
                            .orderType = type,
                            .source = source,
                            .orderMethod = method};
        rows.addOrder(header);
        qint64 lineNumber = 0;
        for (const Line& line : lines) {
            rows.addOrderLine(number, ++lineNumber, line.item, line.quantity, money(line.price));
        }
    };
    const QDate march15(2005, 3, 15);
    // The lines of 1001 sum to 3 × 10.00 − 2 × 25.50 + 1 × 10.00 = −11.00 against a total of
    // 100.00. Shipping 5.00 and tax 2.00 are set afterwards, since the lambda leaves them at their
    // defaults.
    order(1001, march15, QDate(2005, 3, 20), 1, keys.web, keys.phone, keys.acme, "100.00",
          {{keys.mug, 3, "10.00"}, {keys.cap, -2, "25.50"}, {keys.mug, 1, "10.00"}});
    db.exec("UPDATE OrderHeader SET ShippingCharge = ?, Tax = ? WHERE OrderNumber = 1001",
            {money("5.00").toVariant(), money("2.00").toVariant()});
    // 1002 has an invalid paid date, so addOrder stores the no-date marker; it is the only unpaid
    // order, and it is wholesale.
    order(1002, kMarchFirst, {}, 2, keys.show, keys.mail, keys.jones, "26.50",
          {{keys.cap, 1, "25.50"}});
    db.exec("UPDATE OrderHeader SET ShippingCharge = ?, ShippedStatus = 2 WHERE OrderNumber = 1002",
            {money("1.00").toVariant()});
    order(1003, kMarchLast, QDate(2005, 4, 2), 0, keys.web, keys.phone, keys.oldCo, "7.25",
          {{keys.hat, 1, "7.25"}});
    const QDate february28(2005, 2, 28);
    order(1004, february28, february28, 1, keys.web, keys.phone, keys.acme, "10.00",
          {{keys.mug, 1, "10.00"}});
    const QDate april1(2005, 4, 1);
    order(1005, april1, april1, 1, keys.web, keys.phone, keys.acme, "10.00",
          {{keys.mug, 1, "10.00"}});
    const QDate march10(2005, 3, 10);
    // Item 999999 has no row among these adds.
    order(1006, march10, march10, 1, keys.web, keys.phone, keys.jones, "1.00",
          {{999999, 1, "1.00"}});
    const QDate march20(2005, 3, 20);
    order(1007, march20, march20, 1, keys.show, keys.phone, keys.jones, "1234.00",
          {{keys.mug, 1234, "1.00"}});
    const QDate march25(2005, 3, 25);
    // A zero-quantity line on HAT, whose style is the only inactive one.
    order(1008, march25, march25, 1, keys.web, keys.phone, keys.acme, "0.00",
          {{keys.hat, 0, "7.25"}});
    // Each of these orders takes the otherLines entry at its own index: 1009 gets two mugs, and
    // 1012 gets a scarf. 1010 falls on 29 February 2004.
    const std::pair<qint64, QDate> otherYears[] = {{1009, QDate(2004, 12, 5)},
                                                   {1010, QDate(2004, 2, 29)},
                                                   {1011, QDate(2006, 3, 5)},
                                                   {1012, QDate(2003, 3, 10)}};
    const Line otherLines[] = {{keys.mug, 2, "10.00"},
                               {keys.hat, 1, "7.25"},
                               {keys.mug, 1, "10.00"},
                               {keys.scarf, 1, "5.00"}};
    for (std::size_t i = 0; i < std::size(otherYears); ++i) {
        const auto& [number, date] = otherYears[i];
        order(number, date, date, 1, keys.web, keys.phone, keys.acme, "10.00", {otherLines[i]});
    }
    inOne.commit();
    return keys;
}

} // namespace ovra::test
