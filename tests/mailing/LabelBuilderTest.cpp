/*
 * Checks how address records become label entries. composeLabel turns one address into
 * slot-numbered lines ending in a separator, and resolveCustomerRange normalises a pair of
 * customer numbers. LabelBuilder reads customers, orders, ship-to records and contacts from a
 * MailingFixture database and builds labels in a fixed order. Each builder test seeds a fresh
 * fixture and builds with kHome as the home country. It then compares either every entry as
 * slot|text or only the first line of each label.
 */
#include "mailing/LabelBuilder.h"

#include "MailingFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

namespace {

// Country numbers as the fixture stores them. kHome is passed to LabelBuilder, and addresses with
// kCanada get the country name after the zip in the expected lines.
constexpr qint32 kHome = 1;
constexpr qint32 kCanada = 2;

// Flattens entries into "slot|text" strings, so one comparison checks order, text and slot
// together; the separator shows as "0| ".
QStringList texts(const std::vector<LabelEntry>& entries) {
    QStringList lines;
    for (const LabelEntry& entry : entries) {
        lines << QStringLiteral("%1|%2").arg(entry.slot).arg(entry.text);
    }
    return lines;
}

// The first line of each label.
QStringList names(const std::vector<LabelEntry>& entries) {
    QStringList lines;
    for (const LabelEntry& entry : entries) {
        if (entry.slot == kFirstLineSlot) {
            lines << entry.text;
        }
    }
    return lines;
}

// CompanyName equals the last name, so the label falls back to the plain name, as the first
// composeLabel row shows. Every person shares one street, state and zip, and the city defaults to
// Troy.
FieldValues person(const QString& first, const QString& last, const QString& city = "Troy") {
    return {{"FirstName", first},     {"LastName", last}, {"CompanyName", last},
            {"Address1", "1 Elm St"}, {"City", city},     {"State", "NY"},
            {"Zip", "12180"}};
}

} // namespace

class LabelBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void composesTheLinesOfALabel_data() {
        QTest::addColumn<AddressInput>("address");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QStringList>("lines");
        // With the company equal to the last name, the expected label is name, street in slot 2
        // and city line in slot 4, with no slot 3 entry.
        const AddressInput jane{"Doe", "Jane", "Doe", "1 Elm St", "", "Troy", "NY", "12180", 1};
        QTest::newRow("company is the last name")
            << jane << QString()
            << QStringList{"1|Jane Doe", "2|1 Elm St", "4|Troy, NY  12180", "0| "};
        AddressInput company = jane;
        company.companyName = "Acme Supply";
        // A real company takes slot 1 and moves the person to an "Attn:" line in slot 2, which
        // pushes the street to slot 3.
        QTest::newRow("company and one street")
            << company << QString()
            << QStringList{"1|Acme Supply", "2|Attn: Jane Doe", "3|1 Elm St", "4|Troy, NY  12180",
                           "0| "};
        company.street2 = "Suite 4";
        // With two street lines the expected label drops the Attn line, so both streets still fit
        // in slots 2 and 3.
        QTest::newRow("company and two streets")
            << company << QString()
            << QStringList{"1|Acme Supply", "2|1 Elm St", "3|Suite 4", "4|Troy, NY  12180", "0| "};
        AddressInput forces = jane;
        forces.state = "A3";
        forces.firstName = "";
        // An empty first name leaves the joining space before the last name, and the test expects
        // state A3 to print as AE.
        QTest::newRow("forces abroad, no first name")
            << forces << QString()
            << QStringList{"1| Doe", "2|1 Elm St", "4|Troy, AE  12180", "0| "};
        const AddressInput abroad{"Bell Farm", "John", "Bell",    "",     "",
                                  "Kingston",  "ON",   "K7L 3N6", kCanada};
        // Without street lines the label is company, Attn and city only, and the country name
        // passed in is appended after the zip.
        QTest::newRow("abroad, no street") << abroad << QStringLiteral("Canada")
                                           << QStringList{"1|Bell Farm", "2|Attn: John Bell",
                                                          "4|Kingston, ON  K7L 3N6 Canada", "0| "};
        const AddressInput nameOnly{"", "", "Doe", "", "", "", "", "", 1};
        // With city, state and zip all empty the city line is left out, leaving just the name and
        // the separator.
        QTest::newRow("a name only") << nameOnly << QString() << QStringList{"1| Doe", "0| "};
    }
    void composesTheLinesOfALabel() {
        QFETCH(AddressInput, address);
        QFETCH(QString, country);
        QFETCH(QStringList, lines);
        QCOMPARE(texts(composeLabel(address, country)), lines);
    }

    void resolvesTheCustomerRange_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("resolvedFrom");
        QTest::addColumn<double>("resolvedTo");
        QTest::addColumn<QString>("fromText");
        QTest::addColumn<QString>("toText");
        // Texts are expected only when the range was altered: an open end (to of 0) becomes
        // 9999999999 and a reversed pair is swapped. Blank and ordered ranges come back unchanged
        // with no text.
        QTest::newRow("open end") << 100.0 << 0.0 << 100.0 << 9999999999.0 << ""
                                  << "9999999999";
        QTest::newRow("swapped") << 500.0 << 100.0 << 100.0 << 500.0 << "100"
                                 << "500";
        QTest::newRow("both blank") << 0.0 << 0.0 << 0.0 << 0.0 << ""
                                    << "";
        QTest::newRow("in order") << 1.0 << 5.0 << 1.0 << 5.0 << ""
                                  << "";
    }
    void resolvesTheCustomerRange() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, resolvedFrom);
        QFETCH(double, resolvedTo);
        QFETCH(QString, fromText);
        QFETCH(QString, toText);
        const CustomerNumberRange range = resolveCustomerRange(from, to);
        QCOMPARE(range.from, resolvedFrom);
        QCOMPARE(range.to, resolvedTo);
        // value_or maps an absent text to empty, so these rows do not tell an absent text from an
        // empty one.
        QCOMPARE(range.fromText.value_or(QString()), fromText);
        QCOMPARE(range.toText.value_or(QString()), toText);
    }

    void labelsARangeInCustomerNumberOrderWithoutPlaceholders() {
        test::MailingFixture fixture;
        // Customers are added out of number order, and the fourth one, numbered 0, must never be
        // labelled.
        fixture.addCustomer(1, 5000, person("Eve", "Ray"));
        fixture.addCustomer(2, 50, person("Al", "Ames"));
        fixture.addCustomer(3, 100, person("Bo", "Best"));
        fixture.addCustomer(4, 0, person("Held", "ByADialog"));
        LabelBuilder builder(fixture.db(), kHome);
        // Numbers 100 and 5000 fall in the open-ended range and come back sorted by customer
        // number. (0, 0) yields nothing, and (0, 60) yields Al but not the customer numbered 0.
        QCOMPARE(names(builder.customerRange(100, 9999999999.0, false)),
                 (QStringList{"Bo Best", "Eve Ray"}));
        QCOMPARE(names(builder.customerRange(0, 0, false)), QStringList());
        QCOMPARE(names(builder.customerRange(0, 60, false)), QStringList{"Al Ames"});
    }

    void labelsTheShipToOfTheLastOrder() {
        test::MailingFixture fixture;
        fixture.addCustomer(1, 1, person("Ann", "Lee"));
        fixture.addCustomer(2, 2, person("Bob", "Kim"));
        const QDate day(2024, 3, 4);
        // Ann has two orders on one day and only the later one, 11, carries a ship-to. Bob's
        // ship-to is on order 20, but his later order 21 has none.
        fixture.addOrder(10, 1, day);
        fixture.addOrder(11, 1, day);
        fixture.addShipTo(11, {{"CompanyName", "Gift Shop"},
                               {"FirstName", "Ann"},
                               {"LastName", "Lee"},
                               {"City", "Kingston"},
                               {"State", "ON"},
                               {"Zip", "K7L 3N6"},
                               {"CountryNumber", kCanada}});
        fixture.addOrder(20, 2, day);
        fixture.addShipTo(20, {{"LastName", "Kim"}, {"City", "Old"}});
        fixture.addOrder(21, 2, day);
        LabelBuilder builder(fixture.db(), kHome);
        // Ann's label uses order 11's Canadian ship-to with its company. Bob's label comes from
        // his customer record, because order 21 has no ship-to and order 20's older ship-to is not
        // used.
        QCOMPARE(texts(builder.customerRange(1, 2, true)),
                 (QStringList{"1|Gift Shop", "2|Attn: Ann Lee", "4|Kingston, ON  K7L 3N6 Canada",
                              "0| ", "1|Bob Kim", "2|1 Elm St", "4|Troy, NY  12180", "0| "}));
    }

    void labelsEachOrderOfADay_data() {
        QTest::addColumn<bool>("includeNotShipped");
        QTest::addColumn<bool>("useShipTo");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("N/A left out") << false << false << QStringList{"Ann Lee", "Ann Lee"};
        QTest::newRow("N/A included")
            << true << false << QStringList{"Ann Lee", "Bob Kim", "Ann Lee"};
        QTest::newRow("ship-to of each order") << false << true << QStringList{"Ann Lee", "Store"};
    }
    void labelsEachOrderOfADay() {
        QFETCH(bool, includeNotShipped);
        QFETCH(bool, useShipTo);
        QFETCH(QStringList, labels);
        test::MailingFixture fixture;
        fixture.addCustomer(1, 1, person("Ann", "Lee"));
        fixture.addCustomer(2, 2, person("Bob", "Kim"));
        const QDate day(2024, 3, 4);
        fixture.addOrder(30, 1, day);
        fixture.addShipTo(30, {{"CompanyName", "Store"}, {"Address1", "2 Oak"}, {"Address2", "B"}});
        // In the data rows, order 12 appears only when includeNotShipped is true.
        fixture.addOrder(12, 2, day, 3);
        fixture.addOrder(7, 1, day);
        // Order 40 falls on the next day and order 41 names a customer that does not exist, so no
        // row expects either.
        fixture.addOrder(40, 1, day.addDays(1));
        fixture.addOrder(41, 999, day);
        LabelBuilder builder(fixture.db(), kHome);
        // Labels follow order number (7, 12, 30), not insertion order. With useShipTo, order 30
        // shows its ship-to company Store, while order 7 has no ship-to and keeps Ann's address.
        QCOMPARE(names(builder.ordersOfDay(day, includeNotShipped, useShipTo)), labels);
    }

    void labelsListedCustomersAndContactsInTheirOrder() {
        test::MailingFixture fixture;
        fixture.addCustomer(1, 1, person("Ann", "Lee"));
        fixture.addCustomer(2, 2, person("Bob", "Kim"));
        fixture.addContact(5, {{"CompanyName", "Acme Supply"}, {"City", "Erie"}});
        fixture.addContact(6, {{"FirstName", "Cy"}, {"LastName", "Ng"}});
        LabelBuilder builder(fixture.db(), kHome);
        // Ids are labelled in the order passed, and 77, which matches no customer, is skipped.
        QCOMPARE(names(builder.listedCustomers({2, 77, 1})), (QStringList{"Bob Kim", "Ann Lee"}));
        // Contact 9 does not exist and is skipped. Contact 5 has only a company and a city, so its
        // city line keeps the comma and spacing around the empty state and zip.
        QCOMPARE(texts(builder.contacts({6, 9, 5})),
                 (QStringList{"1|Cy Ng", "0| ", "1|Acme Supply", "4|Erie,   ", "0| "}));
    }
};

OVRA_TEST(LabelBuilderTest)
#include "LabelBuilderTest.moc"
