#include "DataFolderFixture.h"
#include "ReportFill.h"
#include "ReportFixture.h"
#include "ReportLines.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "core/DateFormatting.h"
#include "customers/OrderListing.h"
#include "platform/StoredValues.h"
#include "platform/WallClock.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesReport.h"

#include <QLocale>
#include <QTest>
#include <algorithm>
#include <ctime>

using namespace ovra;
using namespace ovra::test;

namespace {

// The zone this process reads local times in, set through TZ as a user's session sets it (Qt 6.4
// reads it again once the C library has), until the one before comes back.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const QByteArray& zone)
        : wasSet_(qEnvironmentVariableIsSet("TZ")), before_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone() {
        if (wasSet_) {
            qputenv("TZ", before_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    bool wasSet_;
    QByteArray before_;
};

// The times of day stored on each day: its first and last seconds, and the hours the three
// zones' clocks skip (Havana's first, New York's and Berlin's third) or repeat (Berlin's third,
// New York's second).
const QStringList kTimes{"00:00:00", "00:30:00", "01:30:00", "02:30:00", "23:59:59"};
constexpr qint64 kFirstOrder = 2001;

} // namespace

// Orders stored on the days three time zones change their clocks, by the program in any zone or
// by another computer: under each of those zones every read by date puts each order in the day its
// text holds, shows the time stored, and a date alone is stored at midnight as text.
class ClockChangeDaysTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;
    OptionValues options_;
    qint64 customer_ = 0;
    qint64 item_ = 0;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        ReportFixture add(*db_);
        customer_ = add.addCustomer({QStringLiteral("Zone Traders"), QString(), QString()});
        const qint64 style = add.addStyle(QStringLiteral("Clock"), add.addLine("Clocks"));
        item_ = add.addItem({.number = QStringLiteral("CLK-1"), .style = style});
        options_ = storedOptions(*db_);
    }
    void cleanupTestCase() {
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }
    void cleanup() {
        db_->exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber >= ?"), {kFirstOrder});
    }

    void everyReadPutsAnOrderInItsStoredDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("summerOffset"); // seconds from UTC in July: the zone is in force
        QTest::addColumn<QDate>("day");
        const struct {
            const char* name;
            int summerOffset;
        } zones[] = {{"America/Havana", -4 * 3600},
                     {"Europe/Berlin", 2 * 3600},
                     {"America/New_York", -4 * 3600}};
        const struct {
            const char* name;
            QDate day;
        } days[] = {{"Havana and New York forward", {2024, 3, 10}},
                    {"Berlin forward", {2024, 3, 31}},
                    {"Berlin back", {2024, 10, 27}},
                    {"New York back", {2024, 11, 3}}};
        for (const auto& zone : zones) {
            for (const auto& day : days) {
                QTest::addRow("%s, %s", zone.name, day.name)
                    << QByteArray(zone.name) << zone.summerOffset << day.day;
            }
        }
    }
    void everyReadPutsAnOrderInItsStoredDay() {
        QFETCH(QByteArray, zone);
        QFETCH(int, summerOffset);
        QFETCH(QDate, day);
        const LocalTimeZone local(zone);
        QCOMPARE(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc(), summerOffset);

        ReportFixture add(*db_);
        const QString dayText = day.toString(Qt::ISODate);
        for (qsizetype i = 0; i < kTimes.size(); ++i) {
            const qint64 order = kFirstOrder + i;
            add.addOrder({.number = order,
                          .customer = customer_,
                          .orderDate = day,
                          .total = Currency::fromCents(700)});
            db_->exec(QStringLiteral("UPDATE OrderHeader SET OrderDate = ? WHERE OrderNumber = ?"),
                      {dayText + QLatin1Char(' ') + kTimes[i], order});
            add.addOrderLine(order, 1, item_, 1, Currency::fromCents(700));
        }

        // The list of the day: every order, at the time stored; none on the days around it.
        const OrderListing listing = OrdersOfDay(*db_, day, QString(), QStringLiteral("$"));
        QCOMPARE(listing.orderCount, int(kTimes.size()));
        QCOMPARE(listing.totalText(QStringLiteral("$")), QStringLiteral("$35.00"));
        for (qsizetype i = 0; i < kTimes.size(); ++i) {
            const QString header =
                FormatShortDate(wallClockTime(day, QTime::fromString(kTimes[i], Qt::ISODate))) +
                QStringLiteral("  Order# ") + QString::number(kFirstOrder + i) +
                QStringLiteral("  ");
            QVERIFY2(
                std::any_of(listing.rows.begin(), listing.rows.end(),
                            [&](const OrderListRow& row) { return row.text.startsWith(header); }),
                qPrintable(header));
        }
        for (const QDate& around : {day.addDays(-1), day.addDays(1)}) {
            QCOMPARE(OrdersOfDay(*db_, around, QString(), QStringLiteral("$")).orderCount, 0);
        }

        // Sales of the day alone, and of its month.
        ReportCriteria criteria;
        criteria.startDate = day;
        criteria.endDate = day;
        QCOMPARE(
            reportLines(ReportFill(*db_)([&](Database& reader) {
                return buildSalesReport(reader, criteria, {true, false, true, false}, options_);
            })),
            QStringList{FormatShortDate(day) + QStringLiteral("  ") + GetDayName(day) +
                        QStringLiteral("|5|35.00")});
        ReportCriteria year;
        chooseWholeYear(year, day.year());
        const ReportData months = ReportFill(*db_)(
            [&](Database& reader) { return buildSalesByMonthReport(reader, year, {}, options_); });
        QCOMPARE(months.header.value(QLocale::c().monthName(day.month(), QLocale::ShortFormat) +
                                     QStringLiteral("Total")),
                 QStringLiteral("35"));

        // A date alone, bound, as text, and as a date box reads it: midnight, as text.
        const QString midnight = dayText + QStringLiteral(" 00:00:00");
        db_->exec(QStringLiteral("UPDATE OrderHeader SET ShipDate = ? WHERE OrderNumber = ?"),
                  {day, kFirstOrder});
        QCOMPARE(
            db_->scalar(QStringLiteral("SELECT ShipDate FROM OrderHeader WHERE OrderNumber = ?"),
                        {kFirstOrder})
                .toString(),
            midnight);
        QCOMPARE(storedDate(day), midnight);
        QCOMPARE(storedDateTime(*ParseUserDate(FormatShortDate(day))), midnight);
    }
};

OVRA_TEST(ClockChangeDaysTest)
#include "ClockChangeDaysTest.moc"
