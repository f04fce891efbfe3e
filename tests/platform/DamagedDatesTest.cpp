/*
 * Checks how a stored date value is classified. Each case is bound into a DATETIME column of an
 * in-memory database and read back three ways: by readStoredDate from the row, by readStoredDate
 * from the row's QVariant, and inside the engine by the SQL that damagedDateTest and
 * absentDateTest build for the column. All three must agree on the kind, and the day is valid only
 * for a Date. A second table checks that StoredRow::day takes only ASCII digits in the program's
 * form.
 */
#include "platform/DamagedDates.h"

#include "TestRegistry.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"

#include <QTest>

using namespace ovra;

// Lets StoredDateKind be a QTest data column and be compared by QCOMPARE.
Q_DECLARE_METATYPE(ovra::StoredDateKind)

// The reader of stored dates that another program may have left: nothing (Null or empty text) is
// no date and no damage; the program's own form is a date; anything else is damaged. The same in
// C++ (from a row and from a value) and in the engine's test.
class DamagedDatesTest : public QObject {
    Q_OBJECT
private slots:
    void onlyTheProgramsOwnFormIsADate_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<StoredDateKind>("kind");
        QTest::addColumn<QDate>("day");
        const QDate march15(2026, 3, 15);
        const auto date = StoredDateKind::Date;
        const auto damaged = StoredDateKind::Damaged;
        const auto absent = StoredDateKind::Absent;
        QTest::newRow("date and time") << QVariant("2026-03-15 09:30:00") << date << march15;
        // The time part is required even at midnight, and only the day is kept from it.
        QTest::newRow("a date alone at midnight")
            << QVariant("2026-03-15 00:00:00") << date << march15;
        QTest::newRow("the last second")
            << QVariant("2026-12-31 23:59:59") << date << QDate(2026, 12, 31);
        QTest::newRow("a leap day")
            << QVariant("2024-02-29 00:00:00") << date << QDate(2024, 2, 29);
        QTest::newRow("the first year")
            << QVariant("0001-01-01 00:00:00") << date << QDate(1, 1, 1);
        // Null and empty text are Absent, but a single blank is Damaged, so only text with no
        // characters at all counts as nothing.
        QTest::newRow("Null") << QVariant() << absent << QDate();
        QTest::newRow("empty text") << QVariant("") << absent << QDate();
        QTest::newRow("no time") << QVariant("2026-03-15") << damaged << QDate();
        QTest::newRow("a T between") << QVariant("2026-03-15T09:15:00") << damaged << QDate();
        QTest::newRow("a one-digit day") << QVariant("2026-03-2 00:00:00") << damaged << QDate();
        QTest::newRow("a one-digit hour") << QVariant("2026-03-07 9:05:00") << damaged << QDate();
        // 2026 is not a leap year, so February 29 is refused here while the 2024 row accepts it.
        QTest::newRow("a day the month lacks")
            << QVariant("2026-02-29 00:00:00") << damaged << QDate();
        QTest::newRow("hour 24") << QVariant("2026-03-15 24:00:00") << damaged << QDate();
        // Year 0001 is the lowest year read as a date; 0000 is damaged.
        QTest::newRow("year 0000") << QVariant("0000-03-15 00:00:00") << damaged << QDate();
        QTest::newRow("a letter O in the year")
            << QVariant("2O26-12-03 00:00:00") << damaged << QDate();
        QTest::newRow("a letter in the day")
            << QVariant("2026-12-O3 00:00:00") << damaged << QDate();
        QTest::newRow("a leading blank") << QVariant(" 024-12-03 00:00:00") << damaged << QDate();
        QTest::newRow("a sign") << QVariant("+026-12-03 00:00:00") << damaged << QDate();
        QTest::newRow("a minus sign") << QVariant("-026-12-03 00:00:00") << damaged << QDate();
        QTest::newRow("a blank in the minutes")
            << QVariant("2026-12-03 00: 0:00") << damaged << QDate();
        // Fullwidth digits are digits to Unicode but not to this reader; even one among ASCII
        // digits damages the value.
        QTest::newRow("fullwidth digits")
            << QVariant(QString::fromUtf8("２０２６-１２-０３ ００:００:００")) << damaged
            << QDate();
        QTest::newRow("one fullwidth digit")
            << QVariant(QString::fromUtf8("2026-12-0３ 00:00:00")) << damaged << QDate();
        QTest::newRow("a blank") << QVariant(" ") << damaged << QDate();
        QTest::newRow("a blank after") << QVariant("2026-03-15 00:00:00 ") << damaged << QDate();
        // Only text can be a date: an integer is damaged, and so is a blob holding the very
        // characters of the form.
        QTest::newRow("a number") << QVariant(qint64(20260315)) << damaged << QDate();
        QTest::newRow("bytes of the form")
            << QVariant(QByteArray("2026-03-15 00:00:00")) << damaged << QDate();
        // An empty blob is damaged, although empty text is absent.
        QTest::newRow("no bytes") << QVariant(QByteArray("")) << damaged << QDate();
    }
    void onlyTheProgramsOwnFormIsADate() {
        QFETCH(QVariant, stored);
        QFETCH(StoredDateKind, kind);
        QFETCH(QDate, day);
        auto db = Database::openInMemory();
        db->execScript(QStringLiteral("CREATE TABLE Stored (Value DATETIME)"));
        // The value goes in as a bound parameter, so what is stored follows the QVariant's type
        // rather than an SQL literal.
        db->exec(QStringLiteral("INSERT INTO Stored VALUES (?)"), {stored});
        int rows = 0;
        // Columns 1 and 2 are the engine's own verdicts on the stored value, expected to be 0 or
        // 1.
        db->forEachStored(QStringLiteral("SELECT Value, %1, %2 FROM Stored")
                              .arg(damagedDateTest(QStringLiteral("Value")),
                                   absentDateTest(QStringLiteral("Value"))),
                          {}, [&](const StoredRow& row) {
                              ++rows;
                              // Both readers are checked in one loop, so the row reader and the
                              // variant reader must give the same kind and day.
                              for (const StoredDate& read :
                                   {readStoredDate(row, 0), readStoredDate(row.variant(0))}) {
                                  QCOMPARE(read.kind, kind);
                                  QCOMPARE(read.day, day);
                              }
                              // The SQL test must give 1 exactly when the C++ readers say Damaged,
                              // and 0 otherwise; the next line does the same for Absent.
                              QCOMPARE(row.integer(1), kind == StoredDateKind::Damaged ? 1 : 0);
                              QCOMPARE(row.integer(2), kind == StoredDateKind::Absent ? 1 : 0);
                          });
        // Without this count, a callback that never ran would skip every comparison inside it and
        // the row would pass.
        QCOMPARE(rows, 1);
    }

    // The quick read of the day alone that long lists use: only digits are digits there too.
    void theQuickReadOfADayTakesDigitsOnly_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("day");
        QTest::newRow("the program's form") << "2026-12-03 00:00:00" << QDate(2026, 12, 3);
        QTest::newRow("a letter O in the year") << "2O26-12-03 00:00:00" << QDate();
        QTest::newRow("a leading blank") << " 024-12-03 00:00:00" << QDate();
        QTest::newRow("a sign") << "+026-12-03 00:00:00" << QDate();
        QTest::newRow("a blank in the day") << "2026-12- 3 00:00:00" << QDate();
        // Year 0000 is refused by the quick read too, matching the full reader.
        QTest::newRow("year 0000") << "0000-12-03 00:00:00" << QDate();
    }
    void theQuickReadOfADayTakesDigitsOnly() {
        QFETCH(QString, stored);
        QFETCH(QDate, day);
        auto db = Database::openInMemory();
        // SELECT ? returns the bound text unchanged with no table, so row.day sees exactly the
        // string of the data row.
        db->forEachStored(QStringLiteral("SELECT ?"), {stored},
                          [&](const StoredRow& row) { QCOMPARE(row.day(0), day); });
    }
};

OVRA_TEST(DamagedDatesTest)
#include "DamagedDatesTest.moc"
