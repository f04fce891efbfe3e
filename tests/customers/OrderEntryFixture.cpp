/*
 * Writes the fixed rows the order-entry tests run against straight into a company database through
 * Database::insert, with column names spelled as the tables have them. Money goes through
 * Currency::fromCents and optional dates through dateOrMarker, so stored values take the forms the
 * program reads. useSampleCustomers empties OrderHeader and Customer first and must run before
 * addOrder, whose rows name these customers. addItem gives each item a style and colour row
 * numbered like the item.
 */
#include "OrderEntryFixture.h"

#include "platform/Currency.h"
#include "platform/StoredValues.h"

namespace ovra::test {

namespace {

// An absent date is stored as noDateMarker() rather than null; a present one is stored as midnight
// of that day.
QVariant dateOrMarker(const QDate& date) {
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : noDateMarker();
}

// Converts whole cents to the stored currency value; 1000 cents is $10.00.
QVariant money(qint64 cents) {
    return Currency::fromCents(cents).toVariant();
}

} // namespace

// c.display fills DisplayCustomerNumber, the number shown in lists (1042 for kBellFarm), while
// c.number is the internal number the tests select by. Address1, cell phone and fax take the same
// fixed values for every customer.
void addCustomer(Database& db, const FixtureCustomer& c) {
    db.insert(QStringLiteral("Customer"),
              {{QStringLiteral("CustomerNumber"), c.number},
               {QStringLiteral("Status"), c.status},
               {QStringLiteral("CustomerType"), c.type},
               {QStringLiteral("CompanyName"), c.company},
               {QStringLiteral("FirstName"), c.first},
               {QStringLiteral("LastName"), c.last},
               {QStringLiteral("Address1"), QStringLiteral("1 Main St")},
               {QStringLiteral("city"), c.city},
               {QStringLiteral("State"), c.state},
               {QStringLiteral("zip"), c.zip},
               {QStringLiteral("CountryNumber"), c.country},
               {QStringLiteral("WorkPhone"), c.workPhone},
               {QStringLiteral("Email"), c.email},
               {QStringLiteral("Notes"), c.notes},
               {QStringLiteral("ContactByEmail"), c.contactByEmail},
               {QStringLiteral("DisplayCustomerNumber"), c.display},
               {QStringLiteral("CellPhone"), QString()},
               {QStringLiteral("FaxNumber"), QString()}});
}

void useSampleCustomers(Database& db) {
    // Orders are removed before customers, so no order is left naming a customer that is gone.
    db.exec(QStringLiteral("DELETE FROM OrderHeader"));
    db.exec(QStringLiteral("DELETE FROM Customer"));
    const QString a = QStringLiteral("A");
    const QString w = QStringLiteral("W");
    const QString r = QStringLiteral("R");
    // Fields in order: internal number, shown number, status, type, company, first, last, city,
    // state, zip, then country (1 unless given), work phone and notes. Only kAnnaSmith has status
    // 'I'. kBellFarm and kSmithsonCo are wholesale 'W'. The placeholder has shown number 0 and an
    // empty company and address.
    const FixtureCustomer customers[] = {
        {kBellFarm, 1042, a, w, "Bell Farm Supply", "John", "Bell", "Kingston", "ON", "K7L 3N6", 2},
        {kAnnaSmith, 87, "I", r, "Smith", "Anna", "Smith", "Kingston", "ON", "K7L 3N6", 2},
        {kPatOBrien, 17, a, r, "O'Brien", "Pat", "O'Brien", "Boston", "MA", "02101"},
        {kSmithsonCo, 250, a, w, "Smithson Co", "Mary", "Jones", "Albany", "NY", "12201", 1,
         "555-1234", "Prefers morning deliveries"},
        {kSamLee, 300, a, r, "Lee", "Sam", "Lee", "APO", "A3", "09001"},
        {kIdaGrant, 1234567890, a, r, "Grant", "Ida", "Grant", "Austin", "TX", "73301"},
        {kXavierLtd, 400, a, "X", "Xavier Ltd", "Kim", "Park", "Denver", "CO", "80201"},
        {kPlaceholder, 0, a, r, "", "Dummy", "Name", "", "", ""},
    };
    for (const FixtureCustomer& c : customers) {
        addCustomer(db, c);
    }
}

void addOrder(Database& db, const FixtureOrder& o) {
    const QString empty;
    // Card fields and shipping notes are written as empty strings; an unset paid or ship date goes
    // through dateOrMarker.
    db.insert(QStringLiteral("OrderHeader"),
              {{QStringLiteral("OrderNumber"), o.number},
               {QStringLiteral("CustomerNumber"), o.customer},
               {QStringLiteral("OrderDate"), QDateTime(o.orderDate, QTime(0, 0))},
               {QStringLiteral("PaidDate"), dateOrMarker(o.paidDate)},
               {QStringLiteral("InvoiceCustomer"), o.invoiced},
               {QStringLiteral("ShippingCharge"), money(o.shippingCents)},
               {QStringLiteral("Tax"), money(o.taxCents)},
               {QStringLiteral("OrderTotal"), money(o.totalCents)},
               {QStringLiteral("CCNumber"), empty},
               {QStringLiteral("CCExpirationMonth"), empty},
               {QStringLiteral("CCExpirationYear"), empty},
               {QStringLiteral("CCNotes"), empty},
               {QStringLiteral("ShippedStatus"), o.shippedStatus},
               {QStringLiteral("ShipDate"), dateOrMarker(o.shipDate)},
               {QStringLiteral("ShippingNotes"), empty},
               {QStringLiteral("CCVCode"), empty}});
}

void addOrderLine(Database& db, qint64 order, int line, qint64 item, int quantity,
                  qint64 priceCents) {
    // Price is in cents and may be negative, as on a discount line.
    db.insert(QStringLiteral("OrderDetail"), {{QStringLiteral("OrderNumber"), order},
                                              {QStringLiteral("LineNumber"), line},
                                              {QStringLiteral("ItemNumber"), item},
                                              {QStringLiteral("Quantity"), quantity},
                                              {QStringLiteral("Price"), money(priceCents)}});
}

void addInvoice(Database& db, qint64 order, const QString& invoiceNumber, const QString& poNumber) {
    db.insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), order},
                                          {QStringLiteral("InvoiceNumber"), invoiceNumber},
                                          {QStringLiteral("CustomerPONumber"), poNumber}});
}

void addItem(Database& db, const FixtureItem& item) {
    // Each item has a style and a colour of its own, numbered after it.
    db.insert(QStringLiteral("Style"), {{QStringLiteral("StyleNumber"), item.number},
                                        {QStringLiteral("Description"), item.style},
                                        {QStringLiteral("Status"), QStringLiteral("A")}});
    db.insert(QStringLiteral("Color"), {{QStringLiteral("ColorNumber"), item.number},
                                        {QStringLiteral("ColorCode"), item.colorCode},
                                        {QStringLiteral("Status"), QStringLiteral("A")}});
    // Size 1 is taken to exist already, so only other sizes get a row of their own.
    if (item.sizeNumber > 1) {
        db.insert(QStringLiteral("Size"), {{QStringLiteral("SizeNumber"), item.sizeNumber},
                                           {QStringLiteral("Description"), item.sizeDescription},
                                           {QStringLiteral("Status"), QStringLiteral("A")}});
    }
    // Style, colour and item share one number. DisplayItemNumber is that number right-aligned in
    // 20 characters, so 901 becomes seventeen spaces followed by '901'.
    db.insert(QStringLiteral("Item"),
              {{QStringLiteral("ItemNumber"), item.number},
               {QStringLiteral("StyleNumber"), item.number},
               {QStringLiteral("ColorNumber"), item.number},
               {QStringLiteral("SizeNumber"), item.sizeNumber},
               {QStringLiteral("Status"), QStringLiteral("A")},
               {QStringLiteral("TrackInventory"), item.tracked},
               {QStringLiteral("Inventory"), item.inventory},
               {QStringLiteral("DisplayItemNumber"),
                QString::number(item.number).rightJustified(20, QLatin1Char(' '))},
               {QStringLiteral("Taxable"), true}});
}

int inventoryOf(Database& db, qint64 item) {
    return db.scalar(QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"), {item})
        .toInt();
}

} // namespace ovra::test
