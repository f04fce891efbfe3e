/*
 * Checks how the Customers by Order Date report and the two receivables reports are built over a
 * sales company whose March 2005 orders are adjusted once in initTestCase and shared by every test
 * function. Each report is built through ReportFill, either with run or by calling it, and is
 * compared either as whole rows joined with '|' or as values read by column name. One table of
 * criteria changes serves two tests: one checks the built report's closing totals and the orders
 * it lists, and the other runs the bare statement both ways and expects the same orders. The
 * receivables tests pass their own "today" so that the days-old values stay fixed.
 */
#include "ReportFill.h"
#include "ReportFixture.h"
#include "SalesCompanyTest.h"
#include "TestRegistry.h"
#include "platform/ScopedPageCache.h"
#include "reports/CustomersReport.h"
#include "reports/ReceivablesReport.h"

#include <QLocale>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

using CriteriaChange = std::function<void(ReportCriteria&, const SalesFixture&)>;
// Registering the std::function type lets it be a QTest data column, so each criteria row carries
// its own change to the March criteria.
Q_DECLARE_METATYPE(CriteriaChange)

// The two reports that list whole orders: Customers by Order Date and the receivables window's
// two kinds, on the named orders of March 2005. Order 1002 (1 March, unpaid) is invoiced with PO
// A-17 and not shipped; 1007 is paid and not shipped; 1008 is paid with shipping "N/A"; 1020 (2
// March, unpaid) has neither its customer nor its invoice row.
class OrderListReportTest : public SalesCompanyTest {
    Q_OBJECT

    static QStringList lines(const ReportData& data) {
        // Each row becomes its values joined with '|', so a row of four empty values reads "|||"
        // and a whole report compares as one QStringList.
        QStringList lines;
        for (qsizetype row = 0; row < data.rowCount(); ++row) {
            lines << data.rowValues(row).join(QLatin1Char('|'));
        }
        return lines;
    }
    // The base criteria cover all of March; every other field keeps its default, and the tests
    // change it from there.
    static ReportCriteria march() {
        ReportCriteria criteria;
        criteria.startDate = kMarchFirst;
        criteria.endDate = kMarchLast;
        return criteria;
    }

private slots:
    void initTestCase() {
        // The US English default locale makes dates read 3/1/2005 and amounts 1,234.00 as the
        // expected strings do; cleanupTestCase puts back the C locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        openSalesCompany();
        ReportFixture rows(*db_);
        // Order 1002's invoice gives the unpaid rows their INV-9, the "PO Number:  A-17" text and
        // the note "Call first".
        rows.addInvoice(1002, "INV-9", "A-17", "Call first");
        // These updates give 1007 and 1008 the shipping states the class comment names; the
        // not-shipped report then lists 1007 with "Leave at door" and leaves 1008 out.
        db_->exec("UPDATE OrderHeader SET ShippedStatus = 2, ShippingNotes = 'Leave at door'"
                  " WHERE OrderNumber = 1007");
        db_->exec("UPDATE OrderHeader SET ShippedStatus = 3 WHERE OrderNumber = 1008");
        // Order 1020 is for a customer number the company does not have, so the unpaid rows show
        // it with a blank invoice and name, and the customers report never lists it.
        rows.addOrder({.number = 1020,
                       .customer = 99999,
                       .orderDate = QDate(2005, 3, 2),
                       .total = money("3.00")});
        db_->exec("UPDATE OrderHeader SET InvoiceCustomer = -1 WHERE OrderNumber = 1020");
    }
    void cleanupTestCase() {
        // The database is released before the locale goes back to C.
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void customersNamedAsTheReportNamesThem_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("customers");
        QTest::addColumn<QString>("receivables");
        QTest::newRow("company with a contact") << "Acme"
                                                << "John"
                                                << "Smith"
                                                << "Acme, John Smith"
                                                << "Acme";
        QTest::newRow("no company") << "Jones"
                                    << "Mary"
                                    << "Jones"
                                    << "Mary Jones"
                                    << "Mary Jones";
        QTest::newRow("company without names") << "Acme"
                                               << ""
                                               << ""
                                               << "Acme"
                                               << "Acme";
        // The customers form keeps the comma and the untrimmed spaces even when the company is
        // empty, giving ",  Ann  Lee", while the receivables form trims them down to "Ann Lee".
        QTest::newRow("empty company") << ""
                                       << " Ann "
                                       << "Lee"
                                       << ",  Ann  Lee"
                                       << "Ann Lee";
    }
    void customersNamedAsTheReportNamesThem() {
        QFETCH(QString, company);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, customers);
        QFETCH(QString, receivables);
        QCOMPARE(customerReportName(company, first, last), customers);
        QCOMPARE(receivablesCustomerName(company, first, last), receivables);
    }

    // The third argument true keeps inactive customers, so Old Co's order 1003 is listed with
    // "(Inactive)". Orders come by date, each after a blank row. The total is 26.50 + 100.00 +
    // 1,234.00 + 0.00 + 7.25 = 1,367.75 over 5 orders and 3 customers.
    void eachOrderOnceWithItsWholeTotal() {
        CustomersReport report;
        ReportFill(*db_).run(
            [&](Database& db) { report = buildCustomersReport(db, march(), true, options_); });
        QCOMPARE(lines(report.data), QStringList({"|||", "3/1/2005|1002|Mary Jones|26.50", "|||",
                                                  "3/15/2005|1001|Acme, John Smith|100.00", "|||",
                                                  "3/20/2005|1007|Mary Jones|1,234.00", "|||",
                                                  "3/25/2005|1008|Acme, John Smith|0.00", "|||",
                                                  "3/31/2005|1003|Old Co   (Inactive)|7.25", "|||",
                                                  "$1,367.75 Total Amount|||", "5 Orders|||",
                                                  "3 Unique Customers|||"}));
        // Customers are kept in the order in which they first appear: Jones by 1002, Acme by 1001,
        // then Old Co by 1003.
        QCOMPARE(report.customers, std::vector<qint64>({keys_.jones, keys_.acme, keys_.oldCo}));
        QCOMPARE(report.data.header.value("ReportTitle"),
                 QStringLiteral("Customers by Order Date"));
    }

    // The report reads with a larger page cache; the setting belongs to the whole connection.
    void theConnectionsPageCacheIsAsBeforeAfterTheReport() {
        // The fill sets the connection's cache to -3000 (a negative SQLite cache_size is a size in
        // KiB) before the build, and reads -3000 again afterwards, so whatever cache the build
        // uses is put back.
        long long after = 0;
        ReportFill(*db_).run([&](Database& db) {
            db.exec("PRAGMA cache_size = -3000");
            buildCustomersReport(db, march(), true, options_);
            after = ScopedPageCache::currentSetting(db);
        });
        QCOMPARE(after, -3000LL);
    }

    void theCriteriaChooseTheOrders_data() {
        QTest::addColumn<CriteriaChange>("change");
        QTest::addColumn<bool>("inactives");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QList<qint64>>("orders");

        // No change leaves all of March as march() built it.
        const auto none = [](ReportCriteria&, const SalesFixture&) {};
        // Leaving inactive customers out drops Old Co's 7.25: 1,367.75 - 7.25 = 1,360.50 over 4
        // orders and 2 customers.
        QTest::newRow("inactive customers left out")
            << CriteriaChange(none) << false
            << QStringList{"$1,360.50 Total Amount", "4 Orders", "2 Unique Customers"}
            << QList<qint64>{1002, 1001, 1007, 1008};
        // With caps and hats excluded, 1001 and 1007 still count at their whole totals: 100.00 +
        // 1,234.00 = 1,334.00.
        QTest::newRow("one passing line lists the whole order")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture& k) {
                   c.excludedStyles = {k.caps, k.hats};
               })
            << true << QStringList{"$1,334.00 Total Amount", "2 Orders", "2 Unique Customers"}
            << QList<qint64>{1001, 1007};
        // Leaving out the web source keeps 1002 and 1007, both Mary Jones: 26.50 + 1,234.00 =
        // 1,260.50, with the singular "1 Unique Customer".
        QTest::newRow("two orders of one customer")
            << CriteriaChange(
                   [](ReportCriteria& c, const SalesFixture& k) { c.excludedSources = {k.web}; })
            << true << QStringList{"$1,260.50 Total Amount", "2 Orders", "1 Unique Customer"}
            << QList<qint64>{1002, 1007};
        // A one-day range on 15 March gives order 1001 alone even with isByOrderDate false.
        QTest::newRow("one order; the paid date choice plays no part")
            << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
                   c.startDate = c.endDate = QDate(2005, 3, 15);
                   c.isByOrderDate = false;
               })
            << true << QStringList{"$100.00 Total Amount", "1 Order", "1 Unique Customer"}
            << QList<qint64>{1001};
        // On 2 March only order 1020 is dated, and it is not listed, so the three total lines
        // still appear, with zeros and the plural "0 Orders".
        QTest::newRow("none") << CriteriaChange([](ReportCriteria& c, const SalesFixture&) {
            c.startDate = c.endDate = QDate(2005, 3, 2);
        }) << true << QStringList{"$0.00 Total Amount", "0 Orders", "0 Unique Customers"}
                              << QList<qint64>{};
    }
    void theCriteriaChooseTheOrders() {
        QFETCH(CriteriaChange, change);
        QFETCH(bool, inactives);
        QFETCH(QStringList, totals);
        QFETCH(QList<qint64>, orders);

        ReportCriteria criteria = march();
        change(criteria, keys_);
        const ReportData data = ReportFill(*db_)([&](Database& db) {
            return buildCustomersReport(db, criteria, inactives, options_).data;
        });
        QStringList ending;
        // The last three rows hold the total, order count and customer count in the DateOrText
        // column; the "none" case shows that they are there even when no order is listed.
        for (qsizetype row = data.rowCount() - 3; row < data.rowCount(); ++row) {
            ending << data.value(row, "DateOrText");
        }
        QCOMPARE(ending, totals);
        QList<qint64> listed;
        // Rows without an order number, such as blank separators and totals, are skipped, which
        // leaves the listed orders in report order.
        for (qsizetype row = 0; row < data.rowCount(); ++row) {
            if (!data.value(row, "OrderNumber").isEmpty()) {
                listed << data.value(row, "OrderNumber").toLongLong();
            }
        }
        QCOMPARE(listed, orders);
    }

    // Whichever way the period makes the statement test the orders, the same orders come in the
    // same order.
    void eitherTestOfTheOrdersListsTheSameOrders_data() { theCriteriaChooseTheOrders_data(); }
    void eitherTestOfTheOrdersListsTheSameOrders() {
        QFETCH(CriteriaChange, change);
        QFETCH(bool, inactives);
        QFETCH(QList<qint64>, orders);

        ReportCriteria criteria = march();
        change(criteria, keys_);
        // The statement is built both ways and run straight on the database, and each way must
        // give the same order numbers, read from column 0, in the same order.
        for (const bool periodHoldsMostOrders : {false, true}) {
            const BoundStatement statement =
                customersReportStatement(criteria, inactives, periodHoldsMostOrders);
            QList<qint64> listed;
            for (const Row& row : db_->query(statement.sql, statement.params)) {
                listed << row.value(0).toLongLong();
            }
            QCOMPARE(listed, orders);
        }
    }

    void unpaidAndNotShippedOrders_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("poNumber");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("totalLine");
        QTest::addColumn<QString>("total");

        // The kinds travel as int because the data column is int; the test casts them back to
        // ReceivablesKind.
        const int unpaid = int(ReceivablesKind::Unpaid);
        const int notShipped = int(ReceivablesKind::NotShipped);
        // With today 10 April 2005, 1 March is 40 days old (31 days to 1 April, plus 9) and 2
        // March is 39. The total is 26.50 + 3.00 = 29.50.
        QTest::newRow("unpaid, shipped or not")
            << unpaid << true << true
            << QStringList{"3/1/2005|40|1002|INV-9|Mary Jones|26.50|PO Number:  A-17|Call first",
                           "3/2/2005|39|1020|||3.00||"}
            << "Total for 2 Unpaid Orders"
            << "$29.50";
        // With both switches off, the PO and notes columns come out empty and every other value
        // stays as it was.
        QTest::newRow("unpaid without PO and notes")
            << unpaid << false << false
            << QStringList{"3/1/2005|40|1002|INV-9|Mary Jones|26.50||", "3/2/2005|39|1020|||3.00||"}
            << "Total for 2 Unpaid Orders"
            << "$29.50";
        // The not-shipped kind shows 1007's shipping notes in the last column and leaves 1002's
        // invoice note and PO out, even with both switches on. 1007, dated 20 March, is 21 days
        // old, and the total is 26.50 + 1,234.00 = 1,260.50.
        QTest::newRow("not shipped, paid or not; N/A left out")
            << notShipped << true << true
            << QStringList{"3/1/2005|40|1002|INV-9|Mary Jones|26.50||",
                           "3/20/2005|21|1007||Mary Jones|1,234.00||Leave at door"}
            << "Total for 2 Orders Not Shipped"
            << "$1,260.50";
    }
    void unpaidAndNotShippedOrders() {
        QFETCH(int, kind);
        QFETCH(bool, poNumber);
        QFETCH(bool, notes);
        QFETCH(QStringList, rows);
        QFETCH(QString, totalLine);
        QFETCH(QString, total);

        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildReceivablesReport(reader, ReceivablesKind(kind), {kMarchFirst, kMarchLast},
                                          {poNumber, notes}, options_, QDate(2005, 4, 10));
        });
        QCOMPARE(lines(data), rows);
        QCOMPARE(data.header.value("TotalLine"), totalLine);
        QCOMPARE(data.header.value("Total"), total);
        // The header range spells days as ordinals and puts two spaces on each side of "to".
        QCOMPARE(data.header.value("DateRange"),
                 QStringLiteral("March 1st, 2005  to  March 31st, 2005"));
    }

    // A range of 1 March alone holds just order 1002, which suits both kinds, so each count is the
    // singular "1 ... Order".
    void countsAndAgesInTheirWords_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("daysOld");
        QTest::addColumn<QString>("totalLine");
        const int unpaid = int(ReceivablesKind::Unpaid);
        const int notShipped = int(ReceivablesKind::NotShipped);
        QTest::newRow("today") << unpaid << kMarchFirst << "0"
                               << "Total for 1 Unpaid Order";
        // Days old uses the locale's grouping (1,234), and a "today" before the order date gives a
        // negative age (-2).
        QTest::newRow("1,234 days") << notShipped << kMarchFirst.addDays(1234) << "1,234"
                                    << "Total for 1 Order Not Shipped";
        QTest::newRow("dated after today") << unpaid << kMarchFirst.addDays(-2) << "-2"
                                           << "Total for 1 Unpaid Order";
    }
    void countsAndAgesInTheirWords() {
        QFETCH(int, kind);
        QFETCH(QDate, today);
        QFETCH(QString, daysOld);
        QFETCH(QString, totalLine);
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildReceivablesReport(reader, ReceivablesKind(kind), {kMarchFirst, kMarchFirst},
                                          {}, options_, today);
        });
        QCOMPARE(data.value(0, "DaysOld"), daysOld);
        QCOMPARE(data.header.value("TotalLine"), totalLine);
    }

    // No order falls between 3 and 14 March, so both kinds show no rows, a $0.00 total and the
    // plural wording.
    void emptyRangesSayNone() {
        const DateRange empty{QDate(2005, 3, 3), QDate(2005, 3, 14)};
        const ReportData unpaid = ReportFill(*db_)([&](Database& reader) {
            return buildReceivablesReport(reader, ReceivablesKind::Unpaid, empty, {}, options_,
                                          kMarchLast);
        });
        QCOMPARE(unpaid.rowCount(), 0);
        QCOMPARE(unpaid.header.value("TotalLine"), QStringLiteral("Total for 0 Unpaid Orders"));
        QCOMPARE(unpaid.header.value("Total"), QStringLiteral("$0.00"));
        const ReportData notShipped = ReportFill(*db_)([&](Database& reader) {
            return buildReceivablesReport(reader, ReceivablesKind::NotShipped, empty, {}, options_,
                                          kMarchLast);
        });
        QCOMPARE(notShipped.header.value("TotalLine"),
                 QStringLiteral("Total for 0 Orders Not Shipped"));
    }

    // All 3,000 orders go in within one immediate transaction, committed before the scope ends.
    // Their dates run from 1 January 2010 up to 299 days later, all inside 2010.
    void thousandsOfUnpaidOrdersAddUpExactly() {
        {
            Transaction inOne(*db_, Transaction::Kind::Immediate);
            ReportFixture rows(*db_);
            for (qint64 number = 5001; number <= 8000; ++number) {
                rows.addOrder({.number = number,
                               .customer = keys_.acme,
                               .orderDate = QDate(2010, 1, 1).addDays(number % 300),
                               .total = money("99.99")});
            }
            inOne.commit();
        }
        const ReportData data = ReportFill(*db_)([&](Database& reader) {
            return buildReceivablesReport(reader, ReceivablesKind::Unpaid,
                                          {QDate(2010, 1, 1), QDate(2010, 12, 31)}, {}, options_,
                                          QDate(2011, 1, 1));
        });
        // 3,000 × 99.99 = 299,970.00 exactly. The count in TotalLine is not grouped, while the
        // money total is.
        QCOMPARE(data.rowCount(), 3000);
        QCOMPARE(data.header.value("Total"), QStringLiteral("$299,970.00"));
        QCOMPARE(data.header.value("TotalLine"), QStringLiteral("Total for 3000 Unpaid Orders"));
    }

    // The invoice is written with padded texts; reading it back trims only the ends, so the space
    // inside "P 2" stays. Order 1007 has no invoice row, so reading it gives no value.
    void theInvoiceHandedToItsDialogIsTrimmed() {
        ReportFixture(*db_).addInvoice(1001, " INV-1 ", " P 2 ", " note ");
        const std::optional<InvoiceTexts> invoice = readInvoiceTexts(*db_, 1001);
        QVERIFY(invoice);
        QCOMPARE(invoice->invoiceNumber + '|' + invoice->customerPO + '|' + invoice->notes,
                 QStringLiteral("INV-1|P 2|note"));
        QVERIFY(!readInvoiceTexts(*db_, 1007));
    }
};

OVRA_TEST(OrderListReportTest)
#include "OrderListReportTest.moc"
