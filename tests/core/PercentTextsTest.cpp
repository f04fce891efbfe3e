/*
 * Checks the conversion of percentages between the stored double, the two text boxes (whole part
 * and decimals) and the exact count of ten-thousandths held by Percentage. Each data-driven slot
 * feeds rows into one checking slot. The first pair reads a stored value into boxes and back, the
 * second parses box texts, and the last refuses out-of-range stored values.
 */
#include "TestRegistry.h"
#include "core/Percentage.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace ovra;

// Rates, discounts and percents go between their stored form and their two boxes as exact
// decimals: what is shown is what was stored, and what is typed is what is stored.
class PercentTextsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a stored double and the box texts it must show. The decimals box keeps
    // leading zeros (7.05 gives "05"), shows "0" rather than nothing for a whole number (6 gives
    // "0"), and carries up to four digits (12.3456 gives "3456").
    void storedPercentsSplitAndJoin_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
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
        QTest::newRow("12.36") << 12.36 << "12"
                               << "36";
        QTest::newRow("0.7") << 0.7 << "0"
                             << "7";
        QTest::newRow("2.3") << 2.3 << "2"
                             << "3";
        QTest::newRow("8.875") << 8.875 << "8"
                               << "875";
        QTest::newRow("four decimals") << 12.3456 << "12"
                                       << "3456";
    }
    // Goes stored double, then Percentage, then boxes, then Percentage, then stored double. Both
    // the texts and the final double must match exactly, so any rounding step that drifts in the
    // last binary digit fails here.
    void storedPercentsSplitAndJoin() {
        QFETCH(double, stored);
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        // fromStored returns an empty optional for a value it refuses; every row here is expected
        // to be accepted.
        const std::optional<Percentage> percent = Percentage::fromStored(stored);
        QVERIFY(percent);
        QCOMPARE(percentTexts(*percent), (PercentTexts{whole, decimals}));
        // Stored back as the very double it was read from: no trip through a 32-bit float.
        QCOMPARE(percentFromTexts(whole, decimals)->toStored(), stored);
    }

    // What older data holds in single precision is the decimal that was typed.
    void singlePrecisionValuesShowTheirDecimal() {
        // A float widened to double is not the double nearest 10.05; it differs far past the
        // fourth decimal. The boxes must still read "10" and "05", not a long binary expansion.
        QCOMPARE(percentTexts(*Percentage::fromStored(double(10.05f))),
                 (PercentTexts{QStringLiteral("10"), QStringLiteral("05")}));
        QCOMPARE(percentTexts(*Percentage::fromStored(double(12.36f))),
                 (PercentTexts{QStringLiteral("12"), QStringLiteral("36")}));
    }

    // The expected value is counted in ten-thousandths, so 7 becomes 70000 and a decimals box of
    // "5" means 0.5, or 5000.
    void boxesJoin_data() {
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<bool>("isPercent");
        QTest::addColumn<qint64>("tenThousandths");
        QTest::newRow("no decimals") << "7"
                                     << "" << true << qint64(70000);
        QTest::newRow("both empty") << ""
                                    << "" << true << qint64(0);
        QTest::newRow("no whole part") << ""
                                       << "5" << true << qint64(5000);
        // Surrounding blanks are ignored: " 7 " and " 25" give 7 × 10000 + 2500 = 72500.
        QTest::newRow("blanks around") << " 7 "
                                       << " 25" << true << qint64(72500);
        // Letters, a minus sign, or a fifth decimal digit each make the texts no percentage at
        // all, never a truncated one.
        QTest::newRow("letters") << "1a"
                                 << "5" << false << qint64(0);
        QTest::newRow("a sign") << "-1"
                                << "" << false << qint64(0);
        QTest::newRow("five decimals") << "1"
                                       << "23456" << false << qint64(0);
    }
    // tenThousandths is compared only when a value is expected, because the optional is empty
    // otherwise.
    void boxesJoin() {
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        QFETCH(bool, isPercent);
        QFETCH(qint64, tenThousandths);
        const std::optional<Percentage> percent = percentFromTexts(whole, decimals);
        QCOMPARE(percent.has_value(), isPercent);
        if (isPercent) {
            QCOMPARE(percent->tenThousandths(), tenThousandths);
        }
    }

    // A stored value no box could hold is damaged, never a number to compute with.
    void damagedStoredPercentsAreRefused_data() {
        // 99.99 reads back as a percentage while 100.0 is refused, so the accepted range stops
        // below 100. Negative values, NaN, infinity and very large values are refused too.
        QTest::addColumn<double>("stored");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("1e17") << 1e17;
        QTest::newRow("100") << 100.0;
        QTest::newRow("negative") << -0.5;
    }
    void damagedStoredPercentsAreRefused() {
        QFETCH(double, stored);
        QVERIFY(!Percentage::fromStored(stored));
    }
};

OVRA_TEST(PercentTextsTest)
#include "PercentTextsTest.moc"
