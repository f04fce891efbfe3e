#include "core/NumberFormatting.h"

#include "TestRegistry.h"

#include <QLocale>
#include <QTest>
#include <limits>

using ovra::Currency;

namespace {

Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

} // namespace

class NumberFormattingTest : public QObject {
    Q_OBJECT
private slots:
    // Shown amounts are the same in every locale.
    void init() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // A typed amount is read exactly or refused, the same in every locale.
    void readsTypedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<qint64>("stored");
        const auto amount = [](const char* name, const QString& typed, qint64 stored,
                               const QString& symbol = QStringLiteral("$"), int decimals = 2) {
            QTest::newRow(name) << typed << symbol << decimals << true << stored;
        };
        const auto refused = [](const char* name, const QString& typed,
                                const QString& symbol = QStringLiteral("$"), int decimals = 2) {
            QTest::newRow(name) << typed << symbol << decimals << false << qint64(0);
        };
        amount("grouped", QStringLiteral("1,234.50"), 12345000);
        amount("plain", QStringLiteral("99999.99"), 999999900);
        amount("blanks around", QStringLiteral("  12 "), 120000);
        amount("symbol", QStringLiteral("$1,000"), 10000000);
        amount("sign before symbol", QStringLiteral("-$5"), -50000);
        amount("sign after symbol", QStringLiteral("$-5.25"), -52500);
        amount("minus", QStringLiteral("-1,234.50"), -12345000);
        amount("minus after blank", QStringLiteral(" -5"), -50000);
        amount("plus", QStringLiteral("+3"), 30000);
        amount("pound symbol", QStringLiteral("\u00a37.5"), 75000, QStringLiteral("\u00a3"));
        amount("one decimal", QStringLiteral("1.5"), 15000);
        amount("point without decimals", QStringLiteral("7."), 70000);
        amount("point first", QStringLiteral(".5"), 5000);
        amount("millions", QStringLiteral("1,234,567.89"), 12345678900);
        amount("thousands without decimals", QStringLiteral("12,345"), 123450000);
        amount("decimal comma", QStringLiteral("12,50"), 125000);
        amount("decimal comma, one decimal", QStringLiteral("12,5"), 125000);
        amount("decimal comma after symbol", QStringLiteral("$-0,07"), -700);
        amount("four decimals where kept", QStringLiteral("12.345"), 123450, QStringLiteral("$"),
               4);
        amount("Arabic-Indic digits", QStringLiteral("\u0661\u0662.\u0665"), 125000);
        amount("full-width digits", QStringLiteral("\uff11\uff12"), 120000);
        amount("largest whole", QStringLiteral("922337203685476"), 9223372036854760000);
        refused("empty", QString());
        refused("lone minus", QStringLiteral("-"));
        refused("letters", QStringLiteral("abc"));
        refused("letters after digits", QStringLiteral("12a"));
        refused("exponent", QStringLiteral("1e309"));
        refused("hex", QStringLiteral("0x1F"));
        refused("more decimals than kept", QStringLiteral("1.999"));
        refused("symbols and extra decimals", QStringLiteral("$1,234.567"));
        refused("fifth decimal", QStringLiteral("12.34567"), QStringLiteral("$"), 4);
        refused("symbol not in use", QStringLiteral("$5"), QString());
        refused("symbol alone", QStringLiteral("$"));
        refused("symbol after the amount", QStringLiteral("12,50 \u20ac"),
                QStringLiteral("\u20ac"));
        refused("two signs", QStringLiteral("--5"));
        refused("trailing sign", QStringLiteral("12-"));
        refused("leading comma", QStringLiteral(",5"));
        refused("comma in decimals", QStringLiteral("1.2,5"));
        refused("comma before two digits with a point", QStringLiteral("1,23.5"));
        refused("comma before four digits", QStringLiteral("1,2345"));
        refused("doubled comma", QStringLiteral("1,,5"));
        refused("two commas, short last group", QStringLiteral("1,234,5"));
        refused("trailing comma", QStringLiteral("15,"));
        refused("grouped with a decimal comma", QStringLiteral("1.234,50"));
        refused("two points", QStringLiteral("1.2.3"));
        refused("beyond what money holds", QStringLiteral("922337203685477"));
        refused("decimal comma with three decimals", QStringLiteral("0,125"));
        refused("zero group before a comma", QStringLiteral("-$00,125"));
        refused("first group of four", QStringLiteral("1234,567"));
        amount("leading zero without a comma", QStringLiteral("0125"), 1250000);
    }
    void readsTypedAmounts() {
        QFETCH(QString, typed);
        QFETCH(QString, symbol);
        QFETCH(int, decimals);
        QFETCH(bool, isAmount);
        QFETCH(qint64, stored);
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            const std::optional<Currency> amount = ovra::ReadTypedAmount(typed, symbol, decimals);
            QCOMPARE(amount.has_value(), isAmount);
            if (isAmount) {
                QCOMPARE(amount->stored(), stored);
            }
        }
    }

    void formatsAmounts_data() {
        QTest::addColumn<Currency>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << Currency() << "0.00";
        QTest::newRow("grouped") << money("1234.5") << "1,234.50";
        QTest::newRow("millions") << money("-1234567.891") << "-1,234,567.89";
        QTest::newRow("half up") << money("12.345") << "12.35";
        QTest::newRow("half away from zero") << money("-12.345") << "-12.35";
        QTest::newRow("below half") << money("12.3449") << "12.34";
        QTest::newRow("four decimals") << money("12.34567") << "12.35";
        QTest::newRow("small negative") << money("-0.25") << "-0.25";
        QTest::newRow("rounds to zero") << money("-0.004") << "0.00";
        QTest::newRow("hundred thousands") << money("999999.99") << "999,999.99";
    }
    void formatsAmounts() {
        QFETCH(Currency, amount);
        QFETCH(QString, shown);
        QCOMPARE(ovra::FormatAmount(amount), shown);
    }

    // The pictures as the reports write them; the test runs under a German locale.
    void formatsAmountsByPicture_data() {
        QTest::addColumn<Currency>("amount");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped two decimals") << money("1234567.5") << "###,###,##0.00"
                                              << ""
                                              << "1,234,567.50";
        QTest::newRow("zero with 0.00") << Currency() << "###,###,##0.00"
                                        << ""
                                        << "0.00";
        QTest::newRow("zero with 0") << Currency() << "0"
                                     << ""
                                     << "0";
        QTest::newRow("whole units") << money("1234.4") << "#,###,##0"
                                     << ""
                                     << "1,234";
        QTest::newRow("whole unit half away") << money("-2.5") << "#######0"
                                              << ""
                                              << "-3";
        QTest::newRow("cent half up") << money("0.005") << "#########0.00"
                                      << ""
                                      << "0.01";
        QTest::newRow("cent half away from zero") << money("-1.005") << "###,###,##0.00"
                                                  << ""
                                                  << "-1.01";
        QTest::newRow("no grouping") << money("1234567.891") << "#########0.00"
                                     << ""
                                     << "1234567.89";
        QTest::newRow("minus before prefix") << money("-1234") << "###,###,##0.00"
                                             << "$"
                                             << "-$1,234.00";
        QTest::newRow("prefix") << money("15") << "###,###,##0.00"
                                << "\u20ac"
                                << "\u20ac15.00";
        QTest::newRow("rounds to zero unsigned") << money("-0.004") << "###,###,##0.00"
                                                 << "$"
                                                 << "$0.00";
        QTest::newRow("one decimal") << money("12.25") << "##0.0"
                                     << ""
                                     << "12.3";
        QTest::newRow("optional decimals") << money("12.5") << "0.0#"
                                           << ""
                                           << "12.5";
        QTest::newRow("more decimals than kept") << money("1.2345") << "0.000000"
                                                 << ""
                                                 << "1.234500";
        QTest::newRow("no whole digit") << money("0.5") << "#.00"
                                        << ""
                                        << ".50";
    }
    void formatsAmountsByPicture() {
        QFETCH(Currency, amount);
        QFETCH(QString, picture);
        QFETCH(QString, prefix);
        QFETCH(QString, shown);
        QCOMPARE(ovra::FormatPicture(amount, picture, prefix), shown);
    }

    void formatsCountsByPicture_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("shown");
        QTest::newRow("grouped") << qint64(1234567) << "##,###,##0"
                                 << "1,234,567";
        QTest::newRow("plain") << qint64(-1234567) << "#######0"
                               << "-1234567";
        QTest::newRow("zero") << qint64(0) << "###,###,##0"
                              << "0";
        QTest::newRow("decimals") << qint64(-5) << "0.00"
                                  << "-5.00";
    }
    void formatsCountsByPicture() {
        QFETCH(qint64, count);
        QFETCH(QString, picture);
        QFETCH(QString, shown);
        QCOMPARE(ovra::FormatPicture(count, picture), shown);
    }

    void formatsCounts_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("thousands") << qint64(1000) << "1,000";
        QTest::newRow("negative") << qint64(-1234567) << "-1,234,567";
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min()
                                << "-9,223,372,036,854,775,808";
    }
    void formatsCounts() {
        QFETCH(qint64, count);
        QFETCH(QString, shown);
        QCOMPARE(ovra::FormatCount(count), shown);
    }
};

OVRA_TEST(NumberFormattingTest)
#include "NumberFormattingTest.moc"
