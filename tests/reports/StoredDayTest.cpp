/*
 * Checks that StoredDay, fed rows of stored date-and-time values in order, reports each change of
 * day once and gives the day's text, with a German default locale, so texts read 15.03.2005.
 */
#include "reports/StoredDay.h"

#include "TestRegistry.h"
#include "platform/Database.h"

#include <QLocale>
#include <QTest>

using namespace ovra;

// Rows by date and time: a new day is told once, with its date and its text; a date that cannot
// be read has no day.
class StoredDayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void aNewDayIsToldOnce() {
        auto db = Database::openInMemory();
        db->execScript(QStringLiteral("CREATE TABLE Stored (Number LONG, Value DATETIME)"));
        db->exec(QStringLiteral("INSERT INTO Stored VALUES (1, '2005-03-15 09:30:00'),"
                                " (2, '2005-03-15 17:05:00'), (3, '2005-03-16 00:00:00'),"
                                " (4, '2005-03-16'), (5, '2005-03-16 00:00:00')"));
        StoredDay day;
        QList<bool> newDays;
        QStringList texts;
        db->forEachStored(QStringLiteral("SELECT Value FROM Stored ORDER BY Number"), {},
                          [&](const StoredRow& row) {
                              newDays << day.read(row, 0);
                              texts << (day.isDamaged() ? QStringLiteral("damaged") : day.text());
                          });
        // Row 2 repeats row 1's day, so it is not new. Row 3, at midnight, starts 16 March. Row 4,
        // a bare date with no time, is taken as damaged yet still reported as new. Row 5 is the
        // same day as row 3, but after the damaged row it counts as new again.
        QCOMPARE(newDays, (QList<bool>{true, false, true, true, true}));
        QCOMPARE(texts,
                 (QStringList{"15.03.2005", "15.03.2005", "16.03.2005", "damaged", "16.03.2005"}));
    }
};

OVRA_TEST(StoredDayTest)
#include "StoredDayTest.moc"
