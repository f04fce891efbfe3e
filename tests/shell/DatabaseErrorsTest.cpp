#include "ActingAs.h"
#include "DataFolderFixture.h"
#include "FullDatabaseFiles.h"
#include "HeldStatement.h"
#include "NamedControl.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/DiskErrors.h"
#include "platform/DatabaseErrorReport.h"
#include "shell/CompanyFiles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;
using namespace ovra::test;

namespace {

// A refusal as the user meets it: `refuse` runs the command under the condition that refuses it
// and returns the file the words name after them (empty where they name none).
struct ToldRefusal {
    std::function<QString(ShellTestProgram&, DataFolderFixture&)> refuse;
    QString title;
    QString words;
};

// The customer export of every customer, as the File menu runs it, into `folder`.
void exportCustomersInto(ShellTestProgram& program, const QString& folder) {
    QDir().mkpath(folder);
    program.state.runDialog = [folder](QDialog& dialog) {
        control<QLineEdit>(dialog, "txtFileName")->setText(QStringLiteral("customers"));
        control<QLineEdit>(dialog, "Dir1")->setText(folder);
        control<QPushButton>(dialog, "cmdOK")->click();
        return dialog.result();
    };
    program.window->runCommand(QStringLiteral("mnuExport"));
}

// The window of File > `command` (Change Data Drive, Restore) on `folder`, OK clicked.
void chooseFolderIn(ShellTestProgram& program, const QString& command, const QString& folder) {
    program.window->runCommand(command);
    auto* backup = program.window->findChild<QWidget*>(QStringLiteral("frmBackup"));
    control<QLineEdit>(backup, "Dir1")->setText(folder);
    control<QPushButton>(backup, "cmdOK")->click();
}

// The data folder kept from the program's writing while this lives, or until end(): its mode
// gives no one write access, and the superuser's run, whom modes do not stop, gives the test's
// folders to the ordinary user and acts as that user meanwhile.
class DataFolderKeptFromWriting {
public:
    explicit DataFolderKeptFromWriting(DataFolderFixture& fixture)
        : folder_(QFile::encodeName(fixture.dataPath())) {
        if (::geteuid() == 0) {
            QCOMPARE(QProcess::execute(
                         QStringLiteral("chown"),
                         {QStringLiteral("-R"),
                          QStringLiteral("%1:%2").arg(kOrdinaryUser).arg(kOrdinaryUsersGroup),
                          QDir::cleanPath(fixture.root())}),
                     0);
            QVERIFY(openToOtherUsersSearch(fixture.root()));
            ordinaryUser_.emplace();
            QVERIFY(ordinaryUser_->isActing());
        }
        QVERIFY(::chmod(folder_.constData(), 0555) == 0);
    }
    ~DataFolderKeptFromWriting() { end(); }
    DataFolderKeptFromWriting(const DataFolderKeptFromWriting&) = delete;
    DataFolderKeptFromWriting& operator=(const DataFolderKeptFromWriting&) = delete;

    void end() {
        ::chmod(folder_.constData(), 0755);
        ordinaryUser_.reset();
    }

private:
    QByteArray folder_;
    std::optional<ActingAs> ordinaryUser_;
};

// A folder beside the data folder holding a copy of the company and the zip codes, its company
// held whole by another program (as a colleague's compacting start holds it) while this lives.
class HeldCompanyElsewhere {
public:
    HeldCompanyElsewhere(ShellTestProgram& program, DataFolderFixture& fixture)
        : program_(program), folder_(fixture.root() + QStringLiteral("Other/")) {
        // The offered file's check waits the program's busy timeout for the hold.
        program_.state.busyTimeout = std::chrono::milliseconds(50);
        QDir().mkpath(folder_);
        for (const QString& file : {kCompanyDatabaseFile, kZipCodeDatabaseFile}) {
            copyFileOrThrow(fixture.dataPath() + file, folder_ + file);
        }
        held_ =
            std::make_unique<OtherProgramsWrite>(company(), OtherProgramsWrite::Hold::WholeFile);
    }

    QString company() const { return folder_ + kCompanyDatabaseFile; }
    // The window of File > `command` (Change Data Drive or Restore) on the folder, OK clicked.
    void chooseIn(const QString& command) { chooseFolderIn(program_, command, folder_); }

private:
    ShellTestProgram& program_;
    QString folder_;
    std::unique_ptr<OtherProgramsWrite> held_;
};

} // namespace

Q_DECLARE_METATYPE(ToldRefusal)

// A database that refuses an action (read-only, full, locked by another program, missing a
// table) never ends the program with an abort: the action stops with nothing half-written, the
// user is told what failed and why, and the program goes on, or ends with the message where it
// cannot.
class DatabaseErrorsTest : public SampleCompanyTest {
    Q_OBJECT

    QString livePath() const { return fixture_->dataPath() + kCompanyDatabaseFile; }
    qint64 lockCount() {
        return program_->company()
            .scalar(QStringLiteral("SELECT count(*) FROM RecordLock"))
            .toLongLong();
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        program_->messages.clear();
        program_->company().exec(QStringLiteral(
            "INSERT INTO RecordLock (LockNumber, SecurityIDNumber, DateAdded, "
            "RecordKey, Record) VALUES (1, 2, '2024-07-17 09:00:00', 5, 'Customer')"));
    }
    void cleanup() { stopProgram(); }

    void aRefusedCommandIsToldAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("told");
        QTest::newRow("read-only database")
            << true << "The database cannot be changed: the file or its folder is read-only.";
        QTest::newRow("write lock held by another program") << false << kDatabaseBusyText;
    }
    void aRefusedCommandIsToldAndTheProgramGoesOn() {
        QFETCH(bool, readOnly);
        QFETCH(QString, told);
        std::unique_ptr<Database> otherProgram;
        std::optional<Transaction> held;
        if (readOnly) {
            program_->state.companyDatabase =
                Database::open(livePath(), Database::OpenMode::ReadOnly);
        } else {
            otherProgram = Database::open(livePath());
            held.emplace(*otherProgram, Transaction::Kind::Immediate);
            program_->company().exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        }

        // The lock names no program, so it may still run: the user is asked first.
        program_->messages.answer(true);
        program_->window->runCommand(QStringLiteral("mnuClearRecordLocks"));
        QCOMPARE(program_->messages.last().title, QStringLiteral("Clear Record Locks"));
        QCOMPARE(program_->messages.last().text.section(QLatin1Char('\n'), 0, 0), told);
        QCOMPARE(lockCount(), 1);

        held.reset();
        if (readOnly) {
            OpenCompanyDatabase(program_->state);
        }
        program_->messages.answer(true);
        program_->window->runCommand(QStringLiteral("mnuClearRecordLocks"));
        QCOMPARE(program_->messages.last().title, QStringLiteral("Record Locks Cleared"));
        QCOMPARE(lockCount(), 0);
    }

    // A refusal that the engine or another program makes is told in the program's own words (with
    // the engine's reason where it has one), never in the words of the layer between the program
    // and the engine ("Unable to fetch row"); a company another program holds is busy, never
    // unusable and never a disk error.
    void eachRefusalIsToldInTheProgramsWords_data() {
        QTest::addColumn<ToldRefusal>("refusal");
        const auto exportsFolder = [](DataFolderFixture& fixture) {
            return fixture.root() + QStringLiteral("Exports/");
        };
        QTest::newRow("Export while another program holds the company")
            << ToldRefusal{[exportsFolder](ShellTestProgram& program, DataFolderFixture& fixture) {
                               const QString company = fixture.dataPath() + kCompanyDatabaseFile;
                               program.state.busyTimeout = std::chrono::milliseconds(50);
                               // The other program takes the company as the export opens it, and
                               // lets go once the user has been told.
                               std::unique_ptr<OtherProgramsWrite> otherProgram;
                               CheckHold hold;
                               hold.statement = "SELECT count(*) FROM sqlite_master";
                               hold.fileEnding = company.toUtf8();
                               hold.isReleased = [] { return true; };
                               hold.whenSeen = [&otherProgram, company] {
                                   otherProgram = std::make_unique<OtherProgramsWrite>(
                                       company, OtherProgramsWrite::Hold::WholeFile);
                               };
                               program.messages.whenShown = [&](const ScriptedMessages::Shown&) {
                                   if (otherProgram) {
                                       otherProgram->letGo();
                                   }
                               };
                               {
                                   const HeldCheck held(hold);
                                   exportCustomersInto(program, exportsFolder(fixture));
                               }
                               program.messages.whenShown = nullptr;
                               return QString();
                           },
                           QStringLiteral("Export Customer Database"), kDatabaseBusyText};
        QTest::newRow("Export into a file that can grow no further") << ToldRefusal{
            [exportsFolder](ShellTestProgram& program, DataFolderFixture& fixture) {
                const FullDatabaseFiles full(kExportingSuffix.toUtf8());
                exportCustomersInto(program, exportsFolder(fixture));
                return QString();
            },
            kDiskErrorTitle, QStringLiteral("Unrecoverable Error - database or disk is full")};
        QTest::newRow("Change Data Drive to a company another program holds")
            << ToldRefusal{[](ShellTestProgram& program, DataFolderFixture& fixture) {
                               HeldCompanyElsewhere other(program, fixture);
                               other.chooseIn(QStringLiteral("mnuChangeDataDrive"));
                               return other.company();
                           },
                           QStringLiteral("Cannot Change Data Drive"), kDatabaseBusyText};
        QTest::newRow("Restore from a company another program holds") << ToldRefusal{
            [](ShellTestProgram& program, DataFolderFixture& fixture) {
                HeldCompanyElsewhere other(program, fixture);
                program.messages.answer(true); // "Are you sure ...?"
                other.chooseIn(QStringLiteral("mnuRestore"));
                return QString();
            },
            QStringLiteral("Restore Incomplete"),
            QStringLiteral("Database unsuccessfully restored.\n\n") + kDatabaseBusyText};
        // The way back of the company as it was cannot be made: the program's disk words, naming
        // the file, never the system's bare ones.
        QTest::newRow("Restore into a data folder that cannot be written") << ToldRefusal{
            [](ShellTestProgram& program, DataFolderFixture& fixture) {
                const QString backup = fixture.root() + QStringLiteral("Backup/");
                QDir().mkpath(backup);
                copyFileOrThrow(fixture.dataPath() + kCompanyDatabaseFile,
                                backup + kCompanyDatabaseFile);
                // No record lock of another program refuses the restore before its way back.
                program.company().exec(QStringLiteral("DELETE FROM RecordLock"));
                DataFolderKeptFromWriting keptFromWriting(fixture);
                // The folder may be written again once the restore has said why it failed.
                program.messages.whenShown = [&](const ScriptedMessages::Shown& shown) {
                    if (shown.title == QLatin1String("Restore Incomplete")) {
                        keptFromWriting.end();
                    }
                };
                program.messages.answer(true); // "Are you sure ...?"
                chooseFolderIn(program, QStringLiteral("mnuRestore"), backup);
                program.messages.whenShown = nullptr;
                return fixture.dataPath() + kBeforeRestoreFile;
            },
            QStringLiteral("Restore Incomplete"),
            QStringLiteral("Database unsuccessfully restored.\n\nThe current database could not be "
                           "kept as Ovra.before-restore: No permission to write the file.")};
    }
    void eachRefusalIsToldInTheProgramsWords() {
        QFETCH(ToldRefusal, refusal);
        const QString named = refusal.refuse(*program_, *fixture_);
        QVERIFY(!program_->messages.shown().isEmpty());
        const ScriptedMessages::Shown told = program_->messages.last();
        QCOMPARE(told.title, refusal.title);
        QCOMPARE(told.text, named.isEmpty() ? refusal.words
                                            : refusal.words + QStringLiteral("\n\n") +
                                                  QDir::toNativeSeparators(named));
        QVERIFY2(!told.text.contains(QLatin1String("Unable to")), qPrintable(told.text));
        // The program goes on, signed in to its own company.
        QCOMPARE(program_->state.paths.dataPath, fixture_->dataPath());
        QVERIFY(program_->state.companyDatabase);
    }

    // A handler that lets the error go (here a call queued to a button, whose event Qt frees on
    // the way out): the application object catches it at the event's edge, the handler's
    // transaction has rolled back, and the user is told under the title of the window the button
    // sits in.
    void aHandlersErrorIsToldUnderItsWindowsTitle() {
        QDialog window;
        window.setWindowTitle(QStringLiteral("Stock Count"));
        auto* save = new QPushButton(QStringLiteral("Save"), &window);
        (new QVBoxLayout(&window))->addWidget(save);
        Database& db = program_->company();
        window.show();
        QMetaObject::invokeMethod(
            save,
            [&db] {
                Transaction transaction(db, Transaction::Kind::Immediate);
                db.exec(QStringLiteral("DELETE FROM RecordLock"));
                db.query(QStringLiteral("SELECT * FROM StockCount"));
                transaction.commit();
            },
            Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCOMPARE(program_->messages.last().title, QStringLiteral("Stock Count"));
        QCOMPARE(program_->messages.last().text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("The database has no table StockCount."));
        QCOMPARE(lockCount(), 1);
        QVERIFY(!db.inTransaction());
        QVERIFY(window.isVisible());
    }

    // Closing cannot be refused: while another program holds the company, the user is asked
    // whether to wait for it, and No closes the program without the closing writes.
    void exitWhileAnotherProgramHoldsTheLockStillCloses() {
        auto otherProgram = Database::open(livePath());
        Transaction held(*otherProgram, Transaction::Kind::Immediate);
        QVERIFY(program_->window->close());
        QCOMPARE(program_->messages.titles(), QStringList{QStringLiteral("Database Busy")});
        QVERIFY(program_->messages.last().text.contains(QDir::toNativeSeparators(livePath())));
        QVERIFY(!program_->window->isVisible());
    }

    // The file the program works on is gone: the user is told so once, naming it, and the
    // program ends without trying to store anything more.
    void aDatabaseGoneUnderTheProgramIsNamedOnceAndEndsIt_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by another file") << true;
    }
    void aDatabaseGoneUnderTheProgramIsNamedOnceAndEndsIt() {
        QFETCH(bool, replaced);
        if (replaced) {
            const QString other = fixture_->root() + QStringLiteral("other.mdb");
            copyFileOrThrow(DataFolderFixture::freshTemplatePath(), other);
            QCOMPARE(std::rename(QFile::encodeName(other).constData(),
                                 QFile::encodeName(livePath()).constData()),
                     0);
        } else {
            QVERIFY(QFile::remove(livePath()));
        }
        // The application's own loop, which ending the program leaves with 1; a guard ends a
        // loop the program failed to leave.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(0); });
        guard.start(5000);
        QTimer::singleShot(0, program_->window.get(), [this] {
            program_->window->runCommand(QStringLiteral("mnuExitProgram"));
            program_->window->runCommand(QStringLiteral("mnuExitProgram"));
        });
        QCOMPARE(QCoreApplication::exec(), 1);
        QCOMPARE(program_->messages.shown().size(), 1);
        const QString told = program_->messages.last().text;
        QVERIFY2(told.startsWith(QStringLiteral("The database file was deleted or replaced")),
                 qPrintable(told));
        QVERIFY(told.endsWith(QDir::toNativeSeparators(livePath())));
    }

    // A start-up that the database refuses ends the program with the message, never an abort.
    void aStartOnADatabaseWithoutATableEndsWithTheMessage_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("Security") << "Security";
        QTest::newRow("LastBackupWarning") << "LastBackupWarning";
    }
    void aStartOnADatabaseWithoutATableEndsWithTheMessage() {
        QFETCH(QString, table);
        program_.reset();
        Database::open(livePath())->exec(QStringLiteral("DROP TABLE %1").arg(table));
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(!program_->start());
        QVERIFY2(program_->messages.last().text.contains(
                     QStringLiteral("The company database lacks what the program reads: "
                                    "table %1.")
                         .arg(table)),
                 qPrintable(program_->messages.last().text));
    }
};

OVRA_TEST(DatabaseErrorsTest)
#include "DatabaseErrorsTest.moc"
