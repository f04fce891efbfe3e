#include "FileHash.h"
#include "HeldStatement.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowSystemInput.h"
#include "WindowThreadGaps.h"
#include "core/SignIn.h"
#include "core/WindowPlacement.h"
#include "core/ui/ChildWindow.h"
#include "platform/WorkingFiles.h"
#include "shell/CompanyFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>

using namespace ovra;
using namespace ovra::test;

class BackupWindowTest : public SampleCompanyTest {
    Q_OBJECT

    // A folder beside the data folder holding a copy of the company, to restore from.
    QString companyCopyElsewhere() {
        const QString other = fixture_->root() + QStringLiteral("Other/");
        QDir().mkpath(other);
        copyFileOrThrow(fixture_->dataPath() + kCompanyDatabaseFile, other + kCompanyDatabaseFile);
        return other;
    }
    // The window of the command (Back Up or Restore) with the folder typed in; null when it did
    // not open.
    QWidget* openedOn(const QString& command, const QString& folder) {
        program_->window->runCommand(command);
        auto* backup = program_->window->findChild<QWidget*>(QStringLiteral("frmBackup"));
        if (backup) {
            backup->findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(folder);
        }
        return backup;
    }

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
        const QString other = companyCopyElsewhere();
        auto writer = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        const Transaction writing(*writer, Transaction::Kind::Immediate);
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        QWidget* backup = openedOn(QStringLiteral("mnuRestore"), other);
        QVERIFY(backup);
        program_->messages.clear();
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();

        QCOMPARE(program_->messages.titles(), QStringList({QStringLiteral("Replace Database?"),
                                                           QStringLiteral("Restore Incomplete")}));
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // Back Up, Restore and Export while another program holds the company to itself for about a
    // second from the moment their work begins, less than the busy timeout: the work waits for it
    // beside the window, whose timers run meanwhile, and ends as it does when nobody holds the
    // company.
    void theWorkWaitsForAnotherProgramBesideTheWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result"); // the title of the message it ends with
        QTest::newRow("back up") << "mnuBackUp"
                                 << "Back Up Complete";
        QTest::newRow("restore") << "mnuRestore"
                                 << "Restore Complete";
        QTest::newRow("export") << "mnuExport"
                                << "Customer Export Successful";
    }
    void theWorkWaitsForAnotherProgramBesideTheWindow() {
        QFETCH(QString, command);
        QFETCH(QString, result);
        const QString other = companyCopyElsewhere();
        const QString company = fixture_->dataPath() + kCompanyDatabaseFile;
        program_->state.runDialog = [&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtFileName"))
                ->setText(QStringLiteral("customers"));
            dialog.findChild<QLineEdit*>(QStringLiteral("Dir1"))->setText(other);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
        std::function<void()> ok = [&] { program_->window->runCommand(command); };
        if (command != QLatin1String("mnuExport")) {
            QWidget* backup = openedOn(command, other);
            QVERIFY(backup);
            ok = [backup] { backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); };
        }
        program_->messages.clear();
        // Restore's "Are you sure you want to replace your Database?", Back Up's "Replace existing
        // file?" over the copy there.
        program_->messages.answer(true);
        program_->state.busyTimeout = kHeldBusyTimeout;
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        // The other program takes the company as the work opens it, and lets go a second later.
        std::unique_ptr<OtherProgramsWrite> otherProgram;
        CheckHold hold;
        hold.statement = "SELECT count(*) FROM sqlite_master";
        hold.fileEnding = company.toUtf8();
        hold.isReleased = [] { return true; };
        hold.whenSeen = [&] {
            otherProgram =
                std::make_unique<OtherProgramsWrite>(company, OtherProgramsWrite::Hold::WholeFile);
            otherProgram->letGoAfter(std::chrono::seconds(1));
        };

        std::chrono::milliseconds gap{};
        {
            const HeldCheck held(hold);
            gap = longestGap(ok);
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(otherProgram && !otherProgram->isHeld());
        QVERIFY2(gap < std::chrono::milliseconds(500), qPrintable(QString::number(gap.count())));
        QCOMPARE(program_->messages.last().title, result);
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // Back Up's Cancel while the copy is checked, clicked in its notice under the arrow: nothing is
    // left in the chosen folder (no copy, no working folder), nothing is said, the window stays
    // open and the company is as it was.
    void backUpsCancelLeavesNothingBehind() {
        const QString chosen = fixture_->root() + QStringLiteral("Chosen/");
        const QString company = fixture_->dataPath() + kCompanyDatabaseFile;
        const QByteArray before = fileHash(company);
        QWidget* backup = openedOn(QStringLiteral("mnuBackUp"), chosen);
        QVERIFY(backup);
        program_->messages.clear();
        CheckHold hold;
        hold.fileEnding = kPartialCopySuffix.toUtf8();
        std::atomic<bool> isCancelled = false;
        hold.isReleased = [&] { return isCancelled.load(); };
        bool isClicked = false;
        Qt::CursorShape pointerOverCancel = Qt::WaitCursor;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* notice = program_->window->findChild<QWidget*>(QStringLiteral("dlgWorkProgress"));
            if (isClicked || !hold.isSeen || !notice || !notice->isVisible()) {
                return;
            }
            auto* cancel = notice->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            QObject::connect(cancel, &QPushButton::clicked, [&] { isCancelled = true; });
            const QPoint onCancel = cancel->mapTo(notice, cancel->rect().center());
            QTest::mouseMove(notice->windowHandle(), onCancel);
            pointerOverCancel = QGuiApplication::overrideCursor()->shape();
#if OVRA_HAS_WINDOW_SYSTEM_INPUT
            // Queued as the window system queues a click: only the notice's own turns let it in.
            postClick(notice->windowHandle(), onCancel);
#else
            QTest::mouseClick(notice->windowHandle(), Qt::LeftButton, {}, onCancel);
#endif
            isClicked = true;
        });
        user.start(10);
        {
            const HeldCheck held(hold);
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(isCancelled);
        QCOMPARE(pointerOverCancel, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(program_->messages.titles(), QStringList());
        QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmBackup"));
        QCOMPARE(fileHash(company), before);
        QCOMPARE(program_->state.user.securityId, 1);
        QVERIFY(program_->state.companyDatabase);
    }

    // A close of the main window asked during Back Up's copy, its notice up, by the program or by
    // Exit's key as the window system hands it, is carried out once the back-up has said it is
    // done, one box at a time.
    void aCloseAskedDuringTheCopyComesAfterItsMessage_data() {
        QTest::addColumn<bool>("byExitsKey");
        QTest::newRow("the program's close") << false;
#if OVRA_HAS_WINDOW_SYSTEM_INPUT
        QTest::newRow("Exit's key") << true;
#endif
    }
    void aCloseAskedDuringTheCopyComesAfterItsMessage() {
        QFETCH(bool, byExitsKey);
        QVERIFY(showProgram());
        QWidget* backup =
            openedOn(QStringLiteral("mnuBackUp"), fixture_->root() + QStringLiteral("Chosen/"));
        QVERIFY(backup);
        program_->messages.clear();
        CheckHold hold;
        hold.fileEnding = kPartialCopySuffix.toUtf8();
        // Held a while after the close is asked, for the wait's turns to take it.
        QElapsedTimer sinceAsked;
        std::atomic<bool> isAskedAWhile = false;
        hold.isReleased = [&] { return isAskedAWhile.load(); };
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* notice = program_->window->findChild<QWidget*>(QStringLiteral("dlgWorkProgress"));
            if (!hold.isSeen || isAskedAWhile || !notice || !notice->isVisible()) {
                return;
            }
            if (sinceAsked.isValid()) {
                isAskedAWhile = sinceAsked.elapsed() >= 150;
                return;
            }
            sinceAsked.start();
            if (!byExitsKey) {
                program_->window->close();
                return;
            }
#if OVRA_HAS_WINDOW_SYSTEM_INPUT
            // The window system here activates the notice as it shows, which a desktop does not.
            program_->window->activateWindow();
            postKey(program_->window->windowHandle(), Qt::Key_X, Qt::ControlModifier);
#endif
        });
        user.start(1);
        // As the user's click leaves it: a box that takes Ctrl+X as Cut would keep Exit's key.
        auto* ok = backup->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok->setFocus(Qt::MouseFocusReason);
        {
            const HeldCheck held(hold);
            ok->click();
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY2(program_->state.companyDatabase, "the close came before the back-up's end");
        QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Back Up Complete")});

        QTRY_VERIFY_WITH_TIMEOUT(!program_->state.companyDatabase, 20000);
        QVERIFY(!program_->window->isVisible());
        QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Back Up Complete")});
    }

    // Restore's notice names the step its copies are at, and has no Cancel: the file it writes is
    // the company.
    void restoresNoticeNamesItsStepWithoutCancel() {
        QWidget* backup = openedOn(QStringLiteral("mnuRestore"), companyCopyElsewhere());
        QVERIFY(backup);
        program_->messages.clear();
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        CheckHold hold;
        hold.fileEnding = kPartialCopySuffix.toUtf8();
        QString step;
        bool hasCancel = true;
        hold.isReleased = [&] { return !step.isEmpty(); };
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* notice = program_->window->findChild<QWidget*>(QStringLiteral("dlgWorkProgress"));
            if (!step.isEmpty() || !hold.isSeen || !notice || !notice->isVisible()) {
                return;
            }
            hasCancel = notice->findChild<QPushButton*>(QStringLiteral("cmdCancel")) != nullptr;
            step = notice->findChild<QLabel*>(QStringLiteral("lblStep"))->text();
        });
        user.start(10);
        {
            const HeldCheck held(hold);
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        QCOMPARE(step, QStringLiteral("Keeping the company database as it was..."));
        QVERIFY(!hasCancel);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Restore Complete"));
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
