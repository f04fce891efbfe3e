#include "platform/Currency.h"

#include "TestRegistry.h"

#include <QTest>

using ovra::Currency;

class CurrencyTest : public QObject {
    Q_OBJECT
private slots:
    void parsesAndFormats_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << "12" << qint64(120000) << "12.00";
        QTest::newRow("cents") << "12.5" << qint64(125000) << "12.50";
        QTest::newRow("negative") << "-0.25" << qint64(-2500) << "-0.25";
        QTest::newRow("four decimals") << "1.2345" << qint64(12345) << "1.23";
        QTest::newRow("fifth decimal half to even down") << "0.00005" << qint64(0) << "0.00";
        QTest::newRow("fifth decimal half to even up") << "0.00015" << qint64(2) << "0.00";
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
        for (const char* bad : {"", "abc", "1.2.3", "-", "12a"}) {
            QVERIFY2(!Currency::parse(QString::fromLatin1(bad)).has_value(), bad);
        }
    }
    void arithmeticIsExact() {
        Currency sum;
        for (int i = 0; i < 10; ++i) {
            sum += *Currency::parse(QStringLiteral("0.10"));
        }
        QCOMPARE(sum, Currency::fromCents(100));
        QCOMPARE((Currency::fromCents(1999) * 3).toPlainText(), QStringLiteral("59.97"));
        QCOMPARE(Currency::fromCents(1000).times(0.0825).toPlainText(), QStringLiteral("0.82"));
    }
};

OVRA_TEST(CurrencyTest)
#include "CurrencyTest.moc"
