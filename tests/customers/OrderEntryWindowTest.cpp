/*
 * Drives the order-entry window through the whole program that SampleCompanyTest starts, working
 * its controls by object name and checking labels, selections, messages, record locks and database
 * rows. init() adds the sample customers and four orders: 11 and 13 for kBellFarm, 12 for
 * kSmithsonCo and 14 for kPatOBrien, all but 11 on one day. Opened URLs are recorded instead of
 * opened. Modal dialogs are answered through state().runDialog and message boxes through
 * program_->messages, so nothing waits on a user. holdCompanyUntil has a second connection hold
 * the company so tests can check that lists are read away from the window thread.
 */
#include "customers/ui/OrderEntryWindow.h"

#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "NamedControl.h"
#include "OrderEntryFixture.h"
#include "SampleCompanyTest.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/DataFileNames.h"
#include "core/RecordLocks.h"
#include "core/ui/FittingLabel.h"
#include "customers/CustomerList.h"
#include "customers/OrderList.h"
#include "customers/ui/CustomerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <limits>

using namespace ovra;
using namespace ovra::test;

class OrderEntryWindowTest : public SampleCompanyTest {
    Q_OBJECT

    QStringList opened_;
    // A second connection to the company file. While it holds its exclusive transaction the
    // program's own reads of the company must wait.
    std::unique_ptr<Database> otherProgram_;
    // Fires once, runs the test's check and then drops the second connection, ending its hold.
    QTimer otherProgramLetsGo_;

    AppState& state() { return program_->state; }
    Database& db() { return program_->company(); }
    // Looked up on each call rather than kept, so after the window closes this gives null, as
    // aWindowClosedWhileItsListIsReadGetsNothing relies on.
    OrderEntryWindow* window() {
        return qobject_cast<OrderEntryWindow*>(program_->window->openChild(WindowId::OrderEntry));
    }
    template <typename T> T* control(const char* name) { return test::control<T>(window(), name); }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    QListView* customerView() { return control<QListView>("lstCustomers"); }
    QListView* orderView() { return control<QListView>("lstOrders"); }

    void open() {
        program_->window->runCommand(QStringLiteral("mnuOrderEntry"));
        QVERIFY(window());
        // Messages shown while opening are cleared so that each test's title checks start empty.
        program_->messages.clear();
    }
    void selectCustomer(qint64 customer) {
        // Selects by clicking the row the window's list gives for that internal number; the
        // QVERIFY stops the test if the customer is not listed.
        const int row = window()->customers().rowOfCustomer(customer);
        QVERIFY(row >= 0);
        clickRow(customerView(), row);
    }
    qint64 selectedCustomer() {
        const QModelIndexList rows = customerView()->selectionModel()->selectedRows();
        // 0 means no customer row is selected.
        return rows.isEmpty() ? 0 : window()->customers().customerNumberAt(rows.first().row());
    }
    int selectedCustomerRow() {
        const QModelIndexList rows = customerView()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    void selectOrderRow(int row) { clickRow(orderView(), row); }
    void selectOrder(qint64 order) {
        const int row = window()->orders().rowOfOrder(order);
        QVERIFY(row >= 0);
        selectOrderRow(row);
    }
    qint64 selectedOrder() {
        const QModelIndexList rows = orderView()->selectionModel()->selectedRows();
        // -1 when nothing is selected; a row that carries no order gives what orderNumberAt
        // returns for it, 0 in the tests below.
        return rows.isEmpty() ? -1 : window()->orders().orderNumberAt(rows.first().row());
    }
    // Counts every record lock in the company, whoever holds it.
    int locks() { return db().scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(); }
    // Another program's hold on the whole company, as a long write or a back-up takes it, until
    // `whileHeld` has run on the window thread: a read on the window thread itself would run no
    // timer while it waited, and would give up at its busy timeout.
    void holdCompanyUntil(const std::function<void()>& whileHeld) {
        otherProgram_ = Database::open(fixture_->dataPath() + kCompanyDatabaseFile);
        otherProgram_->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        // Drops connections from an earlier call in the same test so that only this whileHeld
        // runs.
        otherProgramLetsGo_.disconnect();
        otherProgramLetsGo_.setSingleShot(true);
        connect(&otherProgramLetsGo_, &QTimer::timeout, this, [this, whileHeld] {
            whileHeld();
            otherProgram_.reset();
        });
        // The timer fires 100 ms later only if the window thread keeps running its event loop
        // while the list is read; otherwise the hold never ends and wasBusy stays false.
        otherProgramLetsGo_.start(100);
    }
    void lockByAnotherUser(LockedRecord record, qint64 key) {
        // User 2 is another signed-in user, so the window treats the record as locked by someone
        // else.
        QVERIFY(insertRecordLock(db(), 2, QDateTime(QDate(2024, 7, 17), QTime(9, 0)), record, key));
    }
    // Answers the next modal dialog: fills boxes by objectName, then OK or Cancel.
    void answerDialog(bool ok, QMap<QString, QString> boxes = {},
                      QMap<QString, QString>* seen = nullptr) {
        // Each line edit's text is stored in seen before being filled, so seen shows what the
        // dialog proposed. The dialog's result after the button click is what the window receives.
        state().runDialog = [ok, boxes, seen](QDialog& dialog) {
            for (auto* box : dialog.findChildren<QLineEdit*>()) {
                if (seen) {
                    seen->insert(box->objectName(), box->text());
                }
                if (boxes.contains(box->objectName())) {
                    box->setText(boxes.value(box->objectName()));
                }
            }
            dialog
                .findChild<QPushButton*>(ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))
                ->click();
            return dialog.result();
        };
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        useSampleCustomers(db());
        const QDate today(2024, 7, 17);
        // Totals of 1000 to 4000 cents. Orders 11 to 13 carry PO-7 invoices; 14 has none.
        addOrder(db(), FixtureOrder{11, kBellFarm, QDate(2024, 7, 10), 1000});
        addOrder(db(), FixtureOrder{12, kSmithsonCo, today, 2000});
        addOrder(db(), FixtureOrder{13, kBellFarm, today, 3000});
        addOrder(db(), FixtureOrder{14, kPatOBrien, today, 4000});
        addInvoice(db(), 11, QStringLiteral("1001"), QStringLiteral("PO-7"));
        addInvoice(db(), 12, QStringLiteral("1002"), QStringLiteral("PO-7"));
        addInvoice(db(), 13, QStringLiteral("1003"), QStringLiteral("PO-7"));
        opened_.clear();
        // URLs the window asks to open are recorded and reported as opened, so no mail program
        // starts.
        state().openUrl = [this](const QUrl& url) {
            opened_ << url.toString();
            return true;
        };
    }
    void cleanup() {
        // The timer is stopped and the second connection dropped before the program stops, so a
        // pending hold cannot fire into a stopped program.
        otherProgramLetsGo_.stop();
        otherProgram_.reset();
        stopProgram();
    }

    void theNumberSortOptionSelectsTheLastLineWithTheSearchBoxShown() {
        // Option 3 selects the last line, kIdaGrant at 1234567890, shows the search box and counts
        // seven active customers.
        state().options.customerSortOption = 3;
        open();
        QCOMPARE(selectedCustomer(), qint64(kIdaGrant));
        QVERIFY(!control<QLineEdit>("txtFindLastName")->isHidden());
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("7 Customers"));
        QCOMPARE(state().keys.orderDialogMode, OrderDialogMode::Update);
    }

    // Another program holds the company as the window opens: its options are read no longer than
    // a moment on the window thread and, refused, stay as the program holds them; the lists are
    // read beside the window, which shows them once the other program lets go, with no message.
    void theWindowOpensWhileAnotherProgramHoldsTheCompany() {
        // wasBusy is set when the timer fires, so it shows that the window was in its busy state,
        // not blocked, while the hold lasted.
        state().options.customerSortOption = 3;
        bool wasBusy = false;
        holdCompanyUntil([&] { wasBusy = state().isBusy(); });
        program_->window->runCommand(QStringLiteral("mnuOrderEntry"));
        QVERIFY(window());
        QVERIFY2(wasBusy, "the window's opening waited on the window thread");
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("7 Customers"));
        QCOMPARE(selectedCustomer(), qint64(kIdaGrant));
    }

    void withoutListingAllTheWindowOpensEmpty() {
        // With listing all off, the customer list starts empty and the order list shows a single
        // 'NO ORDERS' row.
        state().options.isListAllCustomers = false;
        open();
        QCOMPARE(window()->customers().count(), 0);
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("0 Customers"));
        QCOMPARE(window()->orders().textAt(0), QStringLiteral("NO ORDERS"));
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("No Orders"));
    }

    void typingANameSelectsItsLineAndShowsItsOrders() {
        state().options.customerSortOption = 2;
        open();
        // Under the last-name sort, typed 'obr' reaches kPatOBrien, whose single order 14 is
        // selected.
        QTest::keyClicks(control<QLineEdit>("txtFindLastName"), QStringLiteral("obr"));
        QCOMPARE(selectedCustomer(), qint64(kPatOBrien));
        QCOMPARE(state().keys.customerNumber, qint64(kPatOBrien));
        QCOMPARE(selectedOrder(), qint64(14));
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("1 Order"));

        // Index 2 puts the list in number order, seen from the placeholder's dotted line at row 0.
        // It hides the search box and keeps the same customer selected.
        control<QComboBox>("cmbSort")->setCurrentIndex(2);
        QVERIFY(control<QLineEdit>("txtFindLastName")->isHidden());
        QCOMPARE(selectedCustomer(), qint64(kPatOBrien));
        QCOMPARE(window()->customers().textAt(0), QStringLiteral(".........0 - , ,  "));
    }

    // The mouse selects as the keys do; pressing the line already selected lists its orders
    // afresh, as the "Click on customer to refresh order list." hint promises.
    void aPressOnALineShowsThatCustomersOrders() {
        open();
        const auto press = [this](qint64 customer) {
            const QModelIndex line =
                window()->customers().index(window()->customers().rowOfCustomer(customer));
            QTest::mouseClick(customerView()->viewport(), Qt::LeftButton, {},
                              customerView()->visualRect(line).center());
        };
        // The first press shows order 14. Order 15, a day later, is then added directly in the
        // database, so only a fresh read can make the second press show two orders with 15
        // selected.
        press(kPatOBrien);
        QCOMPARE(state().keys.customerNumber, qint64(kPatOBrien));
        QCOMPARE(selectedOrder(), qint64(14));
        addOrder(db(), FixtureOrder{15, kPatOBrien, QDate(2024, 7, 18), 500});
        press(kPatOBrien);
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("2 Orders"));
        QCOMPARE(selectedOrder(), qint64(15));
    }

    // An order whose stored total is damaged says so in its customer's list, which lists that
    // customer's orders all the same, with no message.
    // The customer's total keeps the room it has at $0.00, however large: drawn whole, smaller.
    void theOrdersTotalIsShownWholeInItsRoom_data() {
        // stored is in ten-thousandths of a dollar and written to both of kBellFarm's orders.
        // 499499950050 is $49,949,995.005 each, $99,899,990.01 together; -4999999990000 is
        // -$499,999,999 each, -$999,999,998.00 together.
        QTest::addColumn<qint64>("stored"); // ten-thousandths, on each of the customer's orders
        QTest::addColumn<QString>("total");
        QTest::newRow("nothing") << qint64(0) << "$0.00";
        QTest::newRow("below 100 million") << qint64(499499950050) << "$99,899,990.01";
        QTest::newRow("a large return") << qint64(-4999999990000) << "-$999,999,998.00";
    }
    void theOrdersTotalIsShownWholeInItsRoom() {
        QFETCH(qint64, stored);
        QFETCH(QString, total);
        open();
        const QSize size = window()->size();
        const int room = control<QLabel>("lblTotalAmount")->width();
        db().exec(QStringLiteral("UPDATE OrderHeader SET OrderTotal = ? WHERE CustomerNumber = ?"),
                  {stored, kBellFarm});
        selectCustomer(kBellFarm);
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("2 Orders"));
        // The label's width and the window's size must stay as they were when opened, while the
        // font the label draws with must fit the whole text inside its contents.
        const auto* shown = control<FittingLabel>("lblTotalAmount");
        QCOMPARE(shown->text(), total);
        // Lets pending layout run, so any resize the new text would cause has happened before the
        // sizes are compared.
        QApplication::processEvents();
        QCOMPARE(window()->size(), size);
        QCOMPARE(shown->width(), room);
        QVERIFY(QFontMetricsF(shown->drawnFont()).horizontalAdvance(total) <=
                shown->contentsRect().width());
    }

    void aDamagedOrderTotalIsShownAsDamaged_data() {
        QTest::addColumn<QVariant>("stored");
        // A real too large for a money amount and a text value are both stored as the total of
        // order 11.
        QTest::newRow("1e300") << QVariant(1e300);
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
    }
    void aDamagedOrderTotalIsShownAsDamaged() {
        QFETCH(QVariant, stored);
        db().exec(QStringLiteral("UPDATE OrderHeader SET OrderTotal = ? WHERE OrderNumber = 11"),
                  {stored});
        open();
        // Pressing kSmithsonCo first makes the press on kBellFarm a change from another customer.
        for (const qint64 customer : {kSmithsonCo, kBellFarm}) {
            const QModelIndex line =
                window()->customers().index(window()->customers().rowOfCustomer(customer));
            const QPoint at = customerView()->visualRect(line).center();
            QTest::mousePress(customerView()->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(customerView()->viewport(), Qt::LeftButton, {}, at);
        }
        QCOMPARE(state().keys.customerNumber, qint64(kBellFarm));
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("2 Orders"));
        QVERIFY(window()->orders().rowOfOrder(13) >= 0);
        const int damaged = window()->orders().rowOfOrder(11);
        QVERIFY(damaged >= 0);
        QVERIFY2(window()->orders().textAt(damaged).endsWith(QStringLiteral("Order Total damaged")),
                 qPrintable(window()->orders().textAt(damaged)));
        // The customer's total shows 'damaged' when one of the orders behind it is damaged, and no
        // message box appears.
        QCOMPARE(control<QLabel>("lblTotalAmount")->text(), QStringLiteral("damaged"));
        QCOMPARE(program_->messages.shown().size(), 0);
    }

    // Each list is read beside the window: while another program holds the company the window
    // runs its timers under the busy pointer, and once the other program lets go it shows the
    // same list as ever, with no message.
    void aListIsReadBesideTheWindow_data() {
        // customers and orders are the label texts expected after the command. 'All' lists six,
        // leaving out type X and the inactive customer, and selects the placeholder, which has no
        // orders. 'By Date' shows the three orders of the orders' common day, and a day earlier
        // has none.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("customers");
        QTest::addColumn<QString>("orders");
        QTest::addColumn<qint64>("customer"); // selected at the end, 0 for none
        QTest::newRow("a customer clicked") << "click"
                                            << "7 Customers"
                                            << "2 Orders" << qint64(kBellFarm);
        QTest::newRow("a sort chosen") << "sort"
                                       << "7 Customers"
                                       << "1 Order" << qint64(kPatOBrien);
        QTest::newRow("inactive customers ticked") << "inactive"
                                                   << "8 Customers"
                                                   << "1 Order" << qint64(kPatOBrien);
        QTest::newRow("a find by last name") << "find"
                                             << "1 Customer"
                                             << "1 Order" << qint64(kSmithsonCo);
        QTest::newRow("All") << "all"
                             << "6 Customers"
                             << "No Orders" << qint64(kPlaceholder);
        QTest::newRow("By Date") << "byDate"
                                 << "7 Customers"
                                 << "3 Orders" << qint64(0);
        QTest::newRow("a day earlier") << "dayEarlier"
                                       << "7 Customers"
                                       << "No Orders" << qint64(0);
        QTest::newRow("By Customer") << "byCustomer"
                                     << "7 Customers"
                                     << "2 Orders" << qint64(kBellFarm);
    }
    void aListIsReadBesideTheWindow() {
        QFETCH(QString, command);
        QFETCH(QString, customers);
        QFETCH(QString, orders);
        QFETCH(qint64, customer);
        open();
        if (command != QLatin1String("click")) {
            // Each command but the click starts from kPatOBrien selected, so a change of selection
            // after the list is read can be seen.
            selectCustomer(kPatOBrien);
        }
        // Both need the date view with order 13 selected. The day scroll then moves from that day,
        // and By Customer returns to that order's customer, kBellFarm.
        if (command == QLatin1String("dayEarlier") || command == QLatin1String("byCustomer")) {
            click("cmdByDate");
            selectOrder(13);
        }
        if (command == QLatin1String("find")) {
            control<QLineEdit>("txtFilterLastName")->setText(QStringLiteral("smi"));
        }
        bool wasBusy = false;
        // The hold is taken after all the setup, so only the command under test meets it.
        holdCompanyUntil([&] { wasBusy = state().isBusy(); });
        if (command == QLatin1String("click")) {
            selectCustomer(kBellFarm);
        } else if (command == QLatin1String("sort")) {
            control<QComboBox>("cmbSort")->setCurrentIndex(1);
        } else if (command == QLatin1String("inactive")) {
            control<QCheckBox>("chkInactive")->click();
        } else if (command == QLatin1String("find")) {
            click("cmdFilter");
        } else if (command == QLatin1String("all")) {
            click("cmdShowAll");
        } else if (command == QLatin1String("byDate")) {
            click("cmdByDate");
        } else if (command == QLatin1String("dayEarlier")) {
            control<QScrollBar>("vscDay")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            click("cmdByCustomer");
        }
        // Busy was seen while the hold lasted and is over once the command returns.
        QVERIFY2(wasBusy, "the list was read on the window thread");
        QVERIFY(!state().isBusy());
        QCOMPARE(control<QLabel>("lblCustomers")->text(), customers);
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), orders);
        if (customer > 0) {
            QCOMPARE(selectedCustomer(), customer);
            QCOMPARE(state().keys.customerNumber, customer);
        }
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // The window is closed by the program's own code while its list is read: it shows nothing
    // and takes up no customer afterwards, and the program goes on.
    void aWindowClosedWhileItsListIsReadGetsNothing() {
        open();
        selectCustomer(kPatOBrien);
        control<QLineEdit>("txtFilterLastName")->setText(QStringLiteral("smi"));
        // The timer closes the window while the filter's list is still waiting. Afterwards the
        // selected customer key stays kPatOBrien, and a reopened window lists the usual seven.
        holdCompanyUntil([this] { window()->closeWindow(); });
        click("cmdFilter");
        QVERIFY(!window());
        QCOMPARE(state().keys.customerNumber, qint64(kPatOBrien));
        QVERIFY(!state().isBusy());
        QVERIFY(program_->messages.shown().isEmpty());
        open();
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("7 Customers"));
    }

    void closingSavesTheFindChoiceAndShowsTheHomeScreen() {
        open();
        // Unticking the find area; closing must save that choice as 0 and bring back the
        // select-company window.
        control<QCheckBox>("chkShowFind")->click();
        click("cmdClose");
        QApplication::processEvents();
        QVERIFY(!state().windows.openWindowFlags[std::size_t(WindowId::OrderEntry)]);
        QVERIFY(state().windows.openWindowFlags[std::size_t(WindowId::SelectCompany)]);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Option FROM NumberOptions "
                                            "WHERE OptionNumber = 10"))
                     .toInt(),
                 0);
    }

    void addProposesTheTypedNameAndSelectsTheNewLine() {
        state().options.customerSortOption = 2;
        open();
        // ' smi' with its leading space is proposed as last name 'smi', and the dialog adds first
        // name Ann. The new line is selected and the count goes to 8. The search box and the
        // stored proposed name are cleared, and no lock is left.
        QTest::keyClicks(control<QLineEdit>("txtFindLastName"), QStringLiteral(" smi"));
        QMap<QString, QString> seen;
        answerDialog(true, {{QStringLiteral("txtFirstName"), QStringLiteral("Ann")}}, &seen);
        click("cmdAddCustomer");
        QCOMPARE(seen.value(QStringLiteral("txtLastName")), QStringLiteral("smi"));
        const qint64 added = state().keys.customerNumber;
        QCOMPARE(selectedCustomer(), added);
        QVERIFY(window()->customers().textAt(selectedCustomerRow()).startsWith("smi, Ann ("));
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("8 Customers"));
        QVERIFY(control<QLineEdit>("txtFindLastName")->text().isEmpty());
        QVERIFY(state().keys.newCustomerLastName.isEmpty());
        QCOMPARE(locks(), 0);
    }

    void changeThenCancelReleasesItsLockAndRebuildsTheLine() {
        open();
        selectCustomer(kPatOBrien);
        // The city is changed behind the window's back. Cancelling the change dialog must still
        // rebuild the line from the database, showing Salem, and release the one lock held while
        // the dialog was open.
        db().exec(QStringLiteral("UPDATE Customer SET city = 'Salem' WHERE CustomerNumber = ?"),
                  {qint64(kPatOBrien)});
        int locksWhileOpen = -1;
        state().runDialog = [&](QDialog&) {
            locksWhileOpen = locks();
            return int(QDialog::Rejected);
        };
        click("cmdChangeCustomer");
        QCOMPARE(locksWhileOpen, 1);
        QCOMPARE(locks(), 0);
        QCOMPARE(selectedCustomer(), qint64(kPatOBrien));
        QCOMPARE(window()->customers().textAt(selectedCustomerRow()),
                 QStringLiteral("O'Brien, Pat (17) Salem, MA 02101"));
    }

    void deleteIsRefusedWithOrdersWhenLockedAndOnNo() {
        open();
        selectCustomer(kBellFarm);
        // Refused because kBellFarm has orders.
        click("cmdDeleteCustomer");
        // Another user's add holds its placeholder row: listed, but locked while the add is open.
        SignedInState other(*fixture_, 2);
        // Loading an add dialog for user 2 leaves that user's customer row in place and locked;
        // cmdShowAll lists it so that it can be selected.
        other.state.keys.editMode = EditMode::Add;
        CustomerDialog adding(other.state, nullptr);
        QVERIFY(adding.load());
        click("cmdShowAll");
        selectCustomer(other.state.keys.customerNumber);
        // Delete and Change on that row are both refused as locked; rejecting the add afterwards
        // must release its lock, since no lock is left at the end.
        click("cmdDeleteCustomer");
        click("cmdChangeCustomer");
        adding.reject();
        selectCustomer(kSamLee);
        click("cmdDeleteCustomer"); // answered No
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Delete Customer Not Allowed", "Customer Record Locked",
                              "Customer Record Locked", "Delete Customer?"}));
        QVERIFY(program_->dialogsShown.isEmpty());
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 8);
        QCOMPARE(locks(), 0);
    }

    void deletingTheLastLineSelectsTheNewLast() {
        open();
        // Deleting the last of seven rows, with Yes answered, leaves six and selects the row that
        // is now last.
        const int last = window()->customers().count() - 1;
        clickRow(customerView(), last);
        program_->messages.answer(true);
        click("cmdDeleteCustomer");
        QCOMPARE(window()->customers().count(), last);
        QCOMPARE(selectedCustomerRow(), last - 1);
        QCOMPARE(control<QLabel>("lblCustomers")->text(), QStringLiteral("6 Customers"));
    }

    void emailAsksTwiceThenOpensAnEmptyMessage() {
        // With no address and email contact off, both questions are answered Yes and an empty
        // 'mailto:' URL is opened.
        db().exec(QStringLiteral("UPDATE Customer SET Email = '', ContactByEmail = 0 "
                                 "WHERE CustomerNumber = ?"),
                  {qint64(kSamLee)});
        open();
        selectCustomer(kSamLee);
        program_->messages.answer(true);
        program_->messages.answer(true);
        click("cmdEmail");
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"No Customer Email Address", "Continue Customer Email?"}));
        QCOMPARE(opened_, QStringList{QStringLiteral("mailto:")});
    }

    void hidingFindClearsTheFilters() {
        // Hiding the find area empties the city text, ticks the wholesale box again and clears the
        // saved show-find option.
        open();
        QTest::keyClicks(control<QLineEdit>("txtFilterCity"), QStringLiteral("Bos"));
        control<QCheckBox>("chkFilterWholesale")->setChecked(false);
        control<QCheckBox>("chkShowFind")->click();
        QVERIFY(control<QGroupBox>("fraFind")->isHidden());
        QVERIFY(control<QLineEdit>("txtFilterCity")->text().isEmpty());
        QVERIFY(control<QCheckBox>("chkFilterWholesale")->isChecked());
        QVERIFY(!state().options.isShowFind);
    }

    void findByPOListsEveryInvoiceAndSelectsTheLastOnesOrder() {
        open();
        // Index 3 is the PO find. 'po-7' lists the three invoices' lines and selects kBellFarm
        // with order 13, the highest matching order.
        control<QComboBox>("cmbFind")->setCurrentIndex(3);
        QTest::keyClicks(control<QLineEdit>("txtFind"), QStringLiteral("po-7"));
        QTest::keyClick(control<QLineEdit>("txtFind"), Qt::Key_Return);
        QCOMPARE(window()->customers().count(), 3);
        QCOMPARE(selectedCustomer(), qint64(kBellFarm));
        QCOMPARE(selectedOrder(), qint64(13));
    }

    void findingAnInactiveCustomerTicksTheBoxWithoutReloading() {
        open();
        // Finding 87 reaches the inactive kAnnaSmith, ticks chkInactive to match and lists only
        // her line.
        QTest::keyClicks(control<QLineEdit>("txtFind"), QStringLiteral("87"));
        click("cmdFilter");
        QVERIFY(control<QCheckBox>("chkInactive")->isChecked());
        QCOMPARE(window()->customers().count(), 1);
        QCOMPARE(selectedCustomer(), qint64(kAnnaSmith));
    }

    void byDateThenByCustomerReselectsTheCustomerAndTheOrder() {
        open();
        // The date view hides the customer list and the find area and titles itself by the day.
        // Going back By Customer selects order 13's customer, kBellFarm, and order 13 again.
        click("cmdByDate");
        QVERIFY(!control<QGroupBox>("fraSelectDate")->isHidden());
        QVERIFY(customerView()->isHidden());
        QVERIFY(control<QGroupBox>("fraFind")->isHidden());
        QCOMPARE(control<QLabel>("lblOrdersByCustomerOrDate")->text(),
                 QStringLiteral("Orders for July 17th, 2024"));
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("3 Orders"));
        selectOrder(13);
        click("cmdByCustomer");
        QVERIFY(control<QGroupBox>("fraSelectDate")->isHidden());
        QVERIFY(!control<QGroupBox>("fraFind")->isHidden());
        QCOMPARE(selectedCustomer(), qint64(kBellFarm));
        QCOMPARE(selectedOrder(), qint64(13));
    }

    void theStateFilterTakesEffectWithTheNextDateChange() {
        open();
        click("cmdByDate");
        auto* states = control<QComboBox>("cmbStates");
        // Choosing New York alone leaves three orders listed. Only a day change, forward and back
        // to the same day, applies it, leaving kSmithsonCo's order 12.
        states->setCurrentIndex(states->findText(QStringLiteral("New York")));
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("3 Orders"));
        auto* day = control<QScrollBar>("vscDay");
        day->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        day->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("1 Order"));
        QCOMPARE(window()->orders().textAt(0), QStringLiteral("Cust# 250 Smithson Co, Mary Jones"));
    }

    void theMapTakesTheCustomerTheWindowPointsAt() {
        open();
        QStringList cities;
        // Each map dialog is rejected after its city is recorded, so no URL opens. The city comes
        // from the selected customer, then from the selected order's customer in the date view
        // (order 12), and is empty on a row without an order.
        state().runDialog = [&](QDialog& dialog) {
            cities << dialog.findChild<QLineEdit*>(QStringLiteral("txtCity"))->text();
            return int(QDialog::Rejected);
        };
        selectCustomer(kPatOBrien);
        click("cmdWebMap");
        click("cmdByDate");
        selectOrder(12);
        click("cmdWebMap");
        selectOrderRow(window()->orders().rowOfOrder(13) - 1);
        QCOMPARE(selectedOrder(), qint64(0));
        click("cmdWebMap");
        QCOMPARE(cities, (QStringList{"Boston", "Albany", ""}));
        QVERIFY(opened_.isEmpty());
    }

    void orderCommandsOpenTheOrderDialog() {
        open();
        // All three order commands are enabled as soon as the window opens on the sample data.
        QVERIFY(control<QPushButton>("cmdAddOrder")->isEnabled());
        QVERIFY(control<QPushButton>("cmdChangeOrder")->isEnabled());
        QVERIFY(control<QPushButton>("cmdReceipt")->isEnabled());
    }

    void addAndChangeHandTheOrderDialogItsKeys() {
        QStringList calls;
        int locksWhileOpen = -1;
        // Records the mode, customer and order number each order dialog receives. For Change it
        // also counts locks, then renumbers the order to 99 in both the database and the keys, so
        // the window must reselect by the key it gets back.
        program_->window->registerWindow(WindowId::Order, [&] {
            CurrentKeys& keys = state().keys;
            calls << QStringLiteral("%1 %2 %3")
                         .arg(keys.editMode == EditMode::Add ? QStringLiteral("add")
                                                             : QStringLiteral("change"))
                         .arg(keys.customerNumber)
                         .arg(keys.orderNumber);
            if (keys.editMode == EditMode::Change) {
                locksWhileOpen = locks();
                db().exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = 99 "
                                         "WHERE OrderNumber = ?"),
                          {keys.orderNumber});
                keys.orderNumber = 99;
            }
        });
        open();
        selectCustomer(kBellFarm);
        click("cmdAddOrder");
        selectOrder(11);
        QTest::keyClick(orderView(), Qt::Key_Return);
        // Add receives kBellFarm's internal number 1 and order number 15, which follows the
        // highest existing order 14; Return on the order list opens Change for order 11.
        QCOMPARE(calls, (QStringList{"add 1 15", "change 1 11"}));
        QCOMPARE(locksWhileOpen, 1);
        QCOMPARE(locks(), 0);
        QCOMPARE(selectedOrder(), qint64(99));
    }

    // No order is added for a customer another user is still adding, or has just deleted: the
    // order dialog does not open.
    void addOrderNeedsItsCustomerThereAndAdded_data() {
        QTest::addColumn<qint64>("customer");
        QTest::addColumn<QString>("title");
        QTest::newRow("being added by another user")
            << qint64(kPlaceholder) << "Customer Record Locked";
        QTest::newRow("deleted by another user") << qint64(kSamLee) << "No Customer";
    }
    void addOrderNeedsItsCustomerThereAndAdded() {
        QFETCH(qint64, customer);
        QFETCH(QString, title);
        int dialogs = 0;
        program_->window->registerWindow(WindowId::Order, [&] { ++dialogs; });
        open();
        // The customer is selected before being locked or deleted, so it is still listed when Add
        // Order is clicked.
        selectCustomer(customer);
        if (customer == kPlaceholder) {
            lockByAnotherUser(LockedRecord::Customer, customer);
        } else {
            db().exec(QStringLiteral("DELETE FROM Customer WHERE CustomerNumber = ?"), {customer});
        }
        click("cmdAddOrder");
        QCOMPARE(dialogs, 0);
        QCOMPARE(program_->messages.titles(), QStringList{title});
    }

    // Another program numbered an order, or a record lock, at the end of the range (or with a
    // real beyond it): Add Order has no number for the new order, Change Order none for its lock.
    // Each is refused under the window's title in the program's words; the order dialog does not
    // open and nothing is written.
    void anOrderPastTheLastNumberIsRefused_data() {
        // planted binds number to its one placeholder: either order 14 is renumbered or a lock row
        // gets that number. 2^63-1 is the largest 64-bit integer and 1e20 a real beyond that
        // range, so in every row no next number exists.
        constexpr qint64 kLast = std::numeric_limits<qint64>::max();
        const QString renumbered =
            QStringLiteral("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = 14");
        const QString locked = QStringLiteral("INSERT INTO RecordLock VALUES (?, 2, '2024-07-01 "
                                              "00:00:00', 777, 'Customer')");
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("numbersOf");
        QTest::newRow("Add Order, an order numbered 2^63-1")
            << renumbered << QVariant(kLast) << "cmdAddOrder"
            << "OrderHeader (OrderNumber)";
        QTest::newRow("Add Order, an order numbered 1e20")
            << renumbered << QVariant(1e20) << "cmdAddOrder"
            << "OrderHeader (OrderNumber)";
        QTest::newRow("Change Order, a lock numbered 2^63-1")
            << locked << QVariant(kLast) << "cmdChangeOrder"
            << "RecordLock (LockNumber)";
    }
    void anOrderPastTheLastNumberIsRefused() {
        QFETCH(QString, planted);
        QFETCH(QVariant, number);
        QFETCH(QString, command);
        QFETCH(QString, numbersOf);
        int dialogs = 0;
        program_->window->registerWindow(WindowId::Order, [&] { ++dialogs; });
        db().exec(planted, {number});
        const auto headers = [this] {
            return db().scalar(QStringLiteral("SELECT count(*) FROM OrderHeader")).toInt();
        };
        const int headersBefore = headers();
        const int locksBefore = locks();
        open();
        selectCustomer(kBellFarm);
        selectOrder(11);
        // click() takes the object name as a const char*.
        click(command.toLatin1().constData());
        QCOMPARE(dialogs, 0);
        QCOMPARE(program_->messages.titles(), QStringList{"Order Entry"});
        // The message names the table and column whose numbers have run out.
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("No new number can be given: the numbers of %1 have reached the "
                                "highest the database can hold.")
                     .arg(numbersOf));
        QCOMPARE(headers(), headersBefore);
        QCOMPARE(locks(), locksBefore);
    }

    void orderCommandsRefuseASeparatorAndALockedOrder() {
        open();
        selectCustomer(kBellFarm);
        // The row above order 11 carries no order, so Delete reports none selected; order 11 is
        // then locked by user 2, and Delete reports the lock.
        selectOrderRow(window()->orders().rowOfOrder(11) - 1);
        click("cmdDeleteOrder");
        selectOrder(11);
        lockByAnotherUser(LockedRecord::Order, 11);
        click("cmdDeleteOrder");
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"No Order Selected", "Order Record Locked"}));
        QVERIFY(program_->messages.last().text.contains(QStringLiteral("another user.")));
    }

    void deletingAnOrderAsksAboutReturnsOnceAndRedrawsTheList() {
        // Order 11 gets 3 sold of item 901 and returns of 2 of item 902 and 1 of item 901. Yes to
        // delete and No to subtracting returns give 901 10 + 3 = 13, while 902 stays at 10.
        // kBellFarm is left with order 13, which is selected.
        addItem(db(), {901, QStringLiteral("Scarf"), QStringLiteral("RED"), 1, {}, true, 10});
        addItem(db(), {902, QStringLiteral("Hat"), QStringLiteral("BLU"), 1, {}, true, 10});
        addOrderLine(db(), 11, 1, 901, 3, 1000);
        addOrderLine(db(), 11, 2, 902, -2, 1000);
        addOrderLine(db(), 11, 3, 901, -1, 1000);
        open();
        selectCustomer(kBellFarm);
        selectOrder(11);
        program_->messages.answer(true);  // delete
        program_->messages.answer(false); // keep the returns
        click("cmdDeleteOrder");
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Delete Order?", "Subtract from Inventory?"}));
        QCOMPARE(inventoryOf(db(), 901), 13);
        QCOMPARE(inventoryOf(db(), 902), 10);
        QCOMPARE(control<QLabel>("lblNumberOfOrders")->text(), QStringLiteral("1 Order"));
        QCOMPARE(selectedOrder(), qint64(13));
        QVERIFY(db().scalar(QStringLiteral("SELECT 1 FROM OrderHeader WHERE OrderNumber = 11"))
                    .isNull());
    }

    void receiptNeedsItsRightThenClosesTheWindow() {
        qint64 receiptOrder = 0;
        program_->window->registerWindow(WindowId::CRReceipt, [&] {
            receiptOrder = state().keys.orderNumber;
            QCOMPARE(state().keys.reportKind, ReportKind::Receipt);
        });
        open();
        selectCustomer(kSmithsonCo);
        // Without AllowReceipts, Receipt shows Access Denied and leaves the window open. With the
        // right, the receipt window gets kSmithsonCo's order 12 and the order-entry window closes.
        state().user.rights.set(Right::AllowReceipts, false);
        click("cmdReceipt");
        QCOMPARE(program_->messages.titles(), QStringList{"Access Denied"});
        QVERIFY(window());
        state().user.rights.set(Right::AllowReceipts, true);
        click("cmdReceipt");
        QCOMPARE(receiptOrder, qint64(12));
        QVERIFY(!state().windows.openWindowFlags[std::size_t(WindowId::OrderEntry)]);
    }
};

OVRA_TEST(OrderEntryWindowTest)
#include "OrderEntryWindowTest.moc"
