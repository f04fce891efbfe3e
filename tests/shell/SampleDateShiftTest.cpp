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

    // Whatever day the company is made, its sample stays true: nothing is dated after today, no
    // order is shipped before it was ordered, and none is paid before it was ordered or shipped.
    void theSampleCompanyStaysValidAfterItsShift_data() {
        QTest::addColumn<QDate>("today");
        QTest::newRow("the 1st") << QDate(2024, 7, 1);
        QTest::newRow("the 5th") << QDate(2024, 7, 5);
        QTest::newRow("the 6th") << QDate(2024, 7, 6);
        QTest::newRow("the 14th") << QDate(2024, 7, 14);
        QTest::newRow("the last day of February") << QDate(2023, 2, 28);
        QTest::newRow("New Year's Day") << QDate(2025, 1, 1);
    }
    void theSampleCompanyStaysValidAfterItsShift() {
        QFETCH(QDate, today);
        test::DataFolderFixture fixture;
        fixture.installCompanyDatabase();
        auto db = fixture.openCompany();
        MoveSampleDatesToCurrentMonth(*db, today);
        const QString none = storedDateTime(noDateMarker());
        const QString endOfToday = storedDateTime(QDateTime(today, QTime(23, 59, 59)));
        for (const char* dated :
             {"InventoryTran.TransactionDate", "OrderHeader.OrderDate", "OrderHeader.ShipDate",
              "OrderHeader.PaidDate", "OrderDetail.OrderDate", "OrderDetail.PaidDate",
              "[Transaction].TransactionDate"}) {
            const QStringList parts = QString::fromLatin1(dated).split(QLatin1Char('.'));
            const qint64 ahead =
                db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 <> ? AND %2 > ?")
                               .arg(parts[0], parts[1]),
                           {none, endOfToday})
                    .toLongLong();
            QVERIFY2(ahead == 0, dated);
        }
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE (ShipDate <> ? "
                                           "AND ShipDate < OrderDate) OR (PaidDate <> ? AND "
                                           "PaidDate < max(OrderDate, ShipDate))"),
                            {none, none})
                     .toLongLong(),
                 qint64(0));
        QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE PaidDate <> ? "
                                           "AND PaidDate < OrderDate"),
                            {none})
                     .toLongLong(),
                 qint64(0));
    }
};

OVRA_TEST(SampleDateShiftTest)
#include "SampleDateShiftTest.moc"
