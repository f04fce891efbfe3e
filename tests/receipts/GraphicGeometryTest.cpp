/*
 * Checks the layout arithmetic for logos, the company block, banners and dialog previews, all in
 * twips, with no window. Each test feeds a size and a placement into one function and compares the
 * rectangle or edges that come back. Missing pictures are passed as an empty optional and come
 * back as no rectangle, compared here as an empty QRect.
 */
#include "receipts/GraphicGeometry.h"

#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {

// The company block's left edge and width passed to placeLogo in every logo row.
constexpr int kBlockLeft = 120;
constexpr int kBlockWidth = 5760;
const QRect kNoRect;

} // namespace

// Where the logo, the company block and the banner go on a document, and how the dialog's
// previews fit a picture, in twips.
class GraphicGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void theLogoAndTheCompanyBlock_data() {
        // Each row gives the placement, the expected logo rectangle and where the block lands
        // after the logo takes its share.
        QTest::addColumn<QSize>("logo"); // empty: no logo, switched off or unusable
        QTest::addColumn<int>("placement");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<int>("blockLeft");
        QTest::addColumn<int>("blockWidth");
        QTest::newRow("2880x1320 left")
            << QSize(2880, 1320) << 0 << QRect(1560, 780, 2880, 1320) << 6000 << 5760;
        QTest::newRow("2880x1320 right")
            << QSize(2880, 1320) << 1 << QRect(7440, 780, 2880, 1320) << 120 << 5760;
        // Too wide for the block, the logo is halved to 5760 by 1320 and the block moves to the
        // other side.
        QTest::newRow("11520x2640 left")
            << QSize(11520, 2640) << 0 << QRect(120, 780, 5760, 1320) << 6000 << 5760;
        QTest::newRow("11520x2640 right")
            << QSize(11520, 2640) << 1 << QRect(6000, 780, 5760, 1320) << 120 << 5760;
        // Too tall, the logo is halved to 1000 by 2640 and drawn from the top at 120.
        QTest::newRow("2000x5280 left")
            << QSize(2000, 5280) << 0 << QRect(2500, 120, 1000, 2640) << 6000 << 5760;
        QTest::newRow("2000x5280 right")
            << QSize(2000, 5280) << 1 << QRect(8380, 120, 1000, 2640) << 120 << 5760;
        QTest::newRow("5760x2640 left, not scaled")
            << QSize(5760, 2640) << 0 << QRect(120, 120, 5760, 2640) << 6000 << 5760;
        QTest::newRow("5760x2640 right, not scaled")
            << QSize(5760, 2640) << 1 << QRect(6000, 120, 5760, 2640) << 120 << 5760;
        // A 15-twip logo keeps its size and is centred in the block's width, 2993 plus half of 15
        // being about 3000.
        QTest::newRow("small logo never enlarged")
            << QSize(15, 15) << 0 << QRect(2993, 1433, 15, 15) << 6000 << 5760;
        // Placement 2 leaves the logo where the block starts and the block unmoved.
        QTest::newRow("placement 2 moves nothing")
            << QSize(2880, 1320) << 2 << QRect(120, 780, 2880, 1320) << 120 << 5760;
        // Without a logo the block keeps its left edge and widens to 11640.
        QTest::newRow("no logo") << QSize() << 0 << kNoRect << 120 << 11640;
        QTest::newRow("no logo, right") << QSize() << 1 << kNoRect << 120 << 11640;
    }
    void theLogoAndTheCompanyBlock() {
        QFETCH(QSize, logo);
        QFETCH(int, placement);
        QFETCH(QRect, expected);
        QFETCH(int, blockLeft);
        QFETCH(int, blockWidth);
        const LogoPlace place = placeLogo(logo.isEmpty() ? std::nullopt : std::optional(logo),
                                          placement, kBlockLeft, kBlockWidth);
        QCOMPARE(place.logo.value_or(kNoRect), expected);
        QCOMPARE(place.blockLeft, blockLeft);
        QCOMPARE(place.blockWidth, blockWidth);
    }

    void theBanner_data() {
        QTest::addColumn<QSize>("banner");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QRect>("expected");
        // A banner twice the usable width is halved to 10920 by 1200 at every placement.
        for (int placement : {0, 1, 2}) {
            QTest::addRow("21840x2400 at %d", placement)
                << QSize(21840, 2400) << placement << QRect(480, 240, 10920, 1200);
        }
        QTest::newRow("5000x1000 left") << QSize(5000, 1000) << 0 << QRect(480, 240, 5000, 1000);
        // Right placement ends each banner at 11400: 6400 plus 5000 here, 9900 plus 1500 for the
        // tall one.
        QTest::newRow("5000x1000 right") << QSize(5000, 1000) << 1 << QRect(6400, 240, 5000, 1000);
        // Centred banners share a middle at 5940: 3440 plus half of 5000, or 5190 plus half of
        // 1500.
        QTest::newRow("5000x1000 centre") << QSize(5000, 1000) << 2 << QRect(3440, 240, 5000, 1000);
        QTest::newRow("3000x4800 left") << QSize(3000, 4800) << 0 << QRect(480, 240, 1500, 2400);
        QTest::newRow("3000x4800 right") << QSize(3000, 4800) << 1 << QRect(9900, 240, 1500, 2400);
        QTest::newRow("3000x4800 centre") << QSize(3000, 4800) << 2 << QRect(5190, 240, 1500, 2400);
        // An unknown placement such as 7 gives the centred result.
        QTest::newRow("placement 7 centres")
            << QSize(5000, 1000) << 7 << QRect(3440, 240, 5000, 1000);
        QTest::newRow("no banner") << QSize() << 0 << kNoRect;
    }
    void theBanner() {
        QFETCH(QSize, banner);
        QFETCH(int, placement);
        QFETCH(QRect, expected);
        QCOMPARE(placeBanner(banner.isEmpty() ? std::nullopt : std::optional(banner), placement)
                     .value_or(kNoRect),
                 expected);
    }

    void previewsFitTheirBox_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("fitted");
        // The ratio is kept: 100 by 10 scaled to the 3570 width gives 357 high.
        QTest::newRow("small wide one enlarged")
            << QSize(100, 10) << QSize(3570, 735) << QSize(3570, 357);
        // Scaled to the 735 height, 10 wide becomes 367.5, rounded to 368.
        QTest::newRow("small tall one enlarged")
            << QSize(10, 20) << QSize(3570, 735) << QSize(368, 735);
        QTest::newRow("equal ratio fills the box")
            << QSize(1785, 735) << QSize(1785, 735) << QSize(1785, 735);
        QTest::newRow("equal ratio, larger")
            << QSize(3570, 1470) << QSize(1785, 735) << QSize(1785, 735);
        // Reduced by ten, 4825 becomes 482.5, rounded to 483.
        QTest::newRow("large one reduced")
            << QSize(16500, 4825) << QSize(1650, 965) << QSize(1650, 483);
    }
    void previewsFitTheirBox() {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, fitted);
        QCOMPARE(fitIntoBox(picture, box), fitted);
    }

    void previewsArePlacedLikeTheDocument_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QRect>("topOfPage");
        QTest::addColumn<QRect>("logo");
        QTest::addColumn<int>("companyNameLeft");
        QTest::addColumn<int>("messageLeft");
        // A 2:1 picture: 1470 x 735 at the top of the page, 1470 x 735 beside the company.
        QTest::newRow("left") << 0 << QRect(2040, 300, 1470, 735) << QRect(2198, 300, 1470, 735)
                              << 3825 << 2040;
        QTest::newRow("right") << 1 << QRect(4140, 300, 1470, 735) << QRect(3983, 300, 1470, 735)
                               << 2040 << 3825;
        QTest::newRow("centre") << 2 << QRect(3090, 300, 1470, 735) << QRect(3983, 300, 1470, 735)
                                << 2040 << 3825;
    }
    void previewsArePlacedLikeTheDocument() {
        QFETCH(int, placement);
        QFETCH(QRect, topOfPage);
        QFETCH(QRect, logo);
        QFETCH(int, companyNameLeft);
        QFETCH(int, messageLeft);
        // A 200 by 100 picture, fitted to both preview boxes as 1470 by 735.
        const QSize picture(200, 100);
        QCOMPARE(topOfPagePreview(picture, placement), topOfPage);
        const NextToCompanyPreview preview = nextToCompanyPreview(picture, placement);
        QCOMPARE(preview.logo, logo);
        QCOMPARE(preview.companyNameLeft, companyNameLeft);
        QCOMPARE(preview.messageLeft, messageLeft);
    }
};

OVRA_TEST(GraphicGeometryTest)
#include "GraphicGeometryTest.moc"
