/*
 * Fills a company database with the fixed customer, catalogue and orders that the receipt tests
 * print and check. The steps run in a set order. Every order header is cleared and company 1's
 * contact fields are rewritten. Customer kCustomer is added, and a ReportFixture over the same
 * database adds a product line, styles, a colour, a size and four items, whose ids land in the
 * public fields. The orders come last because their lines refer to those item ids. Each order's
 * Invoice, OrderShipTo and ReceiptChanges rows are inserted directly, keyed by order number.
 */
#include "ReceiptFixture.h"

#include "ReportFixture.h"

namespace ovra::test {

namespace {

// Builds an amount from whole cents: 123450 is 1,234.50 and -500 is -5.00.
Currency money(qint64 cents) {
    return Currency::fromCents(cents);
}

} // namespace

ReceiptFixture::ReceiptFixture(Database& db) {
    // Every existing order header goes first, so no order already in the database prints beside
    // the ones added below.
    db.exec(QStringLiteral("DELETE FROM OrderHeader"));
    // The fax number is set empty, so the company block has one line with no text.
    db.exec(QStringLiteral("UPDATE Company SET CompanyName = 'Harbor Supply', "
                           "Address1 = '1 Dock Road', Address2 = '', city = 'Portland', "
                           "State = 'ME', zip = '04101', PhoneNumber = '207-555-0100', "
                           "FaxNumber = '', Email = 'sales@harbor.example', "
                           "Website = 'harbor.example' WHERE CompanyNumber = 1"));
    db.insert(QStringLiteral("Customer"),
              {{QStringLiteral("CustomerNumber"), kCustomer},
               {QStringLiteral("DisplayCustomerNumber"), 300.0},
               {QStringLiteral("Status"), QStringLiteral("A")},
               {QStringLiteral("CustomerType"), QStringLiteral("R")},
               {QStringLiteral("CompanyName"), QStringLiteral("Lee")},
               {QStringLiteral("FirstName"), QStringLiteral("Sam")},
               {QStringLiteral("LastName"), QStringLiteral("Lee")},
               {QStringLiteral("Address1"), QStringLiteral("Unit 2050 Box 4190")},
               {QStringLiteral("Address2"), QString()},
               {QStringLiteral("city"), QStringLiteral("APO")},
               {QStringLiteral("State"), QStringLiteral("A2")},
               {QStringLiteral("zip"), QStringLiteral("09001")},
               {QStringLiteral("CountryNumber"), 1},
               {QStringLiteral("CellPhone"), QString()},
               {QStringLiteral("FaxNumber"), QString()}});

    // The catalogue helper writes into the same database as db, so its rows sit beside the ones
    // inserted directly here.
    ReportFixture catalogue(db);
    const qint64 line = catalogue.addLine(QStringLiteral("Clothing"));
    const qint64 shirts = catalogue.addStyle(QStringLiteral("Shirt"), line);
    const qint64 caps = catalogue.addStyle(QStringLiteral("Cap"), line);
    const qint64 discounts = catalogue.addStyle(QStringLiteral("Order Discount"), line);
    const qint64 blue = catalogue.addColor(QStringLiteral("Blue"));
    const qint64 large = catalogue.addSize(QStringLiteral("Large"), 9);
    // Colour and size default to 1. Only the blue shirt overrides them, and the layout test
    // expects its line as "A200 - Shirt Blue Large" while the others show just the style.
    const auto item = [&catalogue](const char* number, qint64 style, qint64 color = 1,
                                   qint64 size = 1) {
        FixtureItem added;
        added.number = QLatin1String(number);
        added.style = style;
        added.color = color;
        added.size = size;
        return catalogue.addItem(added);
    };
    // Item ids are kept in public members so tests can add more lines for the same products, as
    // the long-order test does with blueShirt.
    shirt = item("A100", shirts);
    blueShirt = item("A200", shirts, blue, large);
    cap = item("A300", caps);
    discount = item("DISC", discounts);

    // The stored amounts are 1,234.50, 20.00 and 7.50. The three lines below come to 7.00 +
    // 1,000.00 + 200.00 = 1,207.00, and 1,207.00 + 20.00 + 7.50 = 1,234.50.
    catalogue.addOrder({kPaidOrder, kCustomer, QDate(2024, 3, 5), QDate(2024, 3, 5), money(123450),
                        money(2000), money(750), 1});
    // Lines are stored as 3, 1, 2, so the cap line is added first although it has the highest
    // number.
    catalogue.addOrderLine(kPaidOrder, 3, cap, 2, money(350));
    catalogue.addOrderLine(kPaidOrder, 1, shirt, 1, money(100000));
    catalogue.addOrderLine(kPaidOrder, 2, blueShirt, 1, money(20000));

    // A paid order's invoice row prints nothing.
    db.insert(QStringLiteral("Invoice"),
              {{QStringLiteral("OrderNumber"), kPaidOrder},
               {QStringLiteral("InvoiceNumber"), QStringLiteral("INV-5")},
               {QStringLiteral("CustomerPONumber"), QStringLiteral("PO-5")},
               {QStringLiteral("Notes"), QString()}});

    // The second date is left null, whereas kPaidOrder has both dates set.
    catalogue.addOrder({kUnpaidOrder, kCustomer, QDate(2024, 3, 9), QDate(), money(2500), money(0),
                        money(500), 2});
    catalogue.addOrderLine(kUnpaidOrder, 1, blueShirt, 1, money(2500));
    // The discount is an ordinary item line with a negative unit price, 1 x -5.00.
    catalogue.addOrderLine(kUnpaidOrder, 2, discount, 1, money(-500));
    db.insert(QStringLiteral("Invoice"),
              {{QStringLiteral("OrderNumber"), kUnpaidOrder},
               {QStringLiteral("InvoiceNumber"), QStringLiteral("INV-7")},
               {QStringLiteral("CustomerPONumber"), QStringLiteral("PO-42")},
               {QStringLiteral("Notes"), QString()}});
    db.insert(QStringLiteral("OrderShipTo"),
              {{QStringLiteral("OrderNumber"), kUnpaidOrder},
               {QStringLiteral("CompanyName"), QStringLiteral("Kim")},
               {QStringLiteral("FirstName"), QStringLiteral("Pat")},
               {QStringLiteral("LastName"), QStringLiteral("Kim")},
               {QStringLiteral("Address1"), QStringLiteral("PSC 1234 Box 5")},
               {QStringLiteral("Address2"), QString()},
               {QStringLiteral("city"), QStringLiteral("APO")},
               {QStringLiteral("State"), QStringLiteral("A2")},
               {QStringLiteral("zip"), QStringLiteral("09002")},
               {QStringLiteral("CountryNumber"), 1}});
    // Empty paid-line and terms values, with a special note that belongs to this order alone.
    db.insert(QStringLiteral("ReceiptChanges"),
              {{QStringLiteral("OrderNumber"), kUnpaidOrder},
               {QStringLiteral("PaidLine"), QString()},
               {QStringLiteral("InvoiceTerms"), QString()},
               {QStringLiteral("SpecialNotes"), QStringLiteral("Leave at the gate.")}});

    // Zero amounts and no lines at all, for printing the empty case.
    catalogue.addOrder({kEmptyOrder, kCustomer, QDate(2024, 3, 12), QDate(2024, 3, 12), money(0),
                        money(0), money(0), 3});
}

} // namespace ovra::test
