#include "mailing/EmailListBuilder.h"

#include "MailingFixture.h"
#include "ReportFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {

const QDate kDay(2024, 3, 4);

// Customers 1 to 5 with addresses; 3 never ordered, 4 shares 1's address, 5 is being added.
// Style A holds item a, style B item b. Order lines: 2 buys b on kDay, 1 buys a and b a day
// later, 4 buys a the day after.
struct BuilderFixture {
    BuilderFixture() {
        fixture.addCustomer(1, 10, {{"Email", "ann@x.org"}});
        fixture.addCustomer(2, 20, {{"Email", "bob@x.org"}, {"CustomerType", "W"}});
        fixture.addCustomer(3, 30, {{"Email", "cy@x.org"}});
        fixture.addCustomer(4, 40, {{"Email", "ann@x.org"}});
        fixture.addCustomer(5, 0, {{"Email", "new@x.org"}});
        test::ReportFixture catalogue(fixture.db());
        Transaction transaction(fixture.db(), Transaction::Kind::Immediate);
        const qint64 line = catalogue.addLine("Shirts");
        styleA = catalogue.addStyle("A", line);
        styleB = catalogue.addStyle("B", line);
        test::FixtureItem item;
        item.number = "A1";
        item.style = styleA;
        const qint64 a = catalogue.addItem(item);
        item.number = "B1";
        item.style = styleB;
        const qint64 b = catalogue.addItem(item);
        transaction.commit();
        fixture.addOrder(100, 2, kDay);
        fixture.addOrderLine(100, 1, b, kDay);
        fixture.addOrder(101, 1, kDay.addDays(1));
        fixture.addOrderLine(101, 1, a, kDay.addDays(1));
        fixture.addOrderLine(101, 2, b, kDay.addDays(1));
        fixture.addOrder(102, 4, kDay.addDays(2));
        fixture.addOrderLine(102, 1, a, kDay.addDays(2));
        fixture.addOrder(103, 5, kDay);
        fixture.addOrderLine(103, 1, a, kDay);
    }
    EmailListChoices everyone() const {
        EmailListChoices choices;
        choices.toCustomer = 40;
        choices.start = kDay.addDays(-100);
        choices.end = kDay.addDays(100);
        return choices;
    }

    test::MailingFixture fixture;
    qint64 styleA = 0;
    qint64 styleB = 0;
};

} // namespace

class EmailListBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void theDirectSelectionTakesEveryChosenCustomerByAddress() {
        BuilderFixture data;
        EmailListChoices choices = data.everyone();
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices),
                 (QStringList{"ann@x.org", "ann@x.org", "bob@x.org", "cy@x.org"}));
        choices.wholesale = false;
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices),
                 (QStringList{"ann@x.org", "ann@x.org", "cy@x.org"}));
        choices.fromCustomer = 0;
        choices.toCustomer = 0;
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices), QStringList());
    }

    void theOrderLineSelectionTakesEachBuyerOnceInOrder_data() {
        QTest::addColumn<bool>("allDates");
        QTest::addColumn<int>("firstDay"); // from kDay
        QTest::addColumn<int>("lastDay");
        QTest::addColumn<QString>("styles"); // "*" every product
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("a date range")
            << false << 0 << 1 << "*" << QStringList{"bob@x.org", "ann@x.org"};
        QTest::newRow("style A, all dates")
            << true << 0 << 0 << "A" << QStringList{"ann@x.org", "ann@x.org"};
        QTest::newRow("style B, first day") << false << 0 << 0 << "B" << QStringList{"bob@x.org"};
        QTest::newRow("no style ticked") << true << 0 << 0 << "" << QStringList();
        QTest::newRow("both styles, every day")
            << false << -5 << 5 << "AB" << QStringList{"bob@x.org", "ann@x.org", "ann@x.org"};
    }
    void theOrderLineSelectionTakesEachBuyerOnceInOrder() {
        QFETCH(bool, allDates);
        QFETCH(int, firstDay);
        QFETCH(int, lastDay);
        QFETCH(QString, styles);
        QFETCH(QStringList, addresses);
        BuilderFixture data;
        EmailListChoices choices = data.everyone();
        choices.allOrderDates = allDates;
        choices.start = kDay.addDays(firstDay);
        choices.end = kDay.addDays(lastDay);
        choices.allProducts = styles == QLatin1String("*");
        if (styles.contains('A')) {
            choices.chosenStyles << data.styleA;
        }
        if (styles.contains('B')) {
            choices.chosenStyles << data.styleB;
        }
        QCOMPARE(selectEmailAddresses(data.fixture.db(), choices), addresses);
    }

    void refusesChoicesInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("startAfterEnd");
        QTest::addColumn<bool>("anyType");
        QTest::addColumn<QString>("title");
        QTest::newRow("no name") << "" << 5.0 << 1.0 << 1 << false << "No File Name";
        QTest::newRow("range") << "x" << 5.0 << 1.0 << 1 << false
                               << "Invalid Customer Number Range";
        QTest::newRow("dates, even hidden")
            << "x" << 0.0 << 250.0 << 1 << false << "Invalid Date Range";
        QTest::newRow("no type") << "x" << 0.0 << 250.0 << 0 << false << "No Customers Selected";
        QTest::newRow("accepted") << "x" << 0.0 << 250.0 << 0 << true << "";
    }
    void refusesChoicesInOrder() {
        QFETCH(QString, name);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, startAfterEnd);
        QFETCH(bool, anyType);
        QFETCH(QString, title);
        EmailListChoices choices;
        choices.fromCustomer = from;
        choices.toCustomer = to;
        choices.allOrderDates = true;
        choices.start = QDate(2024, 1, 2).addDays(startAfterEnd);
        choices.end = QDate(2024, 1, 2);
        choices.retail = anyType;
        choices.wholesale = false;
        const std::optional<EmailListRefusal> refusal = emailListRefusal(name, choices);
        QCOMPARE(refusal ? refusal->message.title : QString(), title);
    }

    void theHighestCustomerNumberIsZeroWithoutCustomers() {
        test::MailingFixture fixture;
        QCOMPARE(highestDisplayCustomerNumber(fixture.db()), 0.0);
        fixture.addCustomer(1, 250);
        QCOMPARE(highestDisplayCustomerNumber(fixture.db()), 250.0);
    }
};

OVRA_TEST(EmailListBuilderTest)
#include "EmailListBuilderTest.moc"
