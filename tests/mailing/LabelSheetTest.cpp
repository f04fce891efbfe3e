/*
 * Checks how label rows become printed sheets. It covers the stock catalogue and its fallback,
 * placement of labels in each stock's grid, and font fitting inside the address area. It also
 * covers the offset and zoom choices, PDF export, and label rows stored in the database. Sizes are
 * in twips, 1440 to the inch, so expected corners are written in inches and scaled. Layouts from
 * labelSheetLayout and data from labelSheetData are passed together to paginate, exportReportPdf
 * or labelsPrintedBelow.
 */
#include "mailing/LabelSheet.h"

#include "MailingFixture.h"
#include "PdfText.h"
#include "TestRegistry.h"
#include "mailing/LabelRows.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPagination.h"
#include "reports/ReportRenderer.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;

namespace {

constexpr double kTwipsPerInch = 1440;

// Rows are numbered from 1, each with its own name and street, so a label can be found by row or
// by its text in the PDF.
std::vector<LabelRow> numberedLabels(int count) {
    std::vector<LabelRow> rows;
    for (int n = 1; n <= count; ++n) {
        rows.push_back({n,
                        QStringLiteral("Customer %1").arg(n),
                        QStringLiteral("%1 Elm St").arg(n),
                        {},
                        QStringLiteral("Troy, NY  12180")});
    }
    return rows;
}

const ReportFont kLabelFont{QString(), 12, false, false};

} // namespace

class LabelSheetTest : public QObject {
    Q_OBJECT
private slots:
    void placesEachLabelInTheStocksGrid_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("offsetSteps");
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("corner"); // inches
        const QString thirty = QStringLiteral("Address 30 per Sheet");
        const QString twenty = QStringLiteral("Address 20 per Sheet");
        // Each case runs ten steps up and ten steps down. A step moves the sheet 0.05 inch and
        // positive steps move labels up, so y drops by 0.5 inch for up and rises by 0.5 for down.
        for (const int steps : {10, -10}) {
            const double up = steps * 0.05;
            const QString tag = steps > 0 ? QStringLiteral(" up") : QStringLiteral(" down");
            QTest::addRow("30: 1%s", qPrintable(tag))
                << thirty << 1 << steps << 0 << QPointF(0.15625, 0.5 - up);
            QTest::addRow("30: 2%s", qPrintable(tag))
                << thirty << 2 << steps << 0 << QPointF(2.9375, 0.5 - up);
            QTest::addRow("30: 3%s", qPrintable(tag))
                << thirty << 3 << steps << 0 << QPointF(5.71875, 0.5 - up);
            QTest::addRow("30: 21%s", qPrintable(tag))
                << thirty << 21 << steps << 0 << QPointF(5.71875, 6.5 - up);
            // 20 per sheet is two across, so label 3 starts the second row. Label 21 is past the
            // 20 a page holds, so it starts page 1 at the first corner.
            QTest::addRow("20: 1%s", qPrintable(tag))
                << twenty << 1 << steps << 0 << QPointF(0.16, 0.5 - up);
            QTest::addRow("20: 2%s", qPrintable(tag))
                << twenty << 2 << steps << 0 << QPointF(4.35, 0.5 - up);
            QTest::addRow("20: 3%s", qPrintable(tag))
                << twenty << 3 << steps << 0 << QPointF(0.16, 1.5 - up);
            QTest::addRow("20: 21%s", qPrintable(tag))
                << twenty << 21 << steps << 1 << QPointF(0.16, 0.5 - up);
        }
    }
    void placesEachLabelInTheStocksGrid() {
        QFETCH(QString, stock);
        QFETCH(int, label);
        QFETCH(int, offsetSteps);
        QFETCH(int, page);
        QFETCH(QPointF, corner);
        const LabelStock& sheet = labelStockNamed(stock);
        QCOMPARE(sheet.name, stock);
        const ReportLayout layout =
            labelSheetLayout(sheet, kLabelFont, offsetSteps * kPrintOffsetStepTwips);
        const LaidOutPages pages =
            paginate(layout, labelSheetData(numberedLabels(21)), layout.paperSize());
        int found = -1;
        for (int p = 0; p < int(pages.size()); ++p) {
            for (const PlacedBand& band : pages[std::size_t(p)].bands) {
                // band.row is zero-based, so label n is row n − 1. Positions match within half a
                // twip to allow for the inch fractions.
                if (band.row == label - 1) {
                    found = p;
                    QVERIFY(qAbs(band.position.x() - corner.x() * kTwipsPerInch) < 0.5);
                    QVERIFY(qAbs(band.position.y() - corner.y() * kTwipsPerInch) < 0.5);
                    QCOMPARE(band.height, sheet.labelSize.height());
                }
            }
        }
        // found stays -1 if the label never appears, which fails this page check.
        QCOMPARE(found, page);
    }

    void theDesignStockStandsInForAnUnknownName() {
        // The name matches no stock, so the lookup falls back to the 20-per-sheet stock instead of
        // failing.
        const LabelStock& stock = labelStockNamed(QStringLiteral("5161 - Address"));
        QVERIFY(!isKnownLabelStock(QStringLiteral("5161 - Address")));
        QCOMPARE(stock.name, QStringLiteral("Address 20 per Sheet"));
        QCOMPARE(stock.paper.id(), QPageSize::Letter);
        QCOMPARE(stock.across, 2);
        QCOMPARE(stock.down, 10);
        QCOMPARE(stock.labelSize, QSizeF(4 * 1440, 1440));
        QCOMPARE(stock.pitch, QSizeF(4.19 * 1440, 1440));
        // Expected values are in twips. The address area begins a quarter inch into the label and
        // spans its full height.
        QCOMPARE(stock.firstLabel, QPointF(0.16 * 1440, 0.5 * 1440));
        QCOMPARE(stock.addressArea, QRectF(0.25 * 1440, 0, 3.75 * 1440, 1440));
    }

    void theCatalogueNamesSheetsByWhatTheyAre() {
        const QRegularExpression name(
            QStringLiteral(R"(^[A-Z][a-z]+( [A-Z][a-z]+)? \d+ per Sheet( A4)?( \(.+ in\))?$)"));
        QStringList names;
        for (const LabelStock& stock : labelStocks()) {
            QVERIFY2(name.match(stock.name).hasMatch(), qPrintable(stock.name));
            QVERIFY(stock.across >= 1 && stock.down >= 1);
            QVERIFY(stock.addressArea.width() > 0);
            names << stock.name;
        }
        QVERIFY(names.contains(QStringLiteral("Address 30 per Sheet")));
        // removeDuplicates returns how many names it dropped, so zero means every name is unique.
        QCOMPARE(names.removeDuplicates(), 0);
        QVERIFY(std::any_of(labelStocks().begin(), labelStocks().end(),
                            [](const LabelStock& s) { return s.paper.id() == QPageSize::A4; }));
    }

    // Each label stays inside its own cell of the grid, the grid on its paper, the address in its
    // label; and four lines of the longest text a label row holds, in the stored label font,
    // print whole in the address area.
    void everyStockKeepsItsLabelsApart_data() {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(labelStocks().size()); ++index) {
            QTest::addRow("%s", qPrintable(labelStocks()[std::size_t(index)].name)) << index;
        }
    }
    void everyStockKeepsItsLabelsApart() {
        QFETCH(int, index);
        const LabelStock& stock = labelStocks()[std::size_t(index)];
        QVERIFY(stock.labelSize.width() <= stock.pitch.width());
        QVERIFY(stock.labelSize.height() <= stock.pitch.height());
        // The grid spans full pitches between labels plus one label at the end. For 30 per sheet
        // that is 2 × 2.78125 inch plus one label width across.
        const QSizeF grid(stock.pitch.width() * (stock.across - 1) + stock.labelSize.width(),
                          stock.pitch.height() * (stock.down - 1) + stock.labelSize.height());
        // The grid, placed at the first label's corner, must lie on the paper, whose size is
        // converted from inches to twips.
        QVERIFY(QRectF(QPointF(), stock.paper.size(QPageSize::Inch) * kTwipsPerInch)
                    .contains(QRectF(stock.firstLabel, grid)));
        QVERIFY(QRectF(QPointF(), stock.labelSize).contains(stock.addressArea));

        const ReportFont storedFont{QStringLiteral("Courier New"), 10, false, false};
        const ReportLayout sheet = labelSheetLayout(stock, storedFont, 0);
        const ReportObject& address = sheet.object(QStringLiteral("AddressBlock"));
        // Fifty W characters is the longest line labelRowsOf accepts, and four such lines are set
        // in the stored font. fittedFont chooses the font for that block, and its bounding box
        // must stay inside the address rect.
        const QString line(50, QLatin1Char('W'));
        const QString block = QStringList{line, line, line, line}.join(QLatin1Char('\n'));
        const QRectF used = QFontMetricsF(fittedFont(address, address.rect, block))
                                .boundingRect(address.rect, int(address.alignment), block);
        QVERIFY2(address.rect.contains(used), qPrintable(stock.name));
    }

    // The stored label font's lines print whole on every stock; on a small one a long line
    // prints below the readable size, and the labels that do are counted.
    void countsTheLabelsPrintedBelowSixPoints_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("below");
        // Labels 1 and 2 carry the long line and label 3 does not, so on a small stock two labels
        // fall below the readable size. A 15-character line stays readable even on the smallest
        // stock.
        QTest::newRow("a long line on a large label") << "Address 30 per Sheet" << 40 << 0;
        QTest::newRow("a long line on a return label") << "Return Address 80 per Sheet" << 40 << 2;
        QTest::newRow("a long line on the smallest label")
            << "Mini Address 65 per Sheet A4" << 40 << 2;
        QTest::newRow("a short line on the smallest label")
            << "Mini Address 65 per Sheet A4" << 15 << 0;
    }
    void countsTheLabelsPrintedBelowSixPoints() {
        QFETCH(QString, stock);
        QFETCH(int, length);
        QFETCH(int, below);
        const ReportFont storedFont{QStringLiteral("Courier New"), 10, false, false};
        const ReportLayout sheet = labelSheetLayout(labelStockNamed(stock), storedFont, 0);
        const QString line(length, QLatin1Char('M'));
        const ReportData data = labelSheetData({{1, "Ann Lee", line, "", "Troy, NY  12180"},
                                                {2, line, "", "", "Troy, NY  12180"},
                                                {3, "Bob Kim", "", "", "Erie, PA  16501"}});
        QCOMPARE(labelsPrintedBelow(sheet, data, kReadableLabelSize), below);
    }

    void offersTwentyOneOffsets() {
        QStringList texts;
        QList<int> steps;
        for (const PrintOffsetEntry& entry : printOffsetEntries()) {
            texts << entry.text;
            steps << entry.steps;
        }
        QCOMPARE(texts, (QStringList{"Up .50 Inches",   "Up .45 Inches",   "Up .40 Inches",
                                     "Up .35 Inches",   "Up .30 Inches",   "Up .25 Inches",
                                     "Up .20 Inches",   "Up .15 Inches",   "Up .10 Inches",
                                     "Up .05 Inches",   "Adjust Print 0",  "Down .05 Inches",
                                     "Down .10 Inches", "Down .15 Inches", "Down .20 Inches",
                                     "Down .25 Inches", "Down .30 Inches", "Down .35 Inches",
                                     "Down .40 Inches", "Down .45 Inches", "Down .50 Inches"}));
        // Step counts run from 10 down to -10 in the order the texts appear, with positive meaning
        // up.
        QCOMPARE(steps, (QList<int>{10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,
                                    -1, -2, -3, -4, -5, -6, -7, -8, -9, -10}));
        // kNoPrintOffsetIndex must pick the zero-offset entry, the middle one of the 21.
        QCOMPARE(steps.at(kNoPrintOffsetIndex), 0);
    }

    void zoomStepsStopAtTenAndThreeHundred() {
        QList<int> out{kLabelPreviewFirstZoom};
        QList<int> in{kLabelPreviewFirstZoom};
        for (int i = 0; i < 11; ++i) {
            // Zooming out from 90 goes down by 20 and stops at 10. Zooming in goes up by 20,
            // reaching 270 at the ninth step, then 290, and it stops at 300.
            out << kLabelPreviewZoom.zoomedOut(out.last());
            in << kLabelPreviewZoom.zoomedIn(in.last());
        }
        QCOMPARE(out.mid(0, 6), (QList<int>{90, 70, 50, 30, 10, 10}));
        QCOMPARE(in.mid(9, 3), (QList<int>{270, 290, 300}));
        QCOMPARE(kLabelPreviewZoom.zoomedIn(300), 300);
    }

    void theSheetPrintsTheLinesThereAre() {
        const ReportData data = labelSheetData(
            {{1, "Ann Lee", "", "Suite 4", "Troy, NY  12180"}, {2, " ", "", "", ""}});
        // Empty lines are left out of the address block rather than kept as blank lines, and a row
        // holding only a space yields that space.
        QCOMPARE(data.value(0, QStringLiteral("AddressBlock")),
                 QStringLiteral("Ann Lee\nSuite 4\nTroy, NY  12180"));
        QCOMPARE(data.value(1, QStringLiteral("AddressBlock")), QStringLiteral(" "));
    }

    void aPdfOfFortyFiveLabelsOnThirtyPerSheetHasTwoPages() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("labels.pdf"));
        const ReportLayout layout = labelSheetLayout(
            labelStockNamed(QStringLiteral("Address 30 per Sheet")), kLabelFont, 0);
        const ReportOutcome outcome =
            exportReportPdf(layout, labelSheetData(numberedLabels(45)), path);
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.reason));
        QCOMPARE(test::pdfPageCount(path), 2);
        const QString text = test::pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Customer 45")));
        QVERIFY(text.contains(QStringLiteral("45 Elm St")));
    }

    // The sheet is written and read a slice of rows at a time: a sheet of several slices, or of
    // exactly one, comes back whole and in order, and a sheet written over a longer one leaves
    // none of the longer one's rows.
    void aSheetOfSeveralSlicesIsWrittenAndReadWhole() {
        test::MailingFixture fixture;
        Database& db = fixture.db();
        // 2 × slice + 1 rows fill two slices and put one row in a third. Then exactly one slice is
        // written over them, and loading must not return any leftover rows.
        const std::vector<LabelRow> longSheet = numberedLabels(2 * kLabelRowsPerSlice + 1);
        replaceLabelRows(db, longSheet);
        QCOMPARE(loadLabelRows(db), longSheet);
        const std::vector<LabelRow> oneSlice = numberedLabels(kLabelRowsPerSlice);
        replaceLabelRows(db, oneSlice);
        QCOMPARE(loadLabelRows(db), oneSlice);
    }

    void insertsAndDeletesBlankLabelsAtTheStart() {
        test::MailingFixture fixture;
        Database& db = fixture.db();
        replaceLabelRows(db, {{1, " ", "", "", ""}, {2, "Ann", "", "", "Troy"}});
        // A first row holding a single space is not deleted, and false is returned.
        QVERIFY(!deleteBlankLabelFirst(db));
        insertBlankLabelFirst(db);
        insertBlankLabelFirst(db);
        // Each insert puts an empty row first and shifts the numbers of the rows after it by one.
        QCOMPARE(loadLabelRows(db), (std::vector<LabelRow>{{1, "", "", "", ""},
                                                           {2, "", "", "", ""},
                                                           {3, " ", "", "", ""},
                                                           {4, "Ann", "", "", "Troy"}}));
        QVERIFY(deleteBlankLabelFirst(db));
        QVERIFY(deleteBlankLabelFirst(db));
        QVERIFY(!deleteBlankLabelFirst(db));
        // Deleting takes the empty rows off the front without renumbering, so the kept rows stay 3
        // and 4.
        QCOMPARE(loadLabelRows(db),
                 (std::vector<LabelRow>{{3, " ", "", "", ""}, {4, "Ann", "", "", "Troy"}}));
        replaceLabelRows(db, {});
        QVERIFY(loadLabelRows(db).empty());
        // On an empty sheet there is nothing to delete, so false is returned.
        QVERIFY(!deleteBlankLabelFirst(db));
    }
};

OVRA_TEST(LabelSheetTest)
#include "LabelSheetTest.moc"
