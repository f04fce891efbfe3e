/*
 * Tests how a contact's list line is formed from company and person names, and the contact read,
 * delete and country lookups against a MailingFixture database.
 */
#include "mailing/ContactList.h"

#include "MailingFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;

class ContactListTest : public QObject {
    Q_OBJECT
private slots:
    void namesAContactByCompanyAndPerson_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("line");
        // The company and the person are joined by a comma and space only when both are present;
        // first and last names are joined by a space, and a missing one leaves no stray space or
        // comma.
        QTest::newRow("all three") << "Acme Supply"
                                   << "Jane"
                                   << "Doe"
                                   << "Acme Supply, Jane Doe";
        QTest::newRow("no first name") << "Acme Supply"
                                       << ""
                                       << "Doe"
                                       << "Acme Supply, Doe";
        QTest::newRow("no last name") << "Acme Supply"
                                      << "Jane"
                                      << ""
                                      << "Acme Supply, Jane";
        QTest::newRow("company only") << "Acme Supply"
                                      << ""
                                      << ""
                                      << "Acme Supply";
        QTest::newRow("person only") << ""
                                     << "Jane"
                                     << "Doe"
                                     << "Jane Doe";
        QTest::newRow("last name only") << ""
                                        << ""
                                        << "Doe"
                                        << "Doe";
    }
    void namesAContactByCompanyAndPerson() {
        QFETCH(QString, company);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, line);
        QCOMPARE(FormatContactLine(company, first, last), line);
    }

    void readsAndDeletesContacts() {
        test::MailingFixture fixture;
        fixture.addContact(3, {{"CompanyName", "Acme Supply"}, {"LastName", "Doe"}});
        // The size is compared as std::size_t because QCOMPARE needs both sides to be of one type.
        QCOMPARE(loadContactLines(fixture.db()).size(), std::size_t(1));
        // Contact 3 has no first name, so its line is just company and last name.
        QCOMPARE(contactLine(fixture.db(), 3).value_or(QString()),
                 QStringLiteral("Acme Supply, Doe"));
        QVERIFY(deleteContact(fixture.db(), 3));
        // A second delete of the same contact reports failure, and the line lookup then finds
        // nothing.
        QVERIFY(!deleteContact(fixture.db(), 3));
        QVERIFY(!contactLine(fixture.db(), 3));
        QCOMPARE(contactCountryName(fixture.db(), 2), QStringLiteral("Canada"));
        // Country 0 and a number with no Country row both give an empty name.
        QCOMPARE(contactCountryName(fixture.db(), 0), QString());
        QCOMPARE(contactCountryName(fixture.db(), 999), QString());
    }
};

OVRA_TEST(ContactListTest)
#include "ContactListTest.moc"
