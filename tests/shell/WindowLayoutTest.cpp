/*
 * Pins two layout calculations with worked rows. One is where a child window is placed in its
 * area. The other is the twip positions of the home screen's name, first line and date for a given
 * number of lines.
 */
#include "TestRegistry.h"
#include "core/HomeScreen.h"
#include "core/WindowPlacement.h"

#include <QTest>

using namespace ovra;

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void centresAboveTheMiddle_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("position");
        // 800 twips are 53 pixels and a third.
        QTest::newRow("roomy") << QSize(1000, 800) << QSize(400, 300) << QPoint(300, 196);
        // Here (400 − 320) / 2 = 40 is less than the rise, so y stops at 0 rather than going
        // negative.
        QTest::newRow("short of twice 800 twips")
            << QSize(1000, 400) << QSize(400, 320) << QPoint(300, 0);
        // A window wider than the area gets x 0; y is (800 − 100) / 2 − 53⅓, rounded down to 296.
        QTest::newRow("wider than the area")
            << QSize(300, 800) << QSize(400, 100) << QPoint(0, 296);
    }
    void centresAboveTheMiddle() {
        QFETCH(QSize, area);
        QFETCH(QSize, window);
        QFETCH(QPoint, position);
        QCOMPARE(centredChildPosition(area, window), position);
    }

    void laysTheHomeScreenBlockOut_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("nameTop");
        QTest::addColumn<int>("dateTop");
        QTest::newRow("one line") << 1 << 620 << 1500;
        QTest::newRow("seven lines") << 7 << 120 << 2530;
        QTest::newRow("none") << 0 << 720 << 1345;
    }
    void laysTheHomeScreenBlockOut() {
        QFETCH(int, lines);
        QFETCH(int, nameTop);
        QFETCH(int, dateTop);
        const HomeScreenLayout layout = homeScreenLayout(lines);
        QCOMPARE(layout.nameTop, nameTop);
        // The first line sits 360 twips below the name in every row.
        QCOMPARE(layout.firstLineTop, nameTop + 360);
        QCOMPARE(layout.dateTop, dateTop);
    }
};

OVRA_TEST(WindowLayoutTest)
#include "WindowLayoutTest.moc"
