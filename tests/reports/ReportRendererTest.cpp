#include "reports/ReportRenderer.h"

#include "TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace ovra;

namespace {

// One detail section of 600 twips on a small paper, painted at 1 pixel per 10 twips.
constexpr double kPixelsPerTwip = 0.1;

QImage paintedPage(const ReportLayout& layout, const ReportData& data) {
    const std::vector<ReportPage> pages = paginate(layout, data, QSizeF(6000, 3000));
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
    void cutsASingleLineAtItsWidthAndAlignsNumbersRight() {
        const QImage page = paintedPage(oneLine(false), oneRow());
        QVERIFY(inkIn(page, {0, 0, 2000, 400}));
        QVERIFY(!inkIn(page, {2000, 0, 1000, 400}));
        QVERIFY(inkIn(page, {4500, 0, 500, 400}));
        QVERIFY(!inkIn(page, {3000, 0, 1000, 400}));
        QVERIFY(!inkIn(page, {0, 400, 6000, 1000}));
    }

    void wrapsAGrowingTextOverTheLinesItNeeds() {
        const QImage page = paintedPage(oneLine(true), oneRow());
        QVERIFY(!inkIn(page, {2000, 0, 1000, 400}));
        QVERIFY(inkIn(page, {0, 400, 2000, 600}));
    }
};

OVRA_TEST(ReportRendererTest)

#include "ReportRendererTest.moc"
