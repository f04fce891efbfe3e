/*
 * Drives the Contacts window through a ShellTestProgram over a MailingFixture data folder. Each
 * test seeds contacts first, then open() starts the program, clears the startup messages, records
 * URLs instead of opening them and runs the mnuContacts command. Helpers look the window up
 * through openChild and find its controls by object name. Dialogs run through state.runDialog,
 * which fills the boxes and clicks OK, while message questions are answered ahead with
 * messages.answer.
 */
#include "ListClicks.h"
#include "MailingFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace ovra;
using namespace ovra::test;

class ContactsWindowTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MailingFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    QList<QUrl> opened_;

    ChildWindow* window() const { return program_->window->openChild(WindowId::Contact); }
    template <class Control> Control* control(const char* name) const {
        auto* found = window()->findChild<Control*>(QLatin1String(name));
        if (!found) {
            // qFatal ends the whole run, so a renamed control stops at once instead of crashing
            // later on a null pointer.
            qFatal("no control %s", name);
        }
        return found;
    }
    QListWidget* list() const { return control<QListWidget>("lstContacts"); }
    // Gives an empty string when no item is current.
    QString selected() const { return list()->currentItem() ? list()->currentItem()->text() : ""; }
    QString shown(const char* label) const { return control<QLabel>(label)->text(); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void open() {
        program_ = std::make_unique<ShellTestProgram>(fixture_->folder);
        QVERIFY(program_->start());
        // Startup messages are cleared so that titles() holds only the messages raised by the
        // test.
        program_->messages.clear();
        program_->state.openUrl = [this](const QUrl& url) {
            opened_ << url;
            return true;
        };
        program_->window->runCommand("mnuContacts");
        QVERIFY(window());
    }

private slots:
    void init() {
        fixture_ = std::make_unique<MailingFixture>();
        opened_.clear();
    }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void withoutContactsOnlyAddWorks() {
        open();
        QCOMPARE(list()->count(), 0);
        click("cmdChange");
        click("cmdDelete");
        click("cmdEmail");
        // With no contacts, Change, Delete and Email each show a message naming the missing
        // action, in click order.
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"No Vendor or Contact to Change", "No Vendor or Contact to Delete",
                              "No Vendor or Contact to Email"}));

        program_->state.runDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtCompanyName")->setText("Acme Supply");
            dialog.findChild<QLineEdit*>("txtFirstName")->setText("Jane");
            dialog.findChild<QLineEdit*>("txtLastName")->setText("Doe");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            // The dialog's own result after the OK click is returned, as a shown dialog would
            // return it.
            return dialog.result();
        };
        click("cmdAdd");
        QCOMPARE(list()->count(), 1);
        QCOMPARE(selected(), QStringLiteral("Acme Supply, Jane Doe"));
        QCOMPARE(shown("lblCompanyName"), QStringLiteral("Acme Supply"));
        QCOMPARE(shown("lblLastName"), QStringLiteral("Doe"));
    }

    void showsTheFirstContactAndMovesAChangedOne() {
        fixture_->addContact(
            1, {{"CompanyName", "Zeta Tools"}, {"State", "A2"}, {"CountryNumber", 2}});
        fixture_->addContact(2, {{"CompanyName", "Bolt Works"}, {"Notes", "Net 30"}});
        open();
        // The list is in text order, so Bolt Works is row 0 and is selected on open, while Zeta
        // Tools is row 1.
        QCOMPARE(selected(), QStringLiteral("Bolt Works"));
        QCOMPARE(control<QPlainTextEdit>("txtNotes")->toPlainText(), QStringLiteral("Net 30"));
        clickRow(list(), 1);
        QCOMPARE(shown("lblState"), QStringLiteral("A2"));
        // Country number 2 is shown by name.
        QCOMPARE(shown("lblCountry"), QStringLiteral("Canada"));

        program_->state.runDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtCompanyName")->setText("Alpha Tools");
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        click("cmdChange");
        // Renaming Zeta Tools to Alpha Tools moves it to row 0, and it stays selected.
        QCOMPARE(list()->item(0)->text(), QStringLiteral("Alpha Tools"));
        QCOMPARE(selected(), QStringLiteral("Alpha Tools"));
    }

    // Another user deleted the contact while its Change dialog was open: OK tells so, and the
    // list shows what the database now holds.
    void aContactDeletedDuringChangeLeavesTheList() {
        fixture_->addContact(1, {{"CompanyName", "Acme"}});
        fixture_->addContact(2, {{"CompanyName", "Bolt"}});
        open();
        clickRow(list(), 1);
        program_->state.runDialog = [this](QDialog& dialog) {
            // The row is deleted while the dialog is open, before OK is pressed.
            fixture_->db().exec(QStringLiteral("DELETE FROM Contact WHERE ContactNumber = 2"));
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        click("cmdChange");
        QCOMPARE(program_->messages.titles(), QStringList{"Record Not Found"});
        // After the failed change, the list is read again and holds only Acme, which is selected.
        QCOMPARE(list()->count(), 1);
        QCOMPARE(selected(), QStringLiteral("Acme"));
    }

    // Stored text reads as it was typed, never as markup: no bold name, no picture.
    void storedMarkupIsShownAsText() {
        fixture_->addContact(1, {{"CompanyName", "<b>Acme</b>"}, {"Email", "<img src=x>"}});
        open();
        for (const auto& [label, text] :
             {std::pair{"lblCompanyName", "<b>Acme</b>"}, std::pair{"lblEmail", "<img src=x>"}}) {
            QCOMPARE(shown(label), QString::fromLatin1(text));
            // The labels use plain text, so the tags appear literally.
            QCOMPARE(control<QLabel>(label)->textFormat(), Qt::PlainText);
        }
    }

    void emailWithoutAnAddressAsksFirst() {
        fixture_->addContact(1, {{"CompanyName", "Acme Supply"}});
        open();
        click("cmdEmail");
        // Before any answer is queued, the question for a contact without an email address is not
        // accepted and nothing opens.
        QCOMPARE(program_->messages.last().text, QStringLiteral("Continue anyway?"));
        QVERIFY(opened_.isEmpty());
        program_->messages.answer(true);
        click("cmdEmail");
        QCOMPARE(opened_.size(), 1);
        // Once yes is given, a bare mailto: with no address is opened.
        QCOMPARE(opened_.first().toString(), QStringLiteral("mailto:"));
    }

    void deletesAfterTheQuestionAndTellsOfOnesAlreadyGone() {
        fixture_->addContact(1, {{"CompanyName", "Acme"}});
        fixture_->addContact(2, {{"CompanyName", "Bolt"}});
        fixture_->addContact(3, {{"CompanyName", "Cog"}});
        open();
        clickRow(list(), 2);
        // Each Delete asks first, so a yes is queued before every click.
        program_->messages.answer(true);
        click("cmdDelete");
        // Deleting Cog, the last row, leaves Bolt selected.
        QCOMPARE(selected(), QStringLiteral("Bolt"));
        fixture_->db().exec(QStringLiteral("DELETE FROM Contact WHERE ContactNumber = 2"));
        program_->messages.answer(true);
        click("cmdDelete");
        // Bolt was removed behind the window's back, so its delete reports Record Not Found and
        // the list is read again with only Acme.
        QCOMPARE(program_->messages.last().title, QStringLiteral("Record Not Found"));
        QCOMPARE(list()->count(), 1);
        QCOMPARE(selected(), QStringLiteral("Acme"));
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(list()->count(), 0);
        // After deleting the last contact, the list is empty and the detail labels are blank.
        QVERIFY(shown("lblCompanyName").isEmpty());
    }
};

OVRA_TEST(ContactsWindowTest)
#include "ContactsWindowTest.moc"
