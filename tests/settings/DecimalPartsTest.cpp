/*
 * Checks that SplitDecimal turns a rate into the text of its whole and decimal boxes, and that
 * JoinDecimal turns that text back into the same double. Decimal text keeps leading zeros and
 * drops trailing ones, and a whole number shows "0" as its decimals. Empty boxes join as zero
 * parts.
 */
#include "settings/DecimalParts.h"

#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

class DecimalPartsTest : public QObject {
    Q_OBJECT
private slots:
    // 7.05 splits to "05" because "5" would join back to 7.5, and 7.3 gives "3" rather than "30";
    // 6.0 gives decimal "0".
    void ratesSplitAndJoin_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("7.25") << 7.25 << "7"
                              << "25";
        QTest::newRow("7.5") << 7.5 << "7"
                             << "5";
        QTest::newRow("7.05") << 7.05 << "7"
                              << "05";
        QTest::newRow("7.3") << 7.3 << "7"
                             << "3";
        QTest::newRow("6") << 6.0 << "6"
                           << "0";
        QTest::newRow("0") << 0.0 << "0"
                           << "0";
        QTest::newRow("99.99") << 99.99 << "99"
                               << "99";
    }
    void ratesSplitAndJoin() {
        QFETCH(double, rate);
        QFETCH(QString, whole);
        QFETCH(QString, decimal);
        QCOMPARE(SplitDecimal(rate), (DecimalParts{whole, decimal}));
        // Exactly the double the decimal text names: no trip through a 32-bit float.
        QCOMPARE(JoinDecimal(whole, decimal), rate);
    }

    // An empty box counts as zero: "7" and "" join to 7.0, "" and "5" to 0.5, and two empty boxes
    // to 0.0.
    void partlyEmptyBoxesJoin_data() {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<double>("rate");
        QTest::newRow("no decimals") << "7"
                                     << "" << 7.0;
        QTest::newRow("both empty") << ""
                                    << "" << 0.0;
        QTest::newRow("no whole part") << ""
                                       << "5" << 0.5;
    }
    void partlyEmptyBoxesJoin() {
        QFETCH(QString, whole);
        QFETCH(QString, decimal);
        QFETCH(double, rate);
        QCOMPARE(JoinDecimal(whole, decimal), rate);
    }
};

OVRA_TEST(DecimalPartsTest)
#include "DecimalPartsTest.moc"
