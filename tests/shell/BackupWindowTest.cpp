#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/SignIn.h"
#include "core/WindowPlacement.h"
#include "core/ui/ChildWindow.h"
#include "shell/CompanyFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

class BackupWindowTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    void init() { QVERIFY(startProgram()); }
    void cleanup() { stopProgram(); }

    // After a restore or a change of data folder the user signs in anew: silently while the
    // administrator has no password, else through the sign-in dialog.
    void theSignInAfterwardsIsSilentWithoutAPassword_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("withPassword");
        QTest::newRow("restore") << "mnuRestore" << false;
        QTest::newRow("data folder") << "mnuChangeDataDrive" << false;
        QTest::newRow("restore, password set") << "mnuRestore" << true;
        QTest::newRow("data folder, password set") << "mnuChangeDataDrive" << true;
    }
    void theSignInAfterwardsIsSilentWithoutAPassword() {
        QFETCH(QString, command);
        QFETCH(bool, withPassword);
        const QString other = fixture_->root() + QStringLiteral("Other/");
        QVERIFY(QDir().mkpath(other));
        if (withPassword) {
            setUserPassword(program_->company(), 1, QStringLiteral("Boss"));
        }
        for (const QString& file : {kCompanyDatabaseFile, kZipCodeDatabaseFile}) {
            copyFileOrThrow(fixture_->dataPath() + file, other + file);
        }
        program_->window->setWindowTitle(QString());
        program_->window->runCommand(command);
        auto* backup = program_->window->findChild<QWidget*>(QStringLiteral("frmBackup"));
        QVERIFY(backup);
        backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(other);
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        QStringList dialogs;
        program_->state.runDialog = [&](QDialog& dialog) {
            dialogs.append(dialog.objectName());
            auto* userId = dialog.findChild<QLineEdit*>(QStringLiteral("txtUserID"));
            userId->setText(QStringLiteral("Administrator"));
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword")),
                             QStringLiteral("Boss"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();

        QCOMPARE(dialogs,
                 withPassword ? QStringList{QStringLiteral("frmPassword")} : QStringList());
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->window->windowTitle(), signedInCaption(QStringLiteral("Administrator")));
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // A restore that another program's write refuses says so once, and the user stays signed in
    // to the company as it was, on the home screen.
    void aRestoreRefusedAsBusySaysSoOnce() {
        const QString other = fixture_->root() + QStringLiteral("Other/");
        QVERIFY(QDir().mkpath(other));
        copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile, other + kCompanyDatabaseFile);
        auto writer = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        const Transaction writing(*writer, Transaction::Kind::Immediate);
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        program_->window->runCommand(QStringLiteral("mnuRestore"));
        auto* backup = program_->window->findChild<QWidget*>(QStringLiteral("frmBackup"));
        QVERIFY(backup);
        backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(other);
        program_->messages.clear();
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();

        QCOMPARE(program_->messages.titles(), QStringList({QStringLiteral("Replace Database?"),
                                                           QStringLiteral("Restore Incomplete")}));
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // Each mode shows its captions and folder whole, with no empty space, centred in the
    // workspace; a data folder too long for the screen widens the window beyond it.
    void eachModeIsSizedAndCentredForItsContent_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dataFolder"); // under the fixture's root; empty: its own
        QTest::newRow("back up") << "mnuBackUp"
                                 << "Back Up Database From:" << QString();
        QTest::newRow("restore") << "mnuRestore"
                                 << "Restore Database To:" << QString();
        QTest::newRow("data folder") << "mnuChangeDataDrive"
                                     << "Data Path:" << QString();
        QTest::newRow("back up, a data folder wider than the screen")
            << "mnuBackUp"
            << "Back Up Database From:"
            << QStringLiteral("Company Records/Bookkeeping for the Years Two Thousand Twenty-Four "
                              "to Two Thousand Twenty-Six/Ovra/");
    }
    void eachModeIsSizedAndCentredForItsContent() {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, dataFolder);
        if (!dataFolder.isEmpty()) {
            program_->state.paths.dataPath = fixture_->root() + dataFolder;
        }
        program_->window->runCommand(command);
        QApplication::processEvents();
        ChildWindow* backup = program_->window->shownChild();
        QCOMPARE(backup->objectName(), QStringLiteral("frmBackup"));
        auto* from = backup->findChild<QLabel*>(QStringLiteral("lblFrom"));
        QCOMPARE(from->text(), caption);
        QVERIFY(from->width() >= from->fontMetrics().horizontalAdvance(caption));
        auto* folder = backup->findChild<QLineEdit*>(QStringLiteral("Dir1"));
        QVERIFY(folder->width() > folder->fontMetrics().horizontalAdvance(folder->text()));
        QCOMPARE(backup->height(), backup->sizeHint().height());
        QWidget* frame = backup->parentWidget();
        const QSize workspace = program_->window->workspace()->viewport()->size();
        if (dataFolder.isEmpty()) {
            QCOMPARE(frame->pos(), centredChildPosition(workspace, frame->size()));
        } else {
            // Wider than the workspace, the window starts at its left edge and the workspace
            // scrolls to the rest.
            QVERIFY(frame->width() > workspace.width());
            QCOMPARE(frame->x(), 0);
        }
    }
};

OVRA_TEST(BackupWindowTest)
#include "BackupWindowTest.moc"
