#include "reports/DamagedLinePrices.h"

#include "TestRegistry.h"
#include "platform/DamagedAmounts.h"
#include "platform/Database.h"

#include <QTest>
#include <functional>
#include <limits>

using namespace ovra;

namespace {

constexpr qint64 kHighest = std::numeric_limits<qint64>::max();

// One order line's quantity and price as stored, in columns of the lines' own kinds, read with
// the guard's columns and beside them the engine's product of the two.
class StoredLine {
public:
    StoredLine(const QVariant& quantity, const QVariant& price) : db_(Database::openInMemory()) {
        db_->exec(QStringLiteral("CREATE TABLE OrderDetail (Quantity LONG, Price CURRENCY)"));
        db_->exec(QStringLiteral("INSERT INTO OrderDetail VALUES (?, ?)"), {quantity, price});
    }

    // Visits the line with the guard having met it, and the engine's product.
    void read(const std::function<void(const DamagedLinePrices&, const QVariant&)>& visit) {
        DamagedLinePrices guard({});
        int lines = 0;
        db_->forEachStored(QStringLiteral("SELECT %1, Quantity * Price FROM OrderDetail")
                               .arg(DamagedLinePrices::guardedColumns()),
                           {}, [&](const StoredRow& row) {
                               ++lines;
                               QVERIFY(!guard.meet(row, 0));
                               visit(guard, row.variant(2));
                           });
        QCOMPARE(lines, 1);
    }

private:
    std::unique_ptr<Database> db_;
};

} // namespace

// A line's amount, worked out from its quantity and price as stored once the guard has passed
// them, is the engine's product of the two as the reports summed it: two counts multiplied as
// counts, a price kept as a real multiplied as reals and rounded to a count, Null as none; and a
// product beyond the range of money is refused as the engine's product beyond it is.
class DamagedLinePricesTest : public QObject {
    Q_OBJECT

private slots:
    void theAmountIsTheEnginesProduct_data() {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("price");
        QTest::newRow("counts") << QVariant(3) << QVariant(255000);
        QTest::newRow("a return") << QVariant(-2) << QVariant(255000);
        QTest::newRow("no quantity") << QVariant() << QVariant(255000);
        QTest::newRow("no price") << QVariant(3) << QVariant();
        QTest::newRow("no quantity of the highest price") << QVariant() << QVariant(kHighest);
        QTest::newRow("none of the highest price") << QVariant(0) << QVariant(kHighest);
        QTest::newRow("one of the highest price") << QVariant(1) << QVariant(kHighest);
        QTest::newRow("a price kept as a real") << QVariant(1234) << QVariant(10000.6);
        QTest::newRow("a real rounded half to even") << QVariant(-2) << QVariant(255000.25);
        QTest::newRow("a negative real") << QVariant(7) << QVariant(-12.5);
        QTest::newRow("a real near the limit") << QVariant(1) << QVariant(9.2e18);
        QTest::newRow("no quantity of a real") << QVariant() << QVariant(10000.6);
    }
    void theAmountIsTheEnginesProduct() {
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, price);
        StoredLine(quantity, price)
            .read([](const DamagedLinePrices& guard, const QVariant& product) {
                QCOMPARE(guard.amount(), summedAmount(product));
            });
    }

    void aProductBeyondMoneyIsRefused_data() {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("price");
        QTest::newRow("twice the highest count") << QVariant(2) << QVariant(kHighest);
        QTest::newRow("a return of the highest count") << QVariant(-2) << QVariant(kHighest);
        QTest::newRow("counts past 64 bits") << QVariant(2147483647) << QVariant(qint64(1) << 40);
        QTest::newRow("a real past the limit") << QVariant(2) << QVariant(9.2e18);
    }
    void aProductBeyondMoneyIsRefused() {
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, price);
        StoredLine(quantity, price)
            .read([](const DamagedLinePrices& guard, const QVariant& product) {
                QVERIFY_THROWS_EXCEPTION(MoneyOverflow, summedAmount(product));
                QVERIFY_THROWS_EXCEPTION(MoneyOverflow, guard.amount());
            });
    }
};

OVRA_TEST(DamagedLinePricesTest)
#include "DamagedLinePricesTest.moc"
