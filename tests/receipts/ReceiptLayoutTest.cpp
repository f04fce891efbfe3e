/*
 * Tests the receipt layout at several levels. It checks company-block positions after
 * placeCompanyBlock, repeated formatting with and without pictures, font and colour styling, and
 * whole documents exported to PDF and read back as text. initTestCase builds one database for the
 * whole class, holding the ReceiptFixture orders plus order 40 with 120 lines, and the tests only
 * read it. printed() is the shared path for the PDF checks: build the data for an order and kind,
 * format without graphics, export, and extract the text.
 */
#include "receipts/ReceiptLayout.h"

#include "DataFolderFixture.h"
#include "PdfText.h"
#include "ReceiptFixture.h"
#include "ReportFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "receipts/ReceiptDocument.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPagination.h"
#include "reports/ReportStyling.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ReceiptFixture;
using ovra::test::ReportFixture;
using ovra::test::SignedInState;

class ReceiptLayoutTest : public QObject {
    Q_OBJECT
private:
    // Built in initTestCase and reset in cleanupTestCase, user_ first, since the signed-in state
    // is constructed from *fixture_.
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    QTemporaryDir folder_;

    // The document as a PDF's text.
    QString printed(qint64 order, ReceiptKind kind, int* pages = nullptr) {
        // A fresh layout for each call, so formatting from an earlier test carries nothing over.
        ReportLayout layout = receiptLayout();
        const ReportData data = buildReceipt(user_->company(), order, kind, user_->state.options);
        // Empty graphics, so no logo or banner takes space and the text holds only what the data
        // supplies.
        formatReceiptLayout(layout, data, {});
        // Each call writes the same file name in the temporary folder, replacing the previous PDF.
        const QString path = folder_.filePath(QStringLiteral("receipt.pdf"));
        const ReportOutcome outcome = exportReportPdf(layout, data, path);
        // On failure the reason is logged and an empty string returned, so every contains check in
        // the caller fails rather than reading an old file.
        if (!outcome.succeeded()) {
            qWarning("%s", qPrintable(outcome.reason));
            return {};
        }
        // The page count is read only when asked for; the long-order test compares it with the
        // number of page texts.
        if (pages) {
            *pages = test::pdfPageCount(path);
        }
        return test::pdfText(path);
    }

private slots:
    void initTestCase() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // ReceiptFixture deletes every order header, so it has to run before order 40 is added.
        ReceiptFixture receipts(user_->company());
        // Order 40: 120 lines of the blue shirt, line n of quantity n.
        test::FixtureOrder order;
        order.number = 40;
        order.customer = ReceiptFixture::kCustomer;
        order.orderDate = QDate(2024, 4, 1);
        ReportFixture rows(user_->company());
        rows.addOrder(order);
        // Line n has quantity n at 1.00, so its total prints as n.00, from 1.00 up to 120.00.
        for (int line = 1; line <= 120; ++line) {
            rows.addOrderLine(40, line, receipts.blueShirt, line, Currency::fromCents(100));
        }
    }
    void cleanupTestCase() {
        user_.reset();
        fixture_.reset();
    }

    void companyLinesCloseUp_data() {
        QTest::addColumn<QStringList>("shown");  // the non-empty lines of the block
        QTest::addColumn<QList<double>>("tops"); // AddressLine2 down to Website
        QTest::addColumn<double>("height");      // the block's: its lowest line with text
        // Slots are 260 apart from 760 down. The height is the lowest text line's top plus 255
        // plus 240, here 2320 + 255 + 240 = 2815.
        QTest::newRow("all shown")
            << QStringList{"AddressLine1", "AddressLine2", "CityStateZip", "PhoneNumber",
                           "FaxNumber",    "Email",        "WebSite"}
            << QList<double>{1020, 1280, 1540, 1800, 2060, 2320} << 2320.0 + 255 + 240;
        // An empty line takes no slot: CityStateZip has no text, so PhoneNumber moves up to 1280.
        // Empty lines share the top of the next slot, which puts fax and e-mail at 1540 with the
        // website.
        QTest::newRow("no fax, no e-mail")
            << QStringList{"AddressLine1", "AddressLine2", "PhoneNumber", "WebSite"}
            << QList<double>{1020, 1280, 1280, 1540, 1540, 1540} << 1540.0 + 255 + 240;
        // AddressLine1 keeps its top of 760 even without text. The height follows the lowest line
        // with text, the e-mail at 1280, not the website's 1540.
        QTest::newRow("address hidden")
            << QStringList{"PhoneNumber", "FaxNumber", "Email"}
            << QList<double>{760, 760, 760, 1020, 1280, 1540} << 1280.0 + 255 + 240;
        // With no text lines the height is 720 + 240 = 960.
        QTest::newRow("nothing shown")
            << QStringList{} << QList<double>{760, 760, 760, 760, 760, 760} << 720.0 + 240;
    }
    void companyLinesCloseUp() {
        QFETCH(QStringList, shown);
        QFETCH(QList<double>, tops);
        QFETCH(double, height);
        // Only the company name and the listed fields get text; every other field is absent from
        // the header.
        QHash<QString, QString> header{{"CompanyName", "Harbor Supply"}};
        for (const QString& field : shown) {
            header.insert(field, QStringLiteral("text"));
        }
        ReportLayout layout = receiptLayout();
        placeCompanyBlock(layout, header);
        const QStringList below{"AddressLine2", "CityStateZip", "PhoneNumber",
                                "FaxNumber",    "Email",        "Website"};
        for (qsizetype i = 0; i < below.size(); ++i) {
            QCOMPARE(layout.object(below[i]).rect.top(), tops[i]);
        }
        QCOMPARE(layout.object("AddressLine1").rect.top(), 760.0);
        QCOMPARE(layout.section("Section33").height, height);
    }

    // One layout formatted again and again, as the receipt window does: each formatting starts
    // from the layout's own values and the pictures of that moment.
    void eachFormattingFollowsItsOwnPictures() {
        ReportLayout layout = receiptLayout();
        QImage red(4, 2, QImage::Format_RGB32);
        red.fill(Qt::red);
        // Checks that every company-block object shares one left edge and one width.
        const auto block = [&layout](double left, double width) {
            for (const QString& name : companyBlockObjects()) {
                QCOMPARE(layout.object(name).rect.left(), left);
                QCOMPARE(layout.object(name).rect.width(), width);
            }
        };
        ReceiptGraphics graphics;
        graphics.logo = ReceiptPicture{red, QSize(2880, 1320), 1};
        graphics.banner = ReceiptPicture{red, QSize(5000, 1000), 1};
        // Placement 1 puts the logo at left 7440, and the company block narrows to 5760 from left
        // 120. The banner section grows to the picture's top of 240 plus its 1000 height, 1240.
        formatReceiptLayout(layout, {}, graphics);
        block(120, 5760);
        QVERIFY(layout.object(kLogoPicture).visible);
        QCOMPARE(layout.object(kLogoPicture).rect, QRectF(7440, 780, 2880, 1320));
        // Equal cache keys show the layout holds the same image data as red.
        QCOMPARE(layout.object(kLogoPicture).picture.cacheKey(), red.cacheKey());
        QVERIFY(layout.section("Section33").height >= 2760);
        QVERIFY(!layout.section("Section8").hidden);
        QCOMPARE(layout.object(kBannerPicture).rect, QRectF(6400, 240, 5000, 1000));
        QCOMPARE(layout.section("Section8").height, 1240.0);

        // Each of three runs without graphics must give the full-width block of 11640 and hide the
        // logo and banner section, so nothing is left from the formatting before.
        for (int time = 0; time < 3; ++time) {
            formatReceiptLayout(layout, {}, {});
            block(120, 11640);
            QVERIFY(!layout.object(kLogoPicture).visible);
            QVERIFY(layout.section("Section8").hidden);
        }

        // Placement 0 moves the logo left to 1560 and the block to left 6000 at the same 5760
        // width. Dropping the banner hides its section again.
        graphics.logo->placement = 0;
        graphics.banner.reset();
        formatReceiptLayout(layout, {}, graphics);
        block(6000, 5760);
        QCOMPARE(layout.object(kLogoPicture).rect, QRectF(1560, 780, 2880, 1320));
        QVERIFY(layout.section("Section8").hidden);
    }

    void reportFontAndColoursFollowTheSections() {
        ReportLayout layout = receiptLayout();
        OptionValues options;
        // Colour values are read with red in the low byte, so 0x0000ff is expected to come out red
        // and 0x00ff00 green.
        options.reportTitleColor = 0x0000ff;    // red
        options.reportSubtitleColor = 0x00ff00; // green
        applyReportFont(layout, QStringLiteral("DejaVu Serif"));
        applyReportColours(layout, options);
        // The title colour reaches the company name and the subtitle colour the receipt title,
        // while address lines stay black.
        QCOMPARE(layout.object("CompanyName").colour, QColor(Qt::red));
        QCOMPARE(layout.object("AddressLine1").colour, QColor(Qt::black));
        QCOMPARE(layout.object("ReceiptInvoiceTitle").colour, QColor(Qt::green));
        // The family changes, but each object keeps its own weight and size: the item description
        // stays plain, the order-number label bold, the title at 16.
        QCOMPARE(layout.object("ItemDescription").font.family, QStringLiteral("DejaVu Serif"));
        QVERIFY(!layout.object("ItemDescription").font.bold);
        QVERIFY(layout.object("OrderNumberLabel").font.bold);
        QCOMPARE(layout.object("ReceiptInvoiceTitle").font.size, 16.0);
    }

    void aReceiptPrintsEveryLineAndItsTotals() {
        const QString text = printed(5, ReceiptKind::Receipt);
        // 7.00 is the cap line, 2 x 3.50. A100 shows no colour or size because it kept the
        // defaults of 1.
        for (const char* expected :
             {"Customer Receipt", "Harbor Supply", "Sam Lee", "APO, AE 09001", "A100 - Shirt",
              "1,000.00", "A200 - Shirt Blue Large", "200.00", "A300 - Cap", "3.50", "7.00", "Tax",
              "20.00", "Shipping", "7.50", "$1,234.50", "*** Paid ***", "Thank You!"}) {
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        }
    }

    void aPackingListHasNoPrices() {
        const QString text = printed(5, ReceiptKind::PackingList);
        QVERIFY(text.contains(QStringLiteral("Packing List")));
        // 4 Items is the quantity sum 2 + 1 + 1 of the order's three lines.
        QVERIFY(text.contains(QStringLiteral("4 Items")));
        QVERIFY(text.contains(QStringLiteral("A200 - Shirt Blue Large")));
        // A dollar sign anywhere would mean a price reached the packing list.
        for (const char* absent : {"1,000.00", "3.50", "Tax", "Shipping", "$", "Unit Price"}) {
            QVERIFY2(!text.contains(QLatin1String(absent)), absent);
        }
    }

    void aLongOrderSpansPagesWithHeadingsOnEach() {
        int pages = 0;
        const QString text = printed(40, ReceiptKind::Receipt, &pages);
        QVERIFY(pages >= 3);
        // The extracted text separates pages with form feeds, so one non-empty piece is expected
        // per page.
        const QStringList pageTexts = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pageTexts.size(), pages);
        for (const QString& page : pageTexts) {
            // Column headings have to repeat on every page, not just the first.
            QVERIFY(page.contains(QStringLiteral("Unit Price")));
            QVERIFY(page.contains(QStringLiteral("Description")));
        }
        // Line n is n shirts at 1.00: each line total appears once among the lines.
        for (int line = 1; line <= 120; ++line) {
            QVERIFY2(text.contains(QStringLiteral("%1.00").arg(line)),
                     qPrintable(QString::number(line)));
        }
        // Only number, customer and order date were set on order 40, and the expected grand total
        // is $0.00 although the lines add up to far more.
        QVERIFY(text.contains(QStringLiteral("$0.00")));
        QVERIFY(pageTexts.last().contains(QStringLiteral("Shipping")));
        QVERIFY(pageTexts.last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    void a4ScalesThePageRatherThanCutting() {
        ReportLayout layout = receiptLayout();
        const ReportData data =
            buildReceipt(user_->company(), 5, ReceiptKind::Receipt, user_->state.options);
        // Point sizes times 20 give twips. A4 is about 595 points wide against Letter's 612, so
        // the layout scales by about 595 / 612 = 0.97, inside both bounds.
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point) * 20;
        const LaidOutPages pages = paginate(layout, data, a4);
        QVERIFY(pages.front().scale < 1);
        QVERIFY(pages.front().scale > 0.95);
        const QSizeF letter = QPageSize(QPageSize::Letter).size(QPageSize::Point) * 20;
        // On Letter the layout fits as it is, at scale 1.
        QCOMPARE(paginate(layout, data, letter).front().scale, 1.0);
    }
};

OVRA_TEST(ReceiptLayoutTest)
#include "ReceiptLayoutTest.moc"
