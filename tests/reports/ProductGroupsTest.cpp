#include "reports/ProductGroups.h"

#include "DataFolderFixture.h"
#include "ReportFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The items of the sales reports in the names' order of their numbers, which the number's own
// index (folding A to Z only) does not give where a number holds other letters.
class ProductGroupsTest : public QObject {
    Q_OBJECT

    DataFolderFixture fixture_;
    std::unique_ptr<Database> db_;

private slots:
    void initTestCase() {
        fixture_.installCompanyDatabase();
        db_ = fixture_.openCompany();
    }
    void cleanupTestCase() { db_.reset(); }

    void itemsFollowTheNamesOrderOfTheirNumbers() {
        ReportFixture rows(*db_);
        const qint64 style = rows.addStyle("Accented Numbers", rows.addLine("Fixture Line"));
        QHash<qint64, QString> numbers;
        for (const char* number : {"F3", "\u00C91", "E2", "d4"}) {
            numbers.insert(rows.addItem({.number = number, .style = style}), number);
        }
        QStringList order;
        for (const ProductGroup& item : productGroups(*db_, GroupLevel::Item)) {
            if (numbers.contains(item.key)) {
                order << numbers.value(item.key);
            }
        }
        QCOMPARE(order, QStringList({"d4", "\u00C91", "E2", "F3"}));
    }
};

OVRA_TEST(ProductGroupsTest)
#include "ProductGroupsTest.moc"
