#include "FailingDataWrites.h"
#include "FileHash.h"
#include "HeldStatement.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "TurnsBetweenQuestions.h"
#include "WindowSystemInput.h"
#include "WindowThreadGaps.h"
#include "WriteOutWatch.h"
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
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>

using namespace ovra;
using namespace ovra::test;

namespace {

// The fewest turns a window thread's 10 ms timer takes during a wait of a second or more beside
// the window, however loaded the machine: a window thread that waited in the engine takes none.
constexpr int kLeastTurnsDuringAWait = 3;

// Tells of each notice of long work the program hides while it lives.
class NoticeHides final : public QObject {
public:
    explicit NoticeHides(std::function<void()> hidden) : hidden_(std::move(hidden)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~NoticeHides() override { QCoreApplication::instance()->removeEventFilter(this); }
    NoticeHides(const NoticeHides&) = delete;
    NoticeHides& operator=(const NoticeHides&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Hide &&
            receiver->objectName() == QLatin1String("dlgWorkProgress")) {
            hidden_();
        }
        return false;
    }

private:
    std::function<void()> hidden_;
};

} // namespace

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
    // The notice of the command's long work, while it shows.
    QWidget* shownNotice() const {
        auto* notice = program_->window->findChild<QWidget*>(QStringLiteral("dlgWorkProgress"));
        return notice && notice->isVisible() ? notice : nullptr;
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

    // A company the user has just copied into a folder is written out to its disk as Change Data
    // Drive checks it, off the window thread, before the sign-in's stamp writes to it there. A disk
    // that fails to take it keeps the folder from being taken, in the program's disk words; a file
    // system that promises no such writing out is passed over.
    void aCompanyCopiedInIsWrittenOutBeforeTheSignIn_data() {
        QTest::addColumn<int>("diskError"); // 0: the disk takes it
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the disk takes it") << 0 << QString();
        QTest::newRow("a disk that fails") << EIO << "Internal disk error.";
        QTest::newRow("a file system without it") << EINVAL << QString();
    }
    void aCompanyCopiedInIsWrittenOutBeforeTheSignIn() {
        QFETCH(int, diskError);
        QFETCH(QString, refusal);
        const QString other = companyCopyElsewhere();
        copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile, other + kZipCodeDatabaseFile);
        const QByteArray before = fileHash(other + kCompanyDatabaseFile);
        QWidget* backup = openedOn(QStringLiteral("mnuChangeDataDrive"), other);
        QVERIFY(backup);
        program_->messages.clear();
        const WriteOutWatch watch(program_->state, other + kCompanyDatabaseFile);
        {
            std::optional<FailingDataWrites> disk;
            if (diskError != 0) {
                disk.emplace(other + kCompanyDatabaseFile, diskError);
            }
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(program_->messages.titles(),
                     QStringList{QStringLiteral("Cannot Change Data Drive")});
            QVERIFY2(program_->messages.last().text.contains(
                         QDir::toNativeSeparators(other + kCompanyDatabaseFile) + "\n\n" + refusal),
                     qPrintable(program_->messages.last().text));
            QCOMPARE(program_->state.paths.dataPath, fixture_->dataPath());
            QCOMPARE(fileHash(other + kCompanyDatabaseFile), before);
            return;
        }
        QCOMPARE(program_->messages.titles(), QStringList());
        QCOMPARE(program_->state.paths.dataPath, other);
        QVERIFY2(watch.writtenOutBeforeTheFirstWrite().isEmpty(),
                 qPrintable(watch.writtenOutBeforeTheFirstWrite()));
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
        // Made on the work's thread, looked at from the window thread's timer.
        std::atomic<OtherProgramsWrite*> holding = nullptr;
        CheckHold hold;
        hold.statement = "SELECT count(*) FROM sqlite_master";
        hold.fileEnding = company.toUtf8();
        hold.isReleased = [] { return true; };
        hold.whenSeen = [&] {
            otherProgram =
                std::make_unique<OtherProgramsWrite>(company, OtherProgramsWrite::Hold::WholeFile);
            otherProgram->letGoAfter(std::chrono::seconds(1));
            holding = otherProgram.get();
        };

        // The window thread's timer, counted while the other program holds the company: a window
        // thread that waited for it would count none.
        int turnsDuringTheHold = 0;
        QTimer window;
        QObject::connect(&window, &QTimer::timeout, [&] {
            if (const OtherProgramsWrite* other = holding.load(); other && other->isHeld()) {
                ++turnsDuringTheHold;
            }
        });
        window.start(10);
        {
            const HeldCheck held(hold);
            ok();
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(otherProgram && !otherProgram->isHeld());
        QVERIFY2(turnsDuringTheHold >= kLeastTurnsDuringAWait,
                 qPrintable(QString::number(turnsDuringTheHold)));
        QCOMPARE(program_->messages.last().title, result);
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // Back Up's Cancel, clicked in its notice under the arrow while the copy is checked, while its
    // layout is checked after the quick check (the copy is whole and synced then, but has not
    // taken its place), and while the copy waits for another program that holds the company:
    // nothing is left in the chosen folder (no copy, no working folder), the window stays open and
    // the company is as it was. A copy that waited would meet the hold's end (long after the
    // moment) and leave the reopen nothing to wait for; stopped at once, the reopen meets the hold
    // and asks, saying that the back-up was cancelled.
    void backUpsCancelLeavesNothingBehind_data() {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QString>("fileEnding"); // empty: the company's own path
        QTest::addColumn<bool>("isAnotherProgramsHold");
        QTest::newRow("the quick check")
            << QByteArray("PRAGMA quick_check") << kPartialCopySuffix << false;
        QTest::newRow("the layout check")
            << QByteArray("SELECT type, name, tbl_name") << kPartialCopySuffix << false;
        QTest::newRow("another program's hold")
            << QByteArray("SELECT count(*) FROM sqlite_master") << QString() << true;
    }
    void backUpsCancelLeavesNothingBehind() {
        QFETCH(QByteArray, statement);
        QFETCH(QString, fileEnding);
        QFETCH(bool, isAnotherProgramsHold);
        const QString chosen = fixture_->root() + QStringLiteral("Chosen/");
        const QString company = fixture_->dataPath() + kCompanyDatabaseFile;
        const QByteArray before = fileHash(company);
        QWidget* backup = openedOn(QStringLiteral("mnuBackUp"), chosen);
        QVERIFY(backup);
        program_->messages.clear();
        CheckHold hold;
        hold.statement = statement;
        hold.fileEnding = (fileEnding.isEmpty() ? company : fileEnding).toUtf8();
        std::atomic<bool> isCancelled = false;
        hold.isReleased = [&] { return isCancelled.load(); };
        std::unique_ptr<OtherProgramsWrite> otherProgram;
        if (isAnotherProgramsHold) {
            // The copy would wait for it a minute; the other program lets go long before.
            program_->state.busyTimeout = std::chrono::seconds(60);
            program_->company().setBusyTimeout(program_->state.busyTimeout);
            hold.isReleased = [] { return true; };
            // Taken as the copy reads its source, after the source's opening has read it once:
            // the copy then waits for it on a connection already open.
            hold.passing = 1;
            hold.whenSeen = [&] {
                otherProgram = std::make_unique<OtherProgramsWrite>(
                    company, OtherProgramsWrite::Hold::WholeFile);
                otherProgram->letGoAfter(std::chrono::seconds(10));
            };
            // The reopen asks while the other program still holds the company.
            program_->messages.answer(true, [&] { otherProgram->letGo(); });
        }
        bool isClicked = false;
        Qt::CursorShape pointerOverCancel = Qt::WaitCursor;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* notice = shownNotice();
            if (isClicked || !hold.isSeen || !notice) {
                return;
            }
            auto* cancel = notice->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
            QObject::connect(cancel, &QPushButton::clicked, [&] { isCancelled = true; });
            const QPoint onCancel = cancel->mapTo(notice, cancel->rect().center());
            // From where the pointer was, which may be where Cancel is now.
            QTest::mouseMove(notice->windowHandle(), QPoint(1, 1));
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
        QVERIFY(hold.isSeen);
        QVERIFY(isCancelled);
        QCOMPARE(pointerOverCancel, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        if (isAnotherProgramsHold) {
            QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Database Busy")});
            QVERIFY2(program_->messages.last().text.contains(
                         QStringLiteral("The back-up was cancelled.")),
                     qPrintable(program_->messages.last().text));
        } else {
            QVERIFY(hold.isOffWindowThread);
            QCOMPARE(program_->messages.titles(), QStringList());
        }
        QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmBackup"));
        QCOMPARE(fileHash(company), before);
        QCOMPARE(program_->state.user.securityId, 1);
        QVERIFY(program_->state.companyDatabase);
    }

#if OVRA_HAS_WINDOW_SYSTEM_INPUT
    // Back Up's notice shows without taking the keyboard from the main window: Esc typed there
    // while the notice is up cancels the back-up as Cancel does, leaving nothing; Return does
    // nothing, and the back-up is made.
    void escapeTypedInTheMainWindowCancelsTheBackUp_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("isCancelled");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
    }
    void escapeTypedInTheMainWindowCancelsTheBackUp() {
        QFETCH(int, key);
        QFETCH(bool, isCancelled);
        QVERIFY(showProgram());
        const QString chosen = fixture_->root() + QStringLiteral("Chosen/");
        QWidget* backup = openedOn(QStringLiteral("mnuBackUp"), chosen);
        QVERIFY(backup);
        program_->messages.clear();
        CheckHold hold;
        hold.fileEnding = kPartialCopySuffix.toUtf8();
        // Held until the notice says it cancels, or a while after the key for the wait's turns
        // to take it (long where it is to cancel, so that a loaded machine's late turn still
        // meets the copy under way).
        std::atomic<bool> isAnswered = false;
        hold.isReleased = [&] { return isAnswered.load(); };
        QElapsedTimer sincePosted;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* notice = shownNotice();
            if (!hold.isSeen || isAnswered || !notice) {
                return;
            }
            if (sincePosted.isValid()) {
                isAnswered = notice->findChild<QLabel*>(QStringLiteral("lblStep"))->text() ==
                                 QStringLiteral("Cancelling...") ||
                             sincePosted.elapsed() >= (isCancelled ? 20000 : 1000);
                return;
            }
            // The window system here activates the notice as it shows, which a desktop does not.
            program_->window->activateWindow();
            postKey(program_->window->windowHandle(), key);
            sincePosted.start();
        });
        user.start(10);
        {
            const HeldCheck held(hold);
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(sincePosted.isValid());
        const QStringList left = QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::System | QDir::NoDotAndDotDot);
        if (isCancelled) {
            QCOMPARE(program_->messages.titles(), QStringList());
            QCOMPARE(left, QStringList());
        } else {
            QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Back Up Complete")});
            QVERIFY2(left.contains(kCompanyDatabaseFile), qPrintable(left.join(u',')));
        }
    }
#endif

    // After Back Up's copy, Restore's write, at Change Data Drive's start on the new folder, as
    // the home screen first reads a company opened anew, and as the first window after a start
    // opens, another program that takes the company and keeps it past the busy timeout is waited
    // for beside the window: the user is asked, and after each Yes the window's timers run while
    // the program tries again a moment at a time; the question comes again once the busy timeout
    // has passed, and the program goes on as the hold ends, the home screen whole. No at the
    // second asking ends the program, with the status of a program the user ended. The copy the
    // hold refused says so in the program's busy words.
    void theReopenWaitsForAnotherProgramBesideTheWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("statement"); // the other program takes the company there
        QTest::addColumn<bool>("onWindowThread");
        // What the other program holds: the whole file, or the write lock, which lets the sign-in
        // read and keeps its stamp out.
        QTest::addColumn<bool>("holdsTheWholeFile");
        QTest::addColumn<bool>("waitsAgain"); // the second answer
        QTest::addColumn<QStringList>("titles");
        const QString busy = QStringLiteral("Database Busy");
        QTest::newRow("Back Up's copy and reopen")
            << "mnuBackUp" << QByteArray("SELECT count(*) FROM sqlite_master") << false << true
            << true << QStringList{busy, busy, QStringLiteral("Back Up Incomplete")};
        QTest::newRow("Back Up's reopen, No at the second asking")
            << "mnuBackUp" << QByteArray("SELECT count(*) FROM sqlite_master") << false << true
            << false << QStringList{busy, busy};
        QTest::newRow("Restore's reopen")
            << "mnuRestore" << QByteArray("SELECT count(*) FROM sqlite_master") << true << true
            << true
            << QStringList{QStringLiteral("Replace Database?"), busy, busy,
                           QStringLiteral("Restore Complete")};
        QTest::newRow("Restore's sign-in")
            << "mnuRestore" << QByteArray("UPDATE Security SET LogIn") << true << false << true
            << QStringList{QStringLiteral("Replace Database?"), QStringLiteral("Restore Complete"),
                           busy, busy};
        QTest::newRow("Change Data Drive's start")
            << "mnuChangeDataDrive" << QByteArray("PRAGMA journal_mode = DELETE") << true << true
            << true << QStringList{busy, busy};
        QTest::newRow("Change Data Drive's home screen")
            << "mnuChangeDataDrive" << QByteArray("SELECT CompanyName, Address1") << true << true
            << true << QStringList{busy, busy};
        QTest::newRow("Back Up's home screen")
            << "mnuBackUp" << QByteArray("SELECT CompanyName, Address1") << true << true << true
            << QStringList{QStringLiteral("Back Up Complete"), busy, busy};
        QTest::newRow("the first window after the start")
            << "start" << QByteArray("SELECT ReminderNumber") << true << true << true
            << QStringList{busy, busy};
    }
    void theReopenWaitsForAnotherProgramBesideTheWindow() {
        QFETCH(QString, command);
        QFETCH(QByteArray, statement);
        QFETCH(bool, onWindowThread);
        QFETCH(bool, holdsTheWholeFile);
        QFETCH(bool, waitsAgain);
        QFETCH(QStringList, titles);
        const QString other = companyCopyElsewhere();
        copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile, other + kZipCodeDatabaseFile);
        const QString companyName =
            program_->company().scalar("SELECT CompanyName FROM Company").toString();
        const bool isBackUp = command == QLatin1String("mnuBackUp");
        const bool isStart = command == QLatin1String("start");
        const QString company =
            (command == QLatin1String("mnuChangeDataDrive") ? other : fixture_->dataPath()) +
            kCompanyDatabaseFile;
        std::function<void()> ok;
        if (isStart) {
            // A program started anew on the same folder.
            program_.reset();
            program_ = std::make_unique<ShellTestProgram>(*fixture_);
            program_->state.busyTimeout = kHeldBusyTimeout;
            ok = [this] { program_->start(); };
        } else {
            QWidget* backup =
                openedOn(command, isBackUp ? fixture_->root() + QStringLiteral("Chosen/") : other);
            QVERIFY(backup);
            program_->messages.clear();
            program_->state.busyTimeout = kHeldBusyTimeout;
            program_->company().setBusyTimeout(program_->state.busyTimeout);
            ok = [backup] { backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); };
        }
        std::unique_ptr<OtherProgramsWrite> otherProgram;
        if (command == QLatin1String("mnuRestore")) {
            program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        }
        program_->messages.answer(true);
        program_->messages.answer(waitsAgain, [&] {
            if (waitsAgain) {
                otherProgram->letGoAfter(std::chrono::milliseconds(300));
            }
        });
        const TurnsBetweenQuestions turns(program_->messages);
        CheckHold hold;
        hold.statement = statement;
        hold.fileEnding = company.toUtf8();
        hold.onWindowThread = onWindowThread;
        hold.isReleased = [] { return true; };
        hold.whenSeen = [&] {
            otherProgram = std::make_unique<OtherProgramsWrite>(
                company, holdsTheWholeFile ? OtherProgramsWrite::Hold::WholeFile
                                           : OtherProgramsWrite::Hold::Write);
        };
        constexpr int kWentOn = 99;
        int status = kWentOn;
        {
            const HeldCheck held(hold);
            QTimer user;
            user.setSingleShot(true);
            QObject::connect(&user, &QTimer::timeout, [&] {
                ok();
                // An ended program has closed the company, and asked the event loop to end.
                if (program_->state.companyDatabase) {
                    QCoreApplication::exit(kWentOn);
                }
            });
            user.start(0);
            // A bound on a program that failed to go on or end.
            QTimer bound;
            bound.setSingleShot(true);
            QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(2); });
            bound.start(std::chrono::seconds(120));
            status = QCoreApplication::exec();
        }
        QVERIFY(hold.isSeen);
        QVERIFY(otherProgram);
        QCOMPARE(program_->messages.titles(), titles);
        QVERIFY2(program_->messages.shown()[titles.indexOf(QStringLiteral("Database Busy"))]
                     .text.contains(QDir::toNativeSeparators(company)),
                 qPrintable(program_->messages.shown()[0].text));
        QVERIFY2(turns.waitedBesideTheWindow().isEmpty(),
                 qPrintable(turns.waitedBesideTheWindow()));
        if (!waitsAgain) {
            QCOMPARE(status, 0);
            return;
        }
        QCOMPARE(status, kWentOn);
        QVERIFY(!otherProgram->isHeld());
        if (titles.contains(QStringLiteral("Back Up Incomplete"))) {
            QCOMPARE(program_->messages.last().text,
                     QStringLiteral("Database unsuccessfully backed up.\n\nThe database is busy "
                                    "in another program. Try again in a moment."));
        }
        QCOMPARE(program_->state.user.securityId, 1);
        ChildWindow* shown = program_->window->shownChild();
        QCOMPARE(shown->objectName(), QStringLiteral("frmSelectCompany"));
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("lblCompanyName"))->text(), companyName);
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
            QWidget* notice = shownNotice();
            if (!hold.isSeen || isAskedAWhile || !notice) {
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

#if OVRA_HAS_WINDOW_SYSTEM_INPUT
    // A close of the main window asked while Back Up's reopen waits for another program beside the
    // window (after Yes), by the window manager or by Exit's key as the window system hands them,
    // is carried out once the back-up has said it is done, once; another command's key typed
    // there does nothing.
    void aCloseAskedDuringTheReopensWaitComesAfterIt_data() {
        QTest::addColumn<int>("key"); // 0: the window manager's close
        QTest::addColumn<bool>("ends");
        QTest::newRow("the window manager's close") << 0 << true;
        QTest::newRow("Exit's key") << int(Qt::Key_X) << true;
        QTest::newRow("Back Up's key") << int(Qt::Key_B) << false;
    }
    void aCloseAskedDuringTheReopensWaitComesAfterIt() {
        QFETCH(int, key);
        QFETCH(bool, ends);
        QVERIFY(showProgram());
        QWidget* backup =
            openedOn(QStringLiteral("mnuBackUp"), fixture_->root() + QStringLiteral("Chosen/"));
        QVERIFY(backup);
        program_->messages.clear();
        program_->state.busyTimeout = kHeldBusyTimeout;
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        const QString company = fixture_->dataPath() + kCompanyDatabaseFile;
        // The other program takes the company as the reopen opens it, and lets go a while after
        // the user's input.
        std::unique_ptr<OtherProgramsWrite> otherProgram;
        CheckHold hold;
        hold.statement = "PRAGMA journal_mode = DELETE";
        hold.fileEnding = company.toUtf8();
        hold.onWindowThread = true;
        hold.whenSeen = [&] {
            otherProgram =
                std::make_unique<OtherProgramsWrite>(company, OtherProgramsWrite::Hold::WholeFile);
        };
        bool isGiven = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (isGiven || !program_->messages.showed(QStringLiteral("Database Busy"))) {
                return;
            }
            isGiven = true;
            if (key == 0) {
                postClose(program_->window->windowHandle());
            } else {
                // The window system here activates the window as it shows, which a desktop does
                // not.
                program_->window->activateWindow();
                postKey(program_->window->windowHandle(), key, Qt::ControlModifier);
            }
            otherProgram->letGoAfter(std::chrono::milliseconds(500));
        });
        user.start(10);
        program_->messages.answer(true);
        // As the user's click leaves it: a box that takes Ctrl+X as Cut would keep Exit's key.
        auto* ok = backup->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ok->setFocus(Qt::MouseFocusReason);
        {
            const HeldCheck held(hold);
            ok->click();
        }
        const QStringList titles{QStringLiteral("Database Busy"),
                                 QStringLiteral("Back Up Complete")};
        QVERIFY(hold.isSeen);
        QVERIFY(isGiven);
        QVERIFY2(program_->state.companyDatabase, "the close came before the back-up's end");
        QCOMPARE(program_->messages.titles(), titles);

        if (ends) {
            QTRY_VERIFY_WITH_TIMEOUT(!program_->state.companyDatabase, 20000);
            QVERIFY(!program_->window->isVisible());
        } else {
            QTest::qWait(500);
            QVERIFY(program_->state.companyDatabase);
            QCOMPARE(program_->window->shownChild()->objectName(),
                     QStringLiteral("frmSelectCompany"));
        }
        QCOMPARE(program_->messages.titles(), titles);
    }
#endif

    // Restore's notice names the step it is at, from the check of the offered file on, and has no
    // Cancel: the file it writes is the company. While another program holds the company as the
    // copies open it, the notice says whom the restore waits for; its step line is never empty.
    // Change Data Drive's check shows it too.
    void restoresNoticeNamesItsStepWithoutCancel_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QString>("fileEnding"); // empty: the offered file
        // Another program takes the whole file as the statement starts, and lets go once the step
        // shows; else the statement is held until then.
        QTest::addColumn<bool>("isAnotherProgramsHold");
        QTest::addColumn<QString>("step");
        QTest::newRow("restore, the offered file's check")
            << "mnuRestore" << QByteArray("PRAGMA integrity_check") << QString() << false
            << "Checking the back-up...";
        QTest::newRow("restore, the copies")
            << "mnuRestore" << QByteArray("PRAGMA quick_check") << kPartialCopySuffix << false
            << "Keeping the company database as it was...";
        QTest::newRow("restore, another program holding the company as the copies open it")
            << "mnuRestore" << QByteArray("SELECT count(*) FROM sqlite_master")
            << QStringLiteral("/Data/") + kCompanyDatabaseFile << true
            << "Waiting for another program to finish with the company database...";
        QTest::newRow("change data drive, the new folder's check")
            << "mnuChangeDataDrive" << QByteArray("PRAGMA integrity_check") << QString() << false
            << "Checking the folder's database...";
    }
    void restoresNoticeNamesItsStepWithoutCancel() {
        QFETCH(QString, command);
        QFETCH(QByteArray, statement);
        QFETCH(QString, fileEnding);
        QFETCH(bool, isAnotherProgramsHold);
        QFETCH(QString, step);
        const QString other = companyCopyElsewhere();
        copyFileOrThrow(fixture_->dataPath() + kZipCodeDatabaseFile, other + kZipCodeDatabaseFile);
        QWidget* backup = openedOn(command, other);
        QVERIFY(backup);
        program_->messages.clear();
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        CheckHold hold;
        hold.statement = statement;
        hold.fileEnding =
            (fileEnding.isEmpty() ? other + kCompanyDatabaseFile : fileEnding).toUtf8();
        QString shownStep;
        QStringList shownSteps;
        bool hasCancel = true;
        std::atomic<bool> isStepSeen = false;
        hold.isReleased = [&] { return isStepSeen.load(); };
        std::unique_ptr<OtherProgramsWrite> otherProgram;
        if (isAnotherProgramsHold) {
            // The restore waits for it well past the moment its step shows.
            program_->state.busyTimeout = std::chrono::seconds(20);
            program_->company().setBusyTimeout(program_->state.busyTimeout);
            hold.isReleased = [] { return true; };
            hold.whenSeen = [&] {
                otherProgram = std::make_unique<OtherProgramsWrite>(
                    fixture_->dataPath() + kCompanyDatabaseFile,
                    OtherProgramsWrite::Hold::WholeFile);
            };
        }
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* notice = shownNotice();
            if (!notice) {
                return;
            }
            const QString seen = notice->findChild<QLabel*>(QStringLiteral("lblStep"))->text();
            if (shownSteps.isEmpty() || shownSteps.last() != seen) {
                shownSteps << seen;
            }
            if (isStepSeen || !hold.isSeen) {
                return;
            }
            hasCancel = notice->findChild<QPushButton*>(QStringLiteral("cmdCancel")) != nullptr;
            shownStep = seen;
            isStepSeen = !isAnotherProgramsHold || shownStep == step;
            if (isStepSeen && otherProgram) {
                otherProgram->letGo();
            }
        });
        user.start(10);
        {
            const HeldCheck held(hold);
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        QVERIFY(hold.isOffWindowThread);
        QCOMPARE(shownStep, step);
        QVERIFY(!hasCancel);
        QVERIFY2(!shownSteps.contains(QString()), qPrintable(shownSteps.join(u'|')));
        if (command == QLatin1String("mnuRestore")) {
            QCOMPARE(program_->messages.last().title, QStringLiteral("Restore Complete"));
        }
    }

    // Restore's one notice stays up from the check of the offered file to the copies: the notice
    // that showed the check, never hidden, shows the copies' step. Another program holds the
    // offered file until the notice shows the check, and the copy of the company is held until it
    // shows the copies.
    void restoresOneNoticeStaysUpFromTheCheckToTheCopies() {
        const QString other = companyCopyElsewhere();
        QWidget* backup = openedOn(QStringLiteral("mnuRestore"), other);
        QVERIFY(backup);
        program_->messages.clear();
        program_->messages.answer(true); // "Are you sure you want to replace your Database?"
        program_->state.busyTimeout = std::chrono::seconds(20);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        OtherProgramsWrite holdingTheOfferedFile(other + kCompanyDatabaseFile,
                                                 OtherProgramsWrite::Hold::WholeFile);
        CheckHold hold;
        hold.fileEnding = kPartialCopySuffix.toUtf8();
        std::atomic<bool> isCopySeen = false;
        hold.isReleased = [&] { return isCopySeen.load(); };
        // The notice that showed the check, while it lives.
        QPointer<QWidget> checkShownIn;
        bool isCheckShown = false;
        // Whether the copies' step showed in that notice.
        bool isCopyShownThere = false;
        int hidesBetween = 0;
        const NoticeHides hides([&] { hidesBetween += isCheckShown && !isCopySeen ? 1 : 0; });
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* notice = shownNotice();
            if (!notice || isCopySeen) {
                return;
            }
            const QString step = notice->findChild<QLabel*>(QStringLiteral("lblStep"))->text();
            if (!isCheckShown && step == QLatin1String("Checking the back-up...")) {
                checkShownIn = notice;
                isCheckShown = true;
                holdingTheOfferedFile.letGo();
            } else if (isCheckShown && hold.isSeen &&
                       step == QLatin1String("Keeping the company database as it was...")) {
                isCopyShownThere = notice == checkShownIn;
                isCopySeen = true;
            }
        });
        user.start(10);
        {
            const HeldCheck held(hold);
            backup->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        }
        QVERIFY(hold.isOffWindowThread);
        QVERIFY(isCheckShown);
        QVERIFY(isCopySeen);
        QVERIFY(isCopyShownThere);
        QCOMPARE(hidesBetween, 0);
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
