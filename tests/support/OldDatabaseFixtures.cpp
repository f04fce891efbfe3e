/*
 * Builds company databases as older versions of the program left them, and renders any database as
 * text for comparison. createOldCompanyDatabase always starts from layout 3 (the tables, fixed
 * rows, options and business rows, committed in one transaction), then runs each upgrade step in
 * age order up to the requested layout, adding each era's rows right after its step.
 * oldBusinessRows joins the same row lists in the same order, so a test can look each business row
 * up again after its own upgrade. schemaOf and contentsOf print stored tables, indexes and rows as
 * text lines, so two databases can be compared line by line.
 */
#include "OldDatabaseFixtures.h"

#include "ScriptedMessages.h"
#include "core/OptionVocabulary.h"
#include "core/ProgramHolders.h"
#include "platform/StoredValues.h"
#include "schema/DataModel.h"
#include "schema/TableDefinition.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::test {

using schema::Layout;

namespace {

// Every table name, column name and text value below goes through this, so non-ASCII literals keep
// their UTF-8 meaning.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A date in the text form storedDate gives a QDate, so fixture dates are written the way the
// program writes them; day(2004, 3, 1) is 1 March 2004 in that form.
QString day(int year, int month, int dayOfMonth) {
    return storedDate(QDate(year, month, dayOfMonth));
}

// The layout-3 business rows, in the order they are inserted. They refer to numbers that
// createLayout3 writes first (countries 1 to 3, colour 1 and size 1) or that come earlier in this
// list (source, method, line, style, colour 2, size 2). Yes/no fields hold 0 or -1. Order 4
// carries neither an order date nor a paid date. Orders 2 and 3 store the no-date marker as their
// paid date.
std::vector<FixtureRow> layout3Rows() {
    // The money fields are consistent with each other. Order 1 has two of item 1 at 125000, which
    // is 250000; adding shipping 45000 and tax 10313 gives its total of 305313. Order 2 is 99900
    // plus a -1 × 0 line for item 7, so 99900. Among the display item numbers,
    // "ABCDEFGHIJKLMNOPQRSTUVWX" (24 characters) and "ABCDEFGHIJKLMNOPQRSTUVWXYZ" (26) share their
    // first 20.
    return {
        {s("Source"),
         {{s("SourceNumber"), 1}, {s("Description"), s("Trade Show")}, {s("Status"), s("A")}}},
        {s("OrderMethod"),
         {{s("OrderMethodNumber"), 1}, {s("Description"), s("Phone")}, {s("Status"), s("A")}}},
        {s("Line"), {{s("LineNumber"), 1}, {s("Description"), s("Shirts")}, {s("Status"), s("A")}}},
        {s("Style"),
         {{s("StyleNumber"), 1},
          {s("LineNumber"), 1},
          {s("Description"), s("Polo")},
          {s("Status"), s("A")}}},
        {s("Color"),
         {{s("ColorNumber"), 2},
          {s("ColorCode"), s("RED")},
          {s("Description"), s("Red")},
          {s("Status"), s("A")}}},
        {s("Size"),
         {{s("SizeNumber"), 2},
          {s("SizeSortNumber"), 1},
          {s("Description"), s("Large")},
          {s("Status"), s("A")}}},
        // Item numbers that collide once trimmed, cased as the index compares and cut to 20.
        {s("Item"),
         {{s("ItemNumber"), 1},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 2},
          {s("SizeNumber"), 2},
          {s("SizeSortNumber"), 1},
          {s("Status"), s("A")},
          {s("WholesalePrice"), 60000},
          {s("RetailPrice"), 125000},
          {s("TrackInventory"), -1},
          {s("Inventory"), 7},
          {s("DisplayItemNumber"), s("A12")}}},
        {s("Item"),
         {{s("ItemNumber"), 2},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("A")},
          {s("RetailPrice"), 99900},
          {s("DisplayItemNumber"), s(" A12 ")}}},
        {s("Item"),
         {{s("ItemNumber"), 3},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("I")},
          {s("DisplayItemNumber"), s("a12")}}},
        {s("Item"),
         {{s("ItemNumber"), 4},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("A")},
          {s("DisplayItemNumber"), s("ABCDEFGHIJKLMNOPQRSTUVWX")}}},
        {s("Item"),
         {{s("ItemNumber"), 5},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("A")},
          {s("DisplayItemNumber"), s("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}}},
        {s("Item"),
         {{s("ItemNumber"), 6},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("A")},
          {s("DisplayItemNumber"), s("A12-2")}}},
        {s("Item"),
         {{s("ItemNumber"), 7},
          {s("LineNumber"), 1},
          {s("StyleNumber"), 1},
          {s("ColorNumber"), 1},
          {s("SizeNumber"), 1},
          {s("Status"), s("A")},
          {s("DisplayItemNumber"), s("B7")}}},
        {s("Customer"),
         {{s("CustomerNumber"), 1},
          {s("Status"), s("A")},
          {s("CustomerType"), s("R")},
          {s("CompanyName"), s("Brightwater Goods")},
          {s("FirstName"), s("Ada")},
          {s("LastName"), s("Fenn")},
          {s("Address1"), s("1 Harbour Rd")},
          {s("city"), s("Portland")},
          {s("State"), s("ME")},
          {s("zip"), s("04101")},
          {s("CountryNumber"), 1},
          {s("Email"), s("ada@example.com")},
          {s("TaxExempt"), 0},
          {s("Notes"), s("Prefers mornings")},
          {s("DateAdded"), day(2003, 2, 3)},
          {s("DateChanged"), day(2004, 7, 9)}}},
        {s("Customer"),
         {{s("CustomerNumber"), 2},
          {s("Status"), s("I")},
          {s("CustomerType"), s("W")},
          {s("CompanyName"), s("O'Neil")},
          {s("FirstName"), s("Ros")},
          {s("LastName"), s("O'Neil")},
          {s("CountryNumber"), 3},
          {s("TaxExempt"), -1},
          {s("DateAdded"), day(2003, 5, 1)},
          {s("DateChanged"), day(2003, 5, 1)}}},
        {s("Customer"),
         {{s("CustomerNumber"), 3},
          {s("Status"), s("A")},
          {s("CustomerType"), s("R")},
          {s("CompanyName"), s("Quill")},
          {s("LastName"), s("Quill")},
          {s("CountryNumber"), 2},
          {s("State"), s("ON")},
          {s("DateAdded"), day(2004, 1, 12)},
          {s("DateChanged"), day(2004, 1, 12)}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 1},
          {s("CustomerNumber"), 1},
          {s("OrderDate"), day(2004, 3, 1)},
          {s("PaidDate"), day(2004, 3, 2)},
          {s("OrderType"), 1},
          {s("OrderMethod"), 1},
          {s("SourceNumber"), 1},
          {s("PaymentType"), 1},
          {s("DifferentShipTo"), 0},
          {s("InvoiceCustomer"), 0},
          {s("ShippingCharge"), 45000},
          {s("Tax"), 10313},
          {s("OrderTotal"), 305313}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 1},
          {s("LineNumber"), 1},
          {s("ItemNumber"), 1},
          {s("Quantity"), 2},
          {s("Price"), 125000},
          {s("OrderDate"), day(2004, 3, 1)},
          {s("PaidDate"), day(2004, 3, 2)},
          {s("OrderType"), 1},
          {s("SourceNumber"), 1},
          {s("OrderMethod"), 1},
          {s("PaymentType"), 1}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 2},
          {s("CustomerNumber"), 2},
          {s("OrderDate"), day(2004, 4, 5)},
          {s("PaidDate"), storedDateTime(noDateMarker())},
          {s("OrderType"), 2},
          {s("PaymentType"), 2},
          {s("DifferentShipTo"), -1},
          {s("InvoiceCustomer"), 0},
          {s("OrderTotal"), 99900}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 2},
          {s("LineNumber"), 1},
          {s("ItemNumber"), 2},
          {s("Quantity"), 1},
          {s("Price"), 99900}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 2},
          {s("LineNumber"), 2},
          {s("ItemNumber"), 7},
          {s("Quantity"), -1},
          {s("Price"), 0}}},
        {s("OrderShipTo"),
         {{s("OrderNumber"), 2},
          {s("CompanyName"), s("O'Neil Depot")},
          {s("Address1"), s("9 Quay St")},
          {s("city"), s("Cork")},
          {s("CountryNumber"), 3}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 3},
          {s("CustomerNumber"), 3},
          {s("OrderDate"), day(2004, 6, 30)},
          {s("PaidDate"), storedDateTime(noDateMarker())},
          {s("OrderType"), 1},
          {s("PaymentType"), 1},
          {s("InvoiceCustomer"), -1},
          {s("OrderTotal"), 250000}}},
        {s("Invoice"),
         {{s("OrderNumber"), 3},
          {s("InvoiceNumber"), s("INV-0003")},
          {s("CustomerPONumber"), s("PO 77")},
          {s("Notes"), s("Net 30")}}},
        // An order saved without an order date.
        {s("OrderHeader"),
         {{s("OrderNumber"), 4},
          {s("CustomerNumber"), 1},
          {s("OrderType"), 1},
          {s("PaymentType"), 2}}},
        {s("InventoryTran"),
         {{s("TransactionNumber"), 1},
          {s("ItemNumber"), 1},
          {s("TransactionDate"), day(2004, 2, 2)},
          {s("Quantity"), 10},
          {s("Description"), s("Received")},
          {s("Notes"), s("")}}},
        {s("InventoryTran"),
         {{s("TransactionNumber"), 2},
          {s("ItemNumber"), 1},
          {s("TransactionDate"), day(2004, 2, 9)},
          {s("Quantity"), -3},
          {s("Description"), s("Damaged")}}},
        {s("Reminder"),
         {{s("ReminderNumber"), 1},
          {s("ReminderDate"), day(2004, 9, 1)},
          {s("Description"), s("Order labels")},
          {s("Notes"), s("Two boxes")}}},
    };
}

// The rows added once step 4.0 has run. Transaction payees are meant to be matched against the
// Payee rows. "Acme Supply" and "ACME SUPPLY" differ only in case, and "  O'Neil  " only in
// spaces. "New Vendor" and "new vendor " have no Payee row. One payee is empty. "dup" meets two
// payees, "Dup" (active) and "dup" (status I). Transaction 2 names subaccount 1 of account 118,
// which is the Subaccount row here, while transaction 4 uses 118 with subaccount 0.
std::vector<FixtureRow> layout4Rows() {
    // Order 5 for customer 4 is one of item 1 at 125000, which equals its total of 125000.
    return {
        {s("Customer"),
         {{s("CustomerNumber"), 4},
          {s("Status"), s("A")},
          {s("CustomerType"), s("R")},
          {s("CompanyName"), s("Nox")},
          {s("LastName"), s("Nox")},
          {s("CountryNumber"), 1},
          {s("DateAdded"), day(2004, 11, 2)},
          {s("DateChanged"), day(2004, 11, 2)},
          {s("ContactByEmail"), 0}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 5},
          {s("CustomerNumber"), 4},
          {s("OrderDate"), day(2004, 11, 2)},
          {s("PaidDate"), day(2004, 11, 2)},
          {s("OrderType"), 1},
          {s("PaymentType"), 1},
          {s("OrderTotal"), 125000}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 5},
          {s("LineNumber"), 1},
          {s("ItemNumber"), 1},
          {s("Quantity"), 1},
          {s("Price"), 125000}}},
        {s("ReceiptChanges"),
         {{s("OrderNumber"), 5},
          {s("PaidLine"), s("Paid by cheque")},
          {s("InvoiceTerms"), s("")},
          {s("SpecialNotes"), s("Gift wrap")}}},
        {s("Subaccount"),
         {{s("AccountNumber"), 118},
          {s("SubaccountNumber"), 1},
          {s("AccountType"), 2},
          {s("Status"), s("A")},
          {s("Description"), s("Paper")},
          {s("Notes"), s("")}}},
        {s("Payee"),
         {{s("PayeeNumber"), 1}, {s("Status"), s("A")}, {s("Description"), s("Acme Supply")}}},
        {s("Payee"),
         {{s("PayeeNumber"), 2}, {s("Status"), s("A")}, {s("Description"), s("O'Neil")}}},
        {s("Payee"), {{s("PayeeNumber"), 3}, {s("Status"), s("A")}, {s("Description"), s("Dup")}}},
        {s("Payee"), {{s("PayeeNumber"), 4}, {s("Status"), s("I")}, {s("Description"), s("dup")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 1},
          {s("AccountNumber"), 1},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 1},
          {s("TransactionDate"), day(2004, 10, 1)},
          {s("Payee"), s("Acme Supply")},
          {s("Amount"), 5000000},
          {s("Notes"), s("Fair takings")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 2},
          {s("AccountNumber"), 118},
          {s("SubaccountNumber"), 1},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 2)},
          {s("Payee"), s("Acme Supply")},
          {s("Amount"), 129900},
          {s("Notes"), s("")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 3},
          {s("AccountNumber"), 120},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 3)},
          {s("Payee"), s("  O'Neil  ")},
          {s("Amount"), 3700},
          {s("Notes"), s("Stamps")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 4},
          {s("AccountNumber"), 118},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 4)},
          {s("Payee"), s("ACME SUPPLY")},
          {s("Amount"), 10000},
          {s("Notes"), s("")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 5},
          {s("AccountNumber"), 127},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 5)},
          {s("Payee"), s("New Vendor")},
          {s("Amount"), 45000},
          {s("Notes"), s("")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 6},
          {s("AccountNumber"), 127},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 6)},
          {s("Payee"), s("new vendor ")},
          {s("Amount"), 45000},
          {s("Notes"), s("")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 7},
          {s("AccountNumber"), 117},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 7)},
          {s("Payee"), s("")},
          {s("Amount"), 1000},
          {s("Notes"), s("Cash")}}},
        {s("Transaction"),
         {{s("TransactionNumber"), 8},
          {s("AccountNumber"), 117},
          {s("SubaccountNumber"), 0},
          {s("AccountType"), 2},
          {s("TransactionDate"), day(2004, 10, 8)},
          {s("Payee"), s("dup")},
          {s("Amount"), 2000},
          {s("Notes"), s("")}}},
    };
}

// The rows added once step 5.0 has run. Customer 5 has display number 1005, which differs from its
// CustomerNumber of 5. Order 6 is one of item 1 at 60000, the same as that item's WholesalePrice
// and the order's total. The order has card fields, shipped status 2 and the no-date marker as its
// ship date.
std::vector<FixtureRow> layout5Rows() {
    return {
        {s("Customer"),
         {{s("CustomerNumber"), 5},
          {s("Status"), s("A")},
          {s("CustomerType"), s("W")},
          {s("CompanyName"), s("Pell & Co")},
          {s("LastName"), s("Pell")},
          {s("CountryNumber"), 1},
          {s("DateAdded"), day(2005, 1, 20)},
          {s("DateChanged"), day(2005, 1, 20)},
          {s("ContactByEmail"), -1},
          {s("DisplayCustomerNumber"), 1005}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 6},
          {s("CustomerNumber"), 5},
          {s("OrderDate"), day(2005, 1, 21)},
          {s("PaidDate"), day(2005, 1, 21)},
          {s("OrderType"), 2},
          {s("PaymentType"), 1},
          {s("OrderTotal"), 60000},
          {s("CCNumber"), s("4111111111111111")},
          {s("CCVcode"), s("123")},
          {s("CCExpirationMonth"), s("09")},
          {s("CCExpirationYear"), s("2007")},
          {s("CCNotes"), s("Call first")},
          {s("ShippedStatus"), 2},
          {s("ShipDate"), storedDateTime(noDateMarker())},
          {s("ShippingNotes"), s("Back order")}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 6},
          {s("LineNumber"), 1},
          {s("ItemNumber"), 1},
          {s("Quantity"), 1},
          {s("Price"), 60000}}},
        {s("Contact"),
         {{s("ContactNumber"), 1},
          {s("CompanyName"), s("Mill Fabrics")},
          {s("FirstName"), s("Jo")},
          {s("LastName"), s("Mill")},
          {s("Address1"), s("4 Loom Way")},
          {s("Address2"), s("")},
          {s("City"), s("Lowell")},
          {s("State"), s("MA")},
          {s("Zip"), s("01850")},
          {s("CountryNumber"), 1},
          {s("PhoneNumber"), s("555-0101")},
          {s("FaxNumber"), s("")},
          {s("Email"), s("")},
          {s("WebSite"), s("")},
          {s("Notes"), s("")}}},
    };
}

// The rows added once step 5.1 has run: a second Security row whose SecurityString is 100 'N'
// characters, and order 7 for customer 1. Order 7 is one of item 4, the one with the 24-character
// display number, at 125000, and has a four-character card code and a real ship date.
std::vector<FixtureRow> layout51Rows() {
    return {
        {s("Security"),
         {{s("SecurityIDNumber"), 2},
          {s("User"), s("Counter Clerk")},
          {s("UserID"), s("clerk")},
          {s("Password"), s("Secret1")},
          {s("LogIn"), s("2005-03-01 09:00:00")},
          {s("LogOut"), s("2005-03-01 17:30:00")},
          {s("SecurityString"), QString(100, QLatin1Char('N'))}}},
        {s("OrderHeader"),
         {{s("OrderNumber"), 7},
          {s("CustomerNumber"), 1},
          {s("OrderDate"), day(2005, 3, 2)},
          {s("PaidDate"), day(2005, 3, 2)},
          {s("OrderType"), 1},
          {s("PaymentType"), 1},
          {s("OrderTotal"), 125000},
          {s("CCNumber"), s("5500000000000004")},
          {s("CCVCode"), s("1234")},
          {s("CCExpirationMonth"), s("12")},
          {s("CCExpirationYear"), s("2008")},
          {s("CCNotes"), s("")},
          {s("ShippedStatus"), 1},
          {s("ShipDate"), day(2005, 3, 3)},
          {s("ShippingNotes"), s("")}}},
        {s("OrderDetail"),
         {{s("OrderNumber"), 7},
          {s("LineNumber"), 1},
          {s("ItemNumber"), 4},
          {s("Quantity"), 1},
          {s("Price"), 125000}}},
    };
}

// Inserts in vector order, one Database::insert per row, without a transaction of its own. Each
// caller (createLayout3 and insertEraRows) wraps it in one, so a whole era commits at once.
void insertRows(Database& db, const std::vector<FixtureRow>& rows) {
    for (const FixtureRow& row : rows) {
        db.insert(row.table, row.fields);
    }
}

// The option rows a layout-3 template held: every row the template still provides, and the rows
// of retired meanings that step 5.1 deletes.
void insertLayout3Options(Database& db) {
    // Only options whose createdBy is "T" are written, and memo-table options never are. Each
    // becomes one row in NumberOptions or StringOptions.
    for (const OptionDefinition& option : optionVocabulary()) {
        if (option.createdBy != QLatin1String("T") || option.table == OptionTable::Memo) {
            continue;
        }
        // The vocabulary's default is the stored value, except for number option 11 below.
        QVariant value = option.defaultValue;
        if (option.table == OptionTable::Number && option.number == 11) {
            value = 2; // the home country is Canada
        }
        // Number-table options go to NumberOptions, and every other non-memo table to
        // StringOptions. Both get the same three columns.
        db.insert(option.table == OptionTable::Number ? s("NumberOptions") : s("StringOptions"),
                  {{s("OptionNumber"), option.number},
                   {s("Option"), value},
                   {s("OptionDescription"), option.description}});
    }
    // Pairs of option number and stored value. Each becomes a NumberOptions row described as "Old
    // option", written after the vocabulary rows.
    const std::vector<std::pair<int, QVariant>> retired = {
        {2, 0},   {3, 1},   {5, 0},   {6, -1},  {7, 3},   {10, 4.5}, {14, 0},  {15, 0},
        {201, 0}, {202, 0}, {203, 0}, {204, 0}, {205, 0}, {206, 0},  {207, 0}, {208, 0}};
    for (const auto& [number, value] : retired) {
        db.insert(s("NumberOptions"), {{s("OptionNumber"), number},
                                       {s("Option"), value},
                                       {s("OptionDescription"), s("Old option")}});
    }
}

// All of layout 3 in one transaction, committed only at the end. The tables come first, then the
// fixed rows, options and business rows, since the business rows refer to the fixed rows' numbers.
void createLayout3(Database& db) {
    Transaction transaction(db);
    for (const schema::TableDefinition& table : schema::tablesAtLayout(Layout::V30)) {
        schema::createTable(db, table);
    }
    // The single ProgramVersion row, which stamp later rewrites after each step.
    db.insert(s("ProgramVersion"),
              {{s("ProgramVersion"), 3.0}, {s("VersionDate"), s("May 1, 2002")}});
    // Fixed rows of the layout-3 template, each written as one row.
    db.insert(s("CompactCount"), {{s("CompactCounter"), 3}});
    db.insert(s("LastBackupWarning"), {{s("LastBackupWarning"), day(2004, 12, 1)}});
    db.insert(s("Company"), {{s("CompanyNumber"), 1},
                             {s("CompanyName"), s("Harbour Knits")},
                             {s("city"), s("Halifax")}});
    // Countries 1 to 3 are the numbers used by the customers and the ship-to row. Country 2 is the
    // one option 11 is set to.
    db.insert(s("Country"), {{s("CountryNumber"), 1}, {s("Description"), s("United States")}});
    db.insert(s("Country"), {{s("CountryNumber"), 2}, {s("Description"), s("Canada")}});
    db.insert(s("Country"), {{s("CountryNumber"), 3}, {s("Description"), s("Ireland")}});
    db.insert(s("State"),
              {{s("StateNumber"), 1}, {s("StateCode"), s("ME")}, {s("Description"), s("Maine")}});
    db.insert(
        s("State"),
        {{s("StateNumber"), 2}, {s("StateCode"), s("MA")}, {s("Description"), s("Massachusetts")}});
    db.insert(
        s("Province"),
        {{s("ProvinceNumber"), 1}, {s("ProvinceCode"), s("ON")}, {s("Description"), s("Ontario")}});
    // Colour 1 and size 1 are what items 2 to 7 use. Item 1 uses colour 2 and size 2, which come
    // from layout3Rows.
    db.insert(s("Color"), {{s("ColorNumber"), 1},
                           {s("ColorCode"), s("N/A")},
                           {s("Description"), s("Not Applicable")},
                           {s("Status"), s("A")}});
    db.insert(s("Size"), {{s("SizeNumber"), 1},
                          {s("SizeSortNumber"), 0},
                          {s("Description"), s("Not Applicable")},
                          {s("Status"), s("A")}});
    // Options go in before the business rows. Both are still inside the same transaction.
    insertLayout3Options(db);
    insertRows(db, layout3Rows());
    transaction.commit();
}

// Sets the version of every ProgramVersion row to the number schema::layoutVersionNumber gives the
// layout. createLayout3 writes one such row, so that row is the one changed.
void stamp(Database& db, Layout layout) {
    db.exec(s("UPDATE ProgramVersion SET ProgramVersion = ?"),
            {schema::layoutVersionNumber(layout)});
}

// Takes the database through one of the program's own steps, as the program of that time did.
void applyStep(Database& db, void (*step)(schema::UpgradeStepContext&), Layout reaches) {
    // The step reports through this message sink instead of real dialogs.
    ScriptedMessages messages;
    schema::UpgradeStepContext context{db, messages};
    db.exec(s("PRAGMA foreign_keys = OFF"));
    {
        Transaction transaction(db);
        step(context);
        // The new version is stamped in the same transaction as the step, so the step's changes
        // and the version commit together.
        stamp(db, reaches);
        transaction.commit();
    }
    db.exec(s("PRAGMA foreign_keys = ON"));
}

// One era's rows in a single transaction of their own, after the step that reached that era has
// committed.
void insertEraRows(Database& db, const std::vector<FixtureRow>& rows) {
    Transaction transaction(db);
    insertRows(db, rows);
    transaction.commit();
}

} // namespace

// Compares layouts with >=, relying on older layouts ordering lower. For V50, steps 3.1, 4.0 and
// 5.0 run, with the layout-4 rows after 4.0 and the layout-5 rows after 5.0; step 5.1 never runs.
// Step 3.1 adds no rows of its own.
void createOldCompanyDatabase(const QString& path, Layout layout) {
    const auto db = Database::open(path, Database::OpenMode::Create);
    createLayout3(*db);
    if (layout >= Layout::V31) {
        applyStep(*db, schema::ApplyUpgradeStep31, Layout::V31);
    }
    if (layout >= Layout::V40) {
        applyStep(*db, schema::ApplyUpgradeStep40, Layout::V40);
        insertEraRows(*db, layout4Rows());
    }
    if (layout >= Layout::V50) {
        applyStep(*db, schema::ApplyUpgradeStep50, Layout::V50);
        insertEraRows(*db, layout5Rows());
    }
    if (layout >= Layout::V51) {
        // Step 5.1 deletes the retired option rows. The option-1 row below is written afterwards
        // and outside any transaction, so the step never sees it.
        applyStep(*db, schema::ApplyUpgradeStep51, Layout::V51);
        insertEraRows(*db, layout51Rows());
        // Every start of a 5.1 program re-created option row 1.
        db->insert(s("NumberOptions"), {{s("OptionNumber"), 1},
                                        {s("Option"), 0},
                                        {s("OptionDescription"), s("Select Before Reports")}});
    }
}

// The same row lists createOldCompanyDatabase inserts, in the same order. The fixed rows, the
// option rows and 5.1's option row 1 are not included. For V40 this is layout3Rows followed by
// layout4Rows.
std::vector<FixtureRow> oldBusinessRows(Layout layout) {
    std::vector<FixtureRow> rows = layout3Rows();
    const auto append = [&](const std::vector<FixtureRow>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    if (layout >= Layout::V40) {
        append(layout4Rows());
    }
    if (layout >= Layout::V50) {
        append(layout5Rows());
    }
    if (layout >= Layout::V51) {
        append(layout51Rows());
    }
    return rows;
}

QStringList schemaOf(Database& db) {
    QStringList lines;
    // Tables are sorted by name ignoring case. Each line is the name followed by its CREATE text
    // from the first '(' on. "CREATE TABLE Color (ColorNumber ...)" thus becomes "Color
    // (ColorNumber ...)", whatever name the table had when it was created.
    for (const Row& table : db.query(s("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                       "ORDER BY name COLLATE NOCASE"))) {
        const QString sql = table.value(1).toString();
        lines << table.value(0).toString() + QLatin1Char(' ') +
                     sql.mid(sql.indexOf(QLatin1Char('(')));
    }
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY constraints have no sql, so they
    // are skipped here. Their constraints already appear in the table text.
    for (const Row& index :
         db.query(s("SELECT name, tbl_name FROM sqlite_master WHERE type = "
                    "'index' AND sql IS NOT NULL ORDER BY name COLLATE NOCASE"))) {
        const QString name = index.value(0).toString();
        QStringList columns;
        // Columns in their order within the index (seqno), which can differ from their order in
        // the table.
        for (const Row& column :
             db.query(s("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name})) {
            columns << column.value(0).toString();
        }
        // The unique flag comes from the index list of the index's own table. "unique" is quoted
        // because it is an SQL keyword.
        const bool unique =
            db.scalar(s("SELECT \"unique\" FROM pragma_index_list(?) WHERE name = ?"),
                      {index.value(1), name})
                .toBool();
        // Gives a line such as "index X on T (a, b) unique", or the same without " unique".
        lines << QStringLiteral("index %1 on %2 (%3)%4")
                     .arg(name, index.value(1).toString(), columns.join(QStringLiteral(", ")),
                          unique ? s(" unique") : QString());
    }
    return lines;
}

// The schema lines come first, then one line per row: every table in binary name order, and its
// rows in rowid order. Each line reads "Table: col=value; col=value". Values are printed with
// QVariant::toString, so a NULL prints as an empty value.
QStringList contentsOf(Database& db) {
    QStringList lines = schemaOf(db);
    for (const Row& table :
         db.query(s("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(0).toString();
        for (const Row& row :
             db.query(QStringLiteral("SELECT * FROM main.[%1] ORDER BY rowid").arg(name))) {
            QStringList values;
            for (int i = 0; i < row.count(); ++i) {
                values << row.fieldName(i) + QLatin1Char('=') + row.value(i).toString();
            }
            lines << name + QStringLiteral(": ") + values.join(QStringLiteral("; "));
        }
    }
    return lines;
}

// Creates the claim table from the schema's own definition, then writes one row made by
// holderFields from the holder.
void leaveUpgradeClaim(Database& db, const ProgramIdentity& holder) {
    db.exec(schema::createTableSql(schema::upgradeClaimTable()));
    db.insert(QStringLiteral("UpgradeClaim"), holderFields(holder));
}

} // namespace ovra::test
