/*
 * Drives the password dialog in a program already signed in, with a second user saved in slot 2
 * before each test, whose ID is bob and password Secret1. Sign-in runs through ShowSignInDialog,
 * with the program's dialog hook replaced by typeAttempts, which types into the dialog's named
 * boxes and presses OK. The tests then compare the signed-in slot, the main window caption, the
 * settings record's last user ID, the slot's log-in times and the messages shown. Other tests
 * build PasswordDialog directly in a chosen password mode and call load before touching its
 * widgets. Further tests cover ending after repeated refusals, damaged stored hashes, the
 * administrator check and the stored hash format.
 */
#include "shell/ui/PasswordDialog.h"

#include "ShellProgram.h"
#include "TestRegistry.h"
#include "platform/ProgramEnded.h"
#include "platform/StoredValues.h"
#include "shell/CompanyFiles.h"
#include "shell/UserAdministration.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

// One press of OK: the text for the user ID box and the text for the password box.
struct Attempt {
    QString userId;
    QString password;
};

// Answers each showing of the dialog by typing the attempts in turn and pressing OK, as long as
// the dialog stays open.
void typeAttempts(AppState& state, QList<Attempt> attempts) {
    // The lambda is mutable and owns its copy of the list, so attempts used in one showing of the
    // dialog stay used for the next showing.
    state.runDialog = [attempts](QDialog& dialog) mutable {
        auto* userId = dialog.findChild<QLineEdit*>(QStringLiteral("txtUserID"));
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        while (!attempts.isEmpty()) {
            const Attempt attempt = attempts.takeFirst();
            // When the user ID box is disabled, the attempt's user ID is ignored and only the
            // password is typed.
            if (userId->isEnabled()) {
                userId->clear();
                QTest::keyClicks(userId, attempt.userId);
            }
            password->clear();
            QTest::keyClicks(password, attempt.password);
            ok->click();
            // The loop stops once the dialog is accepted or has ended the program; otherwise the
            // next attempt goes into the same open dialog. When the attempts run out, the dialog's
            // current result is returned.
            if (dialog.result() == QDialog::Accepted ||
                static_cast<PasswordDialog&>(dialog).hasEndedProgram()) {
                break;
            }
        }
        return dialog.result();
    };
}

} // namespace

class PasswordDialogTest : public test::SignedInProgramTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startSignedIn());
        saveUser(state().company(), 2,
                 {QStringLiteral("Bob"), QStringLiteral("bob"), QStringLiteral("Secret1")}, true);
    }
    void cleanup() { stopProgram(); }

    // A user ID matches whatever its case, and blanks around both the ID and the password are
    // dropped. The administrator in slot 1 signs in with an empty password.
    void signInMatchesTheUserIdInAnyCaseAndThePasswordExactly_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("signedInAs");
        QTest::newRow("ID in capitals") << "BOB"
                                        << "Secret1" << 2;
        QTest::newRow("blanks around both") << "  bob "
                                            << " Secret1  " << 2;
        QTest::newRow("administrator without password") << "Administrator"
                                                        << "" << 1;
    }
    void signInMatchesTheUserIdInAnyCaseAndThePasswordExactly() {
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(int, signedInAs);
        QString caption;
        // Captures the caption set at sign-in so it can be compared with the name stored in the
        // signed-in slot.
        state().setMainWindowCaption = [&](const QString& text) { caption = text; };
        typeAttempts(state(), {{userId, password}});
        ShowSignInDialog(state(), nullptr);
        QCOMPARE(state().user.securityId, signedInAs);
        QCOMPARE(caption, signedInCaption(readUserSlot(state().company(), signedInAs)->userName));
        QCOMPARE(program_->messages.shown().size(), 0);
        // The settings record keeps the ID as typed, trimmed only, so "  bob " is stored as "bob"
        // and "BOB" stays "BOB".
        QCOMPARE(readSettingsRecord(paths::settingsFile())->lastUserId, userId.trimmed());
        const auto slot = readUserSlot(state().company(), signedInAs);
        // The log-in time is the test clock's current second, and the log-out is left as the
        // no-date marker.
        QCOMPARE(slot->logIn, program_->clock.nowToSecond());
        QVERIFY(isNoDateMarker(slot->logOut));
    }

    void renamingTheAdministratorRecaptionsTheMainWindow_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("caption");
        // Only renaming slot 1 recaptions the window. Renaming slot 2 never calls the caption
        // setter, so `shown` stays an empty string.
        QTest::newRow("administrator") << 1 << signedInCaption(QStringLiteral("Boss"));
        QTest::newRow("another user") << 2 << QString();
    }
    void renamingTheAdministratorRecaptionsTheMainWindow() {
        QFETCH(int, slot);
        QFETCH(QString, caption);
        QString shown;
        state().setMainWindowCaption = [&](const QString& text) { shown = text; };
        state().keys.passwordMode = PasswordMode::UserSlot;
        state().user.selectedSecurityId = slot;
        PasswordDialog dialog(state());
        QVERIFY(dialog.load());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("txtName"));
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Boss"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(shown, caption);
    }

    void eachBoxSelectsItsTextOnFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("name") << "txtName";
        QTest::newRow("user ID") << "txtUserID";
        QTest::newRow("password") << "txtPassword";
    }
    void eachBoxSelectsItsTextOnFocus() {
        QFETCH(QString, box);
        state().keys.passwordMode = PasswordMode::UserSlot;
        state().user.selectedSecurityId = 2;
        PasswordDialog dialog(state());
        QVERIFY(dialog.load());
        dialog.show();
        dialog.activateWindow();
        // Focus changes need an active window, so the test waits for activation before moving
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* edit = dialog.findChild<QLineEdit*>(box);
        edit->setText(QStringLiteral("Bob B  "));
        // Focus goes to OK first, so the next call is a real focus change with a tab reason.
        // QTRY_COMPARE lets events run until the selection, without the trailing blanks, is seen.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->setFocus();
        edit->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("Bob B"));
    }

    // "BOB" matches the ID, but "secret1" differs in case and is refused. The empty password draws
    // "No Password" and is not counted as a refusal, so the fourth attempt is the third refusal.
    // Four messages are shown: the first asks to try again and the last ends the program.
    void theThirdRefusalEndsTheProgram() {
        typeAttempts(state(), {{QStringLiteral("BOB"), QStringLiteral("secret1")},
                               {QStringLiteral("bob"), QString()},
                               {QStringLiteral("bob"), QStringLiteral("SECRET1")},
                               {QStringLiteral("nobody"), QStringLiteral("Secret1")}});
        // The end of the program reaches the caller as a thrown ProgramEnded, not as a return.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, ShowSignInDialog(state(), nullptr));
        const QStringList expected{QStringLiteral("User ID or Password Incorrect"),
                                   QStringLiteral("No Password"),
                                   QStringLiteral("User ID or Password Incorrect"),
                                   QStringLiteral("User ID or Password Incorrect")};
        QCOMPARE(program_->messages.titles(), expected);
        QCOMPARE(program_->messages.shown().at(0).text,
                 QStringLiteral("Unable to authorize access.\n\nPlease try again.\n"));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Unable to authorize access.\n\nEnding Program!\n"));
    }

    // A stored hash costlier than the program's own is never checked: the sign-in and the
    // administrator's check say the stored password is damaged and what to do.
    void aDamagedStoredPasswordIsSaid() {
        Database& db = state().company();
        setUserPassword(db, 1, QStringLiteral("Boss"));
        // Raising the memory parameter in slot 2's stored hash text makes that hash costlier than
        // the program's own.
        db.exec(QStringLiteral("UPDATE Security SET Password = replace(Password, 'm=65536,', "
                               "'m=4194304,') WHERE SecurityIDNumber = 2"));
        typeAttempts(state(), {{QStringLiteral("bob"), QStringLiteral("Secret1")},
                               {QStringLiteral("Administrator"), QStringLiteral("Boss")}});
        // Bob's attempt draws the single damaged-password message instead of a refusal. The dialog
        // stays open, the administrator's attempt succeeds, and slot 1 is signed in.
        ShowSignInDialog(state(), nullptr);
        QCOMPARE(program_->messages.titles(), QStringList{"Stored Password Damaged"});
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("The stored password of bob is damaged, so no password can be "
                                "checked against it.\n\nAnother administrator can set the "
                                "password again in Security Control, or the company can be "
                                "restored from a back-up."));
        QCOMPARE(state().user.securityId, 1);

        // This time the administrator's own hash is made costlier, through its iteration
        // parameter, so the administrator check fails with the same title.
        db.exec(QStringLiteral("UPDATE Security SET Password = replace(Password, ',t=2,', "
                               "',t=1000000,') WHERE SecurityIDNumber = 1"));
        typeAttempts(state(), {{QString(), QStringLiteral("Boss")}});
        QVERIFY(!ConfirmAdministrator(state(), nullptr));
        QCOMPARE(program_->messages.last().title, QStringLiteral("Stored Password Damaged"));
        QVERIFY(program_->messages.last().text.startsWith(
            QStringLiteral("The stored password of Administrator is damaged")));
    }

    // No administrator password is set in this fixture, so the sign-in dialog shows the label
    // naming it. Its Cancel button reads End and ends the program instead of only closing.
    void theSignInDialogNamesTheMissingAdministratorPassword() {
        state().keys.passwordMode = PasswordMode::SignIn;
        PasswordDialog dialog(state());
        QVERIFY(dialog.load());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("User Login"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(),
                 QStringLiteral("End"));
        QVERIFY(
            !dialog.findChild<QLabel*>(QStringLiteral("lblNoAdministratorPassword"))->isHidden());
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        QVERIFY(dialog.hasEndedProgram());
    }

    void administratorAccessChecksTheAdministratorOnly() {
        setUserPassword(state().company(), 1, QStringLiteral("Boss"));
        saveUserWithRights();
        // The settings record is read, changed and written back in one expression, so its other
        // fields keep their values.
        writeSettingsRecord(paths::settingsFile(), [&] {
            auto record = *readSettingsRecord(paths::settingsFile());
            record.lastUserId = QStringLiteral("bob");
            return record;
        }());
        // Even with bob as the last user ID and a right given to slot 2, only slot 1's password is
        // accepted: Bob's password draws "Password Incorrect", and the administrator's succeeds.
        typeAttempts(state(), {{QString(), QStringLiteral("Secret1")}});
        QVERIFY(!ConfirmAdministrator(state(), nullptr));
        QCOMPARE(program_->messages.last().title, QStringLiteral("Password Incorrect"));
        typeAttempts(state(), {{QString(), QStringLiteral("Boss")}});
        QVERIFY(ConfirmAdministrator(state(), nullptr));
    }

    void passwordsAreStoredOnlyAsHashes() {
        QFile file(fixture_->dataPath() + kCompanyDatabaseFile);
        // The program's open company is released before the file's raw bytes are read.
        state().companyDatabase.reset();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Secret1"));
        // The company is opened again, and slot 2's stored value is checked for the argon2id
        // prefix.
        const auto db = fixture_->openCompany();
        QVERIFY(db->scalar(QStringLiteral("SELECT Password FROM Security WHERE "
                                          "SecurityIDNumber = 2"))
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));
    }

private:
    void saveUserWithRights() { setUserRight(state().company(), 2, 14, true); }
};

OVRA_TEST(PasswordDialogTest)
#include "PasswordDialogTest.moc"
