/*
 * Checks the functions that turn the shipping table's text boxes into stored option values and
 * show them back. typed builds boxes from what a user types, through ReadTypedBox with the
 * decimals of each kind; untouched rebuilds boxes from what ShownShippingTable produced.
 * ReadBackShippingTable writes the boxes into OptionValues and reports how many rows it dropped
 * and whether any box held no amount. The stored columns carry an entry before the first box,
 * which rowsOf skips before comparing.
 */
#include "settings/ShippingTable.h"

#include "TestRegistry.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace ovra;

// Lets the table kind be a QTest data column.
Q_DECLARE_METATYPE(ovra::ShippingTableKind)

namespace {

// The boxes as the user typed them; boxes not given are left empty.
ShippingTableBoxes<BoxAmount> typed(ShippingTableKind kind, const QStringList& limits,
                                    const QStringList& charges) {
    ShippingTableBoxes<BoxAmount> boxes;
    for (std::size_t i = 0; i < boxes.limits.size(); ++i) {
        // Boxes past the end of the given texts read an empty string.
        const auto text = [i](const QStringList& texts) {
            return qsizetype(i) < texts.size() ? texts[qsizetype(i)] : QString();
        };
        boxes.limits[i] =
            ReadTypedBox(text(limits), QStringLiteral("$"), shippingLimitDecimals(kind));
        boxes.charges[i] =
            ReadTypedBox(text(charges), QStringLiteral("$"), kShippingChargeDecimals);
    }
    return boxes;
}

// The boxes left as the window showed them.
ShippingTableBoxes<BoxAmount> untouched(const ShippingTableBoxes<ShownShippingBox>& shown) {
    ShippingTableBoxes<BoxAmount> boxes;
    for (std::size_t i = 0; i < boxes.limits.size(); ++i) {
        // Each box keeps the shown value as it was, a missing one included.
        boxes.limits[i] = BoxAmount{shown.limits[i].value};
        boxes.charges[i] = BoxAmount{shown.charges[i].value};
    }
    return boxes;
}

QList<double> rowsOf(const ShippingColumn& column) {
    // Skips the column's first element: box 0 matches stored element 1, as the read-back test
    // shows with 1250.5 stored at index 1.
    return QList<double>(column.begin() + 1, column.end());
}

QList<double> padded(QList<double> values) {
    // Expected rows are padded with zeros to the bracket count, as empty rows are stored.
    values.resize(OptionValues::kShippingBracketCount, 0.0);
    return values;
}

} // namespace

class ShippingTableTest : public QObject {
    Q_OBJECT
private slots:
    void tablesAreReadBackAndNormalised_data() {
        QTest::addColumn<ShippingTableKind>("kind");
        QTest::addColumn<QStringList>("limitTexts");
        QTest::addColumn<QStringList>("chargeTexts");
        QTest::addColumn<QList<double>>("limits");
        QTest::addColumn<QList<double>>("charges");
        QTest::addColumn<int>("dropped");
        const auto total = ShippingTableKind::ByOrderTotal;
        QTest::newRow("a limit below the one above is dropped")
            << total << QStringList{"100", "50", "200"} << QStringList{"5", "7", "9"}
            << QList<double>{100, 200} << QList<double>{5, 9} << 1;
        // Limits 0, 0, 50, 0, 30: the first row keeps its charge of 1, the later zero rows close
        // up without counting, 50 keeps charge 3, and 30, below 50, is the one row dropped.
        QTest::newRow("empty rows close up, then order is checked")
            << total << QStringList{"0", "0", "50", "0", "30"}
            << QStringList{"1", "2", "3", "4", "5"} << QList<double>{0, 50} << QList<double>{1, 3}
            << 1;
        QTest::newRow("equal limits drop the lower row")
            << total << QStringList{"50", "50"} << QStringList{"1", "2"} << QList<double>{50}
            << QList<double>{1} << 1;
        QTest::newRow("row 1 keeps its charge without a limit")
            << total << QStringList{"0"} << QStringList{"4.00"} << QList<double>{0}
            << QList<double>{4} << 0;
        // Charges are clamped to 0 through 500 and order-total limits to 1,000,000; grouped
        // "1,250.50" reads as 1250.5.
        QTest::newRow("clamps: charge 600 and -5, limit 2,000,000, grouped 1,250.50")
            << total << QStringList{"1,250.50", "2,000,000"} << QStringList{"600", "-5"}
            << QList<double>{1250.5, 1000000} << QList<double>{500, 0} << 0;
        // A lone comma with two digits after it, as in "12,5", is read as a decimal point, while
        // "1,250.50" still reads as grouping.
        QTest::newRow("a decimal comma") << total << QStringList{"1,250.50"} << QStringList{"12,5"}
                                         << QList<double>{1250.5} << QList<double>{12.5} << 0;
        // The 2,000,000 limit survives because item counts have no ceiling; 9 is below 12 and is
        // dropped.
        QTest::newRow("item counts have no upper bound; 12 then 9 drops row 2")
            << ShippingTableKind::ByItemCount << QStringList{"12", "9", "2000000"}
            << QStringList{"3", "4", "5"} << QList<double>{12, 2000000} << QList<double>{3, 5} << 1;
    }
    void tablesAreReadBackAndNormalised() {
        QFETCH(ShippingTableKind, kind);
        QFETCH(QStringList, limitTexts);
        QFETCH(QStringList, chargeTexts);
        QFETCH(QList<double>, limits);
        QFETCH(QList<double>, charges);
        QFETCH(int, dropped);
        // Starts from default options; only the columns of the chosen kind are compared.
        OptionValues options;
        const ShippingReadBack read =
            ReadBackShippingTable(kind, typed(kind, limitTexts, chargeTexts), options);
        QCOMPARE(read.dropped, dropped);
        QVERIFY(!read.notAnAmount);
        const bool byTotal = kind == ShippingTableKind::ByOrderTotal;
        QCOMPARE(rowsOf(byTotal ? options.shippingAmountLimits : options.shippingQuantityLimits),
                 padded(limits));
        QCOMPARE(
            rowsOf(byTotal ? options.shippingChargeByAmount : options.shippingChargeByQuantity),
            padded(charges));
    }

    // Totals are shown grouped with two decimals and 4.9995 shows as "5.00", yet reading the
    // untouched boxes back leaves the options equal, 4.9995 included, and drops nothing.
    void shownTextsReadBackUnchanged() {
        OptionValues options;
        options.shippingAmountLimits = {0, 1250.5, 1000000};
        options.shippingChargeByAmount = {0, 7.3, 4.9995};
        options.shippingQuantityLimits = {0, 12};
        const auto total = ShownShippingTable(ShippingTableKind::ByOrderTotal, options);
        QCOMPARE(total.limits[1].text, QStringLiteral("1,000,000.00"));
        QCOMPARE(total.charges[0].text, QStringLiteral("7.30"));
        QCOMPARE(total.charges[1].text, QStringLiteral("5.00"));
        QCOMPARE(ShownShippingTable(ShippingTableKind::ByItemCount, options).limits[0].text,
                 QStringLiteral("12"));
        const OptionValues before = options;
        const ShippingReadBack read =
            ReadBackShippingTable(ShippingTableKind::ByOrderTotal, untouched(total), options);
        QCOMPARE(read.dropped, 0);
        QCOMPARE(options, before);
    }

    // A typed box that holds no amount leaves its value as it was, and says so; a damaged stored
    // value is shown as an empty box, never as a guessed number.
    void boxesWithoutAnAmountKeepTheirValue() {
        // The NaN charge at index 2 shows as box 1 with no text and no value. "1e3" in box 0 is
        // not an amount, so notAnAmount is set and index 1 keeps 5; box 1 had no value, so index 2
        // stays NaN.
        OptionValues options;
        options.shippingAmountLimits = {0, 50, 100};
        options.shippingChargeByAmount = {0, 5, std::numeric_limits<double>::quiet_NaN()};
        const auto shown = ShownShippingTable(ShippingTableKind::ByOrderTotal, options);
        QCOMPARE(shown.charges[1].text, QString());
        QVERIFY(!shown.charges[1].value);
        ShippingTableBoxes<BoxAmount> boxes = untouched(shown);
        boxes.charges[0] = ReadTypedBox(QStringLiteral("1e3"), QStringLiteral("$"), 2);
        const ShippingReadBack read =
            ReadBackShippingTable(ShippingTableKind::ByOrderTotal, boxes, options);
        QVERIFY(read.notAnAmount);
        QCOMPARE(options.shippingChargeByAmount[1], 5.0);
        QVERIFY(std::isnan(options.shippingChargeByAmount[2]));
    }
};

OVRA_TEST(ShippingTableTest)
#include "ShippingTableTest.moc"
