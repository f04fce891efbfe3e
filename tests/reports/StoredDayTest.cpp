#include "reports/StoredDay.h"

#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

using namespace ovra;

// Rows by date and time: a new day is told once, with its date and its text.
class StoredDayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void aNewDayIsToldOnce() {
        StoredDay day;
        QVERIFY(day.read(QStringLiteral("2005-03-15 09:30:00")));
        QCOMPARE(day.date(), QDate(2005, 3, 15));
        QCOMPARE(day.text(), QStringLiteral("15.03.2005"));
        QVERIFY(!day.read(QStringLiteral("2005-03-15 17:05:00")));
        QVERIFY(day.read(QStringLiteral("2005-03-16 00:00:00")));
        QCOMPARE(day.date(), QDate(2005, 3, 16));
        QCOMPARE(day.text(), QStringLiteral("16.03.2005"));
    }
};

OVRA_TEST(StoredDayTest)
#include "StoredDayTest.moc"
