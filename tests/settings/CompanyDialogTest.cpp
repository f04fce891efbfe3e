/*
 * Drives CompanyDialog against a sample company database. init gives every test a fresh data
 * folder and signed-in state. The helpers open the dialog in one mode, retype fields with real key
 * events and press OK. They then read Company columns back, or compare SQLite's total_changes()
 * before and after OK to show that a refused save wrote no rows. The tests cover zip lookup,
 * region and country choice, contact numbering, blank-name refusal, a contact deleted while open,
 * F1 help and the shell menu command.
 */
#include "settings/ui/CompanyDialog.h"

#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "ShellTestProgram.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace ovra;
using namespace ovra::test;

// Registering the enum lets QTest::addColumn and QFETCH carry CompanyFormMode in data rows.
Q_DECLARE_METATYPE(ovra::CompanyFormMode)

class CompanyDialogTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> user_;
    std::unique_ptr<CompanyDialog> dialog_;

    // Looks up a named child of the open dialog, so open() must have run first.
    template <class Control> Control* control(const char* name) const {
        return test::control<Control>(dialog_.get(), name);
    }
    QLineEdit* box(const char* name) const { return control<QLineEdit>(name); }
    // Shows the dialog only when load() succeeds. A false result is itself tested, as when the
    // contact to change is gone.
    bool open(CompanyFormMode mode) {
        dialog_ = std::make_unique<CompanyDialog>(user_->state, mode, nullptr);
        const bool loaded = dialog_->load();
        if (loaded) {
            dialog_->show();
        }
        return loaded;
    }
    // Select-all then Delete empties the field through key events, the way a user would. An empty
    // text leaves it blank.
    void retype(const char* name, const QString& text) {
        box(name)->selectAll();
        QTest::keyClick(box(name), Qt::Key_Delete);
        QTest::keyClicks(box(name), text);
    }
    void ok() { control<QPushButton>("cmdOK")->click(); }
    Database& db() { return user_->company(); }
    // SQLite's total_changes() counts rows changed on this connection. An equal count after OK
    // shows that nothing was written through it.
    qint64 changesSoFar() {
        return db().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    }
    // The column name is pasted into the SQL text, so only literal column names belong here.
    QString companyColumn(const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM Company WHERE CompanyNumber = 1")
                        .arg(QLatin1String(column)))
            .toString();
    }

private slots:
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        user_ = std::make_unique<SignedInState>(*fixture_);
    }
    // The dialog is released before the state it was built with, and that state before the data
    // folder.
    void cleanup() {
        dialog_.reset();
        user_.reset();
        fixture_.reset();
    }

    void theZipFillsCityAndStateOnlyAsItIsTyped() {
        db().exec(
            QStringLiteral("UPDATE Company SET Zip = '0410', city = 'Portland', State = 'ME'"));
        QVERIFY(open(CompanyFormMode::Company));
        auto* zip = box("txtZip");
        auto* states = control<QComboBox>("cmbStates");
        // Tabbing through a stored address with a short zip keeps its city and state.
        QTest::keyClick(zip, Qt::Key_Tab);
        QTest::keyClick(zip, Qt::Key_End);
        QCOMPARE(box("txtCity")->text(), QStringLiteral("Portland"));
        QCOMPARE(states->currentText(), QStringLiteral("Maine"));
        // "6060" has only four digits, so any earlier city and state are cleared. Typing "1" to
        // make "60601" fills Chicago and Illinois.
        retype("txtZip", QStringLiteral("6060"));
        QCOMPARE(box("txtCity")->text(), QString());
        QCOMPARE(states->currentIndex(), -1);
        QTest::keyClicks(zip, QStringLiteral("1"));
        QCOMPARE(box("txtCity")->text(), QStringLiteral("Chicago"));
        QCOMPARE(states->currentText(), QStringLiteral("Illinois"));
        QTest::keyClicks(zip, QStringLiteral("-1234"));
        QCOMPARE(box("txtCity")->text(), QStringLiteral("Chicago"));
        // Six backspaces strip "-1234" and the "1", leaving "6060", so city and state empty again.
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QCOMPARE(box("txtCity")->text(), QString());
        QCOMPARE(states->currentIndex(), -1);
        // The saved row keeps the four-digit zip and an empty State.
        ok();
        QCOMPARE(companyColumn("State"), QString());
        QCOMPARE(companyColumn("Zip"), QStringLiteral("6060"));
        QVERIFY(!user_->state.keys.isDialogCancelled);
    }

    void aRegionIsSelectedByItsCode() {
        // The combo shows the Description of region A3, but OK writes the code back, not the text.
        db().exec(QStringLiteral("UPDATE Company SET State = 'A3', CountryNumber = 1"));
        QVERIFY(open(CompanyFormMode::Company));
        const QString region =
            db().scalar(QStringLiteral("SELECT Description FROM State WHERE StateCode = 'A3'"))
                .toString();
        QCOMPARE(control<QComboBox>("cmbStates")->currentText(), region);
        ok();
        QCOMPARE(companyColumn("State"), QStringLiteral("A3"));
    }

    void aCountryThatIsGoneMustBeChosenAgain() {
        // CountryNumber 9 matches no combo entry, so nothing is selected. The stored state appears
        // in the free-text box instead.
        db().exec(QStringLiteral("UPDATE Company SET State = 'Bayern', CountryNumber = 9"));
        QVERIFY(open(CompanyFormMode::Company));
        auto* countries = control<QComboBox>("cmbCountries");
        QCOMPARE(countries->currentIndex(), -1);
        QVERIFY(!box("txtState")->isHidden());
        QCOMPARE(box("txtState")->text(), QStringLiteral("Bayern"));
        const qint64 before = changesSoFar();
        ok();
        QCOMPARE(user_->messages.last().title, QStringLiteral("No Country Selected"));
        // OK is refused with "No Country Selected" and writes nothing until a country is picked.
        // Choosing country 2 and its first province then saves State "AB".
        QCOMPARE(changesSoFar(), before);
        countries->setCurrentIndex(countries->findData(2));
        control<QComboBox>("cmbProvinces")->setCurrentIndex(0);
        ok();
        QCOMPARE(companyColumn("CountryNumber"), QStringLiteral("2"));
        QCOMPARE(companyColumn("State"), QStringLiteral("AB"));
    }

    void newContactsAreNumberedWhenSaved() {
        db().exec(QStringLiteral("DELETE FROM Contact"));
        user_->state.options.homeCountryNumber = 2;
        // The table starts empty and the options point new contacts at country 2, which shows the
        // province combo with nothing chosen.
        db().exec(QStringLiteral("UPDATE NumberOptions SET Option = 2 WHERE OptionNumber = 11"));
        for (const qint64 expected : {1, 2}) {
            QVERIFY(open(CompanyFormMode::AddContact));
            QVERIFY(!control<QComboBox>("cmbProvinces")->isHidden());
            QCOMPARE(control<QComboBox>("cmbProvinces")->currentIndex(), -1);
            QTest::keyClicks(box("txtFirstName"), QStringLiteral(" Ann "));
            ok();
            QCOMPARE(user_->state.keys.contactNumber, expected);
            QVERIFY(!user_->state.keys.isDialogCancelled);
        }
        // After contact 2 becomes 41, the next new contact gets 42. Numbering follows the highest
        // existing number, not the row count.
        db().exec(QStringLiteral("UPDATE Contact SET ContactNumber = 41 WHERE ContactNumber = 2"));
        QVERIFY(open(CompanyFormMode::AddContact));
        QTest::keyClicks(box("txtCompanyName"), QStringLiteral("Kiln Repair"));
        ok();
        QCOMPARE(user_->state.keys.contactNumber, 42);
        // " Ann " was typed, but the stored first name has its blanks trimmed.
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT FirstName FROM Contact WHERE ContactNumber = 1"))
                .toString(),
            QStringLiteral("Ann"));
    }

    void blankNamesAreRefused_data() {
        QTest::addColumn<CompanyFormMode>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("company") << CompanyFormMode::Company << "Invalid Company Name";
        QTest::newRow("changed contact")
            << CompanyFormMode::ChangeContact << "No Company Name and Contact Person";
        QTest::newRow("new contact")
            << CompanyFormMode::AddContact << "No Company Name and Contact Person";
    }
    void blankNamesAreRefused() {
        QFETCH(CompanyFormMode, mode);
        QFETCH(QString, title);
        // Change-contact mode needs an existing contact number to load.
        user_->state.keys.contactNumber = 1;
        QVERIFY(open(mode));
        retype("txtCompanyName", QStringLiteral("   "));
        // A company name of only blanks counts as empty. In company mode that alone is refused
        // even with a first name. In contact modes both person names are cleared too.
        if (mode != CompanyFormMode::Company) {
            retype("txtFirstName", QString());
            retype("txtLastName", QString());
        } else {
            retype("txtFirstName", QStringLiteral("Ann"));
        }
        const qint64 before = changesSoFar();
        ok();
        QCOMPARE(user_->messages.last().title, title);
        QCOMPARE(changesSoFar(), before);
        // A refused save leaves the dialog open and the cancelled flag set.
        QVERIFY(dialog_->isVisible());
        QVERIFY(user_->state.keys.isDialogCancelled);
    }

    void aContactDeletedMeanwhileIsNotWritten() {
        user_->state.keys.contactNumber = 2;
        QVERIFY(open(CompanyFormMode::ChangeContact));
        QCOMPARE(dialog_->windowTitle(), QStringLiteral("Update Vendor or Contact"));
        // The row is deleted after load. OK must then report "Record Not Found" rather than write
        // the row again, and a fresh open fails.
        db().exec(QStringLiteral("DELETE FROM Contact WHERE ContactNumber = 2"));
        retype("txtCity", QStringLiteral("Bangor"));
        ok();
        QCOMPARE(user_->messages.last().title, QStringLiteral("Record Not Found"));
        QVERIFY(user_->state.keys.isDialogCancelled);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Contact WHERE ContactNumber = 2"))
                     .toInt(),
                 0);
        QVERIFY(!open(CompanyFormMode::ChangeContact));
    }

    void f1ShowsTheHelpOfTheMode_data() {
        QTest::addColumn<CompanyFormMode>("mode");
        QTest::addColumn<QString>("page");
        QTest::newRow("company") << CompanyFormMode::Company << "2270.html";
        QTest::newRow("contact") << CompanyFormMode::AddContact << "3260.html";
    }
    void f1ShowsTheHelpOfTheMode() {
        QFETCH(CompanyFormMode, mode);
        QFETCH(QString, page);
        // Help pages are looked up under the build directory.
        user_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        QVERIFY(open(mode));
        dialog_->activateWindow();
        // F1 goes to the focused field only once the window is active. The page shown depends on
        // the mode, not on txtCity.
        QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
        box("txtCity")->setFocus();
        QTest::keyClick(box("txtCity"), Qt::Key_F1);
        auto* help = dialog_->findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
        QVERIFY(help);
        QCOMPARE(QFileInfo(help->source().toLocalFile()).fileName(), page);
    }

    void theMenuItemOpensTheCompanyThenTheHomeScreen() {
        // This test's signed-in state is dropped, and a whole shell program runs on the same
        // fixture.
        user_.reset();
        ShellTestProgram program(*fixture_);
        QVERIFY(program.start());
        program.window->runCommand(QStringLiteral("mnuChangeCompany"));
        // The menu command shows frmCompany once, after which the shell's current child is
        // frmSelectCompany.
        QCOMPARE(program.dialogsShown, QStringList{QStringLiteral("frmCompany")});
        QCOMPARE(program.window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }
};

OVRA_TEST(CompanyDialogTest)
#include "CompanyDialogTest.moc"
