/*
 * Checks the conversions from the text typed in option boxes to the values that get stored, and
 * the list position shown for a stored value. Each case pairs the typed or stored input with the
 * exact result expected, including blank and out-of-range input.
 */
#include "settings/OptionsReadBack.h"

#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

class OptionsReadBackTest : public QObject {
    Q_OBJECT
private slots:
    // Zoom keeps 50 through 150 inclusive; anything outside, blank included, becomes 75, not the
    // nearest limit.
    void reportZoom_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("49") << "49" << 75;
        QTest::newRow("151") << "151" << 75;
        QTest::newRow("blank") << "" << 75;
        QTest::newRow("50") << "50" << 50;
        QTest::newRow("150") << "150" << 150;
    }
    void reportZoom() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QCOMPARE(ReportZoomFromText(typed), stored);
    }

    // Unlike zoom, receipts are pulled to the nearer limit: 10 becomes 25 and 300 becomes 250;
    // blank becomes 25.
    void receiptsMaximum_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("10") << "10" << 25;
        QTest::newRow("blank") << "" << 25;
        QTest::newRow("300") << "300" << 250;
        QTest::newRow("25") << "25" << 25;
        QTest::newRow("250") << "250" << 250;
    }
    void receiptsMaximum() {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QCOMPARE(ReceiptsMaximumFromText(typed), stored);
    }

    // Titles are trimmed, and a title that is all spaces falls back to the second argument.
    void categoryTitles() {
        QCOMPARE(CategoryTitleFromText(QStringLiteral("   "), QStringLiteral("Line")),
                 QStringLiteral("Line"));
        QCOMPARE(CategoryTitleFromText(QStringLiteral(" Hats "), QStringLiteral("Style")),
                 QStringLiteral("Hats"));
    }

    // Stored values 1 to 3 map to positions 0 to 2; 0 and 4 both land on position 1, which is
    // where the default 2 sits.
    void storedValuesOutsideTheListShowTheDefault_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("position");
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("last") << 3 << 2;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("past the end") << 4 << 1;
    }
    void storedValuesOutsideTheListShowTheDefault() {
        QFETCH(int, stored);
        QFETCH(int, position);
        // A list of three entries for the values 1 to 3 whose default is 2.
        QCOMPARE(ListPositionOf(stored, 1, 3, 2), position);
    }
};

OVRA_TEST(OptionsReadBackTest)
#include "OptionsReadBackTest.moc"
