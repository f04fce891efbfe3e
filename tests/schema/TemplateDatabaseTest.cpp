/*
 * Creates one company template database in a temporary folder with a fixed clock, opens it once,
 * and checks it against the schema definitions, the option vocabulary and the fixed and sample
 * rows the program expects. initTestCase must run before every other slot, since they all read the
 * shared db_ connection and refusesAnExistingFile needs the file it made to still be there. One
 * slot instead runs the data-making tool as a child process and checks the modes of the files it
 * writes. count is a shorthand that reads a single query value as an int.
 */
#include "schema/TemplateDatabase.h"

#include "TestRegistry.h"
#include "core/OptionVocabulary.h"
#include "platform/Clock.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"
#include "schema/DataModel.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace ovra;
using namespace ovra::schema;

class TemplateDatabaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Passed to FixedClock so the moment stored in LastBackupWarning is known exactly and can be
    // compared.
    const QDateTime now_{QDate(2024, 3, 15), QTime(10, 30, 5)};
    // Null until initTestCase opens the template, then shared by every slot for the whole run.
    std::unique_ptr<Database> db_;

    // Reads the first value of the query as an int; a NULL result reads as 0 through
    // QVariant::toInt, so count(*) and single-value columns both work.
    int count(const QString& sql, const QVariantList& params = {}) {
        return db_->scalar(sql, params).toInt();
    }

private slots:
    // QtTest runs this once before any other slot, so the template exists before anything reads
    // it.
    void initTestCase() {
        const QString path = dir_.filePath(QStringLiteral("Ovra60db.shell"));
        createTemplateDatabase(path, FixedClock(now_));
        db_ = Database::open(path);
    }

    // Creating over a path that already holds a database must throw DatabaseError and leave that
    // file as it was, which the Customer table check confirms.
    void refusesAnExistingFile() {
        QVERIFY_THROWS_EXCEPTION(
            DatabaseError, createTemplateDatabase(dir_.filePath(QStringLiteral("Ovra60db.shell")),
                                                  FixedClock(now_)));
        QVERIFY(db_->tableExists(QStringLiteral("Customer")));
    }

    // Column names are compared as ordered lists, so a reordered field fails as well as a missing
    // one. Index names are the table name, an underscore and the index name. Each table must have
    // as many foreign keys as relations, all cascading on update and delete.
    void holdsEveryTableFieldIndexAndRelation() {
        for (const TableDefinition& table : companyTables()) {
            QVERIFY2(db_->tableExists(table.name), qPrintable(table.name));
            QStringList expected;
            for (const FieldDefinition& field : table.fields) {
                expected << field.name;
            }
            QCOMPARE(db_->columnNames(table.name), expected);
            for (const IndexDefinition& index : table.indexes) {
                QVERIFY2(count(QStringLiteral("SELECT count(*) FROM sqlite_master "
                                              "WHERE type = 'index' AND name = ?"),
                               {table.name + QLatin1Char('_') + index.name}) == 1,
                         qPrintable(table.name + QLatin1Char('.') + index.name));
            }
            const auto keys = db_->query(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?)"),
                                         {table.name});
            QCOMPARE(keys.size(), table.relations.size());
            for (const Row& key : keys) {
                QCOMPARE(key.value(QStringLiteral("on_update")).toString(),
                         QStringLiteral("CASCADE"));
                QCOMPARE(key.value(QStringLiteral("on_delete")).toString(),
                         QStringLiteral("CASCADE"));
            }
        }
        // An empty result means no row anywhere refers to a missing parent row.
        QVERIFY(db_->query(QStringLiteral("PRAGMA foreign_key_check")).empty());
    }

    // The build's template and zip codes are every user's to read under the usual umask, as the
    // build's other files are, so that a user who did not build the program can start it.
    void theInstallationsFilesAreEveryUsersToRead() {
        // Destroyed at the end of the slot, which removes everything the tool wrote.
        const QTemporaryDir installation;
        QProcess maker;
        // The modifier runs in the child before the tool starts, so its files get umask 022; with
        // it, a file requested as 0666 ends up 0644.
        maker.setChildProcessModifier([] { ::umask(022); });
        maker.start(QStringLiteral(OVRA_BINARY_DIR "/ovra-make-data"),
                    {QStringLiteral(OVRA_ZIP_SOURCE), installation.path()});
        // Waits up to 120000 ms, two minutes, for the tool to finish.
        QVERIFY(maker.waitForFinished(120000));
        QVERIFY2(maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0,
                 maker.readAllStandardError().constData());
        for (const char* name : {"Ovra60db.shell", "ZipCodes.mdb"}) {
            struct stat made {};
            QVERIFY(
                ::stat(
                    QFile::encodeName(installation.filePath(QString::fromLatin1(name))).constData(),
                    &made) == 0);
            // Masking with 07777 drops the file-type bits and keeps permission, setuid, setgid and
            // sticky bits, so the mode must be exactly rw-r--r--.
            QCOMPARE(made.st_mode & 07777, mode_t(0644));
        }
    }

    void holdsTheFixedRows() {
        QCOMPARE(db_->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toFloat(),
                 6.0f);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ProgramVersion")), 1);
        QCOMPARE(count(QStringLiteral("SELECT CompactCounter FROM CompactCount")), 0);
        // The stored backup-warning moment must equal the fixed clock's moment after the same
        // wall-clock conversion.
        QCOMPARE(dateTimeFromStored(db_->scalar(
                     QStringLiteral("SELECT LastBackupWarning FROM LastBackupWarning"))),
                 wallClockTime(now_));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Company WHERE CompanyNumber = 1")), 1);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT StateDescription FROM Country WHERE "
                                            "CountryNumber = 2"))
                     .toString(),
                 QStringLiteral("Province"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Province")), 13);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Description FROM Color WHERE ColorNumber = 1"))
                     .toString(),
                 QStringLiteral(" "));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Size WHERE SizeNumber = 1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Account")), 34);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Subaccount")), 0);

        const auto admin = db_->query(QStringLiteral("SELECT * FROM Security"));
        QCOMPARE(admin.size(), size_t(1));
        QCOMPARE(admin[0].value(QStringLiteral("UserID")).toString(),
                 QStringLiteral("Administrator"));
        // The administrator's password is stored as empty text, and the next check shows it is not
        // NULL.
        QCOMPARE(admin[0].value(QStringLiteral("PassWord")).toString(), QString());
        QVERIFY(!admin[0].value(QStringLiteral("Password")).isNull());
        // The security string is 100 'Y' characters.
        QCOMPARE(admin[0].value(QStringLiteral("SecurityString")).toString(),
                 QString(100, QLatin1Char('Y')));
        // Both log-in and log-out hold the no-date marker rather than a real moment.
        QVERIFY(isNoDateMarker(dateTimeFromStored(admin[0].value(QStringLiteral("LogIn")))));
        QVERIFY(isNoDateMarker(dateTimeFromStored(admin[0].value(QStringLiteral("LogOut")))));
    }

    void statesStandWhereTheAddressDialogsLookForThem() {
        QStringList codes;
        for (const Row& row : db_->query(QStringLiteral("SELECT * FROM State"))) {
            codes << row.value(QStringLiteral("StateCode")).toString();
        }
        // Positions are taken in the order the query returns rows, so the codes at positions 58,
        // 60, 61 and 62 must match; 63 or 64 rows are accepted.
        QVERIFY(codes.size() >= 63 && codes.size() <= 64);
        QCOMPARE(codes.at(58), QStringLiteral("A1"));
        QCOMPARE(codes.at(60), QStringLiteral("A2"));
        QCOMPARE(codes.at(61), QStringLiteral("A3"));
        QCOMPARE(codes.at(62), QStringLiteral("A4"));
        QVERIFY(codes.contains(QStringLiteral("ME")));
        // No state carries a tax rate in the template.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM State WHERE TaxRate <> 0")), 0);
    }

    void holdsARowForEveryOption() {
        // Any option whose table is neither Number nor String is counted as a memo option.
        int numbers = 0, strings = 0, memos = 0;
        for (const OptionDefinition& option : optionVocabulary()) {
            (option.table == OptionTable::Number   ? numbers
             : option.table == OptionTable::String ? strings
                                                   : memos)++;
        }
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM NumberOptions")), numbers);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StringOptions")), strings);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM MemoOptions")), memos);
        // Number option 15 and options 201 to 208 must be absent, and no number or string option
        // may have a NULL value.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM NumberOptions WHERE Option IS NULL "
                                      "OR OptionNumber = 15 OR OptionNumber BETWEEN 201 AND 208")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM StringOptions WHERE Option IS NULL")),
                 0);
        QCOMPARE(db_->scalar(QStringLiteral("SELECT Option FROM NumberOptions WHERE "
                                            "OptionNumber = 306"))
                     .toLongLong(),
                 12615680);
    }

    void sampleDatesFallOnDaysOneToTwentyEight() {
        int checked = 0;
        for (const TableDefinition& table : companyTables()) {
            if (table.name == QLatin1String("LastBackupWarning")) {
                // The comment at this continue gives why this table is skipped.
                continue; // the moment the template was made, not a sample date
            }
            for (const FieldDefinition& field : table.fields) {
                if (field.type != FieldType::DateTime) {
                    continue;
                }
                // Names are bracket-quoted so a table or field whose name is an SQL keyword still
                // forms a valid query.
                for (const Row& row : db_->query(
                         QStringLiteral("SELECT [%1] FROM [%2]").arg(field.name, table.name))) {
                    const QDateTime value = dateTimeFromStored(row.value(0));
                    QVERIFY2(value.isValid(),
                             qPrintable(table.name + QLatin1Char('.') + field.name));
                    // Every stored date, sample or marker, must parse and fall on a day from 1 to
                    // 28.
                    QVERIFY2(value.date().day() <= 28,
                             qPrintable(table.name + QLatin1Char('.') + field.name));
                    ++checked;
                }
            }
        }
        // More than 40 checked values shows the loops read real rows, so the checks above cannot
        // pass on empty tables.
        QVERIFY(checked > 40);
        // Some orders are still open: not shipped, not paid.
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE PaidDate = ?"),
                      {noDateMarker()}) > 0);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE ShipDate = ?"),
                      {noDateMarker()}) > 0);
    }

    void sampleRowsAreConsistent() {
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM Customer")) >= 8);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM OrderHeader")) >= 6);
        QVERIFY(count(QStringLiteral("SELECT count(*) FROM ") + kTransactionTable) > 0);
        // Each display item number is 20 characters starting with a space, so a short number such
        // as A12 is right-justified behind 17 spaces.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Item WHERE length(DisplayItemNumber) "
                                      "<> 20 OR DisplayItemNumber NOT LIKE ' %'")),
                 0);
        // Each order's total is its lines, shipping and tax.
        const auto orders = db_->query(QStringLiteral(
            "SELECT h.OrderTotal, h.ShippingCharge + h.Tax + "
            "(SELECT sum(d.Quantity * d.Price) FROM OrderDetail d WHERE d.OrderNumber = "
            "h.OrderNumber) FROM OrderHeader h"));
        for (const Row& order : orders) {
            // Both sides are compared after conversion to long long.
            QCOMPARE(order.value(0).toLongLong(), order.value(1).toLongLong());
        }
        // Income transactions have no payee; expense transactions name one.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ") + kTransactionTable +
                       QStringLiteral(" WHERE (AccountType = 1) <> (PayeeNumber = 0)")),
                 0);
    }
};

OVRA_TEST(TemplateDatabaseTest)

#include "TemplateDatabaseTest.moc"
