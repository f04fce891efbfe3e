#include "ListClicks.h"
#include "NamedControl.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "core/AccessDenied.h"
#include "shell/UserAdministration.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/PasswordDialog.h"
#include "shell/ui/SecurityControlWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using ovra::test::control;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

namespace {

// Answers the user dialog by typing the given texts into its boxes and pressing a button.
void answerUserDialog(AppState& state, const QString& name, const QString& userId,
                      const QString& password, const QString& button = QStringLiteral("cmdOK")) {
    state.runDialog = [=](QDialog& dialog) {
        if (!name.isNull()) {
            control<QLineEdit>(dialog, QStringLiteral("txtName"))->clear();
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtName")), name);
            control<QLineEdit>(dialog, QStringLiteral("txtUserID"))->clear();
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtUserID")), userId);
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtPassword")), password);
        }
        control<QPushButton>(dialog, button)->click();
        return dialog.result();
    };
}

} // namespace

class SecurityControlTest : public test::SignedInProgramTest {
    Q_OBJECT
private slots:
    void init() { QVERIFY(startSignedIn()); }
    void cleanup() { stopProgram(); }

    void opensOnTheUpdatePage() {
        SecurityControlWindow window(state());
        QVERIFY(window.load());
        QCOMPARE(window.windowTitle(), QStringLiteral("Security Control"));
        QCOMPARE(control<QListWidget>(window, QStringLiteral("lstMenuOptions"))->currentRow(), 2);
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblSelectedMenu"))->text(),
                 QStringLiteral("Security for Update Menu"));
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblTitle_2"))->text(),
                 QStringLiteral("Order Entry"));
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblTimeOut_0"))->text(),
                 QStringLiteral("IN"));
        QVERIFY(control<QCheckBox>(window, QStringLiteral("chkSecurity_8"))->isChecked());
        QVERIFY(control<QCheckBox>(window, QStringLiteral("chkSecurity_9"))->isHidden());
        test::clickRow(control<QListWidget>(window, QStringLiteral("lstMenuOptions")), 0);
        QVERIFY(!control<QCheckBox>(window, QStringLiteral("chkSecurity_3"))->isHidden());
        QVERIFY(control<QCheckBox>(window, QStringLiteral("chkSecurity_4"))->isHidden());
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblTitle_6"))->text(), QString());
    }

    void aUserWithOnlyOrderEntrySignsInAndIsDeniedElsewhere() {
        SecurityControlWindow window(state());
        QVERIFY(window.load());
        answerUserDialog(state(), QStringLiteral("Bob"), QStringLiteral("bob"),
                         QStringLiteral("Secret1"));
        control<QPushButton>(window, QStringLiteral("cmdWorker_1"))->click();
        QCOMPARE(control<QPushButton>(window, QStringLiteral("cmdWorker_1"))->text(),
                 QStringLiteral("Bob"));
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblTimeIn_1"))->text(),
                 QStringLiteral("---"));
        QCOMPARE(control<QLabel>(window, QStringLiteral("lblTimeOut_1"))->text(),
                 QStringLiteral("---"));
        auto* orderEntry = control<QCheckBox>(window, QStringLiteral("chkSecurity_9"));
        QVERIFY(!orderEntry->isHidden() && !orderEntry->isChecked());
        orderEntry->click();
        QCOMPARE(readUserSlot(state().company(), 2)->securityString,
                 QString(13, QLatin1Char('N')) + QLatin1Char('Y') + QString(86, QLatin1Char('N')));

        ShellProgram bob;
        bob.startOn(fixture_->dataPath());
        bob.state.runDialog = [](QDialog& dialog) {
            control<QLineEdit>(dialog, QStringLiteral("txtUserID"))->clear();
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtUserID")),
                             QStringLiteral("BOB"));
            QTest::keyClicks(control<QLineEdit>(dialog, QStringLiteral("txtPassword")),
                             QStringLiteral("Secret1"));
            control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        ShowSignInDialog(bob.state, nullptr);
        QCOMPARE(bob.state.user.securityId, 2);
        QVERIFY(bob.state.user.rights.allows(Right::AllowOrderEntry));
        MainWindow main(bob.state);
        for (const char* command : {"mnuBackUp", "mnuInventory", "mnuOptions"}) {
            bob.messages.clear();
            main.runCommand(QString::fromLatin1(command));
            QCOMPARE(bob.messages.titles(), QStringList{QString::fromLatin1(kAccessDeniedTitle)});
        }
    }

    void theUserDialogNeverShowsAPassword() {
        saveUser(state().company(), 3,
                 {QStringLiteral("Carol"), QStringLiteral("carol"), QStringLiteral("Hidden9")},
                 true);
        state().keys.passwordMode = PasswordMode::UserSlot;
        state().user.selectedSecurityId = 3;
        PasswordDialog dialog(state());
        QVERIFY(dialog.load());
        QCOMPARE(control<QLineEdit>(dialog, QStringLiteral("txtName"))->text(),
                 QStringLiteral("Carol"));
        QCOMPARE(control<QLineEdit>(dialog, QStringLiteral("txtPassword"))->text(), QString());
        QVERIFY(control<QLabel>(dialog, QStringLiteral("lblPasswordSet"))
                    ->text()
                    .startsWith(QStringLiteral("A password is set")));
        control<QPushButton>(dialog, QStringLiteral("cmdOK"))->click();
        QVERIFY(!state().keys.isDialogCancelled);
        QVERIFY(administratorPasswordMatches(state().company(), QString()));
        CurrentUser carol;
        QCOMPARE(verifySignIn(state().company(), QStringLiteral("carol"), QStringLiteral("Hidden9"),
                              program_->clock.nowToSecond(), carol),
                 SignInCheck::SignedIn);
    }

    void userDialogChecks_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::newRow("no name") << 3 << ""
                                 << "x"
                                 << "p"
                                 << "No User Name";
        QTest::newRow("no user ID") << 3 << "X"
                                    << ""
                                    << "p"
                                    << "No User ID";
        QTest::newRow("no password") << 3 << "X"
                                     << "x"
                                     << ""
                                     << "No Password";
        QTest::newRow("named administrator") << 3 << "administrator"
                                             << "x"
                                             << "p"
                                             << "Invalid User Name";
        QTest::newRow("duplicate name") << 3 << "BOB"
                                        << "x"
                                        << "p"
                                        << "Duplicate User Name";
        QTest::newRow("ID administrator") << 3 << "X"
                                          << "ADMINISTRATOR"
                                          << "p"
                                          << "Invalid User ID";
        QTest::newRow("duplicate ID") << 3 << "X"
                                      << "Bob"
                                      << "p"
                                      << "Duplicate User ID";
        QTest::newRow("slot 1 may be named administrator") << 1 << "administrator"
                                                           << "Administrator"
                                                           << ""
                                                           << "";
    }
    void userDialogChecks() {
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(QString, title);
        saveUser(state().company(), 2,
                 {QStringLiteral("Bob"), QStringLiteral("bob"), QStringLiteral("Secret1")}, true);
        const auto problem =
            checkUserEntry(state().company(), slot, {name, userId, password}, slot == 1);
        QCOMPARE(problem ? problem->title : QString(), title);
    }

    void unTickingTheAdministratorsOwnRightTakesEffectAtOnce() {
        SecurityControlWindow window(state());
        QVERIFY(window.load());
        test::clickRow(control<QListWidget>(window, QStringLiteral("lstMenuOptions")), 0);
        control<QCheckBox>(window, QStringLiteral("chkSecurity_1"))->click();
        QVERIFY(!state().user.rights.allows(Right::AllowBackUp));
        QCOMPARE(readUserSlot(state().company(), 1)->securityString,
                 QStringLiteral("YN") + QString(98, QLatin1Char('Y')));
    }

    void deletingAUserEmptiesItsSlot() {
        saveUser(state().company(), 4,
                 {QStringLiteral("Dave"), QStringLiteral("dave"), QStringLiteral("pw")}, true);
        SecurityControlWindow window(state());
        QVERIFY(window.load());
        QCOMPARE(control<QPushButton>(window, QStringLiteral("cmdWorker_3"))->text(),
                 QStringLiteral("Dave"));
        program_->messages.answer(true);
        answerUserDialog(state(), QString(), QString(), QString(), QStringLiteral("cmdDelete"));
        control<QPushButton>(window, QStringLiteral("cmdWorker_3"))->click();
        QCOMPARE(program_->messages.last().title, QStringLiteral("Delete User?"));
        QCOMPARE(control<QPushButton>(window, QStringLiteral("cmdWorker_3"))->text(),
                 QStringLiteral("-------"));
        QVERIFY(control<QLabel>(window, QStringLiteral("lblTimeIn_3"))->isHidden());
        QVERIFY(!readUserSlot(state().company(), 4));
    }

private:
};

OVRA_TEST(SecurityControlTest)
#include "SecurityControlTest.moc"
