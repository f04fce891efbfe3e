#include "DataFolderFixture.h"
#include "ReportLines.h"
#include "SalesFixture.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "books/TransactionList.h"
#include "mailing/EmailListBuilder.h"
#include "mailing/LabelBuilder.h"
#include "platform/DatabaseError.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptPrintRange.h"
#include "reports/CustomersReport.h"
#include "reports/ProfitLossReport.h"
#include "reports/ReceivablesReport.h"
#include "reports/SalesByMonthReport.h"
#include "reports/SalesByYearReport.h"
#include "reports/SalesReport.h"

#include <QLocale>
#include <QTest>
#include <functional>

using namespace ovra;
using namespace ovra::test;

namespace {

// One read that takes orders by their dates, made on the company as it stands.
using DateRead = std::function<void(Database&, const OptionValues&)>;

ReportCriteria march() {
    ReportCriteria criteria;
    criteria.startDate = kMarchFirst;
    criteria.endDate = kMarchLast;
    return criteria;
}

DateRead sales(SalesReportView view = {}, bool byOrderDate = true) {
    return [view, byOrderDate](Database& db, const OptionValues& options) {
        ReportCriteria criteria = march();
        criteria.isByOrderDate = byOrderDate;
        buildSalesReport(db, criteria, view, options);
    };
}

DateRead salesByMonth() {
    return [](Database& db, const OptionValues& options) {
        ReportCriteria criteria;
        chooseWholeYear(criteria, 2005);
        buildSalesByMonthReport(db, criteria, {}, options);
    };
}

DateRead salesByYear() {
    return [](Database& db, const OptionValues& options) {
        ReportCriteria criteria;
        chooseSalesByYearPeriod(criteria, 0, {2006, 12, 31});
        buildSalesByYearReport(db, criteria, {}, options, {2006, 12, 31});
    };
}

DateRead customers() {
    return [](Database& db, const OptionValues& options) {
        buildCustomersReport(db, march(), true, options);
    };
}

DateRead receivables(ReceivablesKind kind) {
    return [kind](Database& db, const OptionValues& options) {
        buildReceivablesReport(db, kind, {kMarchFirst, kMarchLast}, {}, options, kMarchLast);
    };
}

DateRead emailList() {
    return [](Database& db, const OptionValues&) {
        EmailListChoices choices;
        choices.toCustomer = 1e9;
        choices.allOrderDates = false;
        choices.start = kMarchFirst;
        choices.end = kMarchLast;
        selectEmailAddresses(db, choices);
    };
}

DateRead labelsOfADay() {
    return [](Database& db, const OptionValues&) {
        LabelBuilder(db, 1).ordersOfDay({2005, 3, 15}, true, false);
    };
}

DateRead receiptsByDates() {
    return [](Database& db, const OptionValues&) {
        ReceiptPrintRange range;
        range.choice = PrintRangeChoice::OrderDates;
        range.startDate = kMarchFirst;
        range.endDate = kMarchLast;
        selectReceiptsToPrint(db, range, 100);
    };
}

DateRead profitAndLoss(bool byPaidDate) {
    return [byPaidDate](Database& db, OptionValues options) {
        options.isGrossSalesFromOrderEntry = true;
        options.isGrossSalesByPaidDate = byPaidDate;
        buildProfitLoss(db, {2005, 1, 1}, {2005, 12, 31}, true, options);
    };
}

DateRead dailyGrossSales(bool byPaidDate) {
    return [byPaidDate](Database& db, const OptionValues&) {
        TransactionListRequest request;
        request.accountType = 1;
        request.period = {2005, 3};
        request.isGrossSalesFromOrderEntry = true;
        request.isGrossSalesByPaidDate = byPaidDate;
        LoadTransactionList(db, request);
    };
}

DateRead receipt() {
    return [](Database& db, const OptionValues& options) {
        buildReceipt(db, 1001, ReceiptKind::Receipt, options);
    };
}

// The sum of a report's figures in the column, as the report formats them.
Currency sumOf(const ReportData& data, int column) {
    Currency sum;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        sum += *Currency::parse(data.rowValues(row).value(column).remove(QLatin1Char(',')));
    }
    return sum;
}

Currency amountOf(QString text, const QString& symbol) {
    return *Currency::parse(text.remove(symbol).remove(QLatin1Char(',')));
}

} // namespace

Q_DECLARE_METATYPE(DateRead)

// Order dates left by another program in another form, met by every report, list and selection
// that takes orders by their dates: each refuses, naming the order (or the order line) and the
// value as stored, wherever the value's text sorts; a date of the program's own form counts in
// its day, and every total is the sum of its rows.
class DamagedOrderDatesTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;
    OptionValues options_;

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
        SalesFixture::add(*db_);
        options_ = storedOptions(*db_);
    }
    void cleanupTestCase() {
        db_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void aDamagedDateIsNamedWithItsOrder_data() {
        QTest::addColumn<DateRead>("read");
        QTest::addColumn<QString>("spoilt"); // table, column and record
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("named");
        const QString line = QStringLiteral("OrderDetail SET OrderDate = ? WHERE OrderNumber = 1001"
                                            " AND LineNumber = 2");
        const QString paidLine = QStringLiteral("OrderDetail SET PaidDate = ? WHERE OrderNumber ="
                                                " 1001 AND LineNumber = 2");
        const QString order1001 =
            QStringLiteral("OrderHeader SET OrderDate = ? WHERE OrderNumber = 1001");
        const QString paid1001 =
            QStringLiteral("OrderHeader SET PaidDate = ? WHERE OrderNumber = 1001");
        const QString order1002 =
            QStringLiteral("OrderHeader SET OrderDate = ? WHERE OrderNumber = 1002");
        const QString lineNamed = QStringLiteral("order date of order 1001, line 2");
        const struct {
            const char* name;
            DateRead read;
            QString spoilt;
            QString named;
        } reads[] = {
            {"Sales", sales(), line, lineNamed},
            {"Sales without dates or details", sales({false, false, false, false}), line,
             lineNamed},
            {"Sales by paid date", sales({}, false), paidLine,
             QStringLiteral("paid date of order 1001, line 2")},
            {"Sales by Month", salesByMonth(), line, lineNamed},
            {"Sales by Year", salesByYear(), line, lineNamed},
            {"Customers by Order Date, a line", customers(), line, lineNamed},
            {"Customers by Order Date, an order", customers(), order1001,
             QStringLiteral("order date of order 1001")},
            {"Accounts Receivable", receivables(ReceivablesKind::Unpaid), order1002,
             QStringLiteral("order date of order 1002")},
            {"Orders Not Shipped", receivables(ReceivablesKind::NotShipped), order1002,
             QStringLiteral("order date of order 1002")},
            {"the e-mail list by dates, an order", emailList(), order1001,
             QStringLiteral("order date of order 1001")},
            {"the e-mail list by dates, a line", emailList(), line, lineNamed},
            {"the labels of a day", labelsOfADay(), order1001,
             QStringLiteral("order date of order 1001")},
            {"the receipts of a range of dates", receiptsByDates(), order1001,
             QStringLiteral("order date of order 1001")},
            {"the receipt", receipt(), order1001, QStringLiteral("order date of order 1001")},
            {"Profit and Loss by order date", profitAndLoss(false), order1001,
             QStringLiteral("order date of order 1001")},
            {"Profit and Loss by paid date", profitAndLoss(true), paid1001,
             QStringLiteral("paid date of order 1001")},
            {"the daily gross sales by order date", dailyGrossSales(false), order1001,
             QStringLiteral("order date of order 1001")},
            {"the daily gross sales by paid date", dailyGrossSales(true), paid1001,
             QStringLiteral("paid date of order 1001")},
        };
        // Each sorts elsewhere among the dates of the program's own form: in March 2005, after
        // all of 2005, before every date, nowhere.
        const struct {
            const char* name;
            QVariant stored;
        } forms[] = {
            {"a date alone", QStringLiteral("2005-03-15")},
            {"a T between", QStringLiteral("2005-03-15T09:15:00")},
            {"a one-digit month", QStringLiteral("2005-3-15 00:00:00")},
            {"a one-digit hour", QStringLiteral("2005-03-15 9:05:00")},
            {"a number", qint64(20050315)},
            {"Null", QVariant()},
        };
        for (const auto& read : reads) {
            for (const auto& form : forms) {
                QTest::addRow("%s, %s", read.name, form.name)
                    << read.read << read.spoilt << form.stored << read.named;
            }
        }
    }
    void aDamagedDateIsNamedWithItsOrder() {
        QFETCH(DateRead, read);
        QFETCH(QString, spoilt);
        QFETCH(QVariant, stored);
        QFETCH(QString, named);
        const QString update = QStringLiteral("UPDATE ") + spoilt;
        const QString where = spoilt.mid(spoilt.indexOf(QLatin1String(" WHERE ")));
        const QString column = spoilt.section(QLatin1Char(' '), 2, 2);
        const QVariant sound =
            db_->scalar(QStringLiteral("SELECT %1 FROM %2%3")
                            .arg(column, spoilt.section(QLatin1Char(' '), 0, 0), where));
        db_->exec(update, {stored});
        std::optional<QString> refusal;
        try {
            read(*db_, options_);
        } catch (const DamagedStoredValue& error) {
            refusal = error.engineMessage();
        }
        db_->exec(update, {sound});
        QVERIFY2(refusal.has_value(), "made with a damaged date");
        QCOMPARE(*refusal,
                 QStringLiteral("The %1 (%2) is damaged: it is not a date and time as the program "
                                "stores them (YYYY-MM-DD HH:MM:SS), so no period can be said to "
                                "hold it, and nothing is worked out from it.")
                     .arg(named, stored.isNull() ? QStringLiteral("empty") : stored.toString()));
    }

    // The times of day an order and its lines carry in the program's own form: each line counts in
    // its day and month, each order in its day of sales beside the other orders of that day, and
    // the totals are the sums of the day rows.
    void aTimeOfDayKeepsALineInItsDay_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("midnight") << "2005-03-15 00:00:00";
        QTest::newRow("the first second") << "2005-03-15 00:00:01";
        QTest::newRow("the last second") << "2005-03-15 23:59:59";
    }
    void aTimeOfDayKeepsALineInItsDay() {
        QFETCH(QString, stored);
        const QString lines = QStringLiteral("UPDATE OrderDetail SET OrderDate = ? WHERE"
                                             " OrderNumber = 1001 AND LineNumber > 1");
        const QString paid =
            QStringLiteral("UPDATE OrderHeader SET PaidDate = ? WHERE OrderNumber = 1001");
        db_->exec(lines, {stored});
        db_->exec(paid, {QStringLiteral("2005-03-20") + stored.mid(10)});
        const ReportData days =
            buildSalesReport(*db_, march(), {true, false, true, false}, options_);
        ReportCriteria year;
        chooseWholeYear(year, 2005);
        const ReportData months = buildSalesByMonthReport(*db_, year, {}, options_);
        TransactionListRequest paidInMarch;
        paidInMarch.accountType = 1;
        paidInMarch.period = {2005, 3};
        paidInMarch.isGrossSalesFromOrderEntry = true;
        paidInMarch.isGrossSalesByPaidDate = true;
        const TransactionList sales = LoadTransactionList(*db_, paidInMarch);
        db_->exec(lines, {QDate(2005, 3, 15)});
        db_->exec(paid, {QDate(2005, 3, 20)});
        QCOMPARE(reportLines(days),
                 (QStringList{"3/1/2005  Tuesday|1|25.50", "3/15/2005  Tuesday|2|-11.00",
                              "3/20/2005  Sunday|1234|1,234.00", "3/25/2005  Friday|0|0.00",
                              "3/31/2005  Thursday|1|7.25"}));
        QCOMPARE(sumOf(days, 2),
                 amountOf(days.header.value("TotalSales"), options_.currencySymbol));
        QCOMPARE(days.header.value("TotalSales"), QStringLiteral("$1,255.75"));
        QCOMPARE(months.header.value("MarTotal"), QStringLiteral("1,256"));
        QStringList salesDays;
        for (const GrossSalesDay& day : sales.dailyGrossSales) {
            salesDays << QStringLiteral("%1|%2|%3")
                             .arg(day.salesDate.toString(Qt::ISODate),
                                  QString::number(day.orderCount), day.salesAmount.toPlainText());
        }
        QCOMPARE(salesDays,
                 (QStringList{"2005-03-10|1|1.00", "2005-03-20|2|1334.00", "2005-03-25|1|0.00"}));
    }
};

OVRA_TEST(DamagedOrderDatesTest)
#include "DamagedOrderDatesTest.moc"
