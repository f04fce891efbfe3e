#include "DataFolderFixture.h"
#include "HostileDatabases.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/RecordLocks.h"
#include "customers/CustomerRecord.h"
#include "settings/CompanyRecord.h"

#include <QTest>
#include <functional>

using namespace ovra;
using ovra::test::DataFolderFixture;

namespace {

// A reader of one record, giving the field that has a look-alike column in front of it; `stored`
// gives that field a value where the template leaves it empty.
struct RecordReader {
    const char* name;
    QString table;
    QString column;
    QString lookAlike;
    std::function<QString(AppState&)> read;
    QString stored = {};
};

const std::vector<RecordReader>& recordReaders() {
    static const std::vector<RecordReader> all = {
        {"customer", "Customer", "LastName", "La\u017FtName",
         [](AppState& state) { return readCustomer(state.company(), 1)->lastName; }},
        {"customer re-read under its lock", "Customer", "LastName", "La\u017FtName",
         [](AppState& state) {
             return rereadRecord(state, LockedRecord::Customer, 1)->value("LastName").toString();
         }},
        {"order re-read under its lock", "OrderHeader", "CustomerNumber", "Cu\u017FtomerNumber",
         [](AppState& state) {
             const qint64 order =
                 state.company().scalar("SELECT min(OrderNumber) FROM OrderHeader").toLongLong();
             return rereadRecord(state, LockedRecord::Order, order)
                 ->value("CustomerNumber")
                 .toString();
         }},
        {"company", "Company", "Address1", "Addre\u017Fs1",
         [](AppState& state) { return LoadCompany(state.company())->address1; },
         "UPDATE Company SET Address1 = '12 Main Street'"},
        {"contact", "Contact", "LastName", "La\u017FtName",
         [](AppState& state) {
             const qint64 contact =
                 state.company().scalar("SELECT min(ContactNumber) FROM Contact").toLongLong();
             return LoadContact(state.company(), contact)->lastName;
         }},
    };
    return all;
}

} // namespace

// A record is read by the model's columns: a column whose name equals a model column's only
// under Unicode's case folding, standing before it, is never taken for it, in a file the
// structure check never saw.
class RecordReadersTest : public QObject {
    Q_OBJECT
private slots:
    void aLookAlikeColumnIsNeverRead_data() {
        QTest::addColumn<int>("reader");
        for (int i = 0; i < int(recordReaders().size()); ++i) {
            QTest::newRow(recordReaders()[i].name) << i;
        }
    }
    void aLookAlikeColumnIsNeverRead() {
        QFETCH(int, reader);
        const RecordReader& under = recordReaders()[reader];
        DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        if (!under.stored.isEmpty()) {
            test::runSqlScript(fixture.dataPath() + "Ovra.mdb", under.stored);
        }
        test::SignedInState admin(fixture, 1);
        const QString stored = under.read(admin.state);
        QVERIFY(!stored.isEmpty());
        test::runSqlScript(
            fixture.dataPath() + "Ovra.mdb",
            test::lookAlikeColumnSql(under.table, under.column, under.lookAlike, "Mallory"));
        test::SignedInState again(fixture, 1);
        QCOMPARE(under.read(again.state), stored);
    }
};

OVRA_TEST(RecordReadersTest)

#include "RecordReadersTest.moc"
