/*
 * Tests the company schema that createCompanySchema makes: lookup of tables by name, field counts
 * of the report tables, cascades and refusals of the relations, case-insensitive text comparison,
 * column defaults and limits, and work tables kept per connection. Each test that writes takes a
 * new database file from freshCompany, numbered by made_ inside one temporary directory, so no
 * test sees another's rows. The helpers addOrder and addSalesReport insert rows into each related
 * table a test needs, giving a value to every field they list.
 */
#include "schema/DataModel.h"

#include "TestRegistry.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"

#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace ovra;
using namespace ovra::schema;

class DataModelTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Counts the files made, so each freshCompany call gets a new name.
    int made_ = 0;

    std::unique_ptr<Database> freshCompany() {
        // Pre-incremented, so the first file is company1.db, then company2.db, and so on.
        auto db = Database::open(dir_.filePath(QStringLiteral("company%1.db").arg(++made_)),
                                 Database::OpenMode::Create);
        createCompanySchema(*db);
        return db;
    }

    // Writes one order header with two detail lines, plus one row in each of the ship-to, invoice
    // and receipt-change tables. rowsOfOrder therefore counts 2 + 1 + 1 + 1 = 5 for the order.
    static void addOrder(Database& db, int number) {
        // Fields with nothing to hold are given the empty text or the no-date marker rather than
        // left out.
        db.insert(QStringLiteral("OrderHeader"),
                  {{QStringLiteral("OrderNumber"), number},
                   {QStringLiteral("CustomerNumber"), 1},
                   {QStringLiteral("OrderDate"), QDate(2024, 2, 3)},
                   {QStringLiteral("PaidDate"), noDateMarker()},
                   {QStringLiteral("CCNumber"), QStringLiteral("")},
                   {QStringLiteral("CCExpirationMonth"), QStringLiteral("")},
                   {QStringLiteral("CCExpirationYear"), QStringLiteral("")},
                   {QStringLiteral("CCNotes"), QStringLiteral("")},
                   {QStringLiteral("ShippedStatus"), 2},
                   {QStringLiteral("ShipDate"), noDateMarker()},
                   {QStringLiteral("ShippingNotes"), QStringLiteral("")},
                   {QStringLiteral("CCVCode"), QStringLiteral("")}});
        for (int line = 1; line <= 2; ++line) {
            db.insert(QStringLiteral("OrderDetail"), {{QStringLiteral("OrderNumber"), number},
                                                      {QStringLiteral("LineNumber"), line},
                                                      {QStringLiteral("ItemNumber"), 1},
                                                      {QStringLiteral("Quantity"), 1}});
        }
        db.insert(QStringLiteral("OrderShipTo"), {{QStringLiteral("OrderNumber"), number}});
        db.insert(QStringLiteral("Invoice"), {{QStringLiteral("OrderNumber"), number}});
        db.insert(QStringLiteral("ReceiptChanges"),
                  {{QStringLiteral("OrderNumber"), number},
                   {QStringLiteral("PaidLine"), QStringLiteral("")},
                   {QStringLiteral("InvoiceTerms"), QStringLiteral("")},
                   {QStringLiteral("SpecialNotes"), QStringLiteral("")}});
    }

    // Sums the rows of the four tables hanging off an order, leaving the header out. The sum is 0
    // once the order's rows have been deleted or moved to another number.
    static int rowsOfOrder(Database& db, int number) {
        int total = 0;
        for (const char* table : {"OrderDetail", "OrderShipTo", "Invoice", "ReceiptChanges"}) {
            // The table name is put into the statement text, since only values can be bound; only
            // the four literal names above go in.
            total += db.scalar(QStringLiteral("SELECT count(*) FROM [%1] WHERE OrderNumber = ?")
                                   .arg(QLatin1String(table)),
                               {number})
                         .toInt();
        }
        return total;
    }

    // One sales report header with ID 1, then lines detail rows numbered 1 to lines, each of 2
    // mugs at 36.00.
    static void addSalesReport(Database& db, int lines) {
        db.insert(QStringLiteral("CRSales"),
                  {{QStringLiteral("ReportIDNumber"), 1},
                   {QStringLiteral("ReportTitle"), QStringLiteral("")},
                   {QStringLiteral("DateRange"), QStringLiteral("")},
                   {QStringLiteral("TotalQuantity"), QStringLiteral("")},
                   {QStringLiteral("TotalSales"), QStringLiteral("")},
                   {QStringLiteral("ReportSubtitle"), QStringLiteral("")},
                   {QStringLiteral("TotalShipping"), QStringLiteral("")},
                   {QStringLiteral("TotalTax"), QStringLiteral("")}});
        for (int line = 1; line <= lines; ++line) {
            db.insert(QStringLiteral("CRSalesDetail"),
                      {{QStringLiteral("ReportIDNumber"), 1},
                       {QStringLiteral("DetailLineNumber"), line},
                       {QStringLiteral("LineDescription"), QStringLiteral("Mugs")},
                       {QStringLiteral("Quantity"), QStringLiteral("2")},
                       {QStringLiteral("Sales"), QStringLiteral("36.00")}});
        }
    }

private slots:
    // Lookup ignores the case of the name ("transaction" gives Transaction) and throws
    // std::out_of_range for a name with no table.
    void namesTheTablesOfTheLayout() {
        QCOMPARE(companyTable(QStringLiteral("transaction")).name, QStringLiteral("Transaction"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, companyTable(QStringLiteral("Nothing")));
        const QStringList work = reportWorkTableNames();
        QCOMPARE(work.size(), 19); // RptLabels and nine header/detail pairs
        QVERIFY(work.contains(QStringLiteral("RptLabels")));
        QVERIFY(work.contains(QStringLiteral("CRAccountTranDetail")));
        QVERIFY(!work.contains(QStringLiteral("Customer")));
    }

    // Each row pins one table's number of fields in the data model, so adding or removing a field
    // in that table changes what this test must expect.
    void reportTablesHaveTheirFieldCounts_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("fields");
        QTest::newRow("CRProfitLossDetail") << "CRProfitLossDetail" << 9;
        QTest::newRow("CRReceipt") << "CRReceipt" << 36; // 31 of 4.0, 2 of 5.0, 3 of 6.0
        QTest::newRow("CRMonthToMonth") << "CRMonthToMonth" << 18;
        QTest::newRow("CRMonthToMonthDetail") << "CRMonthToMonthDetail" << 15;
        QTest::newRow("CRYearToYear") << "CRYearToYear" << 15;
        QTest::newRow("CRYearToYearDetail") << "CRYearToYearDetail" << 8;
        QTest::newRow("CRAccountTranDetail") << "CRAccountTranDetail" << 8;
        QTest::newRow("Transaction") << "Transaction" << 8;
    }
    void reportTablesHaveTheirFieldCounts() {
        QFETCH(QString, table);
        QFETCH(int, fields);
        // The size is cast to int to compare with the int column.
        QCOMPARE(int(companyTable(table).fields.size()), fields);
    }

    void deletingAReportHeaderEmptiesItsDetail() {
        auto db = freshCompany();
        addSalesReport(*db, 3);
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 3);
        // Deleting the header also deletes its three detail lines. The detail insert below then
        // fails because no header with ID 1 is left.
        db->exec(QStringLiteral("DELETE FROM CRSales"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 0);
        // A detail line without its header is refused.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, db->insert(QStringLiteral("CRSalesDetail"),
                                      {{QStringLiteral("ReportIDNumber"), 1},
                                       {QStringLiteral("DetailLineNumber"), 1},
                                       {QStringLiteral("LineDescription"), QStringLiteral("")},
                                       {QStringLiteral("Quantity"), QStringLiteral("")},
                                       {QStringLiteral("Sales"), QStringLiteral("")}}));
    }

    // Renumbering an order carries its five rows to the new number, and deleting it removes them,
    // while the other order keeps its own rows.
    void ordersCarryTheirRowsAlong() {
        auto db = freshCompany();
        addOrder(*db, 7);
        addOrder(*db, 8);
        QCOMPARE(rowsOfOrder(*db, 7), 5);
        // Changing the header's key cascades to the four dependent tables.
        db->exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = 70 WHERE OrderNumber = 7"));
        QCOMPARE(rowsOfOrder(*db, 7), 0);
        QCOMPARE(rowsOfOrder(*db, 70), 5);
        db->exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = 70"));
        QCOMPARE(rowsOfOrder(*db, 70), 0);
        // Order 8 stays untouched throughout, so the cascades touched only order 70's rows.
        QCOMPARE(rowsOfOrder(*db, 8), 5);
    }

    void deletingAnAccountDeletesItsSubaccounts() {
        auto db = freshCompany();
        db->insert(QStringLiteral("Account"),
                   {{QStringLiteral("AccountNumber"), 101},
                    {QStringLiteral("AccountType"), 2},
                    {QStringLiteral("Status"), QStringLiteral("A")},
                    {QStringLiteral("Description"), QStringLiteral("Car")},
                    {QStringLiteral("Notes"), QStringLiteral("")}});
        db->insert(QStringLiteral("Subaccount"),
                   {{QStringLiteral("AccountNumber"), 101},
                    {QStringLiteral("SubaccountNumber"), 1},
                    {QStringLiteral("AccountType"), 2},
                    {QStringLiteral("Status"), QStringLiteral("A")},
                    {QStringLiteral("Description"), QStringLiteral("Fuel")},
                    {QStringLiteral("Notes"), QStringLiteral("")}});
        // Deleting every account leaves no subaccount, so subaccounts go with their account.
        db->exec(QStringLiteral("DELETE FROM Account"));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Subaccount")).toInt(), 0);
    }

    // Transaction is an SQL keyword, so kTransactionTable must give a name that works in a
    // statement as written. The same query runs on the empty table and again after one row.
    void transactionTableIsQuoted() {
        auto db = freshCompany();
        const QString highest =
            QStringLiteral("SELECT max(TransactionNumber) FROM ") + kTransactionTable;
        // max over no rows is null.
        QVERIFY(db->scalar(highest).isNull());
        db->insert(QStringLiteral("Transaction"),
                   {{QStringLiteral("TransactionNumber"), 4},
                    {QStringLiteral("AccountNumber"), 2},
                    {QStringLiteral("SubaccountNumber"), 0},
                    {QStringLiteral("AccountType"), 1},
                    {QStringLiteral("TransactionDate"), QDate(2024, 2, 17)},
                    {QStringLiteral("Amount"), QVariant::fromValue(Currency::fromCents(15000))},
                    {QStringLiteral("Notes"), QStringLiteral("")},
                    {QStringLiteral("PayeeNumber"), 0}});
        QCOMPARE(db->scalar(highest).toInt(), 4);
    }

    void textComparisonIgnoresCase() {
        auto db = freshCompany();
        db->insert(QStringLiteral("Customer"),
                   {{QStringLiteral("CustomerNumber"), 1},
                    {QStringLiteral("CompanyName"), QStringLiteral("Acme Tools")},
                    {QStringLiteral("DisplayCustomerNumber"), 1.0},
                    {QStringLiteral("CellPhone"), QStringLiteral("")},
                    {QStringLiteral("FaxNumber"), QStringLiteral("")}});
        // "ACME tools" matches "Acme Tools", so comparison on CompanyName ignores case.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CompanyName = ?"),
                            {QStringLiteral("ACME tools")})
                     .toInt(),
                 1);
        // Defaults of the fields the row left out.
        const auto rows = db->query(QStringLiteral("SELECT * FROM Customer"));
        QCOMPARE(rows[0].value(QStringLiteral("ContactByEmail")).toInt(), -1);
        QCOMPARE(rows[0].value(QStringLiteral("DiscountPct")).toDouble(), 0.0);
        QCOMPARE(rows[0].value(QStringLiteral("City")).toString(), QString());
        // City defaults to the empty text, not to null.
        QVERIFY(!rows[0].value(QStringLiteral("City")).isNull());

        const auto addItem = [&](int number, const QString& display) {
            db->insert(QStringLiteral("Item"), {{QStringLiteral("ItemNumber"), number},
                                                {QStringLiteral("DisplayItemNumber"), display},
                                                {QStringLiteral("Taxable"), true}});
        };
        addItem(1, QStringLiteral("                 a12"));
        // The two display numbers differ only in case, yet the second is refused, so they count as
        // the same value.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, addItem(2, QStringLiteral("                 A12")));
    }

    void refusesOverlongTextNullAndEmptyWhereNotAllowed() {
        auto db = freshCompany();
        // Inserts a receipt detail line under receipt 1 with the given unit price.
        const auto receiptLine = [&](int line, const QVariant& unitPrice) {
            db->insert(QStringLiteral("CRReceiptDetail"),
                       {{QStringLiteral("ReceiptIDNumber"), 1},
                        {QStringLiteral("DetailLineNumber"), line},
                        {QStringLiteral("Quantity"), QStringLiteral("1")},
                        {QStringLiteral("ItemDescription"), QStringLiteral("Mug")},
                        {QStringLiteral("UnitPrice"), unitPrice},
                        {QStringLiteral("DetailLineTotal"), QStringLiteral("")}});
        };
        // The receipt header gets ID 1 and the empty text in every other field of the data model,
        // so it exists before any detail line refers to it.
        FieldValues header{{QStringLiteral("ReceiptIDNumber"), 1}};
        for (const FieldDefinition& field : companyTable(QStringLiteral("CRReceipt")).fields) {
            if (field.name != QLatin1String("ReceiptIDNumber")) {
                header.emplace_back(field.name, QStringLiteral(""));
            }
        }
        db->insert(QStringLiteral("CRReceipt"), header);
        // 15 characters are accepted and 16 refused, so UnitPrice holds at most 15 characters.
        receiptLine(1, QString(15, QLatin1Char('9')));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, receiptLine(2, QString(16, QLatin1Char('9'))));
        // Null in a Required field.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, receiptLine(3, QVariant()));
        // A payee row that leaves Description out is refused.
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError,
            db->insert(QStringLiteral("Payee"), {{QStringLiteral("PayeeNumber"), 1},
                                                 {QStringLiteral("Status"), QStringLiteral("A")}}));
        // The empty text where the field does not allow it.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 db->insert(QStringLiteral("Payee"),
                                            {{QStringLiteral("PayeeNumber"), 1},
                                             {QStringLiteral("Status"), QStringLiteral("A")},
                                             {QStringLiteral("Description"), QStringLiteral("")}}));
    }

    // Two connections to one file must each get their own temporary copies of the report work
    // tables.
    void workTablesBelongToEachConnection() {
        const QString path = dir_.filePath(QStringLiteral("shared.db"));
        {
            // The schema is made and its connection closed in this scope, before the two others
            // open the file.
            auto creator = Database::open(path, Database::OpenMode::Create);
            createCompanySchema(*creator);
        }
        auto first = Database::open(path);
        auto second = Database::open(path);
        createConnectionWorkTables(*first);
        createConnectionWorkTables(*second);
        createConnectionWorkTables(*second); // a second call keeps what the first made

        addSalesReport(*first, 2);
        QCOMPARE(first->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 2);
        // The second connection sees none of the first's lines. main.CRSalesDetail also holds
        // none, so the rows live in the temporary copy, which hides the main table of the same
        // name.
        QCOMPARE(second->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 0);
        QCOMPARE(first->scalar(QStringLiteral("SELECT count(*) FROM main.CRSalesDetail")).toInt(),
                 0);
        addSalesReport(*second, 1);
        // The second connection's line leaves the first's count at 2.
        QCOMPARE(first->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 2);
        // The connection's own copies cascade as the shared tables do.
        first->exec(QStringLiteral("DELETE FROM CRSales"));
        QCOMPARE(first->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 0);
        QCOMPARE(second->scalar(QStringLiteral("SELECT count(*) FROM CRSalesDetail")).toInt(), 1);
        // Each work table name appears exactly once among the first connection's temporary tables.
        for (const QString& table : reportWorkTableNames()) {
            QCOMPARE(first
                         ->scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master "
                                                 "WHERE type = 'table' AND name = ?"),
                                  {table})
                         .toInt(),
                     1);
        }
    }
};

OVRA_TEST(DataModelTest)

#include "DataModelTest.moc"
