#include "core/PutOffWorkRetry.h"

#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/BusyScope.h"
#include "core/OwnedRecordLock.h"
#include "core/RecordLocks.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <atomic>
#include <optional>
#include <sqlite3.h>
#include <thread>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

int lockCount(Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt();
}

} // namespace

// A record lock's release that another program's hold put off is done by the program itself once
// that program ends: the event loop alone runs it, with no later write. A try that falls while the
// program is busy (a fill holding its read makes it so), or while its connection is inside a
// transaction or a statement, writes nothing and leaves the work for a later try.
class PutOffWorkRetryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
    }
    void cleanup() { fixture_.reset(); }

    void aReleasePutOffIsDoneOnceTheOtherProgramEnds_data() {
        QTest::addColumn<QString>("inTheWay");
        QTest::newRow("nothing in the way") << "nothing";
        QTest::newRow("a transaction open") << "transaction";
        QTest::newRow("a statement in progress") << "statement";
        QTest::newRow("the program busy, as a report's fill makes it") << "busy";
    }
    void aReleasePutOffIsDoneOnceTheOtherProgramEnds() {
        QFETCH(QString, inTheWay);
        SignedInState program(*fixture_);
        Database& company = program.company();
        PutOffWorkRetry& retry = program.state.companyWorkRetry;
        retry.follow(company);
        const auto held = takeRecordLock(program.state, LockedRecord::Customer, 1);
        QVERIFY(held);
        OwnedRecordLock owned(company, *held, OwnedRecordLock::Holds::Record);
        QVERIFY(!retry.isRunning());

        auto other = fixture_->openCompany();
        other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        owned.release();
        QVERIFY(company.keepsDeferredWork());
        QVERIFY(retry.isRunning());
        // A transaction begun while the other program holds the company: its start tries the
        // work for a moment, in vain, and it stays open once that program has ended.
        std::optional<Transaction> reading;
        if (inTheWay == QLatin1String("transaction")) {
            reading.emplace(company);
        }
        other.reset();

        const auto triesInVain = [&] {
            const int changes = sqlite3_total_changes(company.engineConnection());
            retry.tryAgain();
            QCOMPARE(sqlite3_total_changes(company.engineConnection()), changes);
            QVERIFY(company.keepsDeferredWork());
            QVERIFY(retry.isRunning());
        };
        if (reading) {
            QCOMPARE(lockCount(company), 1);
            triesInVain();
            reading->commit();
            reading.reset();
        } else if (inTheWay == QLatin1String("statement")) {
            company.forEach(QStringLiteral("SELECT LockNumber FROM RecordLock"), {},
                            [&](const QSqlQuery&) { triesInVain(); });
        } else if (inTheWay == QLatin1String("busy")) {
            const BusyScope busy(program.state);
            triesInVain();
        }
        if (QTest::currentTestFailed()) {
            return;
        }

        auto colleague = fixture_->openCompany();
        QTRY_VERIFY_WITH_TIMEOUT(lockCount(*colleague) == 0, 30000);
        QVERIFY(!company.keepsDeferredWork());
        QVERIFY(!retry.isRunning());
    }

    // A colleague reading in short read transactions back to back, as a report's fill reads,
    // never leaves the company free for a moment: a try that waited for no lock was refused until
    // the reading stopped. A try that waits a few milliseconds for the write lock keeps new
    // readers out meanwhile, so the read under way ends and lets the release through while the
    // reading goes on.
    void aReleasePutOffGoesBesideAColleagueReadingBackToBack() {
        SignedInState program(*fixture_);
        Database& company = program.company();
        program.state.companyWorkRetry.follow(company);
        const auto held = takeRecordLock(program.state, LockedRecord::Customer, 1);
        QVERIFY(held);
        // A write that lets readers in, as the colleague's is.
        auto other = fixture_->openCompany();
        other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        OwnedRecordLock(company, *held, OwnedRecordLock::Holds::Record).release();
        QVERIFY(company.keepsDeferredWork());

        std::atomic<bool> reading{true};
        std::atomic<int> reads{0};
        std::atomic<bool> failed{false};
        std::thread colleague([&, file = company.path()] {
            try {
                auto db = Database::open(file);
                while (reading) {
                    Transaction transaction(*db);
                    lockCount(*db);
                    QThread::msleep(5);
                    transaction.commit();
                    ++reads;
                }
            } catch (const DatabaseError&) {
                failed = true;
            }
        });
        const auto stopReading = qScopeGuard([&] {
            reading = false;
            colleague.join();
        });
        QTRY_VERIFY(reads > 0 || failed);
        other.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!company.keepsDeferredWork() || failed, 30000);
        QVERIFY(!company.keepsDeferredWork());
        const int readsAtRelease = reads;
        QTRY_VERIFY(reads > readsAtRelease + 1 || failed);
        QVERIFY(!failed);
        QCOMPARE(lockCount(*fixture_->openCompany()), 0);
    }
};

OVRA_TEST(PutOffWorkRetryTest)
#include "PutOffWorkRetryTest.moc"
