#include "core/PutOffWorkRetry.h"

#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/BusyScope.h"
#include "core/OwnedRecordLock.h"
#include "core/RecordLocks.h"

#include <QTest>
#include <optional>
#include <sqlite3.h>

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
};

OVRA_TEST(PutOffWorkRetryTest)
#include "PutOffWorkRetryTest.moc"
