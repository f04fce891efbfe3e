#include "reports/ReportRenderer.h"

#include "TestRegistry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace ovra;

namespace {

// One detail section of 600 twips on a small paper, painted at 1 pixel per 10 twips.
constexpr double kPixelsPerTwip = 0.1;

QImage paintedPage(const ReportLayout& layout, const ReportData& data) {
    const LaidOutPages pages = paginate(layout, data, QSizeF(6000, 3000));
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPixelsPerTwip, kPixelsPerTwip);
    paintReportPage(painter, layout, data, pages, 0);
    return image;
}

// Whether any pixel of the rectangle (in twips from the paper's corner) is not white.
bool inkIn(const QImage& image, const QRectF& twips) {
    const QRect pixels(QPointF(twips.topLeft() * kPixelsPerTwip).toPoint(),
                       QPointF(twips.bottomRight() * kPixelsPerTwip).toPoint());
    for (int y = pixels.top(); y < pixels.bottom(); ++y) {
        for (int x = pixels.left(); x < pixels.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

// The lowest pixel row with ink between the given pixel columns.
int lowestInk(const QImage& image, int fromX, int toX) {
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = fromX; x < toX; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return y;
            }
        }
    }
    return -1;
}

ReportLayout oneLine(bool memo) {
    ReportLayout layout;
    layout.margins = QMarginsF(0, 0, 0, 0);
    layout.width = 6000;
    ReportSection& line = layout.addSection("Line", ReportBand::Detail, SectionRole::Plain, 400);
    line.growsToContent = memo;
    ReportObject& text = line.addField("Text", "Text", {0, 0, 2000, 400});
    text.canGrow = memo;
    line.addField("Amount", "Amount", {3000, 0, 2000, 400}, Qt::AlignRight);
    return layout;
}

ReportData oneRow() {
    ReportData data;
    data.detailFields = {"Text", "Amount"};
    data.addRow({QString("A text far too long for its field, cut off at the field's width"),
                 QString("12.50")});
    return data;
}

} // namespace

class ReportRendererTest : public QObject {
    Q_OBJECT
private slots:
    void keepsASingleLineWithinItsWidthAndAlignsNumbersRight() {
        const QImage page = paintedPage(oneLine(false), oneRow());
        QVERIFY(inkIn(page, {0, 0, 2000, 400}));
        QVERIFY(!inkIn(page, {2000, 0, 1000, 400}));
        QVERIFY(inkIn(page, {4500, 0, 500, 400}));
        QVERIFY(!inkIn(page, {3000, 0, 1000, 400}));
        QVERIFY(!inkIn(page, {0, 400, 6000, 1000}));
    }

    // A line too wide for its box, or a block of lines too large for it, is drawn smaller,
    // whole; one that fits keeps its size, and a line keeps it in a box lower than its line.
    void fitsTheTextIntoItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("a number that fits") << "-$1,234.50" << QSizeF(2000, 300) << false << false;
        QTest::newRow("a number too wide")
            << "-$99,999,999.99" << QSizeF(900, 300) << false << true;
        QTest::newRow("a line too low") << "12.50" << QSizeF(2000, 120) << false << false;
        QTest::newRow("lines that fit") << "Ann Lee\nTroy" << QSizeF(2000, 700) << true << false;
        QTest::newRow("lines too many")
            << "Ann Lee\nSuite 4\nTroy" << QSizeF(2000, 500) << true << true;
        QTest::newRow("a line too long")
            << "Ann Lee of the Long Name\nTroy" << QSizeF(900, 700) << true << true;
    }
    void fitsTheTextIntoItsBox() {
        QFETCH(QString, text);
        QFETCH(QSizeF, box);
        QFETCH(bool, lines);
        QFETCH(bool, shrinks);
        ReportObject object;
        object.rect = QRectF(QPointF(100, 100), box);
        object.alignment = Qt::AlignRight | Qt::AlignVCenter;
        object.keepsLineBreaks = lines;
        const QFont fitted = fittedFont(object, object.rect, text);
        const QFontMetricsF metrics(fitted);
        const QRectF used = lines
                                ? metrics.boundingRect(object.rect, int(object.alignment), text)
                                : QRectF(object.rect.topLeft(),
                                         QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        QVERIFY(used.width() <= box.width() && (!lines || used.height() <= box.height()));
        QCOMPARE(fitted.pixelSize() < object.font.toQFont().pixelSize(), shrinks);
    }

    // A box lower than its font's line draws the line at its size, on the baseline the box gives
    // it, with the capitals' tops and the tails standing out of the box, not cut off.
    void drawsALineWholeInABoxLowerThanItsLine() {
        ReportLayout layout;
        layout.margins = QMarginsF(0, 0, 0, 0);
        layout.width = 6000;
        ReportSection& row = layout.addSection("Row", ReportBand::Detail, SectionRole::Plain, 600);
        row.addField("Text", "Text", {0, 250, 2000, 100}).font.size = 14;
        ReportData data;
        data.detailFields = {"Text"};
        data.addRow({QString("Hgjy")});
        const QImage page = paintedPage(layout, data);
        QVERIFY(inkIn(page, {0, 250, 2000, 100}));
        QVERIFY(inkIn(page, {0, 100, 2000, 150}));
        QVERIFY(inkIn(page, {0, 350, 2000, 150}));
    }

    // A wrapping description and the single-line amounts beside it stand on one baseline in
    // every face that may draw a report.
    void standsWrappingAndSingleLinesOnOneBaseline_data() {
        QTest::addColumn<QString>("family");
        for (const char* family : {"Liberation Sans", "DejaVu Sans", "Nimbus Sans"}) {
            QTest::newRow(family) << QString::fromLatin1(family);
        }
    }
    void standsWrappingAndSingleLinesOnOneBaseline() {
        QFETCH(QString, family);
        if (!QFontDatabase::hasFamily(family)) {
            QSKIP("not installed here");
        }
        ReportLayout layout;
        layout.margins = QMarginsF(0, 0, 0, 0);
        layout.width = 6000;
        ReportSection& row = layout.addSection("Row", ReportBand::Detail, SectionRole::Plain, 400);
        row.growsToContent = true;
        ReportObject& description = row.addField("Description", "Text", {0, 20, 2000, 280});
        description.canGrow = true;
        row.addField("Amount", "Text", {3000, 20, 2000, 280});
        for (ReportObject& object : row.objects) {
            object.alignment = Qt::AlignLeft | Qt::AlignTop;
            object.font = {family, 30, false, false};
        }
        ReportData data;
        data.detailFields = {"Text"};
        data.addRow({QString("HEH")});
        const QImage page = paintedPage(layout, data);
        QCOMPARE(lowestInk(page, 0, 200), lowestInk(page, 300, 500));
    }

    // Rows of one section that carry different things in a field print it in different places.
    void printsAnObjectOnlyOnTheRowsItIsFor() {
        ReportLayout layout;
        layout.margins = QMarginsF(0, 0, 0, 0);
        layout.width = 6000;
        ReportSection& row = layout.addSection("Row", ReportBand::Detail, SectionRole::Plain, 400);
        row.addField("Date", "DateOrText", {0, 0, 2000, 400}).onlyWhere =
            ReportObject::RowTest{"Number", true};
        row.addField("Total", "DateOrText", {3000, 0, 2000, 400}, Qt::AlignRight).onlyWhere =
            ReportObject::RowTest{"Number", false};
        ReportData data;
        data.detailFields = {"DateOrText", "Number"};
        data.addRow({QString("3/1/2005"), QString("7")});
        data.addRow({QString("$5.00 Total"), QString()});
        const QImage page = paintedPage(layout, data);
        QVERIFY(inkIn(page, {0, 0, 2000, 400}));
        QVERIFY(!inkIn(page, {3000, 0, 2000, 400}));
        QVERIFY(!inkIn(page, {0, 400, 2000, 400}));
        QVERIFY(inkIn(page, {3000, 400, 2000, 400}));
    }

    void wrapsAGrowingTextOverTheLinesItNeeds() {
        const QImage page = paintedPage(oneLine(true), oneRow());
        QVERIFY(!inkIn(page, {2000, 0, 1000, 400}));
        QVERIFY(inkIn(page, {0, 400, 2000, 600}));
    }
};

OVRA_TEST(ReportRendererTest)

#include "ReportRendererTest.moc"
