/*
 * Tests the money type, which holds an amount as a 64-bit count of ten-thousandths. It covers
 * parsing text into that count, formatting it to cents, exact sums and products, and converting
 * stored database values and doubles. It also covers divideRounded, the single division that
 * rounds money and takes a WideInteger numerator. Values that cannot be an exact amount, whether
 * beyond range, not a number, text or bytes, are turned down. The checked conversions return an
 * empty optional for them, and fromStoredVariant throws DamagedStoredValue.
 */
#include "platform/Currency.h"

#include "TestRegistry.h"
#include "platform/DatabaseError.h"

#include <QTest>
#include <limits>

using ovra::Currency;
using ovra::Rounding;
using ovra::WideInteger;

// Lets QTest carry a Rounding in a data column.
Q_DECLARE_METATYPE(ovra::Rounding)

class CurrencyTest : public QObject {
    Q_OBJECT
private slots:
    void parsesAndFormats_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("plain");
        // "12" is 12 x 10000 = 120000 ten-thousandths, and it is shown with two decimals.
        QTest::newRow("whole") << "12" << qint64(120000) << "12.00";
        QTest::newRow("cents") << "12.5" << qint64(125000) << "12.50";
        QTest::newRow("negative") << "-0.25" << qint64(-2500) << "-0.25";
        // 12345 is 123.45 cents, below the half, so the text rounds down to 1.23.
        QTest::newRow("four decimals") << "1.2345" << qint64(12345) << "1.23";
        // 0.00005 is half of one ten-thousandth; rounding half to even takes it to 0.
        QTest::newRow("fifth decimal half to even down") << "0.00005" << qint64(0) << "0.00";
        // 1.5 ten-thousandths rounds to the even 2, which is 0.02 cents and shows as 0.00.
        QTest::newRow("fifth decimal half to even up") << "0.00015" << qint64(2) << "0.00";
        // 1250 ten-thousandths is 12.5 cents, and half to even gives 12; the next row, at 13.5
        // cents, gives 14.
        QTest::newRow("cent half to even") << "0.125" << qint64(1250) << "0.12";
        QTest::newRow("cent half to even odd") << "0.135" << qint64(1350) << "0.14";
    }
    void parsesAndFormats() {
        QFETCH(QString, text);
        QFETCH(qint64, stored);
        QFETCH(QString, plain);
        const auto value = Currency::parse(text);
        QVERIFY(value.has_value());
        QCOMPARE(value->stored(), stored);
        QCOMPARE(value->toPlainText(), plain);
    }
    void refusesText() {
        // Empty text, letters, two decimal points, a bare sign and trailing letters are each
        // turned down.
        for (const char* bad : {"", "abc", "1.2.3", "-", "12a"}) {
            QVERIFY2(!Currency::parse(QString::fromLatin1(bad)).has_value(), bad);
        }
    }
    void arithmeticIsExact() {
        Currency sum;
        for (int i = 0; i < 10; ++i) {
            // Ten steps of 0.10 add up to exactly 100 cents, which binary doubles would not give.
            sum += *Currency::parse(QStringLiteral("0.10"));
        }
        QCOMPARE(sum, Currency::fromCents(100));
        // 1999 cents x 3 = 5997 cents.
        QCOMPARE((Currency::fromCents(1999) * 3).toPlainText(), QStringLiteral("59.97"));
    }

    // A stored value converts to money exactly, or is refused as damaged; never guessed.
    void storedValuesConvertOrAreRefused_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<qint64>("tenThousandths");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("a count") << QVariant(qint64(125000)) << true << qint64(125000);
        // A real that holds a whole number converts exactly as the same integer does.
        QTest::newRow("a count held as a real") << QVariant(125000.0) << true << qint64(125000);
        // A null converts to zero and is not treated as damage.
        QTest::newRow("null") << QVariant() << true << qint64(0);
        // 1e300 ten-thousandths is far beyond the 64-bit count.
        QTest::newRow("1e300") << QVariant(1e300) << false << qint64(0);
        QTest::newRow("-1e300") << QVariant(-1e300) << false << qint64(0);
        QTest::newRow("not a number") << QVariant(nan) << false << qint64(0);
        QTest::newRow("infinite") << QVariant(inf) << false << qint64(0);
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false << qint64(0);
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan")) << false << qint64(0);
        // Text is turned down even when it holds digits; only numbers stored as numbers are
        // amounts.
        QTest::newRow("digits as text") << QVariant(QStringLiteral("125000")) << false << qint64(0);
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02")) << false << qint64(0);
    }
    void storedValuesConvertOrAreRefused() {
        QFETCH(QVariant, stored);
        QFETCH(bool, isAmount);
        QFETCH(qint64, tenThousandths);
        const std::optional<Currency> amount = Currency::checkedFromStored(stored);
        QCOMPARE(amount.has_value(), isAmount);
        if (isAmount) {
            QCOMPARE(amount->stored(), tenThousandths);
            // fromStoredVariant must agree with checkedFromStored, returning the same count where
            // one exists and throwing where there is none.
            QCOMPARE(Currency::fromStoredVariant(stored).stored(), tenThousandths);
        } else {
            QVERIFY_THROWS_EXCEPTION(ovra::DamagedStoredValue, Currency::fromStoredVariant(stored));
        }
    }

    // Every rounding of money goes through one division: numerator = factor x factor + extra, so
    // that products beyond 64 bits divide exactly; a quotient beyond 64 bits is refused.
    void roundsByOneDivision_data() {
        QTest::addColumn<qint64>("factor");
        QTest::addColumn<qint64>("otherFactor");
        QTest::addColumn<qint64>("extra");
        QTest::addColumn<qint64>("divisor");
        QTest::addColumn<Rounding>("rule");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("quotient");
        constexpr qint64 kMost = std::numeric_limits<qint64>::max();
        constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
        const Rounding even = Rounding::HalfToEven;
        const Rounding away = Rounding::HalfAwayFromZero;
        // 5 / 2 = 2.5; half to even gives 2, and the next row gives 7 / 2 = 3.5 -> 4.
        QTest::newRow("half, even down")
            << qint64(5) << qint64(1) << qint64(0) << qint64(2) << even << true << qint64(2);
        QTest::newRow("half, even up")
            << qint64(7) << qint64(1) << qint64(0) << qint64(2) << even << true << qint64(4);
        QTest::newRow("half, away")
            << qint64(5) << qint64(1) << qint64(0) << qint64(2) << away << true << qint64(3);
        // -5 / 2 = -2.5: half to even gives -2, and half away from zero gives -3.
        QTest::newRow("negative half, even")
            << qint64(-5) << qint64(1) << qint64(0) << qint64(2) << even << true << qint64(-2);
        QTest::newRow("negative half, away")
            << qint64(-5) << qint64(1) << qint64(0) << qint64(2) << away << true << qint64(-3);
        // 12349 / 100 = 123.49, below the half, so the result is 123 under any rule.
        QTest::newRow("below half") << qint64(12349) << qint64(1) << qint64(0) << qint64(100)
                                    << away << true << qint64(123);
        // -2 / 3 is about -0.67, past the half, so it rounds away from zero to -1.
        QTest::newRow("above half, negative")
            << qint64(-2) << qint64(1) << qint64(0) << qint64(3) << even << true << qint64(-1);
        QTest::newRow("least value whole")
            << kLeast << qint64(1) << qint64(0) << qint64(1) << away << true << kLeast;
        // kMost x 10 does not fit in 64 bits, but the wide numerator divided by 10 gives kMost
        // back exactly.
        QTest::newRow("product beyond 64 bits")
            << kMost << qint64(10) << qint64(0) << qint64(10) << even << true << kMost;
        // kMost x 3 / 2 is about 1.5 x kMost, so the quotient has no 64-bit value.
        QTest::newRow("quotient beyond 64 bits")
            << kMost << qint64(3) << qint64(0) << qint64(2) << even << false << qint64(0);
        // (2 x kMost + 1) / 2 = kMost + 0.5, which rounds away from zero to kMost + 1, one past
        // the top.
        QTest::newRow("rounded beyond 64 bits")
            << kMost << qint64(2) << qint64(1) << qint64(2) << away << false << qint64(0);
        // (2 x kLeast - 1) / 2 = kLeast - 0.5, which rounds away from zero to kLeast - 1, one past
        // the bottom.
        QTest::newRow("negative beyond 64 bits")
            << kLeast << qint64(2) << qint64(-1) << qint64(2) << away << false << qint64(0);
    }
    void roundsByOneDivision() {
        QFETCH(qint64, factor);
        QFETCH(qint64, otherFactor);
        QFETCH(qint64, extra);
        QFETCH(qint64, divisor);
        QFETCH(Rounding, rule);
        QFETCH(bool, fits);
        QFETCH(qint64, quotient);
        const std::optional<qint64> rounded =
            ovra::divideRounded(WideInteger(factor) * otherFactor + extra, divisor, rule);
        QCOMPARE(rounded.has_value(), fits);
        if (fits) {
            QCOMPARE(*rounded, quotient);
        }
        // Where the numerator is just the factor, the plain 64-bit overload must give the same
        // quotient.
        if (fits && otherFactor == 1 && extra == 0) {
            QCOMPARE(ovra::divideRounded(factor, divisor, rule), quotient);
        }
    }

    void amountsHeldAsDoublesConvertOrAreRefused() {
        QCOMPARE(Currency::fromAmountDouble(12.5)->stored(), 125000);
        // 49.99 held as a float is off in its last binary digits, yet rounding to ten-thousandths
        // still lands on 499900.
        QCOMPARE(Currency::fromAmountDouble(double(49.99f))->stored(), 499900);
        // 1e17 x 10000 = 1e21 is beyond the 64-bit count, and NaN and infinity are no amount at
        // all.
        for (const double damaged : {1e17, -1e17, std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity()}) {
            QVERIFY2(!Currency::fromAmountDouble(damaged), qPrintable(QString::number(damaged)));
        }
    }
};

OVRA_TEST(CurrencyTest)
#include "CurrencyTest.moc"
