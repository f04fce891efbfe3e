#include "DataFolderFixture.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "platform/DatabaseErrorReport.h"
#include "shell/CompanyFiles.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

using namespace ovra;
using namespace ovra::test;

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
