/*
 * Tests Order Entry's order side built under a bare local widget, paired with a customer side that
 * either fails the test when asked anything or records the customers it is asked to select. Each
 * test starts the program and seeds the sample customers plus three orders: 11 and 13 for Bell
 * Farm, and 12 for Smithson Co. One test checks the listed orders, the count label, the selection
 * of row 0 and that AppState's customer is left alone. The other clicks By Date, Change, a
 * deselect and By Customer, then checks which customer the side asks the customer list to select.
 */
#include "customers/ui/OrderSide.h"

#include "ListClicks.h"
#include "NamedControl.h"
#include "OrderEntryFixture.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "customers/OrderList.h"
#include "customers/ui/CustomerListControls.h"
#include "shell/ui/MainWindow.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Order Entry's order side on its own: it lists the orders of the customer it is given, whatever
// customer AppState holds and without asking the customer side.
class OrderSideTest : public SampleCompanyTest {
    Q_OBJECT

    // A customer side that is never asked anything here.
    struct UnaskedCustomerList final : CustomerListControls {
        void emptySearchBox() override { QFAIL("the search box was emptied"); }
        void setListShown(bool) override { QFAIL("the customer list was shown or hidden"); }
        void clearList() override { QFAIL("the customer list was cleared"); }
        bool listSelecting(std::optional<qint64>) override {
            // QFAIL expands to a bare return, which cannot compile in a function returning bool,
            // so the failure is recorded with qFail and false is returned explicitly.
            QTest::qFail("the customers were listed", __FILE__, __LINE__);
            return false;
        }
    };

    // A customer side that notes the customers it is asked to select.
    struct NotingCustomerList final : CustomerListControls {
        QList<qint64> selecting; // 0: none
        // Emptying the search box and showing or hiding the list are allowed and ignored; only
        // clearing the list fails the test.
        void emptySearchBox() override {}
        void setListShown(bool) override {}
        void clearList() override { QFAIL("the customer list was cleared"); }
        bool listSelecting(std::optional<qint64> customer) override {
            // A nullopt request is recorded as 0, which is the field's marker for no customer.
            selecting << customer.value_or(0);
            return true;
        }
    };

private slots:
    void init() {
        QVERIFY(startProgram());
        Database& db = program_->company();
        useSampleCustomers(db);
        addOrder(db, FixtureOrder{11, kBellFarm, QDate(2024, 7, 10), 1000});
        addOrder(db, FixtureOrder{12, kSmithsonCo, QDate(2024, 7, 17), 2000});
        addOrder(db, FixtureOrder{13, kBellFarm, QDate(2024, 7, 17), 3000});
    }
    void cleanup() { stopProgram(); }

    void listsTheOrdersOfTheCustomerItIsGiven_data() {
        QTest::addColumn<qint64>("customer"); // 0: none
        QTest::addColumn<QList<qint64>>("orders");
        QTest::addColumn<QString>("count");
        // Bell Farm's orders come out as 13 (July 17) then 11 (July 10), later date first; order
        // 12 belongs to Smithson Co and must not appear.
        QTest::newRow("a customer with orders")
            << qint64(kBellFarm) << QList<qint64>{13, 11} << "2 Orders";
        QTest::newRow("a customer without orders")
            << qint64(kPatOBrien) << QList<qint64>{} << "No Orders";
        // A customer of 0 is turned into nullopt when passed to showOrdersOf.
        QTest::newRow("none") << qint64(0) << QList<qint64>{} << "No Orders";
    }
    void listsTheOrdersOfTheCustomerItIsGiven() {
        QFETCH(qint64, customer);
        QFETCH(QList<qint64>, orders);
        QFETCH(QString, count);
        // AppState holds a different customer than any row asks for, so the last check can show it
        // was neither used nor overwritten.
        program_->state.keys.customerNumber = kSmithsonCo;
        QWidget window;
        UnaskedCustomerList customers;
        // The side is built under the local widget so its controls can be looked up by name under
        // that widget.
        auto* side = new OrderSide(program_->state, *program_->window, customers, &window);
        side->start({});
        side->showOrdersOf(customer > 0 ? std::optional(customer) : std::nullopt);

        const OrderList& list = side->list();
        QList<qint64> listed;
        // Rows without a positive order number, and repeated rows of one order, are skipped, so
        // only the distinct orders in list order are compared.
        for (int row = 0; row < list.count(); ++row) {
            const qint64 order = list.orderNumberAt(row);
            if (order > 0 && !listed.contains(order)) {
                listed << order;
            }
        }
        QCOMPARE(listed, orders);
        if (orders.isEmpty()) {
            // With no orders, the list holds a single placeholder row.
            QCOMPARE(list.count(), 1);
            QCOMPARE(list.textAt(0), QStringLiteral("NO ORDERS"));
        }
        QCOMPARE(control<QLabel>(&window, "lblNumberOfOrders")->text(), count);
        const QModelIndexList selected =
            control<QListView>(&window, "lstOrders")->selectionModel()->selectedRows();
        // Exactly row 0 is selected in every case, including the placeholder row.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 0);
        QCOMPARE(program_->state.keys.customerNumber, qint64(kSmithsonCo));
    }

    // A Change by day takes up the order's customer: By Customer, with no order selected, looks
    // for that one, not for the one listed by customer before.
    void byCustomerWithNoOrderSelectedLooksForTheCustomerLastTakenUp() {
        program_->state.options.isListAllCustomers = true;
        program_->state.keys.customerNumber = kPatOBrien;
        // The Order window is registered with a callback that does nothing.
        program_->window->registerWindow(WindowId::Order, [] {});
        QWidget window;
        NotingCustomerList customers;
        auto* side = new OrderSide(program_->state, *program_->window, customers, &window);
        side->start({});
        // By customer, Bell Farm lists orders 13 and 11 only.
        side->showOrdersOf(kBellFarm);
        auto* orders = control<QListView>(&window, "lstOrders");

        // By Date lists all orders, so Smithson Co's order 12 gets a row to click.
        control<QPushButton>(&window, "cmdByDate")->click();
        clickRow(orders, side->list().rowOfOrder(12));
        control<QPushButton>(&window, "cmdChangeOrder")->click();
        // The row of order 12 is looked up again after Change rather than reused.
        const int changed = side->list().rowOfOrder(12);
        // A Ctrl-click on the selected row deselects it, leaving no order selected when By
        // Customer is pressed.
        clickRow(orders, changed, Qt::ControlModifier);
        QVERIFY(orders->selectionModel()->selectedIndexes().isEmpty());
        control<QPushButton>(&window, "cmdByCustomer")->click();

        // Smithson Co is expected, not Bell Farm, which was listed by customer before, nor Pat
        // O'Brien, which AppState held at the start.
        QCOMPARE(customers.selecting, QList<qint64>{kSmithsonCo});
    }
};

OVRA_TEST(OrderSideTest)
#include "OrderSideTest.moc"
