/*
 * Checks that GroupPositions, built from a list of product groups, returns each key's index in
 * that list and -1 for any key it does not hold. The rows cover neighbouring keys given out of
 * order, widely spread keys including one past the 32-bit range, a single key with its neighbours,
 * and an empty list.
 */
#include "TestRegistry.h"
#include "reports/ProductGroups.h"

#include <QTest>

using namespace ovra;

using Keys = QList<qint64>;
Q_DECLARE_METATYPE(Keys)

// A position is found by key whether the keys lie close together or far apart.
class GroupPositionsTest : public QObject {
    Q_OBJECT

private slots:
    void eachKeyFindsItsPosition_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<Keys>("missing");
        QTest::newRow("keys one after another, listed out of order")
            << Keys{3, 1, 2, 5} << Keys{0, 4, 6, -1, 40'000};
        QTest::newRow("keys far apart") << Keys{7, 40'000, 5'000'000'000, -3} << Keys{0, 8, 39'999};
        QTest::newRow("one key") << Keys{32'768} << Keys{32'767, 32'769};
        QTest::newRow("no keys") << Keys{} << Keys{0, 1};
    }
    void eachKeyFindsItsPosition() {
        QFETCH(Keys, keys);
        QFETCH(Keys, missing);
        std::vector<ProductGroup> groups;
        for (const qint64 key : keys) {
            groups.push_back({key, QString::number(key)});
        }
        const GroupPositions positions(groups);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // The expected position is the key's index in the given list, not its sorted rank: in
            // the first row key 3 is at 0 and key 5 at 3.
            QCOMPARE(positions.find(keys[i]), i);
        }
        for (const qint64 key : missing) {
            QCOMPARE(positions.find(key), qsizetype(-1));
        }
    }
};

OVRA_TEST(GroupPositionsTest)
#include "GroupPositionsTest.moc"
