/*
 * Tests paginate, which places the sections of a ReportLayout on pages of a given paper size for a
 * ReportData. It returns LaidOutPages, where each page lists PlacedBand entries carrying a section
 * index, a row, a position, a height and a page scale. bandedLayout gives a five-band layout in
 * twips sized against kPaper, rowsOf makes numbered one-field rows, and namesOn maps a page's
 * bands back to section names so they can be counted. The cases cover rows per page and where
 * totals land, hidden and growing sections, scaling of a too-wide layout, label grids, and lookups
 * of names that are absent.
 */
#include "reports/ReportPagination.h"

#include "TestRegistry.h"

#include <QFontMetricsF>
#include <QTest>

using namespace ovra;

namespace {

// Paper of 10,000 x 5,000 twips with 500 margins: 4,000 twips of printable height, 3,750 above
// the page footer. The first page holds the report and page headers (800) and 14 rows of 200;
// later pages 17 rows under the page header.
const QSizeF kPaper(10000, 5000);

// The band heights drive every expected count: title 500 plus headings 300 make the 800 on page
// one. The 250 page footer placed at 500 + 3750 ends at 4500, the bottom of the printable area.
ReportLayout bandedLayout() {
    ReportLayout layout;
    layout.margins = QMarginsF(500, 500, 500, 500);
    layout.width = 9000;
    layout.addSection("Title", ReportBand::ReportHeader, SectionRole::Title, 500);
    layout.addSection("Headings", ReportBand::PageHeader, SectionRole::Heading, 300);
    layout.addSection("Line", ReportBand::Detail, SectionRole::Plain, 200);
    layout.addSection("Totals", ReportBand::ReportFooter, SectionRole::Totals, 400);
    layout.addSection("PageNumber", ReportBand::PageFooter, SectionRole::End, 250);
    return layout;
}

ReportData rowsOf(int count) {
    ReportData data;
    data.detailFields = {"Text"};
    for (int i = 0; i < count; ++i) {
        data.addRow({QString::number(i + 1)});
    }
    return data;
}

QStringList namesOn(const ReportLayout& layout, const ReportPage& page) {
    QStringList names;
    for (const PlacedBand& placed : page.bands) {
        names << layout.sections[std::size_t(placed.section)].name;
    }
    return names;
}

} // namespace

class ReportPaginationTest : public QObject {
    Q_OBJECT
private slots:
    void pagesForRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::addColumn<int>("totalsPage");
        // Worked limits for page one: 3750 - 800 leaves 2950, room for 14 rows. Twelve rows plus
        // totals take 800 + 2400 + 400 = 3600, which fits, but thirteen take 3800, which pushes
        // the totals on. Later pages hold (3750 - 300) / 200 = 17 rows, so 40 rows split as 14, 17
        // and 9, with the totals fitting under the last 9. With no rows there is still one page.
        QTest::newRow("no rows") << 0 << QList<int>{0} << 0;
        QTest::newRow("totals fit under the rows") << 12 << QList<int>{12} << 0;
        QTest::newRow("totals pushed to a new page") << 13 << QList<int>{13, 0} << 1;
        QTest::newRow("first page full") << 14 << QList<int>{14, 0} << 1;
        QTest::newRow("rows flow over") << 15 << QList<int>{14, 1} << 1;
        QTest::newRow("three pages") << 40 << QList<int>{14, 17, 9} << 2;
    }
    void pagesForRows() {
        QFETCH(int, rows);
        QFETCH(QList<int>, rowsPerPage);
        QFETCH(int, totalsPage);
        const ReportLayout layout = bandedLayout();
        const LaidOutPages pages = paginate(layout, rowsOf(rows), kPaper);
        QCOMPARE(int(pages.size()), rowsPerPage.size());
        qsizetype nextRow = 0;
        for (int p = 0; p < int(pages.size()); ++p) {
            const ReportPage& page = pages[std::size_t(p)];
            const QStringList names = namesOn(layout, page);
            // The title appears only on page one and leads it; every other page starts with the
            // headings, and every page has exactly one set.
            QCOMPARE(names.count("Title"), p == 0 ? 1 : 0);
            QCOMPARE(names.first(), p == 0 ? QStringLiteral("Title") : QStringLiteral("Headings"));
            QCOMPARE(names.count("Headings"), 1);
            QCOMPARE(names.count("Line"), rowsPerPage[p]);
            QCOMPARE(names.count("Totals"), p == totalsPage ? 1 : 0);
            // The page footer sits at the bottom of the printable area of every page.
            QCOMPARE(names.last(), QStringLiteral("PageNumber"));
            QCOMPARE(page.bands.back().position, QPointF(500, 500 + 3750));
            // Bands must run down the page without overlapping, and detail rows must carry
            // consecutive row numbers across pages, so no row is skipped or repeated.
            double bottom = 0;
            for (const PlacedBand& placed : page.bands) {
                QVERIFY(placed.position.y() >= bottom);
                bottom = placed.position.y() + placed.height;
                if (layout.sections[std::size_t(placed.section)].band == ReportBand::Detail) {
                    QCOMPARE(placed.row, nextRow++);
                }
            }
            // 4500 is the paper's 5000 height less the 500 bottom margin.
            QVERIFY(bottom <= 4500);
        }
        QCOMPARE(nextRow, qsizetype(rows));
    }

    // Without the 500-twip title, the headings start at the top margin and the first row sits at
    // 500 + 300. One page then has 3450 twips above the footer, enough for 15 rows and totals
    // (3000 + 400).
    void hiddenSectionTakesNoRoom() {
        ReportLayout layout = bandedLayout();
        layout.setSectionHidden("Title", true);
        const LaidOutPages pages = paginate(layout, rowsOf(15), kPaper);
        QCOMPARE(pages.size(), std::size_t(1));
        QCOMPARE(namesOn(layout, pages[0]).count("Title"), 0);
        QCOMPARE(pages[0].bands.front().position, QPointF(500, 500));
        QCOMPARE(pages[0].bands[1].position, QPointF(500, 800));
    }

    // Bands 2 and 3 are the two detail rows after title and headings. The long text must make its
    // row taller, and the next band must start exactly where that row ends. When the section no
    // longer grows to its content, the row stays at 200 even though the field can still grow.
    void memoBandGrowsWithItsText() {
        ReportLayout layout = bandedLayout();
        ReportSection& line = layout.section("Line");
        line.growsToContent = true;
        ReportObject& memo = line.addField("Memo", "Text", {100, 20, 2000, 160}, Qt::AlignTop);
        memo.font.size = 6;
        memo.canGrow = true;
        ReportData data = rowsOf(2);
        data.rows[1][0] = QString("many words that wrap ").repeated(20);
        const LaidOutPages pages = paginate(layout, data, kPaper);
        const PlacedBand& shortRow = pages[0].bands[2];
        const PlacedBand& longRow = pages[0].bands[3];
        QCOMPARE(shortRow.height, 200.0);
        QVERIFY2(longRow.height > 1000, qPrintable(QString::number(longRow.height)));
        QCOMPARE(pages[0].bands[4].position.y(), longRow.position.y() + longRow.height);

        line.growsToContent = false;
        QCOMPARE(paginate(layout, data, kPaper)[0].bands[3].height, 200.0);
    }

    // A one-line text keeps its row at the layout's height in any face, even where the face's line
    // is taller than the text's box; each further line of a wrapped text adds one line.
    void theLayoutSetsARowsHeightNotTheFacesLine() {
        ReportLayout layout = bandedLayout();
        ReportSection& line = layout.section("Line");
        line.growsToContent = true;
        ReportObject& text = line.addField("Memo", "Text", {100, 20, 3000, 100}, Qt::AlignTop);
        text.font.size = 10; // a line of some 230 twips in any face, in a box of 100
        text.canGrow = true;
        // The expected height is worked out with the same font metrics: the wrapped text's height
        // in the box's 3000 width, less one line, is added to the section's 200. The one-line row
        // stays at 200 although its line is taller than its 100 box.
        const QFontMetricsF metrics(text.font.toQFont());
        QVERIFY(metrics.height() > 100);
        ReportData data = rowsOf(2);
        data.rows[0][0] = QStringLiteral("One line");
        data.rows[1][0] = QStringLiteral("word ").repeated(30);
        const LaidOutPages pages = paginate(layout, data, kPaper);
        QCOMPARE(pages[0].bands[2].height, 200.0);
        const QRectF wrapped = metrics.boundingRect(
            QRectF(0, 0, 3000, 1e9), Qt::AlignTop | Qt::TextWordWrap, data.rows[1][0]);
        const double oneLine =
            metrics.boundingRect(QRectF(0, 0, 1e9, 0), Qt::AlignTop, QStringLiteral("X")).height();
        QCOMPARE(pages[0].bands[3].height, 200.0 + wrapped.height() - oneLine);
    }

    // The scale is the printable width over the layout width, 9000 / 18000 = 0.5. At that scale
    // the title's 500 twips take 250 on the page, so the headings start at 500 + 250.
    void tooWideLayoutIsScaledDownNeverUp() {
        ReportLayout layout = bandedLayout();
        layout.width = 18000; // twice the printable width
        LaidOutPages pages = paginate(layout, rowsOf(40), kPaper);
        QCOMPARE(pages[0].scale, 0.5);
        // Twice the room in the layout's measures: (8000 - 250 - 800) / 200 rows on page one.
        QCOMPARE(namesOn(layout, pages[0]).count("Line"), 34);
        QCOMPARE(pages[0].bands[1].position, QPointF(500, 500 + 250));

        // A layout narrower than the printable width keeps scale 1.0 and is not enlarged.
        layout.width = 4000;
        pages = paginate(layout, rowsOf(1), kPaper);
        QCOMPARE(pages[0].scale, 1.0);
    }

    // The grid is 3 labels across and 2 down, each 3000 by 1400, starting at (200, 700) with a
    // step of 3100 across and 1500 down. Only detail bands are placed, six per sheet, filling
    // across and then down. The seventh row, row index 6, starts the second sheet at the origin.
    void labelsFillAcrossThenDownThenTheNextSheet() {
        ReportLayout layout = bandedLayout();
        layout.labels =
            LabelGrid{3, 2, QSizeF(3000, 1400), QPointF(200, 700), QSizeF(3100, 1500), 0};
        const LaidOutPages pages = paginate(layout, rowsOf(7), kPaper);
        QCOMPARE(pages.size(), std::size_t(2));
        QCOMPARE(pages[0].bands.size(), std::size_t(6));
        QCOMPARE(namesOn(layout, pages[0]).count("Line"), 6);
        QCOMPARE(pages[0].bands[0].position, QPointF(200, 700));
        QCOMPARE(pages[0].bands[2].position, QPointF(200 + 2 * 3100, 700));
        QCOMPARE(pages[0].bands[4].position, QPointF(200 + 3100, 700 + 1500));
        QCOMPARE(pages[1].bands[0].row, qsizetype(6));
        QCOMPARE(pages[1].bands[0].position, QPointF(200, 700));

        // The vertical offset moves the labels up: 700 - 72 gives 628. Zero rows still produce one
        // sheet.
        layout.labels->verticalOffset = 72;
        QCOMPARE(paginate(layout, rowsOf(1), kPaper)[0].bands[0].position, QPointF(200, 628));
        QCOMPARE(paginate(layout, rowsOf(0), kPaper).size(), std::size_t(1));
    }

    // Looking up a section or an object by a name the layout lacks throws std::logic_error.
    void namesASectionTheLayoutLacks() {
        ReportLayout layout = bandedLayout();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, layout.section("Nowhere"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, layout.object("Nothing"));
    }
};

OVRA_TEST(ReportPaginationTest)

#include "ReportPaginationTest.moc"
