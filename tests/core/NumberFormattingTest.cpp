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
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void readsAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("grouped") << "1,234.50"
                                 << "$" << true << qint64(12345000);
        QTest::newRow("plain") << "99999.99"
                               << "$" << true << qint64(999999900);
        QTest::newRow("blanks around") << "  12 "
                                       << "$" << true << qint64(120000);
        QTest::newRow("symbol") << "$1,000"
                                << "$" << true << qint64(10000000);
        QTest::newRow("sign before symbol") << "-$5"
                                            << "$" << true << qint64(-50000);
        QTest::newRow("sign after symbol") << "$-5.25"
                                           << "$" << true << qint64(-52500);
        QTest::newRow("plus") << "+3"
                              << "$" << true << qint64(30000);
        QTest::newRow("pound symbol") << "\u00a37.5"
                                      << "\u00a3" << true << qint64(75000);
        QTest::newRow("four decimals kept") << "12.345"
                                            << "$" << true << qint64(123450);
        QTest::newRow("fifth decimal rounds up") << "12.34567"
                                                 << "$" << true << qint64(123457);
        QTest::newRow("fifth decimal half to even") << "0.00005"
                                                    << "$" << true << qint64(0);
        QTest::newRow("fifth decimal half to odd") << "0.00015"
                                                   << "$" << true << qint64(2);
        QTest::newRow("point first") << ".5"
                                     << "$" << true << qint64(5000);
        QTest::newRow("empty") << ""
                               << "$" << false << qint64(0);
        QTest::newRow("letters") << "12a"
                                 << "$" << false << qint64(0);
        QTest::newRow("symbol not in use") << "$5"
                                           << "" << false << qint64(0);
        QTest::newRow("symbol alone") << "$"
                                      << "$" << false << qint64(0);
        QTest::newRow("two signs") << "--5"
                                   << "$" << false << qint64(0);
        QTest::newRow("trailing sign") << "5-"
                                       << "$" << false << qint64(0);
        QTest::newRow("leading comma") << ",5"
                                       << "$" << false << qint64(0);
        QTest::newRow("comma in decimals") << "1.2,5"
                                           << "$" << false << qint64(0);
        QTest::newRow("doubled comma") << "1,,5"
                                       << "$" << false << qint64(0);
        QTest::newRow("trailing comma") << "15,"
                                        << "$" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3"
                                    << "$" << false << qint64(0);
        QTest::newRow("decimal comma") << "12,50 \u20ac"
                                       << "\u20ac" << false << qint64(0);
    }
    void readsAmounts() {
        QFETCH(QString, typed);
        QFETCH(QString, symbol);
        QFETCH(bool, isAmount);
        QFETCH(qint64, stored);
        const std::optional<Currency> amount = ovra::ParseAmountText(typed, symbol);
        QCOMPARE(amount.has_value(), isAmount);
        if (isAmount) {
            QCOMPARE(amount->stored(), stored);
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
