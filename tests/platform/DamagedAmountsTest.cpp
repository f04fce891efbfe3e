/*
 * Tests money and item counts at the edge of their range and against damaged stored values.
 * Currency arithmetic throws MoneyOverflow once a result would pass the 64-bit count.
 * withCheckedSums turns a sum that goes beyond range, in C++ or in the engine, into a
 * DamagedStoredValue that names what was summed. damagedAmountTest, firstDamagedAmountKey and
 * damagedQuantityTest build SQL that lets the engine turn down the same values as
 * Currency::checkedFromStored and checkedQuantity. init opens amounts.db in a temporary directory
 * shared by all the tests, so each engine test drops and remakes its table for every data row.
 */
#include "platform/DamagedAmounts.h"

#include "TestRegistry.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/Quantity.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

using namespace ovra;

namespace {

// kMost and kLeast are the edges of the stored 64-bit count.
constexpr qint64 kMost = std::numeric_limits<qint64>::max();
constexpr qint64 kLeast = std::numeric_limits<qint64>::min();

} // namespace

class DamagedAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Stops the test at once if the temporary directory could not be made, before a database
        // is opened in it.
        QVERIFY(dir_.isValid());
        db_ =
            Database::open(dir_.filePath(QStringLiteral("amounts.db")), Database::OpenMode::Create);
    }
    // Closes the connection so that the next init can open the file again.
    void cleanup() { db_.reset(); }

    // Money arithmetic at the edge of the 64-bit count: exact up to it, refused past it.
    void arithmeticIsCheckedAtTheEdgeOfTheRange_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<qint64>("result");
        // (kMost - 1) + 1 lands exactly on kMost.
        QTest::newRow("sum at the top") << "+" << kMost - 1 << qint64(1) << true << kMost;
        QTest::newRow("sum past the top") << "+" << kMost << qint64(1) << false << qint64(0);
        // kLeast + (-1) is one below the lowest count.
        QTest::newRow("sum past the bottom") << "+" << kLeast << qint64(-1) << false << qint64(0);
        QTest::newRow("added at the top") << "+=" << kMost << qint64(0) << true << kMost;
        QTest::newRow("added past the top") << "+=" << kMost << kMost << false << qint64(0);
        QTest::newRow("difference at the bottom")
            << "-" << kLeast + 1 << qint64(1) << true << kLeast;
        QTest::newRow("difference past the bottom")
            << "-" << kLeast << qint64(1) << false << qint64(0);
        // 0 - kLeast = kMost + 1, one past the top, because the lowest count has no positive twin.
        QTest::newRow("difference past the top")
            << "-" << qint64(0) << kLeast << false << qint64(0);
        QTest::newRow("taken past the bottom") << "-=" << kLeast << kMost << false << qint64(0);
        // -(kLeast + 1) = kMost, while negating kLeast itself has no 64-bit result.
        QTest::newRow("negated least but one") << "neg" << kLeast + 1 << qint64(0) << true << kMost;
        QTest::newRow("negated least") << "neg" << kLeast << qint64(0) << false << qint64(0);
        QTest::newRow("product at the top") << "*" << kMost << qint64(1) << true << kMost;
        // kMost / 2 + 1 rounds up the half of an odd kMost, so doubling it gives kMost + 1.
        QTest::newRow("product past the top")
            << "*" << kMost / 2 + 1 << qint64(2) << false << qint64(0);
        // kLeast x -1 is the same as negating kLeast, and so is turned down.
        QTest::newRow("least times -1") << "*" << kLeast << qint64(-1) << false << qint64(0);
    }
    void arithmeticIsCheckedAtTheEdgeOfTheRange() {
        QFETCH(QString, operation);
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        QFETCH(bool, fits);
        QFETCH(qint64, result);
        const Currency a = Currency::fromStored(left);
        const Currency b = Currency::fromStored(right);
        // The "+=" and "-=" branches change a copy, so a keeps its value for comparison.
        const auto work = [&] {
            Currency value = a;
            if (operation == QLatin1String("+")) {
                return a + b;
            }
            if (operation == QLatin1String("-")) {
                return a - b;
            }
            if (operation == QLatin1String("neg")) {
                return -a;
            }
            if (operation == QLatin1String("*")) {
                // The product multiplies by the plain integer right, not by the amount b.
                return a * right;
            }
            if (operation == QLatin1String("+=")) {
                return value += b;
            }
            // Any other operation string is taken as "-=".
            return value -= b;
        };
        if (fits) {
            QCOMPARE(work().stored(), result);
        } else {
            // An overflow must throw; a wrapped result would show up as a wrong amount.
            QVERIFY_THROWS_EXCEPTION(MoneyOverflow, work());
        }
    }

    // A sum beyond the range, in C++ or in the engine, is refused naming what was summed; so is a
    // count of items summed past 64 bits.
    void sumsBeyondTheRangeNameWhatWasSummed() {
        const QString whose = QStringLiteral("the Test report");
        const auto sumInProgram = [] {
            return Currency::fromStored(kMost) + Currency::fromStored(kMost);
        };
        const auto sumInEngine = [this] {
            // The engine's own sum of kMost and 1 overflows inside SQL, and withCheckedSums must
            // report it in the same words as the program's overflows.
            return db_->scalar(QStringLiteral("SELECT sum(x) FROM (SELECT ? AS x UNION ALL"
                                              " SELECT ?)"),
                               {kMost, 1});
        };
        // A count of items past 64 bits is caught the same way.
        const auto countInProgram = [] { return addQuantities(kMost, 1); };
        for (const int where : {0, 1, 2}) {
            try {
                if (where == 0) {
                    withCheckedSums(whose, sumInProgram);
                } else if (where == 1) {
                    withCheckedSums(whose, sumInEngine);
                } else {
                    withCheckedSums(whose, countInProgram);
                }
                // Reached only if the sum was worked out instead of being turned down.
                QFAIL("a sum beyond the range was worked out");
            } catch (const DamagedStoredValue& refused) {
                // All three places give the same message with the report's name filled in.
                QCOMPARE(
                    refused.engineMessage(),
                    QStringLiteral("The sum of the Test report is beyond the range of money: a "
                                   "stored amount is damaged, and nothing is worked out from "
                                   "it."));
            }
        }
    }

    // The engine's test refuses exactly what the guard of stored amounts refuses, on the value as
    // the engine holds it.
    void theEngineTestRefusesWhatTheGuardRefuses_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("isAmount");
        QTest::newRow("a count") << QVariant(qint64(125000)) << true;
        QTest::newRow("the highest count") << QVariant(kMost) << true;
        QTest::newRow("the lowest count") << QVariant(kLeast) << true;
        QTest::newRow("a count held as a real") << QVariant(125000.0) << true;
        // 9.1e18 sits just below kMost, which is about 9.22e18, so it still converts.
        QTest::newRow("a real just inside") << QVariant(9.1e18) << true;
        QTest::newRow("null") << QVariant() << true;
        QTest::newRow("2e300") << QVariant(2e300) << false;
        // -1e19 is below kLeast, which is about -9.22e18.
        QTest::newRow("-1e19") << QVariant(-1e19) << false;
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false;
        QTest::newRow("digits as text") << QVariant(QStringLiteral("125000")) << false;
        QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << false;
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02")) << false;
    }
    void theEngineTestRefusesWhatTheGuardRefuses() {
        QFETCH(QVariant, stored);
        QFETCH(bool, isAmount);
        db_->exec(QStringLiteral("DROP TABLE IF EXISTS Amounts"));
        // No declared type: the engine holds the value as bound, as a damaged file may hold it.
        db_->exec(QStringLiteral("CREATE TABLE Amounts (Amount, Number INTEGER)"));
        // The value is bound exactly as the data row gives it, so a real, text or bytes is stored
        // as that type.
        db_->exec(QStringLiteral("INSERT INTO Amounts VALUES (?, 7)"), {stored});
        // Column 1 is the engine's test, 1 for damage and 0 otherwise. Column 2 gives the Number
        // of the first damaged row, or null when every row is sound.
        const std::vector<Row> rows = db_->query(
            QStringLiteral("SELECT Amount, %1, (SELECT %2 FROM Amounts) FROM Amounts")
                .arg(damagedAmountTest(QStringLiteral("Amount")),
                     firstDamagedAmountKey(QStringLiteral("Amount"), QStringLiteral("Number"))));
        QCOMPARE(Currency::checkedFromStored(rows.front().value(0)).has_value(), isAmount);
        // Worked case: the text "abc" gives 1 for the test and 7 as the key, while 125000 gives 0
        // and a null key.
        QCOMPARE(rows.front().value(1).toInt(), isAmount ? 0 : 1);
        QCOMPARE(rows.front().value(2).isNull(), isAmount);
        QCOMPARE(rows.front().value(2).toLongLong(), isAmount ? 0 : 7);
    }

    // Stored counts of items: the engine's test and the guard refuse the same values, everything
    // that is no whole number within a Long; a sum of counts is never wrapped.
    void theEngineTestRefusesTheCountsTheGuardRefuses_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("isCount");
        QTest::newRow("a count") << QVariant(qint64(-3)) << true;
        // 2147483647 is the highest 32-bit Long, and it is still accepted.
        QTest::newRow("the highest Long") << QVariant(qint64(2147483647)) << true;
        QTest::newRow("the lowest Long") << QVariant(qint64(-2147483648)) << true;
        QTest::newRow("null") << QVariant() << true;
        // One past the highest Long is turned down, even though it fits easily in 64 bits.
        QTest::newRow("past the highest Long") << QVariant(qint64(2147483648)) << false;
        QTest::newRow("past the lowest Long") << QVariant(qint64(-2147483649)) << false;
        QTest::newRow("10^15") << QVariant(qint64(1000000000000000)) << false;
        QTest::newRow("the lowest 64-bit count") << QVariant(kLeast) << false;
        // 2.5 is not a whole number of items.
        QTest::newRow("a fraction") << QVariant(2.5) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("3 mugs")) << false;
    }
    void theEngineTestRefusesTheCountsTheGuardRefuses() {
        QFETCH(QVariant, stored);
        QFETCH(bool, isCount);
        db_->exec(QStringLiteral("DROP TABLE IF EXISTS Counts"));
        db_->exec(QStringLiteral("CREATE TABLE Counts (Quantity)"));
        // Quantity has no declared type, so the bound value stays as given, damage included.
        db_->exec(QStringLiteral("INSERT INTO Counts VALUES (?)"), {stored});
        const Row row = db_->query(QStringLiteral("SELECT Quantity, %1 FROM Counts")
                                       .arg(damagedQuantityTest(QStringLiteral("Quantity"))))
                            .front();
        // The guard in C++ and the engine's test must agree on every row.
        QCOMPARE(checkedQuantity(row.value(0)).has_value(), isCount);
        QCOMPARE(row.value(1).toInt(), isCount ? 0 : 1);
    }

private:
    // One directory serves every test; only the connection is reopened by init and dropped by
    // cleanup.
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

OVRA_TEST(DamagedAmountsTest)
#include "DamagedAmountsTest.moc"
