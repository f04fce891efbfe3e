/*
 * Builds receipts, invoices and packing lists with buildReceipt from orders that a fixture puts in
 * a fresh company database. It then compares the header fields and detail rows that come back.
 * Each test first sets the options buildReceipt reads, since build passes the signed-in state's
 * current options on every call. Headers are checked as a subset: only the fields a row lists are
 * compared, and each of those must be present. Further tests change stored order data with SQL to
 * cover unpaid orders, damaged amounts, per-order texts, hidden packing-list fields, text lengths
 * and a non-C default locale.
 */
#include "receipts/ReceiptDocument.h"

#include "DataFolderFixture.h"
#include "ReceiptFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/DateFormatting.h"
#include "platform/DatabaseError.h"
#include "receipts/ReceiptChanges.h"

#include <QLocale>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ReceiptFixture;
using ovra::test::SignedInState;

namespace {

// Set as the stored fine print in init, so rows expect it exactly where fine print is shown.
const QString kFinePrint = QStringLiteral("Returns within 30 days.");

// "Field=value" pairs, split at the first "=".
QHash<QString, QString> fields(const QStringList& pairs) {
    // "CityStateZip=" gives an empty value, and a value may hold more "=" signs; without any "="
    // indexOf returns -1, so key and value both become the whole text.
    QHash<QString, QString> expected;
    for (const QString& pair : pairs) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        expected.insert(pair.left(at), pair.mid(at + 1));
    }
    return expected;
}

// The rows as "quantity|description|unit price|total".
QStringList rowsOf(const ReportData& data) {
    QStringList rows;
    for (const QStringList& row : data.rows) {
        // Empty cells show as adjacent bars, so a tax row with no quantity or unit price reads
        // |Tax||20.00.
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class ReceiptDocumentTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;

    // Reads user_->state.options at each call, so option changes made earlier in a test take
    // effect on the next build.
    ReportData build(qint64 order, ReceiptKind kind) {
        return buildReceipt(user_->company(), order, kind, user_->state.options);
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // The fixture is used only for what it writes to the company database; the object itself
        // goes out of scope at the end of init.
        ReceiptFixture receipts(user_->company());
        user_->state.options.receiptFinePrint = kFinePrint;
    }
    void cleanup() {
        // One test sets a German default locale; restoring C here keeps it from reaching later
        // tests.
        QLocale::setDefault(QLocale::c());
        user_.reset();
        fixture_.reset();
    }

    void documents_data() {
        QTest::addColumn<qint64>("order");
        // kind is cast to ReceiptKind; the rows use 0 for a receipt and 1 for a packing list.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>(
            "switchesOff"); // invoice terms, receipt or invoice fine print
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("rows");
        const QStringList none;
        // Order 5 is paid: its lines sum to 1,000.00 + 200.00 + 7.00 = 1,207.00, and with 20.00
        // tax and 7.50 shipping the total is $1,234.50.
        QTest::newRow("receipt") << qint64(5) << 0 << none
                                 << QStringList{"ReceiptInvoiceTitle=Customer Receipt",
                                                "CompanyName=Harbor Supply",
                                                "AddressLine1=1 Dock Road",
                                                "AddressLine2=Portland, ME  04101",
                                                "CityStateZip=",
                                                "PhoneNumber=Phone: 207-555-0100",
                                                "FaxNumber=",
                                                "Email=sales@harbor.example",
                                                "WebSite=harbor.example",
                                                "OrderNumberLabel=Order Number:",
                                                "OrderNumber=5",
                                                "CustomerNumberLabel=Customer Number:",
                                                "CustomerNumber=300",
                                                "SoldToAddressLine1=Sam Lee",
                                                "SoldToAddressLine2=Unit 2050 Box 4190",
                                                "SoldToAddressLine3=APO, AE  09001",
                                                "ShipToAddressLine1=Same",
                                                "ShipToAddressLine2=",
                                                "InvoiceNumberLabel=",
                                                "InvoiceNumber=",
                                                "CustomerPOLabel=",
                                                "CustomerPO=",
                                                "OrderTotal=$1,234.50",
                                                "UnitPriceHeading=Unit Price",
                                                "TotalHeading=Total",
                                                "OrderTotalHeading=Order Total",
                                                "SpecialNotes=",
                                                "EndMessage=*** Paid ***",
                                                "ReceiptThankYou=Thank You!",
                                                "FinePrint=" + kFinePrint}
                                 << QStringList{"1|A100 - Shirt |1,000.00|1,000.00",
                                                "1|A200 - Shirt Blue Large|200.00|200.00",
                                                "2|A300 - Cap |3.50|7.00", "|Tax||20.00",
                                                "|Shipping||7.50"};
        // Turning off the receipt fine print empties only FinePrint; the paid end message remains.
        QTest::newRow("receipt without its fine print")
            << qint64(5) << 0 << QStringList{"receipt fine print"}
            << QStringList{"EndMessage=*** Paid ***", "FinePrint="}
            << QStringList{"1|A100 - Shirt |1,000.00|1,000.00",
                           "1|A200 - Shirt Blue Large|200.00|200.00", "2|A300 - Cap |3.50|7.00",
                           "|Tax||20.00", "|Shipping||7.50"};
        // Order 9 is unpaid and so gets the invoice title, with 25.00 - 5.00 + 0.00 + 5.00 =
        // $25.00; its fine print is switched off while the terms fill EndMessage.
        QTest::newRow("invoice") << qint64(9) << 0 << QStringList{"invoice fine print"}
                                 << QStringList{"ReceiptInvoiceTitle=******* Invoice *******",
                                                "InvoiceNumberLabel=Invoice Number:",
                                                "InvoiceNumber=INV-7",
                                                "CustomerPOLabel=Customer PO:",
                                                "CustomerPO=PO-42",
                                                "ShipToAddressLine1=Pat Kim",
                                                "ShipToAddressLine2=PSC 1234 Box 5",
                                                "ShipToAddressLine3=APO, AE  09002",
                                                "OrderTotal=$25.00",
                                                "SpecialNotes=Leave at the gate.",
                                                "EndMessage=Net 30 Days",
                                                "FinePrint="}
                                 << QStringList{"1|A200 - Shirt Blue Large|25.00|25.00",
                                                "1|DISC - Order Discount |-5.00|-5.00",
                                                "|Tax||0.00", "|Shipping||5.00"};
        // The terms switch empties EndMessage only, and with invoice fine print left on the stored
        // text appears.
        QTest::newRow("invoice without terms, with fine print")
            << qint64(9) << 0 << QStringList{"invoice terms"}
            << QStringList{"EndMessage=", "FinePrint=" + kFinePrint}
            << QStringList{"1|A200 - Shirt Blue Large|25.00|25.00",
                           "1|DISC - Order Discount |-5.00|-5.00", "|Tax||0.00", "|Shipping||5.00"};
        // A packing list drops prices and totals, and its heading counts item quantities: 1 + 1 +
        // 2 = 4 Items.
        QTest::newRow("packing list")
            << qint64(5) << 1 << none
            << QStringList{"ReceiptInvoiceTitle=Packing List",
                           "AddressLine1=1 Dock Road",
                           "InvoiceNumber=",
                           "OrderTotal=",
                           "UnitPriceHeading=",
                           "TotalHeading=",
                           "OrderTotalHeading=4 Items",
                           "SpecialNotes=",
                           "EndMessage=",
                           "FinePrint=",
                           "ReceiptThankYou=Thank You!"}
            << QStringList{"1|A100 - Shirt ||", "1|A200 - Shirt Blue Large||", "2|A300 - Cap ||"};
        // The discount line of order 9 is left out of its packing list, and one item gives the
        // singular 1 Item; invoice number and PO still show.
        QTest::newRow("unpaid packing list without its discount")
            << qint64(9) << 1 << none
            << QStringList{"OrderTotalHeading=1 Item", "InvoiceNumber=INV-7", "CustomerPO=PO-42",
                           "SpecialNotes="}
            << QStringList{"1|A200 - Shirt Blue Large||"};
        // Order 12 has no lines: a receipt still gets its tax and shipping rows at 0.00, while a
        // packing list gets no rows and 0 Items.
        QTest::newRow("receipt of an order without lines")
            << qint64(12) << 0 << none << QStringList{"OrderTotal=$0.00"}
            << QStringList{"|Tax||0.00", "|Shipping||0.00"};
        QTest::newRow("packing list of an order without lines")
            << qint64(12) << 1 << none << QStringList{"OrderTotalHeading=0 Items"} << QStringList{};
        // An unknown order gives a placeholder title, the company fields, a total of 0.00 without
        // the currency sign and one row of four empty cells.
        QTest::newRow("no such order") << qint64(77) << 0 << none
                                       << QStringList{"ReceiptInvoiceTitle=NO ORDERS ON DATABASE",
                                                      "CompanyName=Harbor Supply",
                                                      "OrderNumber=",
                                                      "SoldToAddressLine1=",
                                                      "OrderTotal=0.00",
                                                      "UnitPriceHeading=Unit Price",
                                                      "OrderTotalHeading=Order Total",
                                                      "ReceiptThankYou=",
                                                      "EndMessage="}
                                       << QStringList{"|||"};
        // On a packing list the placeholder keeps its title, but both total fields are empty.
        QTest::newRow("no such order, packing list")
            << qint64(77) << 1 << none
            << QStringList{"ReceiptInvoiceTitle=NO ORDERS ON DATABASE",
                           "OrderTotal=", "OrderTotalHeading="}
            << QStringList{"|||"};
    }
    void documents() {
        QFETCH(qint64, order);
        QFETCH(int, kind);
        QFETCH(QStringList, switchesOff);
        QFETCH(QStringList, header);
        QFETCH(QStringList, rows);
        OptionValues& options = user_->state.options;
        // The switch names in each row turn the matching show options off; any switch not listed
        // leaves its option on.
        options.isReceiptInvoiceTermsShown = !switchesOff.contains("invoice terms");
        options.isReceiptFinePrintShown = !switchesOff.contains("receipt fine print");
        options.isInvoiceFinePrintShown = !switchesOff.contains("invoice fine print");
        const ReportData data = build(order, ReceiptKind(kind));
        const QHash<QString, QString> expected = fields(header);
        for (auto field = expected.cbegin(); field != expected.cend(); ++field) {
            // Checking contains first makes a missing field fail with its name, since value()
            // would return an empty string that matches empty expectations.
            QVERIFY2(data.header.contains(field.key()), qPrintable(field.key()));
            QCOMPARE(data.header.value(field.key()), field.value());
        }
        QCOMPARE(rowsOf(data), rows);
        // The detail field names follow the same order as the joined row cells: quantity,
        // description, unit price, total.
        QCOMPARE(data.detailFields,
                 QStringList({"Quantity", "ItemDescription", "UnitPrice", "DetailLineTotal"}));
    }

    void orderDateInTheShortFormAndTheSameAmountsInAnyLocale() {
        // A German default locale would write amounts as 1.234,50, so the expected text shows
        // amounts ignore the default locale; only the date goes through FormatShortDate.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const ReportData data = build(5, ReceiptKind::Receipt);
        QCOMPARE(data.header.value("OrderDate"), FormatShortDate(QDate(2024, 3, 5)));
        QCOMPARE(data.header.value("OrderTotal"), QStringLiteral("$1,234.50"));
        QCOMPARE(data.rows.front().at(2), QStringLiteral("1,000.00"));
    }

    // An order without a paid date is not paid, as one with the no-date marker: it gets an
    // invoice; a paid order its receipt.
    void anOrderWithoutAPaidDateIsNotPaid_data() {
        QTest::addColumn<QVariant>("paid");
        QTest::addColumn<QString>("title");
        QTest::newRow("Null") << QVariant() << "******* Invoice *******";
        QTest::newRow("empty text") << QVariant(QString("")) << "******* Invoice *******";
        QTest::newRow("the no-date marker")
            << QVariant("1953-05-22 00:00:00") << "******* Invoice *******";
        QTest::newRow("a date") << QVariant("2024-03-06 00:00:00") << "Customer Receipt";
    }
    void anOrderWithoutAPaidDateIsNotPaid() {
        QFETCH(QVariant, paid);
        QFETCH(QString, title);
        user_->company().exec(
            QStringLiteral("UPDATE OrderHeader SET PaidDate = ? WHERE OrderNumber = 5"), {paid});
        // Only the title is compared, since it alone tells the receipt from the invoice for the
        // same order.
        QCOMPARE(build(5, ReceiptKind::Receipt).header.value("ReceiptInvoiceTitle"), title);
    }

    // A damaged stored amount of the order stops its receipt, and the message names the order.
    void aDamagedAmountNamesItsOrder_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QVariant>("stored");
        // Tax and price are the two stored amounts damaged; each row writes its bad value into
        // order 5.
        const QString tax = QStringLiteral("UPDATE OrderHeader SET Tax = ? WHERE OrderNumber = 5");
        const QString price =
            QStringLiteral("UPDATE OrderDetail SET Price = ? WHERE OrderNumber = 5");
        // 1e300 is a number far beyond any amount, while abc and nan are texts that are not
        // amounts at all.
        QTest::newRow("tax 1e300") << tax << QVariant(1e300);
        QTest::newRow("tax text") << tax << QVariant(QStringLiteral("abc"));
        QTest::newRow("price nan as text") << price << QVariant(QStringLiteral("nan"));
    }
    void aDamagedAmountNamesItsOrder() {
        QFETCH(QString, damage);
        QFETCH(QVariant, stored);
        user_->company().exec(damage, {stored});
        try {
            build(5, ReceiptKind::Receipt);
            // Reached only if build returned, so a receipt made from any of these values fails the
            // test.
            QFAIL("a receipt was made from a damaged amount");
        } catch (const DamagedStoredValue& damaged) {
            // The trailing space in "of order 5 " keeps a message naming order 50 or 500 from
            // passing.
            QVERIFY2(damaged.engineMessage().contains(QStringLiteral("of order 5 ")),
                     qPrintable(damaged.engineMessage()));
        }
    }

    void showOptionsLeaveTheirFieldsEmpty() {
        OptionValues& options = user_->state.options;
        // All seven packing-list show options are off, and each is expected to empty its own
        // fields.
        options.isPackingListOrderNumberShown = false;
        options.isPackingListSoldToShown = false;
        options.isPackingListShipToShown = false;
        options.isPackingListItemNumberShown = false;
        options.isPackingListCompanyAddressShown = false;
        options.isPackingListInvoiceNumberShown = false;
        options.isPackingListCustomerPOShown = false;
        const ReportData data = build(9, ReceiptKind::PackingList);
        for (const char* empty :
             {"OrderNumberLabel", "OrderNumber", "SoldToAddressLine2", "SoldToAddressLine3",
              "ShipToAddressLine2", "AddressLine1", "InvoiceNumberLabel", "CustomerPOLabel"}) {
            QVERIFY2(data.header.value(empty).isEmpty(), empty);
        }
        // The first sold-to and ship-to lines and the company name still show with every option
        // off.
        QCOMPARE(data.header.value("SoldToAddressLine1"), QStringLiteral("Sam Lee"));
        QCOMPARE(data.header.value("ShipToAddressLine1"), QStringLiteral("Pat Kim"));
        QCOMPARE(data.header.value("CompanyName"), QStringLiteral("Harbor Supply"));
        // With item numbers hidden, the description loses the A200 - prefix it has in the rows of
        // documents_data.
        QCOMPARE(data.rows.front().at(1), QStringLiteral("Shirt Blue Large"));
    }

    void anOrdersOwnTextsReplaceTheDefaults() {
        // By the checks below, the three texts are the paid end message, the unpaid end message
        // and the special notes.
        QVERIFY(saveReceiptTexts(user_->company(), 5, {"  Paid in full  ", "", "Gift"}));
        QVERIFY(saveReceiptTexts(user_->company(), 9, {"", "Due in 10 days", ""}));
        // Order 5 is paid, so it takes the first text, trimmed of its spaces.
        QCOMPARE(build(5, ReceiptKind::Receipt).header.value("EndMessage"),
                 QStringLiteral("Paid in full"));
        QCOMPARE(build(5, ReceiptKind::Receipt).header.value("SpecialNotes"),
                 QStringLiteral("Gift"));
        // Order 9 is unpaid and takes the second text.
        QCOMPARE(build(9, ReceiptKind::Receipt).header.value("EndMessage"),
                 QStringLiteral("Due in 10 days"));
        // The empty saved notes replace the "Leave at the gate." shown in the invoice row, so
        // SpecialNotes comes out empty.
        QCOMPARE(build(9, ReceiptKind::Receipt).header.value("SpecialNotes"), QString());
    }

    void textsLongerThanTheirFieldsAreCut() {
        user_->state.options.receiptTitle = QString(150, QLatin1Char('T'));
        user_->state.options.thankYouText = QString(99, QLatin1Char('x')) + QStringLiteral("yz");
        user_->state.options.receiptFinePrint = QString(3000, QLatin1Char('f'));
        const ReportData data = build(5, ReceiptKind::Receipt);
        // The title is cut to 100 characters, and the 101-character thank-you is cut to 100,
        // dropping the final z.
        QCOMPARE(data.header.value("ReceiptInvoiceTitle"), QString(100, QLatin1Char('T')));
        QCOMPARE(data.header.value("ReceiptThankYou"), QString(99, QLatin1Char('x')) + "y");
        // 3,000 characters of fine print come back whole, so its limit is not below 3,000.
        QCOMPARE(data.header.value("FinePrint").size(), 3000);
    }
};

OVRA_TEST(ReceiptDocumentTest)
#include "ReceiptDocumentTest.moc"
