/*
 * Qt Test cases that drive ExportDialog through its child widgets and then check the database file
 * it writes, the messages it shows and the targets it refuses. Each test gets a fresh
 * DataFolderFixture with the company database installed and an exports folder, plus a
 * SignedInState built on that fixture; cleanup tears both down. exportWith fills in the dialog and
 * presses OK, and exportedRows and exportedNumbers reopen the written file to read back what
 * landed there. Messages are read from the signed-in state's recorder, which can also be told how
 * to answer a question before it is asked.
 */
#include "DataFolderFixture.h"
#include "KeptFileTargets.h"
#include "ShellTestProgram.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "customers/ui/CustomerDialog.h"
#include "customers/ui/ExportDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellTestProgram;
using ovra::test::SignedInState;

namespace {

// Title of the message shown after a successful export; several tests compare the last message's
// title with it.
const QString kSuccessTitle = QStringLiteral("Customer Export Successful");

// Reads the whole file as bytes so a test can prove a file unchanged byte for byte; a file that
// cannot be opened yields an empty array rather than failing.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CustomerExportTest : public QObject {
    Q_OBJECT
private:
    // Created in init and reset in cleanup; user_ is built from *fixture_, so it must be destroyed
    // before the fixture.
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;

    // Default target folder, created in init, so every export that passes no directory writes
    // here.
    QString folder() const { return fixture_->root() + QStringLiteral("exports/"); }

    // Types the name (and the folder when given), ticks the inactive box when asked and presses
    // OK; the dialog's result.
    int exportWith(std::optional<std::vector<qint64>> listed, const QString& name,
                   bool includeInactive = false, const QString& directory = QString()) {
        // The dialog lives on the stack, so its result is read before it is destroyed;
        // std::nullopt asks for the whole Customer table, while a vector passes a report's list of
        // keys.
        ExportDialog dialog(user_->state, std::move(listed), nullptr);
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(name);
        // Only a null QString selects folder(), so passing an empty but non-null string would type
        // an empty directory instead.
        dialog.findChild<QLineEdit*>(QStringLiteral("Dir1"))
            ->setText(directory.isNull() ? folder() : directory);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkIncludeInactive"))
            ->setChecked(includeInactive);
        // The click runs the export before returning, so result() already reflects whether it
        // succeeded or was refused.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    }

    // Opened read-only so reading the export back cannot change it; the returned handle is used
    // without a check, so the file must already exist.
    std::vector<Row> exportedRows(const QString& name) {
        auto file = Database::open(folder() + name, Database::OpenMode::ReadOnly);
        return file->query(QStringLiteral("SELECT * FROM Customer"));
    }

    // Because init shifts display numbers by 100, these strings show which number was written:
    // customer key 3 comes back as "103".
    QStringList exportedNumbers(const QString& name) {
        QStringList numbers;
        for (const Row& row : exportedRows(name)) {
            numbers << row.value(QStringLiteral("CustomerNumber")).toString();
        }
        return numbers;
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        // The folder must exist before any test exports into it.
        QDir().mkpath(folder());
        user_ = std::make_unique<SignedInState>(*fixture_);
        // Display numbers differ from the keys, so the export shows which one it wrote.
        user_->company().exec(
            QStringLiteral("UPDATE Customer SET DisplayCustomerNumber = CustomerNumber + 100"));
    }
    void cleanup() {
        // Reset in this order because the signed-in state depends on the fixture.
        user_.reset();
        fixture_.reset();
    }

    // An empty file column marks a refused name; refusal holds the text and then the title
    // expected. Worked cases: "  list  " is trimmed and gains ".mdb" to give list.mdb, while
    // "cust." and "customers.dat" already hold a point and are kept as typed.
    void fileNamesAreCompletedOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");        // empty: refused
        QTest::addColumn<QStringList>("refusal"); // the refusal's text and title
        const QStringList noName{"Enter database file name.", "No Database File Name"};
        const QStringList notHere{
            "A file name cannot hold \"/\" or \"..\". Choose its folder under Directory.",
            "Invalid File Name"};
        QTest::newRow("no extension") << "customers"
                                      << "customers.mdb" << QStringList();
        QTest::newRow("own extension") << "customers.dat"
                                       << "customers.dat" << QStringList();
        QTest::newRow("ending in a point") << "cust."
                                           << "cust." << QStringList();
        QTest::newRow("blanks around") << "  list  "
                                       << "list.mdb" << QStringList();
        QTest::newRow("blanks only") << "   " << QString() << noName;
        QTest::newRow("up a folder") << "../customers" << QString() << notHere;
        QTest::newRow("into a folder") << "sub/customers" << QString() << notHere;
        QTest::newRow("the folder above") << ".." << QString() << notHere;
    }
    // A refusal must leave no file in either the fixture root or the exports folder; an accepted
    // name must yield exactly the one expected file and a count of all 8 customers.
    void fileNamesAreCompletedOrRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QStringList, refusal);
        const int result = exportWith(std::nullopt, typed);
        if (file.isEmpty()) {
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(user_->messages.last().text, refusal.value(0));
            QCOMPARE(user_->messages.last().title, refusal.value(1));
            QCOMPARE(QDir(fixture_->root()).entryList(QDir::Files), QStringList());
            QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
            return;
        }
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{file});
        QCOMPARE(user_->messages.last().text, QStringLiteral("8 customers successfully exported."));
        QCOMPARE(user_->messages.last().title, kSuccessTitle);
    }

    // Rows come from the shared kept-file helper; for each target the lambda must see the export
    // rejected.
    void theProgramsOwnFilesAreNeverReplaced_data() { test::addKeptFileTargetRows(); }
    void theProgramsOwnFilesAreNeverReplaced() {
        QFETCH(QString, way);
        test::expectKeptFileRefused(
            way, *fixture_, user_->messages, [this](const test::KeptFileTarget& target) {
                QCOMPARE(exportWith(std::nullopt, target.name, false, target.folder),
                         int(QDialog::Rejected));
            });
    }

    // The folder Back Up offers holds the user's files too: a new name is written there.
    void aNewFileOfTheBackupFolderIsWritten() {
        // The backup folder under the data path is created first so the export has somewhere to
        // write.
        const QString backups = fixture_->dataPath() + QStringLiteral("backup/");
        QVERIFY(QDir().mkpath(backups));
        QCOMPARE(exportWith(std::nullopt, QStringLiteral("customers"), false, backups),
                 int(QDialog::Accepted));
        QCOMPARE(user_->messages.last().title, kSuccessTitle);
        QVERIFY(QFile::exists(backups + QStringLiteral("customers.mdb")));
    }

    // Customer key 2 gets a discount, cell phone and notes and a null DateChanged, so the export
    // shows how each of those fields is carried across.
    void theFileHoldsTheTwentyThreeFields() {
        user_->company().exec(QStringLiteral(
            "UPDATE Customer SET DiscountPct = 12.5, CellPhone = '555-1', Notes = 'Note', "
            "DateChanged = NULL WHERE CustomerNumber = 2"));
        QCOMPARE(exportWith(std::nullopt, QStringLiteral("customers")), int(QDialog::Accepted));
        auto file = Database::open(folder() + QStringLiteral("customers.mdb"));
        // The 23 columns must appear in exactly this order, including the lowercase "city" and
        // "zip".
        QCOMPARE(file->columnNames(QStringLiteral("Customer")),
                 QStringList({"CustomerNumber", "Status",      "DateAdded",      "DateChanged",
                              "CustomerType",   "CompanyName", "FirstName",      "LastName",
                              "Address1",       "Address2",    "city",           "State",
                              "Country",        "zip",         "HomePhone",      "WorkPhone",
                              "CellPhone",      "FaxNumber",   "ContactByEmail", "Email",
                              "TaxExempt",      "DiscountPct", "Notes"}));
        // ORDER BY cid keeps CustomerNumber ahead of Country, so types[0] and types[1] map to them
        // in that order.
        const auto types = file->query(
            QStringLiteral("SELECT name, type FROM pragma_table_info('Customer') WHERE name IN "
                           "('CustomerNumber', 'Country') ORDER BY cid"));
        QCOMPARE(types[0].value(1).toString(), QStringLiteral("DOUBLE"));
        QCOMPARE(types[1].value(1).toString(), QStringLiteral("TEXT"));

        // Key 1 exports as number 101: it has no company name, its country is written as "US" and
        // DateAdded carries a midnight time.
        const auto withoutCompany =
            file->query(QStringLiteral("SELECT CompanyName, Country, DateAdded FROM Customer WHERE "
                                       "CustomerNumber = 101"));
        QCOMPARE(withoutCompany.front().value(0).toString(), QString());
        QCOMPARE(withoutCompany.front().value(1).toString(), QStringLiteral("US"));
        QCOMPARE(withoutCompany.front().value(2).toString(), QStringLiteral("2023-11-04 00:00:00"));
        const auto shop =
            file->query(QStringLiteral("SELECT * FROM Customer WHERE CustomerNumber = 102"));
        QCOMPARE(shop.front().value(QStringLiteral("CompanyName")).toString(),
                 QStringLiteral("Coastal Gift Shop"));
        QCOMPARE(shop.front().value(QStringLiteral("DiscountPct")).toDouble(), 12.5);
        QCOMPARE(shop.front().value(QStringLiteral("CellPhone")).toString(),
                 QStringLiteral("555-1"));
        QCOMPARE(shop.front().value(QStringLiteral("Notes")).toString(), QStringLiteral("Note"));
        // ContactByEmail is written as -1 for this customer.
        QCOMPARE(shop.front().value(QStringLiteral("ContactByEmail")).toInt(), -1);
        // A field the company leaves empty stays empty, as in a copy.
        QVERIFY(shop.front().value(QStringLiteral("DateChanged")).isNull());
        QCOMPARE(file->scalar(QStringLiteral("SELECT Country FROM Customer WHERE CustomerNumber "
                                             "= 107"))
                     .toString(),
                 QStringLiteral("Canada"));
    }

    // Customer key 4 is made inactive, so the count is 7 without the box ticked and 8 with it.
    void inactiveCustomersOnlyWhenTicked_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("count");
        QTest::newRow("not ticked") << false << 7;
        QTest::newRow("ticked") << true << 8;
    }
    void inactiveCustomersOnlyWhenTicked() {
        QFETCH(bool, ticked);
        QFETCH(int, count);
        user_->company().exec(
            QStringLiteral("UPDATE Customer SET Status = 'I' WHERE CustomerNumber = 4"));
        exportWith(std::nullopt, QStringLiteral("customers"), ticked);
        QCOMPARE(int(exportedRows(QStringLiteral("customers.mdb")).size()), count);
        // The inactive customer appears as "104" only when the box is ticked.
        QCOMPARE(exportedNumbers(QStringLiteral("customers.mdb")).contains(QStringLiteral("104")),
                 ticked);
    }

    // Keys are exported in the listed order: 99 matches no customer and is skipped, so {3, 99, 1}
    // gives "103" then "101". Inactive key 4 is still written, and the message counts only the
    // rows actually exported, even 0.
    void theReportsListIsExportedInItsOrder_data() {
        QTest::addColumn<std::vector<qint64>>("listed");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("message");
        QTest::newRow("a vanished customer skipped")
            << std::vector<qint64>{3, 99, 1} << QStringList{"103", "101"}
            << "2 customers successfully exported.";
        QTest::newRow("inactive included")
            << std::vector<qint64>{4} << QStringList{"104"} << "1 customers successfully exported.";
        QTest::newRow("empty list")
            << std::vector<qint64>{} << QStringList{} << "0 customers successfully exported.";
    }
    void theReportsListIsExportedInItsOrder() {
        QFETCH(std::vector<qint64>, listed);
        QFETCH(QStringList, numbers);
        QFETCH(QString, message);
        user_->company().exec(
            QStringLiteral("UPDATE Customer SET Status = 'I' WHERE CustomerNumber = 4"));
        // This separate dialog only confirms that the inactive box is hidden when a list is given;
        // exportWith builds its own dialog.
        ExportDialog dialog(user_->state, listed, nullptr);
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("chkIncludeInactive"))->isHidden());
        // The box is ticked, yet the list alone decides what is written.
        exportWith(listed, QStringLiteral("report"), true);
        QCOMPARE(exportedNumbers(QStringLiteral("report.mdb")), numbers);
        QCOMPARE(user_->messages.last().text, message);
    }

    void replacingGivesAFreshFile_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void replacingGivesAFreshFile() {
        QFETCH(bool, yes);
        exportWith(std::nullopt, QStringLiteral("customers"));
        const QByteArray earlier = contents(folder() + QStringLiteral("customers.mdb"));
        // Clearing the recorder makes shown().front() the replace question, and answer() sets the
        // reply to it before the second export asks.
        user_->messages.clear();
        user_->messages.answer(yes);
        // The second export writes only key 2 over the same name, so answering Yes must leave a
        // fresh file holding "102" alone rather than the earlier rows.
        const int result = exportWith(std::vector<qint64>{2}, QStringLiteral("customers"));
        QCOMPARE(user_->messages.shown().front().text,
                 folder() + QStringLiteral("customers.mdb already exists.\n\nDo you want to "
                                           "replace it?"));
        QCOMPARE(user_->messages.shown().front().title, QStringLiteral("File Already Exists"));
        if (yes) {
            QCOMPARE(result, int(QDialog::Accepted));
            QCOMPARE(exportedNumbers(QStringLiteral("customers.mdb")), QStringList{"102"});
        } else {
            QCOMPARE(result, int(QDialog::Rejected));
            // Answering No must show only the question and leave the earlier file's bytes
            // untouched.
            QCOMPARE(user_->messages.shown().size(), 1);
            QCOMPARE(contents(folder() + QStringLiteral("customers.mdb")), earlier);
        }
    }

    void aFailedExportLeavesTheEarlierFile() {
        exportWith(std::nullopt, QStringLiteral("customers"));
        const QString earlierPath = folder() + QStringLiteral("customers.mdb");
        const QByteArray earlier = contents(earlierPath);
        user_->messages.clear();
        // The folder typed is the earlier file itself.
        const int result =
            exportWith(std::nullopt, QStringLiteral("customers"), false, earlierPath);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(user_->messages.shown().size(), 1);
        QCOMPARE(user_->messages.last().text,
                 QStringLiteral("Path doesn't exist.\n\n") +
                     QDir::toNativeSeparators(earlierPath + QStringLiteral("/customers.mdb")));
        QCOMPARE(user_->messages.last().title, QStringLiteral("Disk Error"));
        // The failure must leave the earlier file byte-identical and add no other file.
        QCOMPARE(contents(earlierPath), earlier);
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{"customers.mdb"});
    }

    void placeholdersOfOpenAddsAreLeftOut() {
        // A second signed-in session opens the customer dialog in Add mode; even with inactive
        // customers included, the export must still hold only the 8 customers, and the add is
        // cancelled afterwards.
        SignedInState other(*fixture_, 2);
        other.state.keys.editMode = EditMode::Add;
        CustomerDialog add(other.state, nullptr);
        QVERIFY(add.load());
        exportWith(std::nullopt, QStringLiteral("customers"), true);
        QCOMPARE(exportedRows(QStringLiteral("customers.mdb")).size(), size_t(8));
        add.reject();
    }

    void theFileMenuOpensTheExportAndThenTheHomeScreen() {
        // Zip codes are installed before the shell program starts.
        fixture_->installZipCodes();
        ShellTestProgram program(*fixture_);
        QVERIFY(program.start());
        QString startFolder;
        // runDialog stands in for running the dialog: it types a name, records the folder the
        // dialog offered and presses OK.
        program.state.runDialog = [&startFolder](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                ->setText(QStringLiteral("menu"));
            startFolder = dialog.findChild<QLineEdit*>(QStringLiteral("Dir1"))->text();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        program.window->runCommand(QStringLiteral("mnuExport"));
        // The menu's export starts in the data path and writes menu.mdb there, after which the
        // window shows the frmSelectCompany child.
        QCOMPARE(startFolder, fixture_->dataPath());
        QVERIFY(program.messages.showed(kSuccessTitle));
        QVERIFY(QFile::exists(fixture_->dataPath() + QStringLiteral("menu.mdb")));
        QVERIFY(program.window->shownChild());
        QCOMPARE(program.window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    void browseTakesTheChosenFolder() {
        ExportDialog dialog(user_->state, std::nullopt, nullptr);
        QString start;
        // The chooser receives the folder currently offered, here the data path, and whatever it
        // returns is written into Dir1.
        dialog.setFolderChooser([&](const QString& from) {
            start = from;
            return folder();
        });
        dialog.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
        QCOMPARE(start, fixture_->dataPath());
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Dir1"))->text(), folder());
    }
};

OVRA_TEST(CustomerExportTest)
#include "CustomerExportTest.moc"
