/*
 * Exercises the company and contact record helpers against a freshly installed company database
 * for each case. init installs and opens that database, and cleanup releases the handle before the
 * fixture that installed it. The cases check four things: which names each form mode refuses, how
 * contacts are numbered, that a save to a contact deleted meanwhile writes nothing, and that
 * saving the company adds its row when none exists.
 */
#include "settings/CompanyRecord.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;

Q_DECLARE_METATYPE(ovra::CompanyFormMode)

class CompanyRecordTest : public QObject {
    Q_OBJECT
private:
    // Recreated by init for every case, so no case sees rows another case changed.
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<Database> db_;

    // Builds a record with only the three names set; every record built here carries country
    // number 1 and leaves the other fields at their defaults.
    static CompanyRecord named(const QString& company, const QString& first = {},
                               const QString& last = {}) {
        CompanyRecord record;
        record.companyName = company;
        record.firstName = first;
        record.lastName = last;
        record.countryNumber = 1;
        return record;
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        db_ = fixture_->openCompany();
    }
    void cleanup() {
        db_.reset();
        fixture_.reset();
    }

    // A refusal of an empty QString means the names must be accepted; any other value is the title
    // the refusal must carry.
    void namesAreRequiredByMode_data() {
        QTest::addColumn<CompanyFormMode>("mode");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("refusal");
        const QString companyBlank = QStringLiteral("Invalid Company Name");
        const QString nobody = QStringLiteral("No Company Name and Contact Person");
        // A company name of a single space is refused even though both contact names are filled,
        // so blank is judged after trimming.
        QTest::newRow("company without a name") << CompanyFormMode::Company << " "
                                                << "Ann"
                                                << "Lee" << companyBlank;
        QTest::newRow("company named") << CompanyFormMode::Company << "Acme"
                                       << ""
                                       << "" << QString();
        // In contact modes a refusal needs the company, first and last names all blank; a first
        // name alone is enough to pass.
        QTest::newRow("new contact without names") << CompanyFormMode::AddContact << " "
                                                   << ""
                                                   << " " << nobody;
        QTest::newRow("changed contact without names") << CompanyFormMode::ChangeContact << ""
                                                       << ""
                                                       << "" << nobody;
        QTest::newRow("contact with a first name only") << CompanyFormMode::AddContact << ""
                                                        << "Ann"
                                                        << "" << QString();
    }
    void namesAreRequiredByMode() {
        QFETCH(CompanyFormMode, mode);
        QFETCH(QString, company);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, refusal);
        const auto shown = NameRefusal(mode, named(company, first, last));
        // When NameRefusal returns nothing, the empty QString stands for that and matches the rows
        // that expect acceptance.
        QCOMPARE(shown ? shown->title : QString(), refusal);
    }

    // The table is emptied, so the first contact must get number 1, and its padded company name
    // comes back trimmed.
    void contactsAreNumberedFromOneThenAfterTheHighest() {
        db_->exec(QStringLiteral("DELETE FROM Contact"));
        QCOMPARE(AddContact(*db_, named(QStringLiteral("  Clay Supply  "))), 1);
        QCOMPARE(LoadContact(*db_, 1)->companyName, QStringLiteral("Clay Supply"));
        // With the only row renumbered to 41, the next contact gets 42, the highest number plus
        // one rather than the row count plus one.
        db_->exec(QStringLiteral("UPDATE Contact SET ContactNumber = 41"));
        QCOMPARE(AddContact(*db_, named({}, QStringLiteral("Ann"))), 42);
    }

    // Contact 2 exists in the installed database, so the first save succeeds; after its row is
    // deleted the same save returns false and must not recreate the row.
    void aContactDeletedMeanwhileIsNotWritten() {
        QVERIFY(SaveContact(*db_, 2, named(QStringLiteral("Fiber Mill"))));
        db_->exec(QStringLiteral("DELETE FROM Contact WHERE ContactNumber = 2"));
        QVERIFY(!SaveContact(*db_, 2, named(QStringLiteral("Fiber Mill"))));
        QVERIFY(!LoadContact(*db_, 2));
    }

    // LoadCompany finds nothing in an empty table; the first save inserts, the second updates, so
    // exactly one row remains and it carries the state.
    void aMissingCompanyRowIsAddedOnSave() {
        db_->exec(QStringLiteral("DELETE FROM Company"));
        QVERIFY(!LoadCompany(*db_));
        CompanyRecord record = named(QStringLiteral("Acme"));
        record.state = QStringLiteral("ME");
        SaveCompany(*db_, record);
        SaveCompany(*db_, record);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT COUNT(*) FROM Company")).toInt(), 1);
        QCOMPARE(LoadCompany(*db_)->state, QStringLiteral("ME"));
    }
};

OVRA_TEST(CompanyRecordTest)
#include "CompanyRecordTest.moc"
