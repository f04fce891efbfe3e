/*
 * Tests paddedItemNumbers, which turns each old item number into a trimmed value cut to 20
 * characters and right-justified to width 20. Where two results would clash, ignoring case, later
 * items get a "-n" suffix. Each data row lists the old numbers and the expected new numbers before
 * padding. The test checks that one change comes back per item, in input order.
 */
#include "schema/UpgradeItemNumbers.h"

#include "TestRegistry.h"

#include <QTest>

using ovra::schema::ItemNumber;
using ovra::schema::paddedItemNumbers;

class UpgradeItemNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void padsAndKeepsNumbersUnique_data() {
        QTest::addColumn<QStringList>("oldNumbers");
        QTest::addColumn<QStringList>("newNumbers");
        QTest::newRow("right-aligned") << QStringList{"A12"} << QStringList{"A12"};
        QTest::newRow("blanks around are trimmed") << QStringList{"  A12 "} << QStringList{"A12"};
        QTest::newRow("longer than 20 is cut")
            << QStringList{"ABCDEFGHIJKLMNOPQRSTUVWX"} << QStringList{"ABCDEFGHIJKLMNOPQRST"};
        QTest::newRow("equal once trimmed")
            << QStringList{"A12", " A12"} << QStringList{"A12", "A12-2"};
        QTest::newRow("equal but for case")
            << QStringList{"ab", "AB", "Ab"} << QStringList{"ab", "AB-2", "Ab-3"};
        QTest::newRow("suffix taken by a later item")
            << QStringList{"A12", "A12 ", "A12-2"} << QStringList{"A12", "A12-3", "A12-2"};
        QTest::newRow("equal once cut keeps 20 characters")
            << QStringList{"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRSTV"}
            << QStringList{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQR-2"};
        QTest::newRow("two empty numbers") << QStringList{"", " "} << QStringList{"", "-2"};
    }
    void padsAndKeepsNumbersUnique() {
        QFETCH(QStringList, oldNumbers);
        QFETCH(QStringList, newNumbers);
        std::vector<ItemNumber> items;
        for (qsizetype i = 0; i < oldNumbers.size(); ++i) {
            // Item numbers are 1-based, so change i must report item i + 1.
            items.push_back({i + 1, oldNumbers[i]});
        }
        const auto changes = paddedItemNumbers(items);
        QCOMPARE(changes.size(), items.size());
        for (qsizetype i = 0; i < newNumbers.size(); ++i) {
            const auto& change = changes[std::size_t(i)];
            QCOMPARE(change.itemNumber, i + 1);
            QCOMPARE(change.oldNumber, oldNumbers[i]);
            QCOMPARE(change.newNumber, newNumbers[i].rightJustified(20));
            // suffixed is true exactly when the result differs from the trimmed, cut old number.
            // In "two empty numbers", " " becomes "-2", so that row is suffixed.
            QCOMPARE(change.suffixed, newNumbers[i] != oldNumbers[i].trimmed().left(20));
        }
    }
};

OVRA_TEST(UpgradeItemNumbersTest)
#include "UpgradeItemNumbersTest.moc"
