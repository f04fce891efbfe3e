#include "platform/DamagedDates.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QTest>

using namespace ovra;

// The reader of stored dates that another program may have left: the program's own form only,
// the same in C++ (from a row and from a value) and in the engine's test.
class DamagedDatesTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheProgramsOwnFormIsADate_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("day");
        const QDate march15(2026, 3, 15);
        QTest::newRow("date and time") << QVariant("2026-03-15 09:30:00") << march15;
        QTest::newRow("a date alone at midnight") << QVariant("2026-03-15 00:00:00") << march15;
        QTest::newRow("the last second") << QVariant("2026-12-31 23:59:59") << QDate(2026, 12, 31);
        QTest::newRow("a leap day") << QVariant("2024-02-29 00:00:00") << QDate(2024, 2, 29);
        QTest::newRow("no time") << QVariant("2026-03-15") << QDate();
        QTest::newRow("a T between") << QVariant("2026-03-15T09:15:00") << QDate();
        QTest::newRow("a one-digit day") << QVariant("2026-03-2 00:00:00") << QDate();
        QTest::newRow("a one-digit hour") << QVariant("2026-03-07 9:05:00") << QDate();
        QTest::newRow("a day the month lacks") << QVariant("2026-02-29 00:00:00") << QDate();
        QTest::newRow("hour 24") << QVariant("2026-03-15 24:00:00") << QDate();
        QTest::newRow("year 0") << QVariant("0000-03-15 00:00:00") << QDate();
        QTest::newRow("a blank after") << QVariant("2026-03-15 00:00:00 ") << QDate();
        QTest::newRow("a number") << QVariant(qint64(20260315)) << QDate();
        QTest::newRow("bytes of the form")
            << QVariant(QByteArray("2026-03-15 00:00:00")) << QDate();
        QTest::newRow("Null") << QVariant() << QDate();
    }
    void onlyTheProgramsOwnFormIsADate() {
        QFETCH(QVariant, stored);
        QFETCH(QDate, day);
        auto db = Database::openInMemory();
        db->execScript(QStringLiteral("CREATE TABLE Stored (Value DATETIME)"));
        db->exec(QStringLiteral("INSERT INTO Stored VALUES (?)"), {stored});
        int rows = 0;
        db->forEachStored(QStringLiteral("SELECT Value, ") +
                              damagedDateTest(QStringLiteral("Value")) +
                              QStringLiteral(" FROM Stored"),
                          {}, [&](const StoredRow& row) {
                              ++rows;
                              QCOMPARE(storedDayOf(row, 0), day);
                              QCOMPARE(storedDayOf(row.variant(0)), day);
                              QCOMPARE(row.integer(1), day.isValid() ? 0 : 1);
                          });
        QCOMPARE(rows, 1);
    }
};

OVRA_TEST(DamagedDatesTest)
#include "DamagedDatesTest.moc"
