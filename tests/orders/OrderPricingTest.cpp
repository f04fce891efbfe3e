/*
 * Tests the pure pricing functions. They cover the shipping charge by amount tiers, by item-count
 * tiers or by percent; tax from taxable lines or a typed tax; line amounts; percent discounts read
 * from two text boxes; customer price; total text; and the tax-change report. linesOf turns a
 * short text into PricedLine values. rules fills OptionValues the way stored options hold them and
 * builds ShippingRules::fromOptions from them. money parses an amount and is used only on texts
 * that parse.
 */
#include "orders/OrderPricing.h"

#include "TestRegistry.h"
#include "core/NumberFormatting.h"
#include "core/OptionValues.h"
#include "platform/DamagedAmounts.h"

#include <QTest>

using namespace ovra;

namespace {

Currency money(const QString& text) {
    return *Currency::parse(text);
}

// "3@50.00 -1@20.00 1@-5.00t": quantity @ unit price, "t" for a taxable line.
std::vector<PricedLine> linesOf(const QString& text) {
    std::vector<PricedLine> lines;
    // Empty parts are skipped, so "" gives no lines at all.
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool taxable = token.endsWith(QLatin1Char('t'));
        // "1@-5.00t" becomes a taxable line of 1 at -5.00.
        const QString plain = taxable ? token.chopped(1) : token;
        lines.push_back({plain.section(QLatin1Char('@'), 0, 0).toLongLong(),
                         money(plain.section(QLatin1Char('@'), 1)), taxable});
    }
    return lines;
}

ShippingRules rules(int method, const QList<double>& limits, const QList<double>& charges,
                    double percent = 0) {
    OptionValues options;
    options.shippingChargeMethod = method;
    for (int i = 0; i < limits.size(); ++i) {
        (method == 2 ? options.shippingQuantityLimits : options.shippingAmountLimits)[i + 1] =
            limits[i];
        (method == 2 ? options.shippingChargeByQuantity : options.shippingChargeByAmount)[i + 1] =
            charges[i];
    }
    // Only the method 3 rows set a percent.
    options.shippingPercent = percent;
    return ShippingRules::fromOptions(options);
}

} // namespace

class OrderPricingTest : public QObject {
    Q_OBJECT

private slots:
    void shippingCharge_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<double>>("limits");
        QTest::addColumn<QList<double>>("charges");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("charge");
        // Tiers are 5.00 up to 50.00, 8.00 up to 100.00 and 10.00 up to 200.00, each limit
        // included in its own tier.
        const QList<double> tiers{50, 100, 200};
        const QList<double> tierCharges{5, 8, 10};
        QTest::newRow("50.00 in the first tier") << 1 << tiers << tierCharges << 0.0 << "1@50.00"
                                                 << "5.00";
        // 50.01 is one cent past the first limit, so it falls into the 8.00 tier.
        QTest::newRow("50.01 in the second") << 1 << tiers << tierCharges << 0.0 << "1@50.01"
                                             << "8.00";
        QTest::newRow("200.00 in the last") << 1 << tiers << tierCharges << 0.0 << "2@100.00"
                                            << "10.00";
        // An amount above the last limit is charged 0.00, not the last tier.
        QTest::newRow("200.01 beyond every tier") << 1 << tiers << tierCharges << 0.0 << "1@200.01"
                                                  << "0.00";
        // A zero merchandise amount from a real line still takes the first tier.
        QTest::newRow("0.00 in the first") << 1 << tiers << tierCharges << 0.0 << "1@0.00"
                                           << "5.00";
        // A negative merchandise amount takes no tier at all.
        QTest::newRow("negative amount") << 1 << tiers << tierCharges << 0.0 << "-1@20.00"
                                         << "0.00";
        // With no lines the charge is 0.00, though a 0.00 line above took 5.00.
        QTest::newRow("no lines") << 1 << tiers << tierCharges << 0.0 << ""
                                  << "0.00";
        // Limits are compared to the cent: 50.01 fits a 50.01 limit.
        QTest::newRow("limit 50.01 holds 50.01")
            << 1 << QList<double>{50.01, 100} << tierCharges << 0.0 << "1@50.01"
            << "5.00";
        // 4 x 250000.00 = 1,000,000.00 sits exactly on the single limit, so it is charged 7.50.
        QTest::newRow("one limit of a million")
            << 1 << QList<double>{1000000} << QList<double>{7.5} << 0.0 << "4@250000.00"
            << "7.50";
        QTest::newRow("beyond the million")
            << 1 << QList<double>{1000000} << QList<double>{7.5} << 0.0 << "1@1000000.01"
            << "0.00";
        // Count tiers are 4.00 for 1, 6.00 up to 3 and 9.00 up to 10. Quantities across lines add
        // up, so 1 + 2 is a count of 3.
        const QList<double> counts{1, 3, 10};
        const QList<double> countCharges{4, 6, 9};
        QTest::newRow("count 1") << 2 << counts << countCharges << 0.0 << "1@5.00"
                                 << "4.00";
        QTest::newRow("count 2") << 2 << counts << countCharges << 0.0 << "2@5.00"
                                 << "6.00";
        QTest::newRow("count 3") << 2 << counts << countCharges << 0.0 << "1@5.00 2@1.00"
                                 << "6.00";
        QTest::newRow("count 11") << 2 << counts << countCharges << 0.0 << "11@1.00"
                                  << "0.00";
        // Quantities keep their sign in the count: 1 - 1 = 0, which takes no tier.
        QTest::newRow("count 0: one sold, one returned")
            << 2 << counts << countCharges << 0.0 << "1@5.00 -1@5.00"
            << "0.00";
        // A line with a negative price is left out of the count, so only the one sold item counts.
        QTest::newRow("a discount line is no item")
            << 2 << counts << countCharges << 0.0 << "1@50.00 1@-5.00"
            << "4.00";
        // 10% of 123.45 is 12.345, and the half cent rounds up to 12.35.
        QTest::newRow("10 percent of 123.45")
            << 3 << QList<double>{} << QList<double>{} << 10.0 << "1@123.45"
            << "12.35";
        // Merchandise of 20.00 - 50.00 with a count of 0 is charged nothing, even by percent.
        QTest::newRow("percent with count 0")
            << 3 << QList<double>{} << QList<double>{} << 10.0 << "1@20.00 -1@50.00"
            << "0.00";
        // With a count of 2 - 1 = 1, the percent applies to the negative amount: 10% of -30.00 is
        // -3.00.
        QTest::newRow("percent of a negative amount")
            << 3 << QList<double>{} << QList<double>{} << 10.0 << "2@10.00 -1@50.00"
            << "-3.00";
        // An unknown method still gives an amount, 0.00, unlike method 0 below.
        QTest::newRow("unknown method") << 7 << tiers << tierCharges << 0.0 << "1@50.00"
                                        << "0.00";
    }
    void shippingCharge() {
        QFETCH(int, method);
        QFETCH(QList<double>, limits);
        QFETCH(QList<double>, charges);
        QFETCH(double, percent);
        QFETCH(QString, lines);
        QFETCH(QString, charge);
        const std::optional<Currency> result =
            CalculateShipping(rules(method, limits, charges, percent), linesOf(lines));
        // Every row must produce an amount.
        QVERIFY(result);
        QCOMPARE(FormatAmount(*result), charge);
    }

    // A count whose charge tier cannot be told is refused, never charged by a wrapped count.
    void aCountBeyondTheTiersRangeIsRefused() {
        QVERIFY_THROWS_EXCEPTION(
            MoneyOverflow,
            CalculateShipping(rules(2, {1, 3, 10}, {4, 6, 9}), linesOf("1000000000000000@0.00")));
    }

    void typedShippingStays() {
        // Method 0 gives no amount, with lines or without, so the caller keeps the typed shipping.
        QVERIFY(!CalculateShipping(rules(0, {50}, {5}), linesOf("1@50.00")));
        QVERIFY(!CalculateShipping(rules(0, {50}, {5}), {}));
    }

    void tax_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("tax");
        // A rate of 0 keeps the amount typed in the tax box.
        QTest::newRow("rate 0 keeps a typed tax") << 0.0 << "5.00"
                                                  << "1@50.00t"
                                                  << "5.00";
        // The typed tax is read with its thousands separator.
        QTest::newRow("rate 0 keeps a large one") << 0.0 << "1,234.50"
                                                  << "1@50.00t"
                                                  << "1,234.50";
        // 7.25% of 50.00 is 3.625, which rounds to 3.63 and replaces the typed 5.00.
        QTest::newRow("rate 7.25 replaces it") << 7.25 << "5.00"
                                               << "1@50.00t"
                                               << "3.63";
        // Only the taxable 135.00 is taxed: 135.00 x 7.25% = 9.7875, which rounds to 9.79.
        QTest::newRow("only taxable lines") << 7.25 << "0.00"
                                            << "3@45.00t 2@10.00"
                                            << "9.79";
        QTest::newRow("rate 0 without a typed tax") << 0.0 << "0.00"
                                                    << "1@50.00t"
                                                    << "0.00";
        // With no lines the tax is 0.00 even when the rate is 0 and a tax was typed.
        QTest::newRow("no lines clear the box") << 0.0 << "5.00"
                                                << ""
                                                << "0.00";
    }
    void tax() {
        QFETCH(double, rate);
        QFETCH(QString, inBox);
        QFETCH(QString, lines);
        QFETCH(QString, tax);
        // The typed text is read with two decimals, and both the rate and the read amount are
        // dereferenced unchecked, so every row has to parse.
        QCOMPARE(FormatAmount(CalculateTax(linesOf(lines), *Percentage::fromStored(rate),
                                           *ReadTypedAmount(inBox, QString(), 2))),
                 tax);
    }

    void amountsOfLines() {
        const std::vector<PricedLine> lines = linesOf("3@45.00t -1@10.00 2@-5.00");
        // Merchandise is 135.00 - 10.00 - 10.00 = 115.00. Only the 135.00 line is taxable, and the
        // count is 3 - 1 = 2, with the negative-price line left out.
        QCOMPARE(merchandiseAmount(lines), money("115.00"));
        QCOMPARE(taxableAmount(lines), money("135.00"));
        QCOMPARE(shippingItemCount(lines), 2);
    }

    void discounts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("price");
        // An item discount gives the lowered price: 19.99 x 0.85 = 16.9915, shown as 16.99 through
        // the picture.
        QTest::newRow("15 percent off 19.99") << "item"
                                              << "19.99"
                                              << "15"
                                              << "0"
                                              << "16.99";
        // The picture groups thousands, so 1500.00 less 10% shows as "1,350.00".
        QTest::newRow("10 percent off 1,500.00") << "item"
                                                 << "1500.00"
                                                 << "10"
                                                 << "0"
                                                 << "1,350.00";
        // An order discount gives a negative amount: 10% of 250.00 shows as "-25.00".
        QTest::newRow("10 percent of an order of 250.00") << "order"
                                                          << "250.00"
                                                          << "10"
                                                          << ""
                                                          << "-25.00";
        // Two empty boxes read as 0%, and the zero keeps its minus sign in the text.
        QTest::newRow("empty boxes") << "order"
                                     << "250.00"
                                     << ""
                                     << ""
                                     << "-0.00";
        // The decimals box holds the digits after the point, so "5" is .5 and "05" is .05: 2.5%
        // and 2.05% of 100.00.
        QTest::newRow("decimal 5 is a half") << "order"
                                             << "100.00"
                                             << "2"
                                             << "5"
                                             << "-2.50";
        QTest::newRow("decimal 05 is five hundredths") << "order"
                                                       << "100.00"
                                                       << "2"
                                                       << "05"
                                                       << "-2.05";
        // A letter in the whole-number box gives no percent, which the empty expected price marks.
        QTest::newRow("letters are no percent") << "order"
                                                << "100.00"
                                                << "1a"
                                                << "5"
                                                << "";
    }
    void discounts() {
        QFETCH(QString, kind);
        QFETCH(QString, base);
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        QFETCH(QString, price);
        const std::optional<Percentage> typed = percentFromTexts(whole, decimals);
        // An empty expected price means the two texts must not give a percent.
        QCOMPARE(typed.has_value(), !price.isEmpty());
        if (!typed) {
            return;
        }
        const Percentage percent = *typed;
        const QString shown =
            kind == QLatin1String("item")
                ? FormatPicture(itemDiscountPrice(money(base), percent), "###,###,##0.00")
                : orderDiscountPriceText(orderDiscountAmount(money(base), percent));
        QCOMPARE(shown, price);
    }

    void customerDiscountOffTheListPrice() {
        const Percentage tenPercent = *Percentage::fromStored(10);
        // The list price loses the customer's percent: 50.00 becomes 45.00. A zero stays zero and
        // a negative price is left as it is.
        QCOMPARE(customerPrice(money("50.00"), tenPercent), money("45.00"));
        QCOMPARE(customerPrice(Currency(), tenPercent), Currency());
        QCOMPARE(customerPrice(money("-5.00"), tenPercent), money("-5.00"));
        // 19.99 x 0.875 = 17.49125, which shows as 17.49.
        QCOMPARE(FormatAmount(customerPrice(money("19.99"), *Percentage::fromStored(12.5))),
                 QStringLiteral("17.49"));
    }

    void totalText() {
        // The symbol goes before the grouped amount and the minus sign before the symbol. An empty
        // symbol gives the bare amount.
        QCOMPARE(orderTotalText(money("1234.5"), QStringLiteral("$")), QStringLiteral("$1,234.50"));
        QCOMPARE(orderTotalText(money("1234.5"), QString()), QStringLiteral("1,234.50"));
        QCOMPARE(orderTotalText(money("-3"), QStringLiteral("$")), QStringLiteral("-$3.00"));
    }

    void taxChangeReport() {
        // The report gives the old tax, the new tax and the rate. A whole rate shows one decimal
        // ("7.0%"), and the exempt flag adds a warning paragraph.
        QCOMPARE(taxChangedText(money("5"), money("9.79"), *Percentage::fromStored(7.25), false),
                 QStringLiteral("Tax changed from 5.00 to 9.79\n\nOrder taxed at 7.25%"));
        QCOMPARE(taxChangedText(Currency(), money("1234.5"), *Percentage::fromStored(7), true),
                 QStringLiteral("Tax changed from 0.00 to 1,234.50\n\nOrder taxed at 7.0%\n\n"
                                "Warning: Customer is Tax Exempt."));
    }
};

OVRA_TEST(OrderPricingTest)
#include "OrderPricingTest.moc"
