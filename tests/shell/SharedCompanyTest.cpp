#include "HelperProcesses.h"
#include "ShellProgram.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "core/RecordLocks.h"
#include "shell/BackupRestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::ShellProgram;

// Two programs on one company: this test and a helper that holds a new order's lock while the
// test acts, then writes a line to the order.
class SharedCompanyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellProgram> program_;
    std::vector<std::unique_ptr<QProcess>> helpers_;
    QString gate_;

    AppState& state() { return program_->state; }
    QString backupFolder() const { return fixture_->root() + QStringLiteral("backup/"); }

    // Starts the helper and waits until it holds its order's lock; the order's number.
    qint64 startHolder() {
        const qint64 item = state()
                                .company()
                                .scalar(QStringLiteral("SELECT min(ItemNumber) FROM Item"))
                                .toLongLong();
        auto helper = std::make_unique<QProcess>();
        helper->start(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/ovra-test-order-writer"),
                      {QStringLiteral("hold"), fixture_->dataPath() + kCompanyDatabaseFile,
                       fixture_->dataPath(), QString::number(item), gate_});
        while (!helper->canReadLine() && helper->waitForReadyRead(60000)) {
        }
        const bool ready = helper->readLine().trimmed() == "ready";
        helpers_.push_back(std::move(helper));
        return ready ? state()
                           .company()
                           .scalar(QStringLiteral("SELECT RecordKey FROM RecordLock WHERE "
                                                  "Record = 'OrderHeader'"))
                           .toLongLong()
                     : 0;
    }
    // Lets the helper write; what became of its line.
    QByteArray helperWrites() {
        QFile(gate_).open(QIODevice::WriteOnly);
        const QString problems = test::finishAll(helpers_, std::chrono::seconds(120));
        return problems.isEmpty() ? helpers_.front()->readAllStandardOutput().trimmed()
                                  : problems.toUtf8();
    }
    int linesOf(qint64 order) {
        return state()
            .company()
            .scalar(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ?"),
                    {order})
            .toInt();
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        test::installCompany(*fixture_);
        QVERIFY(QDir().mkpath(backupFolder()));
        gate_ = fixture_->root() + QStringLiteral("go");
        program_ = std::make_unique<ShellProgram>();
        QVERIFY(program_->startAs(fixture_->dataPath(), QStringLiteral("Administrator"), {}));
    }
    void cleanup() {
        test::finishAll(helpers_, std::chrono::seconds(10));
        helpers_.clear();
        program_.reset();
        fixture_.reset();
    }

    // A restore while another program of the same user is adding an order is refused before
    // anything is written, naming the order and its program; the way back from an earlier restore
    // stays as it was, and that program's next line is saved.
    void aRestoreWaitsForAnotherProgramsLock() {
        QCOMPARE(BackUpDatabase(state(), backupFolder()), BackupOutcome::Finished);
        const QString wayBack = fixture_->dataPath() + kBeforeRestoreFile;
        {
            QFile earlier(wayBack);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the way back from an earlier restore");
        }
        const qint64 order = startHolder();
        QVERIFY(order > 0);
        program_->messages.clear();
        program_->messages.answer(true);
        RestoreDatabase(state(), backupFolder());
        QCOMPARE(program_->messages.last().title, QStringLiteral("Restore Incomplete"));
        const QString holder = QStringLiteral("Order %1, being changed by Administrator in a "
                                              "program (process %2) on this computer")
                                   .arg(order)
                                   .arg(helpers_.front()->processId());
        QVERIFY2(program_->messages.last().text.contains(holder),
                 qPrintable(program_->messages.last().text));
        QCOMPARE(helperWrites(), QByteArray("saved"));
        QCOMPARE(linesOf(order), 1);
        QFile earlier(wayBack);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("the way back from an earlier restore"));
    }

    // A lock cleared by Clear Record Locks (answered Yes) is gone for its program: its next line
    // is refused and nothing is written. The new order's header, which that program can no longer
    // close or delete, goes with the lock.
    void aWriteWhoseLockWasClearedWritesNothing() {
        const qint64 order = startHolder();
        QVERIFY(order > 0);
        program_->messages.answer(true);
        ClearRecordLocks(state().company(), program_->messages);
        QCOMPARE(
            state()
                .company()
                .scalar(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                        {order})
                .toInt(),
            0);
        QCOMPARE(helperWrites(), QByteArray("lock lost"));
        QCOMPARE(linesOf(order), 0);
    }

    // Three programs: the helper holds its order, this program clears the locks, and a third
    // takes the order's lock afresh under the same number, user and key. The helper's refused
    // line and its window's release leave the third program's lock in place.
    void aClearedProgramReleasesNoOtherProgramsLock() {
        const qint64 order = startHolder();
        QVERIFY(order > 0);
        const qint64 helpersNumber =
            state()
                .company()
                .scalar(QStringLiteral("SELECT LockNumber FROM RecordLock"))
                .toLongLong();
        program_->messages.answer(true);
        ClearRecordLocks(state().company(), program_->messages);
        const auto third = takeRecordLock(state(), LockedRecord::Order, order);
        QVERIFY(third);
        QCOMPARE(third->lockNumber, helpersNumber);
        QCOMPARE(third->securityId, 1);
        QCOMPARE(helperWrites(), QByteArray("lock lost"));
        QVERIFY(holdsRecordLock(state().company(), LockedRecord::Order, order));
        QVERIFY(!isRecordFree(state(), LockedRecord::Order, order));
        releaseRecordLock(state().company(), *third);
        QVERIFY(isRecordFree(state(), LockedRecord::Order, order));
    }
};

OVRA_TEST(SharedCompanyTest)
#include "SharedCompanyTest.moc"
