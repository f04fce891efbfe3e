/*
 * Runs schema::UpgradeDatabase over company databases of the old layouts 3, 3.1, 4, 5 and 5.1
 * built by the old-database helpers, each in its own folder named after the test function and data
 * tag. The upgraded schema is compared with a freshly created company schema, and the tests check
 * that business rows survive, that old values are converted and that option rows are added.
 * Questions and notices go through ScriptedMessages or a hand-written Messages, with answers
 * queued beforehand. Other slots check that a failing step leaves the last good version and that
 * the copy aside, Ovra.pre-upgrade, holds the pre-upgrade state. The rest cover reading the stored
 * version, UpgradeClaim rows with the wait callback that concurrent starts use, and databases that
 * are refused without a write.
 */
#include "schema/UpgradeDatabase.h"

#include "HelperProcesses.h"
#include "HostileDatabases.h"
#include "OldDatabaseFixtures.h"
#include "ScriptedMessages.h"
#include "TestRegistry.h"
#include "ThisComputer.h"
#include "WorkingFileNames.h"
#include "core/OptionVocabulary.h"
#include "core/ProgramHolders.h"
#include "platform/ProgramEnded.h"
#include "platform/StoredValues.h"
#include "schema/DataModel.h"
#include "schema/LayoutVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using ovra::schema::Layout;
using ovra::test::ScriptedMessages;

// Registers Layout with Qt's metatype system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ovra::schema::Layout)

namespace {

// Every upgrade question, notice and warning checked below carries this title.
const QString kConvertTitle = QStringLiteral("Convert Ovra Database");

// As start-up opens it: the connection has its own copies of the report work tables.
std::unique_ptr<Database> openAtStartUp(const QString& path) {
    // Opens the connection and adds its work tables exactly as start-up does, so the upgrade meets
    // the same connection state a real start gives it.
    auto db = Database::open(path);
    schema::createConnectionWorkTables(*db);
    return db;
}

// Deletes any earlier fresh.db so Create starts from an empty file, then builds only the company
// schema and returns its listing as the reference every upgraded database must match.
QStringList freshTemplateSchema(const QString& folder) {
    const QString path = folder + QStringLiteral("/fresh.db");
    QFile::remove(path);
    const auto db = Database::open(path, Database::OpenMode::Create);
    schema::createCompanySchema(*db);
    return test::schemaOf(*db);
}

// Builds a bracket-quoted equality test per key joined with AND, e.g. {OrderNumber, LineNumber}
// gives "[OrderNumber] = ? AND [LineNumber] = ?"; the bound values must follow the same order.
QString keyCondition(const QStringList& keys) {
    QStringList parts;
    for (const QString& key : keys) {
        parts << QStringLiteral("[%1] = ?").arg(key);
    }
    return parts.join(QStringLiteral(" AND "));
}

// Right-justifies to 20 characters with leading spaces, e.g. "A12" becomes 17 spaces then "A12"; a
// longer string is kept whole.
QString padded(const char* number) {
    return QString::fromLatin1(number).rightJustified(20);
}

// Adds one data row per old layout, tagged by its version, for the slots that run on every layout.
void addLayouts() {
    QTest::addColumn<Layout>("layout");
    QTest::newRow("3") << Layout::V30;
    QTest::newRow("3.1") << Layout::V31;
    QTest::newRow("4") << Layout::V40;
    QTest::newRow("5") << Layout::V50;
    QTest::newRow("5.1") << Layout::V51;
}

} // namespace

class UpgradeDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Gives each test function and data row its own folder, e.g.
    // keepsEveryBusinessRow-3.1/Ovra.mdb, so copies aside and claims from one row never meet
    // another, and removes any earlier file before the helper writes a fresh database of that
    // layout.
    QString oldDatabase(Layout layout) {
        const QString path =
            dir_.filePath(QStringLiteral("%1-%2/Ovra.mdb")
                              .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                   QString::fromLatin1(QTest::currentDataTag())));
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        test::createOldCompanyDatabase(path, layout);
        return path;
    }

    static QString preUpgradeCopy(const QString& path) {
        // The copy aside lives beside the database, in the same folder.
        return QFileInfo(path).dir().filePath(QStringLiteral("Ovra.pre-upgrade"));
    }

    // Null, with the test failed on the user's message, when the upgrade ends the program.
    std::unique_ptr<Database> upgraded(Layout layout, ScriptedMessages& messages) {
        // The caller must still QVERIFY the result, since qFail only records the failure and the
        // null return lets the slot stop.
        const QString path = oldDatabase(layout);
        auto db = openAtStartUp(path);
        try {
            schema::UpgradeDatabase(*db, path, messages);
        } catch (const ProgramEnded&) {
            QTest::qFail(qPrintable(messages.last().text), __FILE__, __LINE__);
            return nullptr;
        }
        return db;
    }

private slots:
    void reachesTheTemplateLayout_data() { addLayouts(); }
    // The whole schema listing must match a fresh template's, the version row must hold 6.0 and
    // the fixed date text, and foreign keys must be enforced on the connection afterwards.
    void reachesTheTemplateLayout() {
        QFETCH(Layout, layout);
        ScriptedMessages messages;
        const auto db = upgraded(layout, messages);
        QVERIFY(db);
        QCOMPARE(test::schemaOf(*db), freshTemplateSchema(dir_.path()));
        const Row version = db->query(QStringLiteral("SELECT * FROM ProgramVersion")).front();
        QCOMPARE(version.value(0).toFloat(), 6.0f);
        QCOMPARE(version.value(1).toString(), QStringLiteral("April 6, 2005"));
        QCOMPARE(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    void keepsEveryBusinessRow_data() { addLayouts(); }
    void keepsEveryBusinessRow() {
        QFETCH(Layout, layout);
        ScriptedMessages messages;
        const auto db = upgraded(layout, messages);
        QVERIFY(db);
        // Each old business row must be found by its primary key after the upgrade.
        for (const test::FixtureRow& expected : test::oldBusinessRows(layout)) {
            const schema::TableDefinition& table = schema::companyTable(expected.table);
            QVariantList key;
            // Key values are gathered in primaryKey order, matching fixture field names without
            // regard to case, so they bind in the same order keyCondition writes its placeholders.
            for (const QString& keyField : table.primaryKey) {
                for (const auto& [name, value] : expected.fields) {
                    if (name.compare(keyField, Qt::CaseInsensitive) == 0) {
                        key << value;
                    }
                }
            }
            const auto found = db->query(QStringLiteral("SELECT * FROM main.[%1] WHERE %2")
                                             .arg(table.name, keyCondition(table.primaryKey)),
                                         key);
            // Exactly one row must match; no match means the row was lost, and more than one means
            // the key no longer picks out a single row.
            QVERIFY2(found.size() == 1, qPrintable(expected.table));
            for (const auto& [name, value] : expected.fields) {
                // Fields that the steps drop or convert are checked on their own.
                if (table.field(name) == nullptr || name == QLatin1String("DisplayItemNumber")) {
                    continue;
                }
                // Values are compared as strings, so a number stored with a different type but the
                // same text still matches.
                QVERIFY2(found.front().value(name).toString() == value.toString(),
                         qPrintable(QStringLiteral("%1.%2 of %3")
                                        .arg(expected.table, name, key.first().toString())));
            }
        }
        const qint64 orders =
            db->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toLongLong();
        // Relies on Layout values ordering by version: 5.1 holds 7 orders, 5 holds 6, 4 holds 5,
        // and 3 and 3.1 hold 4.
        QCOMPARE(orders, layout >= Layout::V51   ? 7
                         : layout >= Layout::V50 ? 6
                         : layout >= Layout::V40 ? 5
                                                 : 4);
    }

    void convertsTheOldData_data() { addLayouts(); }
    void convertsTheOldData() {
        QFETCH(Layout, layout);
        ScriptedMessages messages;
        const auto db = upgraded(layout, messages);
        QVERIFY(db);
        // Collects the first column of every row as strings; in SQLite, || with any NULL operand
        // gives NULL, so the concatenated checks below also show that none of their fields is
        // NULL.
        const auto column = [&](const QString& sql) {
            QStringList values;
            for (const Row& row : db->query(sql)) {
                values << row.value(0).toString();
            }
            return values;
        };
        // Country descriptions by number, and the company row set to country 2 with empty first
        // and last names.
        QCOMPARE(column("SELECT StateDescription FROM Country ORDER BY CountryNumber"),
                 QStringList({"State", "Province", "State/Prov"}));
        QCOMPARE(column("SELECT CountryNumber || '/' || FirstName || '/' || LastName FROM Company"),
                 QStringList{"2//"});
        // The UNION of state and province tax rates collapses to a single 0, so every rate in both
        // tables is zero.
        QCOMPARE(column("SELECT DISTINCT TaxRate FROM State UNION SELECT TaxRate FROM Province"),
                 QStringList{"0"});
        QCOMPARE(column("SELECT Description FROM Color WHERE ColorNumber = 1"), QStringList{" "});
        // Customers 1 to 3 each get ContactByEmail -1, a display number such as 1.0, discount 0
        // and empty cell and fax numbers.
        QCOMPARE(column("SELECT CustomerNumber || ':' || ContactByEmail || ':' || "
                        "DisplayCustomerNumber || ':' || DiscountPct || ':' || CellPhone || "
                        "FaxNumber FROM Customer WHERE CustomerNumber <= 3 ORDER BY 1"),
                 QStringList({"1:-1:1.0:0:", "2:-1:2.0:0:", "3:-1:3.0:0:"}));
        // Orders older than layout 5: no card data, shipped on their order date.
        const QString noDate = storedDateTime(noDateMarker());
        // Order 1 reads as status 1 followed by its date 2004-03-01 00:00:00, with every card and
        // note field empty; order 4 reads as status 1 followed by the no-date marker.
        QCOMPARE(column("SELECT ShippedStatus || ShipDate || CCNumber || CCVCode || "
                        "CCExpirationMonth || CCExpirationYear || CCNotes || ShippingNotes "
                        "FROM OrderHeader WHERE OrderNumber IN (1, 4) ORDER BY OrderNumber"),
                 QStringList({"12004-03-01 00:00:00", "1" + noDate}));
        // Item numbers are right-justified to 20 characters and Taxable is -1 throughout. A number
        // that collides gets a suffix, a12 becoming a12-4, and a 26-letter number becomes the
        // first 18 letters plus -2, staying within 20 characters.
        QCOMPARE(
            column("SELECT DisplayItemNumber || '|' || Taxable FROM Item ORDER BY ItemNumber"),
            QStringList({padded("A12") + "|-1", padded("A12-3") + "|-1", padded("a12-4") + "|-1",
                         "ABCDEFGHIJKLMNOPQRST|-1", "ABCDEFGHIJKLMNOPQR-2|-1",
                         padded("A12-2") + "|-1", padded("B7") + "|-1"}));
        QCOMPARE(column("SELECT Cost FROM InventoryTran"), QStringList({"0", "0"}));
        QCOMPARE(column("SELECT count(*) FROM Account"), QStringList{"34"});
        // Security row 1 holds Administrator as both User and UserID, an empty password, the
        // no-date marker for log-in and log-out, and 100 'Y' characters.
        QCOMPARE(column("SELECT User || UserID || Password || LogIn || LogOut || SecurityString "
                        "FROM Security WHERE SecurityIDNumber = 1"),
                 QStringList{"AdministratorAdministrator" + noDate + noDate + QString(100, 'Y')});
        // The first message shown is the information notice listing each renamed item number in
        // the form "old" is now "new".
        const ScriptedMessages::Shown& note = messages.shown().front();
        QCOMPARE(note.kind, ScriptedMessages::Kind::Information);
        QCOMPARE(note.title, kConvertTitle);
        QVERIFY(note.text.contains(QStringLiteral("\"a12\" is now \"a12-4\"")));
        QVERIFY(note.text.contains(QStringLiteral("\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" is now "
                                                  "\"ABCDEFGHIJKLMNOPQR-2\"")));
    }

    // Only layouts 4 and 5.1 are run for payees.
    void givesEveryExpenseItsPayee_data() {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("4") << Layout::V40;
        QTest::newRow("5.1") << Layout::V51;
    }
    void givesEveryExpenseItsPayee() {
        QFETCH(Layout, layout);
        ScriptedMessages messages;
        const auto db = upgraded(layout, messages);
        QVERIFY(db);
        QStringList payees;
        for (const Row& row : db->query(QStringLiteral(
                 "SELECT PayeeNumber FROM [Transaction] ORDER BY TransactionNumber"))) {
            payees << row.value(0).toString();
        }
        // Income; matching; blanks around; case; unmatched twice; empty; shared description.
        QCOMPARE(payees, QStringList({"0", "1", "2", "1", "5", "5", "0", "3"}));
        // Exactly one payee above 4 was added, active, and the last message names it.
        const auto added = db->query(QStringLiteral("SELECT * FROM Payee WHERE PayeeNumber > 4"));
        QCOMPARE(added.size(), std::size_t(1));
        QCOMPARE(added.front().value("Description").toString(), QStringLiteral("New Vendor"));
        QCOMPARE(added.front().value("Status").toString(), QStringLiteral("A"));
        QVERIFY(messages.last().text.contains(QStringLiteral("New Vendor")));
    }

    void addsTheOptionRowsOfEachStep_data() { addLayouts(); }
    void addsTheOptionRowsOfEachStep() {
        QFETCH(Layout, layout);
        ScriptedMessages messages;
        const auto db = upgraded(layout, messages);
        QVERIFY(db);
        // Every vocabulary option must have exactly one row in the table named by its kind, with
        // the default value and description as strings.
        for (const OptionDefinition& option : optionVocabulary()) {
            const QString table =
                option.table == OptionTable::Number   ? QStringLiteral("NumberOptions")
                : option.table == OptionTable::String ? QStringLiteral("StringOptions")
                                                      : QStringLiteral("MemoOptions");
            const auto rows = db->query(
                QStringLiteral("SELECT Option, OptionDescription FROM %1 WHERE OptionNumber = ?")
                    .arg(table),
                {option.number});
            const QString name = QStringLiteral("%1 %2").arg(table).arg(option.number);
            // Row 1 comes back only when a 5.1 program re-created it.
            if (option.table == OptionTable::Number && option.number == 1 && layout < Layout::V51) {
                QVERIFY2(rows.empty(), qPrintable(name));
                continue;
            }
            QVERIFY2(rows.size() == 1, qPrintable(name));
            // Options whose createdBy is "T" are checked only for presence, not for value or
            // description.
            if (option.createdBy == QLatin1String("T")) {
                continue;
            }
            const QVariant expected = option.table == OptionTable::Number && option.number == 401
                                          ? QVariant(4.5) // the old shipping charge of row 10
                                          : option.defaultValue;
            QVERIFY2(rows.front().value(0).toString() == expected.toString(), qPrintable(name));
            QVERIFY2(rows.front().value(1).toString() == option.description, qPrintable(name));
        }
        // Number option 15 and options 201 to 208 must be gone from every upgraded database.
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM NumberOptions WHERE OptionNumber "
                                           "= 15 OR OptionNumber BETWEEN 201 AND 208"))
                     .toInt(),
                 0);
    }

    // The layout-4 database holds 5 orders, so adding 5 makes 10 and no question is asked, while
    // adding 6 makes 11 and the question appears. Answering yes gives status 1 with the order date
    // as ship date; answering no gives status 3 and the no-date marker.
    void asksForTheShippedStatusOfManyOrders_data() {
        QTest::addColumn<int>("addedOrders");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shipDateIsOrderDate");
        // The layout-4 fixture holds 5 orders.
        QTest::newRow("10 orders: shipped, no question") << 5 << false << false << 1 << true;
        QTest::newRow("11 orders, yes: shipped") << 6 << true << true << 1 << true;
        QTest::newRow("11 orders, no: not applicable") << 6 << false << true << 3 << false;
    }
    void asksForTheShippedStatusOfManyOrders() {
        QFETCH(int, addedOrders);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(int, status);
        QFETCH(bool, shipDateIsOrderDate);
        const QString path = oldDatabase(Layout::V40);
        auto db = openAtStartUp(path);
        // Added orders are numbered from 100 and dated from 2004-12-01, one day apart.
        for (int n = 0; n < addedOrders; ++n) {
            db->insert(QStringLiteral("OrderHeader"),
                       {{QStringLiteral("OrderNumber"), 100 + n},
                        {QStringLiteral("OrderDate"), storedDate(QDate(2004, 12, 1 + n))}});
        }
        ScriptedMessages messages;
        messages.answer(answer);
        schema::UpgradeDatabase(*db, path, messages);
        // Counts as asked only when a message with the convert title was shown and the first
        // message shown was a question.
        QCOMPARE(messages.showed(kConvertTitle) &&
                     messages.shown().front().kind == ScriptedMessages::Kind::Question,
                 asked);
        if (asked) {
            QVERIFY(messages.shown().front().text.endsWith(
                QStringLiteral("       NO = Shipped Status of N/A (Not Applicable)\n")));
        }
        // Order 1 comes from the old database itself, so its status shows what the answer did to
        // existing orders.
        const Row order =
            db->query(QStringLiteral("SELECT * FROM OrderHeader WHERE OrderNumber = 1")).front();
        QCOMPARE(order.value("ShippedStatus").toInt(), status);
        QCOMPARE(order.value("ShipDate").toString(), shipDateIsOrderDate
                                                         ? order.value("OrderDate").toString()
                                                         : storedDateTime(noDateMarker()));
    }

    void failedStepLeavesTheLastGoodVersion_data() {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("faultSql");
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<float>("versionLeft");
        // Rows a failing step adds itself, left behind by hand: the step stops in its middle.
        const QString unique = QStringLiteral("UNIQUE constraint failed");
        QTest::newRow("5.0 fails on a version-4 database")
            << Layout::V40 << "INSERT INTO NumberOptions (OptionNumber, Option) VALUES (40, 7)"
            << "5.0" << unique << 4.0f;
        QTest::newRow("5.1 fails on a version-5 database")
            << Layout::V50 << "INSERT INTO NumberOptions (OptionNumber, Option) VALUES (45, 7)"
            << "5.1" << unique << 5.0f;
        QTest::newRow("6.0 fails on a version-5.1 database")
            << Layout::V51 << "INSERT INTO NumberOptions (OptionNumber, Option) VALUES (600, 7)"
            << "6.0" << unique << 5.1f;
        QTest::newRow("a line of a missing order fails the relation check")
            << Layout::V50 << "INSERT INTO OrderDetail (OrderNumber, LineNumber) VALUES (99, 1)"
            << "5.1"
            << "refers to a row of OrderHeader that does not exist" << 5.0f;
        // Another program numbered a payee at the end of the range, or with a real beyond it:
        // the payee 6.0 makes of an unmatched payee text has no number after it.
        const QString noPayeeNumber =
            QStringLiteral("No new number can be given: the numbers of Payee (PayeeNumber) have "
                           "reached the highest the database can hold.");
        // A payee numbered 2^63-1, the largest 64-bit integer, or stored as the real 1e20 leaves
        // no number above it for the payee that step 6.0 creates.
        QTest::newRow("6.0 finds no number after a payee numbered 2^63-1")
            << Layout::V51
            << "INSERT INTO Payee (PayeeNumber, Status, Description) VALUES "
               "(9223372036854775807, 'A', 'Last')"
            << "6.0" << noPayeeNumber << 5.1f;
        QTest::newRow("6.0 finds no number after a payee numbered 1e20")
            << Layout::V51
            << "INSERT INTO Payee (PayeeNumber, Status, Description) VALUES (1e20, 'A', 'Last')"
            << "6.0" << noPayeeNumber << 5.1f;
    }
    void failedStepLeavesTheLastGoodVersion() {
        QFETCH(Layout, layout);
        QFETCH(QString, faultSql);
        QFETCH(QString, failingStep);
        QFETCH(QString, reason);
        QFETCH(float, versionLeft);
        const QString path = oldDatabase(layout);
        auto db = openAtStartUp(path);
        // Foreign keys are switched off only around the insert so the orphan order line can go in,
        // then back on so the upgrade runs with them enforced.
        db->exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->exec(faultSql);
        db->exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // Snapshot of every row before the run, compared after reopening once the step has failed.
        const QStringList before = test::contentsOf(*db);
        ScriptedMessages messages;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, schema::UpgradeDatabase(*db, path, messages));
        // The failure must end the program with a warning under the convert title naming the
        // failing step and the reason.
        QCOMPARE(messages.last().kind, ScriptedMessages::Kind::Warning);
        QCOMPARE(messages.last().title, kConvertTitle);
        QVERIFY2(messages.last().text.contains(QStringLiteral("step %1").arg(failingStep)) &&
                     messages.last().text.contains(reason),
                 qPrintable(messages.last().text));
        // Closes the connection and reopens from the file, so the checks read what was committed
        // on disk rather than connection state.
        db.reset();
        db = openAtStartUp(path);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 versionLeft);
        QCOMPARE(test::contentsOf(*db), before);
    }

    // The next start after a failed upgrade keeps the copy of the database as it was before the
    // upgrade began, not the half-upgraded one.
    void earlierStepsOfAFailedRunStay() {
        // Step 4.0 succeeds on the layout-3 database, then the inserted number option 36 makes the
        // next step fail, so the message reports the database is at version 4.0.
        const QString path = oldDatabase(Layout::V30);
        auto db = openAtStartUp(path);
        db->insert(QStringLiteral("NumberOptions"),
                   {{QStringLiteral("OptionNumber"), 36}, {QStringLiteral("Option"), 1}});
        const QStringList before = test::contentsOf(*db);
        ScriptedMessages messages;
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, schema::UpgradeDatabase(*db, path, messages));
        QVERIFY(messages.last().text.contains(QStringLiteral("at version 4.0")));
        QCOMPARE(db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 4.0f);
        // Account is made by step 4.0 and Contact by a later step, showing the committed step
        // stays while the failed one left nothing.
        QVERIFY(db->tableExists(QStringLiteral("Account")));
        QVERIFY(!db->tableExists(QStringLiteral("Contact")));

        // The next start goes on from version 4 once the stray row is gone.
        db->exec(QStringLiteral("DELETE FROM NumberOptions WHERE OptionNumber = 36"));
        ScriptedMessages retry;
        // With the stray row gone, the second run starts from version 4.0 and reaches the template
        // schema, adding number option 16.
        schema::UpgradeDatabase(*db, path, retry);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 6.0f);
        QCOMPARE(test::schemaOf(*db), freshTemplateSchema(dir_.path()));
        QCOMPARE(
            db->scalar(QStringLiteral("SELECT count(*) FROM NumberOptions WHERE OptionNumber = 16"))
                .toInt(),
            1);
        // The copy aside must still hold the layout-3 contents taken before the first run, not the
        // version-4.0 state the retry started from.
        const auto copy = Database::open(preUpgradeCopy(path), Database::OpenMode::ReadOnly);
        QCOMPARE(test::contentsOf(*copy), before);
    }

    // A copy aside that is not an older state of the database (left by another database, or
    // written wrong) is no promise kept: the upgrade replaces it.
    void replacesACopyAsideThatIsNotOlder_data() {
        // An empty file, a file that is not a database, and a database already at version 6 are
        // each not an older state of a 5.1 database.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a database") << QByteArray("half a copy");
        QTest::newRow("a database of version 6") << QByteArray("6");
    }
    void replacesACopyAsideThatIsNotOlder() {
        QFETCH(QByteArray, content);
        const QString path = oldDatabase(Layout::V51);
        const QString copyPath = preUpgradeCopy(path);
        if (content == "6") {
            // A database holding only a ProgramVersion table set to 6, which is newer than the 5.1
            // database being upgraded.
            Database::open(copyPath, Database::OpenMode::Create)
                ->execScript(QStringLiteral("CREATE TABLE ProgramVersion (ProgramVersion SINGLE);"
                                            "INSERT INTO ProgramVersion VALUES (6)"));
        } else {
            QFile file(copyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto db = openAtStartUp(path);
        const QStringList before = test::contentsOf(*db);
        ScriptedMessages messages;
        schema::UpgradeDatabase(*db, path, messages);
        const auto copy = Database::open(copyPath, Database::OpenMode::ReadOnly);
        // After the upgrade the copy aside must hold this database's pre-upgrade contents,
        // whatever was there before.
        QCOMPARE(test::contentsOf(*copy), before);
    }

    // No message box while a transaction is open: the step's question comes before its lock.
    void asksBeforeTheStepTakesTheWriteLock() {
        const QString path = oldDatabase(Layout::V40);
        auto db = openAtStartUp(path);
        // Eleven added orders on top of the 5 already there puts the count above ten, so the
        // upgrade asks its shipped-status question.
        for (int n = 0; n < 11; ++n) {
            db->insert(QStringLiteral("OrderHeader"), {{QStringLiteral("OrderNumber"), 100 + n}});
        }
        // Records whether the question came while the connection was inside a transaction, and
        // answers yes to it.
        class LockWitness final : public Messages {
        public:
            explicit LockWitness(Database& db) : db_(db) {}
            void warning(const QString&, const QString&) override {}
            void information(const QString&, const QString&) override {}
            bool question(const QString&, const QString&) override {
                asked = true;
                askedInTransaction = db_.inTransaction();
                return true;
            }
            bool asked = false;
            bool askedInTransaction = false;

        private:
            Database& db_;
        } witness(*db);
        schema::UpgradeDatabase(*db, path, witness);
        QVERIFY(witness.asked);
        QVERIFY(!witness.askedInTransaction);
        QCOMPARE(db->scalar(QStringLiteral("SELECT DISTINCT ShippedStatus FROM OrderHeader")), 1);
    }

    // A stored version that is not a finite number is no version at all: nothing is upgraded
    // and nothing copied, and the start-up reports that the database holds no version.
    void onlyAFiniteNumberIsAVersion_data() {
        // The value written into ProgramVersion, or none to delete the row, and the version
        // readLayoutVersion must return, invalid for none.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("6") << QVariant(6.0) << QVariant(6.0f);
        QTest::newRow("5.1 as text") << QVariant(QStringLiteral("5.1")) << QVariant(5.1f);
        QTest::newRow("nan") << QVariant(QStringLiteral("nan")) << QVariant();
        QTest::newRow("-inf") << QVariant(QStringLiteral("-inf")) << QVariant();
        QTest::newRow("words") << QVariant(QStringLiteral("six")) << QVariant();
        QTest::newRow("no row") << QVariant() << QVariant();
    }
    void onlyAFiniteNumberIsAVersion() {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, read);
        const QString path = oldDatabase(Layout::V51);
        auto db = openAtStartUp(path);
        if (stored.isValid()) {
            db->exec(QStringLiteral("UPDATE ProgramVersion SET ProgramVersion = ?"), {stored});
        } else {
            db->exec(QStringLiteral("DELETE FROM ProgramVersion"));
        }
        const std::optional<float> version = schema::readLayoutVersion(*db);
        // An empty optional becomes an invalid QVariant, so "no version" compares equal to the
        // invalid expectations.
        QCOMPARE(version ? QVariant(*version) : QVariant(), read);
        // With no readable version the upgrade must change no row and make no copy aside.
        if (!read.isValid()) {
            const QStringList before = test::contentsOf(*db);
            ScriptedMessages messages;
            schema::UpgradeDatabase(*db, path, messages);
            QCOMPARE(test::contentsOf(*db), before);
            QVERIFY(!QFile::exists(preUpgradeCopy(path)));
        }
    }

    void copiesTheDatabaseAsideFirst() {
        const QString path = oldDatabase(Layout::V50);
        auto db = openAtStartUp(path);
        const QStringList before = test::contentsOf(*db);
        ScriptedMessages messages;
        schema::UpgradeDatabase(*db, path, messages);
        const QString copyPath = QFileInfo(path).dir().filePath(QStringLiteral("Ovra.pre-upgrade"));
        const auto copy = Database::open(copyPath, Database::OpenMode::ReadOnly);
        QCOMPARE(test::contentsOf(*copy), before);
        // The copy must equal the pre-upgrade contents and must not be readable by other users.
        QVERIFY(!(QFile::permissions(copyPath) & QFileDevice::ReadOther));
    }

    // Programs started together on an old database: one claims the upgrade, asks its question
    // and upgrades while the others wait for its claim and then find the work done, and the copy
    // aside is the old database.
    void concurrentStartsUpgradeOnce() {
        const QString path = oldDatabase(Layout::V30);
        QStringList before;
        {
            auto db = openAtStartUp(path);
            // More than ten orders: the upgrade asks for their shipped status.
            for (int n = 0; n < 11; ++n) {
                db->insert(QStringLiteral("OrderHeader"),
                           {{QStringLiteral("OrderNumber"), 100 + n},
                            {QStringLiteral("OrderDate"), storedDate(QDate(2004, 12, 1 + n))}});
            }
            before = test::contentsOf(*db);
        }
        const QString gate = path + QStringLiteral(".go");
        // The helper program sits in this test binary's folder; each of the three copies gets the
        // database path and the gate file path.
        const QString tool =
            QCoreApplication::applicationDirPath() + QStringLiteral("/ovra-test-upgrader");
        constexpr int kPrograms = 3;
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < kPrograms; ++i) {
            auto program = std::make_unique<QProcess>();
            program->start(tool, {path, gate});
            programs.push_back(std::move(program));
        }
        // Well inside the test run's limit, even on a loaded machine.
        const std::chrono::seconds bound(240);
        // Each helper returns an error text, empty when all is well, within the bound given.
        const QString notReady = test::openGateWhenReady(programs, gate, bound);
        QVERIFY2(notReady.isEmpty(), qPrintable(notReady));
        const QString problems = test::finishAll(programs, bound);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        int asked = 0;
        for (const auto& program : programs) {
            // Each program that asked wrote the question text to its standard error, so counting
            // it over all three shows exactly one asked.
            asked += QString::fromLocal8Bit(program->readAllStandardError())
                         .count(QStringLiteral("Shipped Status of N/A"));
        }
        QCOMPARE(asked, 1);
        auto db = openAtStartUp(path);
        QCOMPARE(db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 6.0f);
        const QDir folder = QFileInfo(path).dir();
        const auto copy = Database::open(folder.filePath(QStringLiteral("Ovra.pre-upgrade")),
                                         Database::OpenMode::ReadOnly);
        QCOMPARE(test::contentsOf(*copy), before);
        // No working files may be left in the folder after all three programs finish.
        QCOMPARE(test::workingEntriesIn(folder.path()), QStringList());
    }

    // One program claims the upgrade before it asks its questions; another finds the claim and
    // waits, holding no lock, unless the claim's program has ended, or is on another computer
    // and the user says it no longer runs.
    void anotherProgramsClaimIsWaitedFor_data() {
        // Rows: a running claim on this computer is waited for; a claim on this computer that
        // names another start counts as ended and is taken over without a question; a claim from
        // another computer brings one question, and yes takes over while no waits.
        QTest::addColumn<QString>("claimant");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("askedToTakeOver");
        QTest::addColumn<bool>("waited");
        QTest::newRow("running on this computer") << "running" << false << false << true;
        QTest::newRow("killed on this computer") << "killed" << false << false << false;
        QTest::newRow("on another computer, still running") << "elsewhere" << false << true << true;
        QTest::newRow("on another computer, no longer running")
            << "elsewhere" << true << true << false;
    }
    void anotherProgramsClaimIsWaitedFor() {
        QFETCH(QString, claimant);
        QFETCH(bool, answer);
        QFETCH(bool, askedToTakeOver);
        QFETCH(bool, waited);
        const QString path = oldDatabase(Layout::V40);
        auto db = openAtStartUp(path);
        ProgramIdentity holder = thisProgram();
        if (claimant == QLatin1String("killed")) {
            // Same process ID with a different start tick, which the upgrade treats as a program
            // that has ended.
            holder.startTicks += 1;
        } else if (claimant == QLatin1String("elsewhere")) {
            holder = test::programOnAnotherComputer(QStringLiteral("office-2"));
        }
        test::leaveUpgradeClaim(*db, holder);
        ScriptedMessages messages;
        messages.answer(answer);
        struct StillWaiting {};
        bool writeLockFree = false;
        QStringList notices;
        // Called by the upgrade each time it waits. It proves the waiting side holds no write lock
        // by taking and committing an immediate transaction on a second connection, records the
        // notice, and on the third call throws to end the otherwise endless wait.
        const auto wait = [&](const QString& notice) {
            // The claim is all the other program holds while its user answers.
            auto other = Database::open(path);
            Transaction{*other, Transaction::Kind::Immediate}.commit();
            writeLockFree = true;
            notices.append(notice);
            if (notices.size() == 3) {
                throw StillWaiting{};
            }
        };
        bool didWait = false;
        try {
            schema::UpgradeDatabase(*db, path, messages, wait);
        } catch (const StillWaiting&) {
            didWait = true;
        }
        // A wait ends only through the throw, so didWait is true just when the upgrade was still
        // waiting on the third notice.
        QCOMPARE(didWait, waited);
        QCOMPARE(writeLockFree, waited);
        // Asked once at most, however long the wait.
        const auto questions =
            std::count_if(messages.shown().begin(), messages.shown().end(), [](const auto& shown) {
                return shown.kind == ScriptedMessages::Kind::Question;
            });
        QCOMPARE(questions, askedToTakeOver ? 1 : 0);
        if (waited) {
            QCOMPARE(notices.front(),
                     claimant == QLatin1String("elsewhere")
                         ? QStringLiteral("Waiting for the upgrade on office-2 to finish...")
                         : QStringLiteral("Waiting for the upgrade by another program on this "
                                          "computer to finish..."));
        }
        if (askedToTakeOver) {
            QCOMPARE(messages.shown().front().title, kConvertTitle);
            QCOMPARE(messages.shown().front().text,
                     QStringLiteral("The company database is being upgraded by a program "
                                    "(process %1) on the computer office-2.\n\nIf that program "
                                    "is no longer running, choose Yes to upgrade the database "
                                    "here. Choose No to wait until its upgrade has finished.")
                         .arg(holder.processId));
        }
        // A wait leaves the database at 4.0 with the claim table in place; a takeover upgrades to
        // 6.0 and removes the claim table.
        QCOMPARE(db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 waited ? 4.0f : 6.0f);
        QCOMPARE(db->tableExists(QStringLiteral("UpgradeClaim")), waited);
    }

    // The upgrade writes nothing into an old database that carries objects the program does not
    // make or lacks what the steps read: it names them and ends. The program's own old files,
    // a killed upgrade's among them, are upgraded.
    void anOldDatabaseIsJudgedBeforeItIsUpgraded_data() {
        // Every hostile database except those of layout 6.0, plus two of the program's own files:
        // -1 for the killed upgrade's file and -2 for one rewritten by SQL tools.
        QTest::addColumn<int>(
            "hostile"); // index into hostileDatabases(), or -1: the killed upgrade, -2: rewritten
        for (int i = 0; i < int(test::hostileDatabases().size()); ++i) {
            if (test::hostileDatabases()[i].layout != Layout::V60) {
                QTest::newRow(qPrintable(test::hostileDatabases()[i].name)) << i;
            }
        }
        QTest::newRow("killed upgrade's 5.1 file") << -1;
        QTest::newRow("5.1 file rewritten by SQL tools") << -2;
    }
    void anOldDatabaseIsJudgedBeforeItIsUpgraded() {
        QFETCH(int, hostile);
        const QString path = oldDatabase(Layout::V51);
        // Each data row turns the fresh 5.1 database into a hostile file, a killed upgrade's file,
        // or a file whose Customer.LastName was renamed away and back.
        if (hostile >= 0) {
            test::makeHostileDatabase(test::hostileDatabases()[hostile], path);
        } else if (hostile == -1) {
            test::makeOwnDatabase(test::OwnDatabase::KilledUpgrade, path);
        } else {
            // The engine re-quotes the column in its CHECK and its index.
            test::runSqlScript(path, "ALTER TABLE Customer RENAME COLUMN LastName TO LN; ALTER "
                                     "TABLE Customer RENAME COLUMN LN TO LastName");
        }
        const QString folder = QFileInfo(path).path();
        // Hash of the whole folder, so a refusal can be shown to have written nothing, not even a
        // copy aside.
        const QByteArray before = test::folderHash(folder);
        ScriptedMessages messages;
        auto db = openAtStartUp(path);
        // The program's own files must reach 6.0 and lose the claim table.
        if (hostile < 0) {
            // The killed upgrade's claim names no PID namespace, so the user is asked whether it
            // still runs.
            messages.answer(true);
            schema::UpgradeDatabase(*db, path, messages);
            QCOMPARE(
                db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                6.0f);
            QVERIFY(!db->tableExists(QStringLiteral("UpgradeClaim")));
            return;
        }
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, schema::UpgradeDatabase(*db, path, messages));
        QCOMPARE(messages.last().title, kConvertTitle);
        // The message lists the hostile entry's objects; for a database missing column
        // Customer.Email the wording changes from holding objects the program does not make to
        // lacking what it reads.
        QCOMPARE(messages.last().text,
                 QStringLiteral("The company database cannot be upgraded. It holds objects the "
                                "program does not make: %1.\n\nNothing was written to it.")
                     .arg(test::hostileDatabases()[hostile].named)
                     .replace(QStringLiteral("holds objects the program does not make: column "
                                             "Customer.Email"),
                              QStringLiteral("lacks what the program reads: column "
                                             "Customer.Email")));
        // Closes the connection before hashing the folder again, so the file is compared as the
        // refused upgrade left it.
        db.reset();
        QCOMPARE(test::folderHash(folder), before);
    }

    // An upgrade killed after its last step left its claim on a database of the current layout:
    // the next upgrade removes it once its program has certainly ended, the table with it.
    void aCurrentDatabaseLosesTheClaimOfAnEndedUpgrade_data() {
        // A claim that names this process with another start is removed; a claim from another
        // computer is kept.
        QTest::addColumn<QString>("claimant");
        QTest::addColumn<bool>("removed");
        QTest::newRow("killed on this computer") << "killed" << true;
        QTest::newRow("on another computer") << "elsewhere" << false;
    }
    void aCurrentDatabaseLosesTheClaimOfAnEndedUpgrade() {
        QFETCH(QString, claimant);
        QFETCH(bool, removed);
        ScriptedMessages messages;
        // The database is first brought to the current layout, then a claim is left on it as an
        // upgrade killed after its last step would leave one.
        const auto db = upgraded(Layout::V51, messages);
        QVERIFY(db);
        ProgramIdentity holder = thisProgram();
        if (claimant == QLatin1String("killed")) {
            holder.startTicks += 1;
        } else {
            holder = test::programOnAnotherComputer(QStringLiteral("office-2"));
        }
        test::leaveUpgradeClaim(*db, holder);
        schema::UpgradeDatabase(*db, db->path(), messages);
        QCOMPARE(db->tableExists(QStringLiteral("UpgradeClaim")), !removed);
    }

    // No to the question, then the claim passes to a program of a third computer: the question
    // comes once for each holder, and between them the start only waits.
    void theTakeOverQuestionComesOnceForEachHolder() {
        const QString path = oldDatabase(Layout::V40);
        auto db = openAtStartUp(path);
        ProgramIdentity holder = test::programOnAnotherComputer(QStringLiteral("office-2"));
        test::leaveUpgradeClaim(*db, holder);
        ScriptedMessages messages;
        // Two no answers are queued, one for each claim holder.
        messages.answer(false);
        messages.answer(false);
        struct StillWaiting {};
        QStringList notices;
        // On the second notice another connection replaces the claim with one from office-3; on
        // the fourth notice it throws to end the wait.
        const auto wait = [&](const QString& notice) {
            notices.append(notice);
            if (notices.size() == 2) {
                holder.hostName = QStringLiteral("office-3");
                auto other = Database::open(path);
                other->exec(QStringLiteral("DELETE FROM UpgradeClaim"));
                other->insert(QStringLiteral("UpgradeClaim"), holderFields(holder));
            } else if (notices.size() == 4) {
                throw StillWaiting{};
            }
        };
        QVERIFY_THROWS_EXCEPTION(StillWaiting, schema::UpgradeDatabase(*db, path, messages, wait));
        // Two questions in all, the second naming office-3, with two waiting notices per holder:
        // repeated waits for the same holder ask nothing new.
        QCOMPARE(messages.shown().size(), 2);
        QVERIFY(messages.shown()[1].text.contains(QStringLiteral("the computer office-3")));
        QCOMPARE(notices, QStringList({QStringLiteral("Waiting for the upgrade on office-2 to "
                                                      "finish..."),
                                       QStringLiteral("Waiting for the upgrade on office-2 to "
                                                      "finish..."),
                                       QStringLiteral("Waiting for the upgrade on office-3 to "
                                                      "finish..."),
                                       QStringLiteral("Waiting for the upgrade on office-3 to "
                                                      "finish...")}));
    }

    void leavesACurrentDatabaseAlone() {
        const QString path = oldDatabase(Layout::V51);
        {
            ScriptedMessages messages;
            auto db = openAtStartUp(path);
            schema::UpgradeDatabase(*db, path, messages);
        }
        const QString copyPath = QFileInfo(path).dir().filePath(QStringLiteral("Ovra.pre-upgrade"));
        // Removing the copy aside shows whether the second run writes a new one.
        QVERIFY(QFile::remove(copyPath));
        auto db = openAtStartUp(path);
        const QStringList before = test::contentsOf(*db);
        ScriptedMessages messages;
        // On a current database the upgrade must change no row, show no message and make no copy
        // aside.
        schema::UpgradeDatabase(*db, path, messages);
        QCOMPARE(test::contentsOf(*db), before);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!QFile::exists(copyPath));
    }
};

OVRA_TEST(UpgradeDatabaseTest)
#include "UpgradeDatabaseTest.moc"
