#include "shell/SampleDateShift.h"

#include "DataFolderFixture.h"
#include "TestRegistry.h"
#include "platform/StoredValues.h"

#include <QTest>

using namespace ovra;

class SampleDateShiftTest : public QObject {
    Q_OBJECT
private slots:
    void movesADate_data() {
        QTest::addColumn<QDate>("sample");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("moved");
        QTest::newRow("into this month")
            << QDate(2003, 2, 3) << QDate(2024, 7, 17) << QDate(2024, 7, 3);
        QTest::newRow("the 6th") << QDate(2003, 12, 28) << QDate(2024, 7, 6) << QDate(2024, 7, 28);
        QTest::newRow("the 5th: month before")
            << QDate(2003, 12, 28) << QDate(2024, 7, 5) << QDate(2024, 6, 28);
        QTest::newRow("early January")
            << QDate(2003, 10, 9) << QDate(2024, 1, 4) << QDate(2023, 12, 9);
        QTest::newRow("31st into April")
            << QDate(2003, 1, 31) << QDate(2024, 4, 20) << QDate(2024, 4, 30);
        QTest::newRow("30th into February")
            << QDate(2003, 1, 30) << QDate(2023, 2, 20) << QDate(2023, 2, 28);
        QTest::newRow("29th into a leap February")
            << QDate(2003, 1, 29) << QDate(2024, 2, 20) << QDate(2024, 2, 29);
    }
    void movesADate() {
        QFETCH(QDate, sample);
        QFETCH(QDate, today);
        QFETCH(QDate, moved);
        QCOMPARE(ShiftedSampleDate(sample, today), moved);
    }

    void movesEveryDatedRowButEmptyDates() {
        test::DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        auto db = fixture.openCompany();
        db->exec("UPDATE OrderHeader SET OrderDate = '2003-01-31 14:30:00', ShipDate = ?",
                 {storedDateTime(noDateMarker())});
        MoveSampleDatesToCurrentMonth(*db, QDate(2024, 4, 20));
        for (const auto& row : db->query("SELECT OrderDate, ShipDate FROM OrderHeader")) {
            QCOMPARE(row.value(0).toString(), QStringLiteral("2024-04-30 00:00:00"));
            QVERIFY(isNoDateMarker(dateTimeFromStored(row.value(1))));
        }
        for (const char* sql :
             {"SELECT TransactionDate FROM InventoryTran", "SELECT OrderDate FROM OrderDetail",
              "SELECT TransactionDate FROM [Transaction]"}) {
            for (const auto& row : db->query(QString::fromLatin1(sql))) {
                const QDate date = dateTimeFromStored(row.value(0)).date();
                QVERIFY2(date.month() == 4 && date.year() == 2024, sql);
            }
        }
    }
};

OVRA_TEST(SampleDateShiftTest)
#include "SampleDateShiftTest.moc"
