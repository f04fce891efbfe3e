#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowWalk.h"
#include "core/ui/AmountRoom.h"
#include "core/ui/FittingLabel.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

// The widest amount of the boxes' usual range.
const QString kUsualWidest = QStringLiteral("9,999,999.99");

bool showsWhole(const QLineEdit& box) {
    return QFontMetricsF(box.font()).horizontalAdvance(box.text()) <= amountTextRoom(&box);
}

} // namespace

// Every box that shows an amount the program put there, as a user opens its window on the sample
// company with the widest amount the box shows stored (near the widest money holds, where the
// window takes any stored amount; an order's lines, tax and shipping must still add up within
// money's range): the amount shows whole in the box, drawn smaller where it is wider than the
// box; and once the user types a short amount, the box is back at its own font with room for the
// widest amount of the usual range.
class AmountBoxesTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startProgram());
        QVERIFY(showProgram());
    }
    void cleanup() { stopProgram(); }

    void eachAmountBoxShowsItsAmountWhole_data() {
        QTest::addColumn<QString>("stored"); // writes the amount (bound twice at most)
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        const QString widest = "-100000000000000";
        const QString grouped = "-100,000,000,000,000.00";
        const QString plain = "-100000000000000.00";
        const auto row = [](const char* name, const QString& stored, const QString& amount,
                            const QString& shown, const QString& command, const QStringList& clicks,
                            const QString& window, const QString& box) {
            QTest::newRow(name) << stored << amount << shown << command << clicks << window << box;
        };
        const QString charges = "UPDATE OrderHeader SET Tax = ?, ShippingCharge = ?";
        const QStringList order{"cmdChangeOrder"};
        row("order tax", charges, widest, grouped, "mnuOrderEntry", order, "frmOrder", "txtTax");
        row("order shipping", charges, widest, plain, "mnuOrderEntry", order, "frmOrder",
            "txtShipping");
        row("order line price", "UPDATE OrderDetail SET Price = ?, Quantity = 1", widest, grouped,
            "mnuOrderEntry", {"cmdChangeOrder", "cmdChange"}, "frmOrder", "txtPrice");
        // An item's price beyond 99,999.99 is taken as damaged.
        const QString prices = "UPDATE Item SET RetailPrice = ?, WholesalePrice = ?";
        const QStringList item{"cmdChangeItem"};
        row("retail price", prices, "-99999.99", "-99,999.99", "mnuProducts", item, "frmUpdateItem",
            "txtRetailPrice");
        row("wholesale price", prices, "-99999.99", "-99,999.99", "mnuProducts", item,
            "frmUpdateItem", "txtWholesalePrice");
        row("inventory cost", "UPDATE InventoryTran SET Cost = ?", widest, grouped, "mnuInventory",
            {"cmdChange"}, "frmInventoryTran", "txtCost");
        row("transaction amount", "UPDATE [Transaction] SET Amount = ?", widest, grouped,
            "mnuAccountTransactions", {"cmdChange"}, "frmUpdateTransaction", "txtAmount");
        row("search from", "search", widest, plain, "mnuAccountTransactions", {"cmdSearch"},
            "frmSearchTrans", "txtAmount_0");
        row("search to", "search", widest, plain, "mnuAccountTransactions", {"cmdSearch"},
            "frmSearchTrans", "txtAmount_1");
        // The shipping table takes order totals up to 1,000,000.00 and charges up to 500.00.
        row("shipping table limit", "options", "1000000", "1,000,000.00", "mnuOptions",
            {"lblTab_1"}, "frmOptions", "txtM1OrderTotal_0");
        row("shipping table charge", "options", "500", "500.00", "mnuOptions", {"lblTab_1"},
            "frmOptions", "txtM1ShippingCharge_0");
    }
    void eachAmountBoxShowsItsAmountWhole() {
        QFETCH(QString, stored);
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QFETCH(QString, command);
        QFETCH(QStringList, clicks);
        QFETCH(QString, window);
        QFETCH(QString, box);
        AppState& state = program_->state;
        const Currency value = *Currency::parse(amount);
        if (stored == QLatin1String("search")) {
            state.books.search.amountFrom = value;
            state.books.search.amountTo = value;
        } else if (stored == QLatin1String("options")) {
            state.options.shippingAmountLimits.fill(value.toDouble());
            state.options.shippingChargeByAmount.fill(value.toDouble());
        } else {
            const QVariant bound = value.toVariant();
            program_->company().exec(stored, stored.count(QLatin1Char('?')) == 2
                                                 ? QVariantList{bound, bound}
                                                 : QVariantList{bound});
        }
        bool walked = false;
        QVERIFY(walkWindow(*program_, command, clicks, window, [&](QWidget& opened) {
            auto* amountBox = opened.findChild<QLineEdit*>(box);
            QVERIFY2(amountBox, qPrintable(box));
            QCOMPARE(amountBox->text(), shown);
            QVERIFY2(showsWhole(*amountBox), qPrintable(amountBox->text()));
            amountBox->setFocus();
            amountBox->selectAll();
            QTest::keyClicks(amountBox, QStringLiteral("5"));
            QCOMPARE(amountBox->font().pointSizeF(),
                     amountBox->parentWidget()->font().pointSizeF());
            QVERIFY(QFontMetricsF(amountBox->font()).horizontalAdvance(kUsualWidest) <=
                    amountTextRoom(amountBox));
            walked = true;
        }));
        QVERIFY(walked);
    }

    // Order Entry's total of the selected customer's orders: the usual widest at the label's own
    // font, a total beyond it whole and barely smaller, never squeezed by the buttons beside it.
    void theOrderTotalShowsNearFullSize_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("leastShare"); // of the label's own point size
        QTest::newRow("usual widest") << "9999999.99"
                                      << "$9,999,999.99" << 1.0;
        QTest::newRow("sixteen million") << "16000000"
                                         << "$16,000,000.00" << 0.85;
    }
    void theOrderTotalShowsNearFullSize() {
        QFETCH(QString, total);
        QFETCH(QString, shown);
        QFETCH(double, leastShare);
        program_->company().exec(QStringLiteral("UPDATE OrderHeader SET OrderTotal = ?"),
                                 {Currency::parse(total)->toVariant()});
        bool walked = false;
        QVERIFY(walkWindow(*program_, "mnuOrderEntry", {}, "frmOrderEntry", [&](QWidget& opened) {
            auto* label = opened.findChild<FittingLabel*>(QStringLiteral("lblTotalAmount"));
            QVERIFY(label);
            QCOMPARE(label->text(), shown);
            QVERIFY2(label->drawnFont().pointSizeF() >= leastShare * label->font().pointSizeF(),
                     qPrintable(QString::number(label->drawnFont().pointSizeF())));
            walked = true;
        }));
        QVERIFY(walked);
    }
};

OVRA_TEST(AmountBoxesTest)
#include "AmountBoxesTest.moc"
