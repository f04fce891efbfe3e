/*
 * Checks the address block that ovra::FormatAddressLines builds from an AddressInput, and the
 * per-country state labels that ovra::LoadStateLabels reads. Each test runs against a fresh
 * database file in a temporary directory. That file holds a Country table with three rows, so
 * country lookups see known names and labels. The data rows fix the four output lines for each mix
 * of company, person, streets, city and country.
 */
#include "core/AddressLines.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <tuple>

using ovra::AddressInput;

namespace {

// Country number passed as the home country. In the table built by init it is the row named USA,
// and addresses in it get no country name on their city line.
constexpr qint32 kHomeCountry = 1;

} // namespace

class AddressLinesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function and builds a new directory and database, so the DELETE in
    // loadsNoStateLabelsFromAnEmptyTable cannot leak into other tests.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        db_ = ovra::Database::open(dir_->filePath(QStringLiteral("countries.db")),
                                   ovra::Database::OpenMode::Create);
        // Description and StateDescription compare without case (COLLATE NOCASE); CountryNumber is
        // the key matched against AddressInput's country.
        db_->exec(QStringLiteral("CREATE TABLE Country (CountryNumber LONG PRIMARY KEY, "
                                 "Description TEXT COLLATE NOCASE, "
                                 "StateDescription TEXT COLLATE NOCASE)"));
        for (const auto& [number, description, state] :
             {std::tuple{1, "USA", "State"}, std::tuple{2, "Canada", "Province"},
              std::tuple{5, "Ireland", "County"}}) {
            db_->exec(QStringLiteral("INSERT INTO Country VALUES (?, ?, ?)"),
                      {number, QString::fromLatin1(description), QString::fromLatin1(state)});
        }
    }
    void cleanup() {
        // The database is released before the directory, so its file is no longer held open when
        // QTemporaryDir removes it.
        db_.reset();
        dir_.reset();
    }

    void formatsAddressLines_data() {
        QTest::addColumn<QStringList>("fields"); // company, first, last, street 1 and 2, city,
                                                 // state, zip
        QTest::addColumn<int>("country");
        QTest::addColumn<QStringList>("lines");
        // Home-country city line: city, a comma and space, state, two spaces, then zip, with no
        // country name after it.
        const QString cityLine = QStringLiteral("Springfield, IL  62701");
        QTest::newRow("company, name, one street")
            << QStringList{"Acme", "Ann", "Lee", "1 Main St", "", "Springfield", "IL", "62701"}
            << kHomeCountry << QStringList{"Acme", "Ann Lee", "1 Main St", cityLine};
        // With a company and both streets all four lines are taken, so the person's name is the
        // line that gets dropped.
        QTest::newRow("company and two streets leave the name out")
            << QStringList{"Acme",    "Ann",         "Lee", "1 Main St",
                           "Suite 4", "Springfield", "IL",  "62701"}
            << kHomeCountry << QStringList{"Acme", "1 Main St", "Suite 4", cityLine};
        // When the company text matches the last name, the company line is dropped and the
        // person's name takes its place.
        QTest::newRow("company is the last name")
            << QStringList{"Lee",     "Ann",         "Lee", "1 Main St",
                           "Suite 4", "Springfield", "IL",  "62701"}
            << kHomeCountry << QStringList{"Ann Lee", "1 Main St", "Suite 4", cityLine};
        // The match ignores surrounding blanks (" Lee" against "Lee "), yet the name line keeps
        // the last name's trailing blank as stored.
        QTest::newRow("company equal to last name after trimming")
            << QStringList{" Lee", "Ann", "Lee ", "", "", "", "", ""} << kHomeCountry
            << QStringList{"Ann Lee ", "", "", ""};
        // The match is case-sensitive: "LEE" differs from "Lee", so both lines appear.
        QTest::newRow("company compared with case")
            << QStringList{"LEE", "Ann", "Lee", "", "", "", "", ""} << kHomeCountry
            << QStringList{"LEE", "Ann Lee", "", ""};
        // With nothing filled in, the name line is first name, a space, last name, which leaves a
        // single blank.
        QTest::newRow("everything blank") << QStringList{"", "", "", "", "", "", "", ""}
                                          << kHomeCountry << QStringList{" ", "", "", ""};
        // Unlike the name parts, the company is shown trimmed; with no person, no blank name line
        // appears.
        QTest::newRow("company without a person")
            << QStringList{"  Acme  ", "", "", "", "", "", "", ""} << kHomeCountry
            << QStringList{"Acme", "", "", ""};
        // Lines move up: the second street fills the slot of the empty first street, and the last
        // slot is left blank.
        QTest::newRow("second street alone")
            << QStringList{"", "Ann", "Lee", "", "Box 9", "Springfield", "IL", "62701"}
            << kHomeCountry << QStringList{"Ann Lee", "Box 9", cityLine, ""};
        QTest::newRow("foreign country")
            << QStringList{"", "Ann", "Lee", "1 Rue", "", "Montreal", "QC", "H2X"} << 2
            << QStringList{"Ann Lee", "1 Rue", "Montreal, QC  H2X Canada", ""};
        // A foreign country still yields a city line when city, state and zip are empty. A comma,
        // a space, the empty state, two spaces, the empty zip, a space and Ireland give ",
        // Ireland".
        QTest::newRow("foreign country alone makes a city line")
            << QStringList{"", "Ann", "Lee", "", "", "", "", ""} << 5
            << QStringList{"Ann Lee", ",    Ireland", "", ""};
        // Country 7 has no row, so there is no country name, and with no city there is no city
        // line.
        QTest::newRow("unknown country and no city")
            << QStringList{"", "Ann", "Lee", "1 Main St", "", "", "", ""} << 7
            << QStringList{"Ann Lee", "1 Main St", "", ""};
        // Country 0 is treated like the home country: the city line carries no country name.
        QTest::newRow("company address has country 0")
            << QStringList{"Acme", "", "", "1 Main St", "", "Springfield", "IL", "62701"} << 0
            << QStringList{"Acme", "1 Main St", cityLine, ""};
        QTest::newRow("blank city")
            << QStringList{"", "Ann", "Lee", "", "", "", "IL", "62701"} << kHomeCountry
            << QStringList{"Ann Lee", ", IL  62701", "", ""};
        // Only the company is trimmed; blanks in the street and city reach the output, e.g.
        // "Springfield " gives "Springfield , IL  62701".
        QTest::newRow("stored values keep their blanks")
            << QStringList{"", "Ann", "Lee", " 1 Main St", "", "Springfield ", "IL", "62701"}
            << kHomeCountry << QStringList{"Ann Lee", " 1 Main St", "Springfield , IL  62701", ""};
    }
    void formatsAddressLines() {
        QFETCH(QStringList, fields);
        QFETCH(int, country);
        QFETCH(QStringList, lines);
        const AddressInput address{fields[0], fields[1], fields[2], fields[3], fields[4],
                                   fields[5], fields[6], fields[7], country};
        const auto formatted = ovra::FormatAddressLines(*db_, address, kHomeCountry);
        // The result is copied into a QStringList so the comparison covers every line, blank ones
        // included.
        QCOMPARE(QStringList(formatted.begin(), formatted.end()), lines);
    }

    void loadsStateLabels() {
        const auto labels = ovra::LoadStateLabels(*db_);
        // Numbers 0, 3, 4 and 6 have no row and must come back from value() as an empty string.
        for (const qint32 number : {0, 1, 2, 3, 4, 5, 6}) {
            const char* expected = number == 1   ? "State"
                                   : number == 2 ? "Province"
                                   : number == 5 ? "County"
                                                 : "";
            QCOMPARE(labels.value(number), QString::fromLatin1(expected));
        }
    }

    void loadsNoStateLabelsFromAnEmptyTable() {
        db_->exec(QStringLiteral("DELETE FROM Country"));
        QVERIFY(ovra::LoadStateLabels(*db_).isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ovra::Database> db_;
};

OVRA_TEST(AddressLinesTest)
#include "AddressLinesTest.moc"
