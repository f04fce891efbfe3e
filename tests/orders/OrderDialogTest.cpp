/*
 * Drives the order dialog end to end against a fresh company database for each test. Each test
 * opens the dialog through open or openNew, which set the shared keys in AppState and, for a
 * Change, take the order lock, then clicks and types into controls found by object name and checks
 * both the shown text and the stored rows. The scripted messages collect what the dialog shows and
 * hand out Yes/No answers queued with answer, and runDialog stands in for the sub-dialogs. Amounts
 * are stored in ten-thousandths, so 154.79 is 1547900.
 */
#include "orders/ui/OrderDialog.h"

#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "NamedControl.h"
#include "OrderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/NextKeys.h"
#include "core/NumberFormatting.h"
#include "core/OptionsStore.h"
#include "platform/DatabaseError.h"
#include "platform/StoredValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <limits>

using namespace ovra;
using namespace ovra::test::orders;
using ovra::test::clickRow;
using ovra::test::control;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

namespace {

constexpr qint64 kSampleOrder = 2; // the template's: three lines, an invoice, source and method

// Finds a line edit by its object name through control. Every helper below works on the names the
// dialog gives its widgets.
QLineEdit* box(QWidget& dialog, const char* name) {
    return control<QLineEdit>(dialog, name);
}
// A label of that name wins over a line edit. The dialog shows some values (totals, inventory, day
// of week) as labels and others in boxes, so a test can ask for either by name alone.
QString text(QWidget& dialog, const char* name) {
    if (auto* label = dialog.findChild<QLabel*>(QLatin1String(name))) {
        return label->text();
    }
    return box(dialog, name)->text();
}
// Clicks through the button's own click(), so the dialog's clicked handlers run as they would for
// a mouse click.
void click(QWidget& dialog, const char* name) {
    control<QPushButton>(dialog, name)->click();
}
// Replaces the box's contents with key events rather than setText: select all, Delete, then the
// typed keys. Validators, length limits and text-edited handlers therefore run as they would for a
// user, and an empty string leaves the box cleared.
void type(QWidget& dialog, const char* name, const QString& typed) {
    QLineEdit* edit = box(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
}
// Finds a list widget by object name, for reading rows or clicking them.
QListWidget* list(QWidget& dialog, const char* name) {
    return control<QListWidget>(dialog, name);
}
// The rows of a list's selected entry, trimmed.
QString selectedRow(QWidget& dialog, const char* name) {
    QListWidgetItem* item = list(dialog, name)->currentItem();
    // A current item that is not selected counts as nothing picked. This is how a found but
    // inactive item (X-9 below) is told apart from a picked one.
    return item && item->isSelected() ? item->text().trimmed() : QString();
}

// Every row of every table, in key order: what "the database is unchanged" compares.
QStringList dump(Database& db) {
    QStringList rows;
    for (const Row& table : db.query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(0).toString();
        // Reading in rowid order makes the dump come out the same from one call to the next, so
        // two dumps compare equal exactly when no row was added, removed or changed.
        for (const Row& row :
             db.query(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(name))) {
            QStringList values;
            for (int i = 0; i < row.count(); ++i) {
                values << row.value(i).toString();
            }
            // Each row becomes table:value|value, so a change in any column of any table gives a
            // different string.
            rows << name + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

} // namespace

// Every test slot gets its own data folder and signed-in user from init, so tests never see each
// other's orders, locks or options.
class OrderDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> folder_;
    // The signed-in user. Its AppState holds the keys and options the dialog reads, its company
    // database is what the tests query, and its scripted messages catch what the dialog shows.
    std::unique_ptr<SignedInState> user_;

    AppState& state() { return user_->state; }
    Database& db() { return user_->company(); }
    test::ScriptedMessages& messages() { return user_->messages; }

    // Sets the keys the dialog reads when it loads, and returns the dialog only when load
    // succeeds. A null result is how tests see a refused open: no order, a locked order, or
    // damaged amounts.
    std::unique_ptr<OrderDialog> open(EditMode editMode, qint64 order, qint64 customer = 0,
                                      OrderDialogMode dialogMode = OrderDialogMode::Update) {
        CurrentKeys& keys = state().keys;
        keys.editMode = editMode;
        keys.orderDialogMode = dialogMode;
        keys.orderNumber = order;
        keys.customerNumber = customer;
        // As the order list does, a change runs under the caller's lock on the order.
        if (keys.editMode == EditMode::Change && keys.orderDialogMode != OrderDialogMode::Display &&
            !holdsRecordLock(db(), LockedRecord::Order, order)) {
            // The lock is taken only when it is not already held, so reopening the same order
            // within one test does not try to lock it twice. Display opens take no lock here.
            takeRecordLock(state(), LockedRecord::Order, order);
        }
        // The dialog has no parent widget: the returned unique_ptr owns it and destroys it when
        // the test drops or replaces it.
        auto dialog = std::make_unique<OrderDialog>(state(), nullptr);
        return dialog->load() ? std::move(dialog) : nullptr;
    }
    // Asks for the next order number the way an add would, then opens the dialog in Add mode for
    // that number and customer.
    std::unique_ptr<OrderDialog> openNew(qint64 customer) {
        qint64 proposed = 0;
        {
            // The immediate transaction's scope ends before open is called, so the dialog's own
            // writes do not run inside it.
            Transaction transaction(db(), Transaction::Kind::Immediate);
            proposed = NextOrderNumber(db());
        }
        return open(EditMode::Add, proposed, customer);
    }
    // Returns the first header row of the order. Callers only ask for orders they know exist,
    // since front() needs at least one row.
    Row header(qint64 order) {
        return db()
            .query(QStringLiteral("SELECT * FROM OrderHeader WHERE OrderNumber = ?"), {order})
            .front();
    }
    // Runs a count or other one-value query and returns its result as an int.
    int count(const QString& sql, const QVariantList& values = {}) {
        return db().scalar(sql, values).toInt();
    }
    // Adds a line of the item found by its typed number.
    void addLine(OrderDialog& dialog, const QString& item, int quantity, bool returned = false) {
        // Add switches the dialog to its line editor. Find has to come before the quantity,
        // because finding the item fills the price and the other line fields, and OK returns to
        // the order view.
        click(dialog, "cmdAdd");
        type(dialog, "txtItemNumber", item);
        click(dialog, "cmdFind");
        type(dialog, "txtQuantity", QString::number(quantity));
        control<QCheckBox>(dialog, "chkReturn")->setChecked(returned);
        click(dialog, "cmdOK");
    }
    // Index 0 in both lists is enough for Close, which refuses an order without a source of sale
    // (see newOrderIsPricedStoredAndClosed).
    void chooseSourceAndMethod(OrderDialog& dialog) {
        control<QComboBox>(dialog, "cmbSource")->setCurrentIndex(0);
        control<QComboBox>(dialog, "cmbOrderMethod")->setCurrentIndex(0);
    }

private slots:
    // US English for the whole run, so amounts read "$154.79", percentages "10.00%" and dates
    // month/day/year, as the expected strings assume.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    // A fresh data folder and company database for every test, with the order fixture's customers,
    // items and sample order added before the user signs in.
    void init() {
        folder_ = std::make_unique<DataFolderFixture>();
        folder_->installCompanyDatabase();
        addOrderFixture(*folder_->openCompany());
        user_ = std::make_unique<SignedInState>(*folder_);
        // Order entry is granted to every test. cardNumbersShowByRight withdraws it to see the
        // masked card number.
        state().user.rights.set(Right::AllowOrderEntry, true);
    }
    // The user goes first because it was built from the folder and should not outlive it.
    void cleanup() {
        user_.reset();
        folder_.reset();
    }

    // Walks a new order from open to Close: header stored at once, one line priced and taxed, the
    // stock moved, and the lock released at the end.
    void newOrderIsPricedStoredAndClosed() {
        auto dialog = openNew(kC1);
        QVERIFY(dialog);
        const qint64 order = state().keys.orderNumber;
        QCOMPARE(text(*dialog, "txtOrderNumber"), QString::number(order));
        // An Add still carries the Update title, because open defaults the dialog mode to Update.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Order"));
        QCOMPARE(control<QGroupBox>(*dialog, "fraBillTo")->title(),
                 QStringLiteral("Sold to Customer Number 101"));
        QVERIFY(control<QRadioButton>(*dialog, "optOrderType_0")->isChecked());
        QCOMPARE(text(*dialog, "lblShipToAddress1"), QStringLiteral("Same"));
        QCOMPARE(text(*dialog, "lblOrderTotalAmt"), QStringLiteral("$0.00"));
        // The header is stored, held by this user's lock.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLock WHERE RecordKey = ? AND "
                                      "SecurityIDNumber = 1"),
                       {order}),
                 1);
        // At open the header carries OrderType 0; after Close it holds 1 (checked below).
        QCOMPARE(header(order).value("OrderType").toInt(), 0);

        click(*dialog, "cmdAdd");
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Order Line"));
        QCOMPARE(control<QGroupBox>(*dialog, "fraUpdate")->title(),
                 QStringLiteral("Add Order Line"));
        // The customer's 10.00% discount takes item 12's 50.00 retail price to the 45.00 put in
        // txtPrice. In damagedStoredValuesAreNeverPricedBy, the rows where the discount cannot be
        // read leave 50.00.
        QCOMPARE(text(*dialog, "lblDiscountPct"), QStringLiteral("10.00%"));
        type(*dialog, "txtItemNumber", QStringLiteral("12"));
        click(*dialog, "cmdFind");
        // Find picks the item in the items list as well as filling the price and inventory.
        QCOMPARE(selectedRow(*dialog, "lstItems"),
                 QStringLiteral("12                    BLU  Small"));
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("45.00"));
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("10"));
        type(*dialog, "txtQuantity", QStringLiteral("3"));
        click(*dialog, "cmdOK");
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Order"));
        QCOMPARE(
            list(*dialog, "lstOrderLines")->item(0)->text(),
            QStringLiteral("    3 12-Test Mug                         BLU Small           45.00"));
        // 3 x 45.00 = 135.00 taxable at the customer's 7.25% gives 9.7875, shown as 9.79. Shipping
        // for 135.00 is 10.00, so the total is 135.00 + 9.79 + 10.00 = 154.79.
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("9.79"));
        QCOMPARE(text(*dialog, "txtShipping"), QStringLiteral("10.00"));
        QCOMPARE(text(*dialog, "lblOrderTotalAmt"), QStringLiteral("$154.79"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ?"),
                       {order}),
                 1);
        // The header stored with the line holds what the dialog shows.
        QCOMPARE(header(order).value("OrderTotal").toLongLong(), 1547900);
        QCOMPARE(header(order).value("Tax").toLongLong(), 97900);
        QCOMPARE(header(order).value("ShippingCharge").toLongLong(), 100000);
        // The line moved the stock when it was saved, not at Close: 10 - 3 = 7.
        QCOMPARE(inventoryOf(db(), kItemA), 7);
        // The editor shows the count as stored, which the saved line has moved already.
        click(*dialog, "cmdChange");
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("7"));
        QCOMPARE(text(*dialog, "txtQuantity"), QStringLiteral("3"));
        click(*dialog, "cmdOK"); // unchanged: nothing written
        QCOMPARE(inventoryOf(db(), kItemA), 7);

        // Without a source of sale Close refuses. The dialog stays open and is not accepted.
        click(*dialog, "cmdClose");
        QCOMPARE(messages().last().title, QStringLiteral("No Source of Sale"));
        QVERIFY(dialog->isVisible() || dialog->result() != QDialog::Accepted);
        chooseSourceAndMethod(*dialog);
        // Cleared so the next check counts only what the second Close shows.
        messages().clear();
        click(*dialog, "cmdClose");
        QCOMPARE(messages().shown().size(), 0);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const Row stored = header(order);
        QCOMPARE(stored.value("OrderType").toInt(), 1);
        QCOMPARE(stored.value("OrderTotal").toLongLong(), 1547900);
        QCOMPARE(stored.value("Tax").toLongLong(), 97900);
        QCOMPARE(stored.value("ShippingCharge").toLongLong(), 100000);
        // Every RecordLock row is gone after an accepted Close, not just this order's.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLock")), 0);
        // The keys still carry the order number after Close, for the caller to use.
        QCOMPARE(state().keys.orderNumber, order);
    }

    // A damaged stored count is shown as such, and the line that would move it is refused naming
    // the item, with nothing stored.
    void aDamagedCountIsShownAndTheLineRefused() {
        // SQLite keeps text stored in a numeric column as text, so the item's count really is
        // "abc" when the dialog reads it.
        db().exec(QStringLiteral("UPDATE Item SET Inventory = 'abc' WHERE ItemNumber = ?"),
                  {kItemA});
        auto dialog = openNew(kC1);
        const qint64 order = state().keys.orderNumber;
        click(*dialog, "cmdAdd");
        type(*dialog, "txtItemNumber", QStringLiteral("12"));
        click(*dialog, "cmdFind");
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("damaged"));
        type(*dialog, "txtQuantity", QStringLiteral("3"));
        messages().clear();
        click(*dialog, "cmdOK");
        // Exactly one message, and it names the item and the stored value.
        QCOMPARE(messages().titles(), QStringList{"Damaged Stored Value"});
        QCOMPARE(messages().last().text,
                 QStringLiteral("A stored quantity of item 12 (abc) is damaged: it is not a whole "
                                "number or beyond the range of a count, and nothing is worked out "
                                "from it."));
        // The refused line leaves no OrderDetail row, and the damaged count is left exactly as it
        // was.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ?"),
                       {order}),
                 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"),
                             {kItemA}),
                 QVariant(QStringLiteral("abc")));
    }

    void pickersFindSortAndQuickButtons() {
        // kC2 is the wholesale customer, so prices below are wholesale and undiscounted.
        auto dialog = openNew(kC2);
        click(*dialog, "cmdAdd");
        type(*dialog, "txtItemNumber", QStringLiteral("O'Brien-1"));
        click(*dialog, "cmdFind");
        // A single Find walks the chain and selects the item's line and style, then the item
        // itself.
        QCOMPARE(selectedRow(*dialog, "lstLines"), QStringLiteral("Stoneware Pottery"));
        QCOMPARE(selectedRow(*dialog, "lstStyles"), QStringLiteral("Test Mug"));
        QVERIFY(selectedRow(*dialog, "lstItems").startsWith(QStringLiteral("O'Brien-1")));
        // Wholesale customer, no discount.
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("10.00"));
        QCOMPARE(list(*dialog, "lstItems")->count(), 3); // the inactive X-9 is not listed

        type(*dialog, "txtPrice", QStringLiteral("7.77"));
        // Sort index 2 is kept in the options as 3, that is index + 1. The re-sort keeps both the
        // picked item and the price typed just before it.
        control<QComboBox>(*dialog, "cmbSortBy")->setCurrentIndex(2);
        QCOMPARE(state().options.orderItemSortOrder, 3);
        QVERIFY(selectedRow(*dialog, "lstItems").startsWith(QStringLiteral("O'Brien-1")));
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("7.77"));
        QCOMPARE(list(*dialog, "lstItems")->item(0)->text().left(3), QStringLiteral("B-7"));

        // An empty number and an unknown number are each refused with their own message. The
        // unknown one also empties the items list and shows N/A for inventory.
        type(*dialog, "txtItemNumber", QString());
        click(*dialog, "cmdFind");
        QCOMPARE(messages().last().title, QStringLiteral("No Item Number"));
        type(*dialog, "txtItemNumber", QStringLiteral("nothing"));
        click(*dialog, "cmdFind");
        QCOMPARE(messages().last().text, QStringLiteral("Item Number not on database!"));
        QCOMPARE(list(*dialog, "lstItems")->count(), 0);
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("N/A"));
        // An inactive item is found but not picked.
        type(*dialog, "txtItemNumber", QStringLiteral("X-9"));
        click(*dialog, "cmdFind");
        // The inactive item is found but left unselected, so OK refuses with Item Not Selected
        // rather than saving it.
        QCOMPARE(selectedRow(*dialog, "lstItems"), QString());
        click(*dialog, "cmdOK");
        QCOMPARE(messages().last().title, QStringLiteral("Item Not Selected"));

        // A style with one active item picks it at once.
        QListWidget* styles = list(*dialog, "lstStyles");
        // Clicking the Lone Jug row of the styles list fills the items list with that style's
        // single active item and picks it at once.
        clickRow(
            styles,
            styles->row(styles->findItems(QStringLiteral("Lone Jug"), Qt::MatchExactly).value(0)));
        QVERIFY(selectedRow(*dialog, "lstItems").startsWith(QStringLiteral("J-1")));
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("4"));

        // Button cmdQuickItem_19 reads entry 20 of quickItemNumbers, so button n uses entry n + 1.
        // Entry 20 is set to kItemB here, and the button fills number, price and inventory as a
        // Find would.
        state().options.quickItemNumbers[20] = int(kItemB);
        click(*dialog, "cmdQuickItem_19");
        QCOMPARE(text(*dialog, "txtItemNumber"), QStringLiteral("B-7"));
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("12.00"));
        QCOMPARE(text(*dialog, "lblInventory"), QStringLiteral("N/A"));
        click(*dialog, "cmdQuickItem_0"); // no item: nothing happens
        QCOMPARE(text(*dialog, "txtItemNumber"), QStringLiteral("B-7"));
        // Escape leaves the line editor without saving a line and goes back to the order view.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Order"));
    }

    // Enter in the item number looks it up; Enter in the quantity or the price accepts the line.
    void theKeyboardFindsAndAcceptsALine_data() {
        // Each row names the box where the final Return is pressed. The lookup is always done by
        // Return in the item number box.
        QTest::addColumn<QString>("box");
        QTest::newRow("quantity") << "txtQuantity";
        QTest::newRow("price") << "txtPrice";
    }
    void theKeyboardFindsAndAcceptsALine() {
        QFETCH(QString, box);
        auto dialog = openNew(kC1);
        click(*dialog, "cmdAdd");
        QTest::keyClicks(control<QLineEdit>(*dialog, "txtItemNumber"), QStringLiteral("12"));
        // Return in the item number box does what Find does.
        QTest::keyClick(control<QLineEdit>(*dialog, "txtItemNumber"), Qt::Key_Return);
        QVERIFY(selectedRow(*dialog, "lstItems").startsWith(QStringLiteral("12 ")));
        // No quantity is typed before this Return. The line is accepted with one row and no
        // message, so the editor's prefilled quantity passes the line checks.
        QTest::keyClick(control<QLineEdit>(*dialog, qPrintable(box)), Qt::Key_Return);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Order"));
        QCOMPARE(list(*dialog, "lstOrderLines")->count(), 1);
        QVERIFY(messages().shown().isEmpty());
    }

    // Covers the refusals for missing lines, quantity and price, then turns a sale into a return
    // and deletes it, with the stock followed at each step.
    void lineChecksAndReturns() {
        auto dialog = openNew(kC1);
        // With no lines yet, Change and Delete are each refused with their own message.
        click(*dialog, "cmdChange");
        QCOMPARE(messages().last().title, QStringLiteral("No Order Line to Change"));
        click(*dialog, "cmdDelete");
        QCOMPARE(messages().last().title, QStringLiteral("No Order Line"));
        // A quantity of 0 is refused and the editor stays open, so the typing below carries on in
        // the same line.
        addLine(*dialog, QStringLiteral("12"), 0);
        QCOMPARE(messages().last().title, QStringLiteral("Invalid Quantity"));
        type(*dialog, "txtQuantity", QStringLiteral("5"));
        // 100,000.00 is over the price limit. 1,234.50 is accepted and stored as 12345000, and the
        // stock drops 10 - 5 = 5.
        type(*dialog, "txtPrice", QStringLiteral("100,000.00"));
        click(*dialog, "cmdOK");
        QCOMPARE(messages().last().title, QStringLiteral("Price Exceeds Limit"));
        type(*dialog, "txtPrice", QStringLiteral("1,234.50"));
        click(*dialog, "cmdOK");
        QCOMPARE(inventoryOf(db(), kItemA), 5);
        QCOMPARE(db().scalar(QStringLiteral("SELECT Price FROM OrderDetail WHERE OrderNumber = ?"),
                             {state().keys.orderNumber})
                     .toLongLong(),
                 12345000);

        // The sale changed into a return: the sold units come back, the return after Yes.
        click(*dialog, "cmdChange");
        control<QCheckBox>(*dialog, "chkReturn")->setChecked(true);
        type(*dialog, "txtQuantity", QStringLiteral("2"));
        // answer queues the reply for the next Yes/No question, here Yes to adding the returned
        // units. The stock goes from 5 back to 10 for the undone sale, then to 12 for the 2
        // returned.
        messages().answer(true);
        click(*dialog, "cmdOK");
        QCOMPARE(messages().last().title, QStringLiteral("Add Returns to Inventory?"));
        QCOMPARE(inventoryOf(db(), kItemA), 12);
        QVERIFY(
            list(*dialog, "lstOrderLines")->item(0)->text().startsWith(QStringLiteral("   -2")));
        // Two replies are queued in order: Yes for the first question Delete asks, No for Subtract
        // from Inventory. The 2 returned units therefore stay counted and the stock remains 12.
        messages().answer(true);
        messages().answer(false);
        click(*dialog, "cmdDelete");
        QCOMPARE(messages().last().title, QStringLiteral("Subtract from Inventory?"));
        QCOMPARE(inventoryOf(db(), kItemA), 12);
        QCOMPARE(list(*dialog, "lstOrderLines")->count(), 0);
        // With no lines left the tax is worked out again from nothing, so it shows 0.00.
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("0.00"));
    }

    void taxAndDiscountDialogs() {
        auto dialog = openNew(kC1);
        addLine(*dialog, QStringLiteral("12"), 2); // 90.00, tax 6.53
        QString seen;
        QString shownRate;
        // runDialog stands in for running each sub-dialog: the lambda records which one was shown,
        // fills its boxes, clicks its button and returns its result. The Compute Tax dialog gets a
        // rate of 10 with no decimals; any other dialog is taken to be the discount dialog and
        // gets 10.
        state().runDialog = [&](QDialog& shown) -> int {
            seen = shown.objectName();
            if (seen == QLatin1String("frmComputeTax")) {
                shownRate = box(shown, "txtTaxInteger")->text() + QLatin1Char('.') +
                            box(shown, "txtTaxDecimal")->text();
                box(shown, "txtTaxInteger")->setText(QStringLiteral("10"));
                box(shown, "txtTaxDecimal")->setText(QString());
                click(shown, "cmdCompute");
            } else {
                box(shown, "txtDiscountInteger")->setText(QStringLiteral("10"));
                click(shown, "cmdOK");
            }
            return shown.result();
        };
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("6.53"));
        click(*dialog, "cmdTax");
        QCOMPARE(seen, QStringLiteral("frmComputeTax"));
        QCOMPARE(shownRate, QStringLiteral("7.25"));
        // 90.00 at the typed 10% is 9.00. The total of 107.00 = 90.00 + 9.00 + 8.00 shows that
        // shipping for 90.00 is 8.00.
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("9.00"));
        QCOMPARE(messages().last().text,
                 QStringLiteral("Tax changed from 6.53 to 9.00\n\nOrder taxed at 10.0%"));
        QCOMPARE(text(*dialog, "lblOrderTotalAmt"), QStringLiteral("$107.00"));

        click(*dialog, "cmdAdd");
        // Discounting an item before one is found is refused.
        click(*dialog, "cmdDiscountItem");
        QCOMPARE(messages().last().title, QStringLiteral("No Item Selected"));
        type(*dialog, "txtItemNumber", QStringLiteral("12"));
        click(*dialog, "cmdFind");
        click(*dialog, "cmdDiscountItem");
        QCOMPARE(seen, QStringLiteral("frmDiscount"));
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("45.00"));
        // The order discount works out as -9.00, which is 10% of the 90.00 already on the order.
        click(*dialog, "cmdDiscountOrder");
        QCOMPARE(text(*dialog, "txtPrice"), QStringLiteral("-9.00"));
        click(*dialog, "cmdOK");
        // The discount line is in the amounts but moves no stock and is no item for shipping.
        QCOMPARE(inventoryOf(db(), kItemA), 8);
        QCOMPARE(text(*dialog, "txtShipping"), QStringLiteral("8.00"));
        // After the discount line the taxable amount is 90.00 - 9.00 = 81.00, and 81.00 x 7.25% =
        // 5.8725, shown as 5.87. Once the lines change, the tax is worked out again at the stored
        // 7.25% rather than the typed 10%.
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("5.87"));

        // Typing in the boxes moves the total; no lines put both back to 0.00.
        type(*dialog, "txtShipping", QStringLiteral("1"));
        // 81.00 + 5.87 + 1.00 typed shipping = 87.87.
        QCOMPARE(text(*dialog, "lblOrderTotalAmt"), QStringLiteral("$87.87"));
    }

    void headerControls() {
        // New orders start paid, so the paid date follows the order date as it changes.
        QCOMPARE(state().options.isNewOrderPaid, true);
        auto dialog = openNew(kC1);
        // The day the dialog is expected to show for a new order. The strings below compare it in
        // US month/day/year form.
        const QDate today(2024, 7, 17);
        QCOMPARE(text(*dialog, "txtOrderDate"), QStringLiteral("7/17/2024"));
        QCOMPARE(text(*dialog, "lblDayOfWeek"), QStringLiteral("Wednesday"));
        QCOMPARE(text(*dialog, "lblPaidDate"), QStringLiteral("7/17/2024"));
        // Plus moves the order date and its weekday one day ahead, and the paid date follows. Text
        // that is no date clears the weekday and sends the paid date back to the opening day.
        click(*dialog, "cmdPlus");
        QCOMPARE(text(*dialog, "txtOrderDate"), QStringLiteral("7/18/2024"));
        QCOMPARE(text(*dialog, "lblDayOfWeek"), QStringLiteral("Thursday"));
        QCOMPARE(dialog->paidDate(), today.addDays(1));
        type(*dialog, "txtOrderDate", QStringLiteral("soon"));
        QCOMPARE(text(*dialog, "lblDayOfWeek"), QString());
        QCOMPARE(dialog->paidDate(), today);
        // Minus on text that is no date is refused, and the box is put back to the date it held at
        // open.
        click(*dialog, "cmdMinus");
        QCOMPARE(messages().last().title, QStringLiteral("Invalid Order Date"));
        QCOMPARE(text(*dialog, "txtOrderDate"), QStringLiteral("7/17/2024"));

        auto* shipped = control<QComboBox>(*dialog, "cmbShipped");
        QCOMPARE(shipped->currentText(), QStringLiteral("Yes"));
        QCOMPARE(text(*dialog, "txtShipDate"), QStringLiteral("7/17/2024"));
        // Index 2 clears the ship date. Typing a date selects index 0, and clearing the date
        // selects index 1.
        shipped->setCurrentIndex(2);
        QCOMPARE(text(*dialog, "txtShipDate"), QString());
        type(*dialog, "txtShipDate", QStringLiteral("7/20/2024"));
        QCOMPARE(shipped->currentIndex(), 0);
        type(*dialog, "txtShipDate", QString());
        QCOMPARE(shipped->currentIndex(), 1);

        // Digits only, typed or pasted; the expiry years run from last year to fifteen ahead.
        type(*dialog, "txtVcode", QStringLiteral("1a2"));
        // The letter is dropped and only the digits 12 are kept.
        QCOMPARE(text(*dialog, "txtVcode"), QStringLiteral("12"));
        auto* years = control<QComboBox>(*dialog, "cmbCCExpirationYear");
        // The first year is at index 1, so index 0 comes before the years. The last index holds
        // fifteen years ahead, which makes seventeen years in the list.
        QCOMPARE(years->itemText(1), QStringLiteral("2023"));
        QCOMPARE(years->itemText(years->count() - 1), QStringLiteral("2039"));

        // The heading and the lines follow "Show Item Number", which is kept with the options.
        addLine(*dialog, QStringLiteral("12"), 1);
        control<QCheckBox>(*dialog, "chkShowItemNumber")->setChecked(false);
        // Unchecked, the heading reads Style and each line shows the style name instead of the
        // item number.
        QCOMPARE(text(*dialog, "lblItem"), QStringLiteral("Style"));
        QVERIFY(
            list(*dialog, "lstOrderLines")->item(0)->text().contains(QStringLiteral(" Test Mug")));
        chooseSourceAndMethod(*dialog);
        shipped->setCurrentIndex(1);
        click(*dialog, "cmdClose");
        // Reads the number options back from the database into fresh values, to see that the
        // checkbox was saved rather than only changed in memory.
        OptionValues stored;
        OptionValues asStored;
        OptionsStore(db(), stored, asStored).loadNumberOptions();
        QVERIFY(!stored.isShowOrderItemNumber);
    }

    void closeWithoutLinesDeletes() {
        auto dialog = openNew(kC1);
        const qint64 order = state().keys.orderNumber;
        // An Add closed with no lines deletes its header and releases its lock without asking.
        click(*dialog, "cmdClose");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                       {order}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM RecordLock")), 0);

        // With a ship-to the user is asked first; No keeps everything.
        dialog = openNew(kC1);
        const qint64 second = state().keys.orderNumber;
        // The ship-to row is written straight to the database, as if it had been entered, so Close
        // finds it and asks before deleting.
        db().exec(
            QStringLiteral("INSERT INTO OrderShipTo (OrderNumber, LastName) VALUES (?, 'Lee')"),
            {second});
        click(*dialog, "cmdClose");
        QCOMPARE(messages().last().title, QStringLiteral("Delete Order?"));
        QVERIFY(dialog->result() != QDialog::Accepted);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                       {second}),
                 1);

        // A changed order emptied of its lines goes with its rows.
        auto changed = open(EditMode::Change, kSampleOrder);
        QListWidget* lines = list(*changed, "lstOrderLines");
        // Yes is queued before each Delete, and the loop runs until the list is empty, however
        // many lines the sample order holds.
        while (lines->count() > 0) {
            messages().answer(true);
            click(*changed, "cmdDelete");
        }
        click(*changed, "cmdClose");
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                       {kSampleOrder}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Invoice WHERE OrderNumber = ?"),
                       {kSampleOrder}),
                 0);
    }

    // An order date stored in another form shows as such, never as a date, and the date box
    // waits empty for the date to be typed: Close keeps the stored value until then, and can put
    // back only a date the order opened with.
    void anOrderDateThatIsNoDateIsNamedUntilOneIsTyped_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shownAtOpen");
        // Only a stored date with a space before its time reads as a date. T-separated text, a
        // date alone and a number show an empty box and are named beside it, while Null and empty
        // text name nothing.
        QTest::addColumn<QString>("named"); // beside the box; empty: nothing is named
        QTest::addColumn<QString>("remedy");
        const QString reset = QStringLiteral("The Order Date will be reset to the "
                                             "original date!");
        const QString typeIt = QStringLiteral(
            "There is no original date to reset it to: the Order Date must be typed.");
        QTest::newRow("a date") << QVariant(QStringLiteral("2024-02-01 10:00:00")) << "2/1/2024"
                                << "" << reset;
        QTest::newRow("T between") << QVariant(QStringLiteral("2026-12-16T10:00:00")) << ""
                                   << "Stored as 2026-12-16T10:00:00," << typeIt;
        QTest::newRow("a date alone") << QVariant(QStringLiteral("2026-12-01")) << ""
                                      << "Stored as 2026-12-01," << typeIt;
        QTest::newRow("a number") << QVariant(45000) << ""
                                  << "Stored as 45000," << typeIt;
        QTest::newRow("Null") << QVariant() << ""
                              << "" << typeIt;
        QTest::newRow("empty text") << QVariant(QString()) << ""
                                    << "" << typeIt;
    }
    void anOrderDateThatIsNoDateIsNamedUntilOneIsTyped() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shownAtOpen);
        QFETCH(QString, named);
        QFETCH(QString, remedy);
        const QString orderDate =
            QStringLiteral("SELECT OrderDate FROM OrderHeader WHERE OrderNumber = ?");
        db().exec(QStringLiteral("UPDATE OrderHeader SET OrderDate = ? WHERE OrderNumber = ?"),
                  {stored, kSampleOrder});
        // Read back after the update, so the comparison at the end uses the form SQLite actually
        // kept, such as the integer 45000.
        const QVariant asStored = db().scalar(orderDate, {kSampleOrder});
        auto dialog = open(EditMode::Change, kSampleOrder);
        QCOMPARE(text(*dialog, "txtOrderDate"), shownAtOpen);
        const auto* storedLabel = control<QLabel>(*dialog, "lblStoredOrderDate");
        // The stored-value label and the type-a-date label are each hidden exactly when nothing is
        // named.
        QCOMPARE(storedLabel->isHidden(), named.isEmpty());
        QCOMPARE(control<QLabel>(*dialog, "lblTypeOrderDate")->isHidden(), named.isEmpty());
        if (!named.isEmpty()) {
            QCOMPARE(storedLabel->text(), named);
            // Plain text, so the stored value is shown literally and never read as markup.
            QCOMPARE(storedLabel->textFormat(), Qt::PlainText);
        }

        const QString refusal =
            QStringLiteral("Order Date is missing or not a valid date format.\n\n") + remedy;
        // Plus on an empty box is refused with the remedy from the data row: a reset when the
        // order opened with a date, a request to type one otherwise.
        type(*dialog, "txtOrderDate", QString());
        click(*dialog, "cmdPlus");
        QCOMPARE(messages().last().text, refusal);
        // Emptied again so that Close meets an empty box, whether or not the refusal above put the
        // original date back.
        type(*dialog, "txtOrderDate", QString());
        click(*dialog, "cmdClose");
        QCOMPARE(messages().last().title, QStringLiteral("Invalid Order Date"));
        QCOMPARE(messages().last().text, refusal);
        QVERIFY(dialog->result() != QDialog::Accepted);
        // After the refusal the box shows what it showed at open, and the stored value is
        // unchanged.
        QCOMPARE(text(*dialog, "txtOrderDate"), shownAtOpen);
        QCOMPARE(db().scalar(orderDate, {kSampleOrder}), asStored);

        // A typed date is kept as any other, in the header and in its lines' copies.
        type(*dialog, "txtOrderDate", QStringLiteral("2/1/2024"));
        click(*dialog, "cmdClose");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // A typed date is stored at midnight in the header and copied into every line of the
        // order.
        QCOMPARE(db().scalar(orderDate, {kSampleOrder}).toString(),
                 QStringLiteral("2024-02-01 00:00:00"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT group_concat(DISTINCT OrderDate) FROM "
                                            "OrderDetail WHERE OrderNumber = ?"),
                             {kSampleOrder})
                     .toString(),
                 QStringLiteral("2024-02-01 00:00:00"));
    }

    void renumberedOnClose() {
        auto dialog = open(EditMode::Change, kSampleOrder);
        // The sample order carries invoice 1001.
        QCOMPARE(text(*dialog, "lblInvoiceNumber"), QStringLiteral("1001"));
        type(*dialog, "txtOrderNumber", QStringLiteral("1"));
        click(*dialog, "cmdClose");
        // Only the first line of the message is compared. Order 1 already exists, so the renumber
        // is refused.
        QCOMPARE(messages().last().text.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Order Number already on database."));
        // The refused number is replaced by the order's own number, 2.
        QCOMPARE(text(*dialog, "txtOrderNumber"), QStringLiteral("2"));
        type(*dialog, "txtOrderNumber", QStringLiteral("700000"));
        click(*dialog, "cmdClose");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // A free number is accepted, and the keys, the order's three lines and its one invoice all
        // move to it.
        QCOMPARE(state().keys.orderNumber, 700000);
        QCOMPARE(
            count(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = 700000")),
            3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Invoice WHERE OrderNumber = 700000")),
                 1);
    }

    // An order opened with Change and left alone keeps what is stored: its number, however
    // long, and a line's price to the last of its four decimals.
    void untouchedOrderKeepsItsStoredValues_data() {
        QTest::addColumn<qint64>("orderNumber");
        QTest::addColumn<qint64>("price"); // of the first line, in ten-thousandths; 0 as stored
        QTest::newRow("seven-digit order number") << qint64(1234567) << qint64(0);
        QTest::newRow("discount line -12,346.07") << kSampleOrder << qint64(-123460700);
        QTest::newRow("price 12.3450") << kSampleOrder << qint64(123450);
    }
    void untouchedOrderKeepsItsStoredValues() {
        QFETCH(qint64, orderNumber);
        QFETCH(qint64, price);
        db().exec(QStringLiteral("UPDATE OrderHeader SET OrderNumber = ? WHERE OrderNumber = ?"),
                  {orderNumber, kSampleOrder});
        // The lowest line number of the order, used to select that line and to read its price
        // before and after.
        const qint64 line =
            db().scalar(QStringLiteral("SELECT min(LineNumber) FROM OrderDetail WHERE "
                                       "OrderNumber = ?"),
                        {orderNumber})
                .toLongLong();
        const QString priceOfLine = QStringLiteral(
            "SELECT Price FROM OrderDetail WHERE OrderNumber = ? AND LineNumber = ?");
        // A price of 0 in the data row keeps the fixture's stored price.
        if (price != 0) {
            db().exec(QStringLiteral("UPDATE OrderDetail SET Price = ? WHERE OrderNumber = ? AND "
                                     "LineNumber = ?"),
                      {price, orderNumber, line});
        }
        // Read back from the database, so the final comparison is against what SQLite kept, all
        // four decimals included.
        const qint64 stored = db().scalar(priceOfLine, {orderNumber, line}).toLongLong();
        auto dialog = open(EditMode::Change, orderNumber);
        QCOMPARE(text(*dialog, "txtOrderNumber"), QString::number(orderNumber));
        QListWidget* lines = list(*dialog, "lstOrderLines");
        // Selects the row whose UserRole data holds that line number, whatever position it has in
        // the list.
        for (int row = 0; row < lines->count(); ++row) {
            if (lines->item(row)->data(Qt::UserRole).toLongLong() == line) {
                clickRow(lines, row);
            }
        }
        // Opening the line and pressing OK without a change must write nothing. Close must then
        // keep the stored number and four-decimal price, not a two-decimal copy of them.
        click(*dialog, "cmdChange");
        click(*dialog, "cmdOK");
        click(*dialog, "cmdClose");
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderHeader WHERE OrderNumber = ?"),
                       {orderNumber}),
                 1);
        QCOMPARE(db().scalar(priceOfLine, {orderNumber, line}).toLongLong(), stored);
    }

    // A typed price is read exactly, the same in every locale, or refused with a message.
    void typedPricesAreReadExactlyOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored"); // ten-thousandths; 0 when refused
        // "1,234.50" is 12345000 and "12,50" is read as 12.50, that is 125000, in both locales.
        // Arabic-Indic digits read as 12, or 120000. An exponent, hex and a third decimal are
        // refused.
        QTest::newRow("grouped") << "1,234.50" << qint64(12345000);
        QTest::newRow("decimal comma") << "12,50" << qint64(125000);
        QTest::newRow("exponent") << "1e309" << qint64(0);
        QTest::newRow("hex") << "0x1F" << qint64(0);
        QTest::newRow("Arabic-Indic digits") << "\u0661\u0662" << qint64(120000);
        QTest::newRow("a third decimal") << "1.999" << qint64(0);
    }
    void typedPricesAreReadExactlyOrRefused() {
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        // Each row runs once under US English and once under German, with a fresh order each time.
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            auto dialog = openNew(kC2);
            const qint64 order = state().keys.orderNumber;
            click(*dialog, "cmdAdd");
            type(*dialog, "txtItemNumber", QStringLiteral("B-7"));
            click(*dialog, "cmdFind");
            // As a keyboard of any script, or a paste, puts it in.
            box(*dialog, "txtPrice")->selectAll();
            // insert puts the text in at once, as a paste does, without the per-key handling that
            // type goes through.
            box(*dialog, "txtPrice")->insert(typed);
            messages().clear();
            click(*dialog, "cmdOK");
            const QVariant price = db().scalar(
                QStringLiteral("SELECT Price FROM OrderDetail WHERE OrderNumber = ?"), {order});
            // A stored value of 0 marks a refusal: no line is stored, so the scalar finds no row
            // and is null, and Cancel leaves the line editor.
            if (stored == 0) {
                QVERIFY(price.isNull());
                QCOMPARE(messages().last().text,
                         QStringLiteral("Enter an amount such as 1,234.50."));
                QCOMPARE(messages().last().title, QStringLiteral("Invalid Price"));
                click(*dialog, "cmdCancel");
            } else {
                QCOMPARE(price.toLongLong(), stored);
                QCOMPARE(messages().shown().size(), 0);
            }
            chooseSourceAndMethod(*dialog);
            click(*dialog, "cmdClose");
        }
        // The loop leaves German as the default, so the locale set by initTestCase is put back for
        // later tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A stored rate, discount or shipping value that is damaged is named once when the order
    // opens and never priced by: its tax or shipping stays 0.00, its discount is not taken.
    void damagedStoredValuesAreNeverPricedBy_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("shipping");
        // State ME is kC1's state: computeTaxStartsFromTheStoredRate changes ME's rate and sees it
        // in kC1's order.
        const QString taxRate =
            QStringLiteral("UPDATE State SET TaxRate = ? WHERE StateCode = 'ME'");
        const QString option =
            QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = %1");
        // An unreadable tax rate gives 45.00, tax 0.00 and shipping 10.00. An unreadable discount
        // gives 50.00, with tax at 150.00 x 7.25% = 10.875, shown as 10.88. An unreadable shipping
        // value keeps tax at 9.79 and shipping at 0.00.
        QTest::newRow("tax rate not a number")
            << taxRate << QVariant(QStringLiteral("NaN")) << "the Tax Rate of Maine"
            << "45.00"
            << "0.00"
            << "10.00";
        QTest::newRow("tax rate infinite")
            << taxRate << QVariant(std::numeric_limits<double>::infinity())
            << "the Tax Rate of Maine"
            << "45.00"
            << "0.00"
            << "10.00";
        QTest::newRow("tax rate 1e17") << taxRate << QVariant(1e17) << "the Tax Rate of Maine"
                                       << "45.00"
                                       << "0.00"
                                       << "10.00";
        QTest::newRow("discount not a number")
            << QStringLiteral("UPDATE Customer SET DiscountPct = ? WHERE CustomerNumber = 101")
            << QVariant(QStringLiteral("NaN")) << "Automatic Item Discount"
            << "50.00"
            << "10.88"
            << "10.00";
        QTest::newRow("discount text")
            << QStringLiteral("UPDATE Customer SET DiscountPct = ? WHERE CustomerNumber = 101")
            << QVariant(QStringLiteral("abc")) << "Automatic Item Discount"
            << "50.00"
            << "10.88"
            << "10.00";
        QTest::newRow("tax rate text")
            << taxRate << QVariant(QStringLiteral("abc")) << "the Tax Rate of Maine"
            << "45.00"
            << "0.00"
            << "10.00";
        QTest::newRow("shipping charge text") << option.arg(401) << QVariant(QStringLiteral("abc"))
                                              << "the Shipping Charge by Order Total"
                                              << "45.00"
                                              << "9.79"
                                              << "0.00";
        QTest::newRow("shipping charge 1e300")
            << option.arg(401) << QVariant(1e300) << "the Shipping Charge by Order Total"
            << "45.00"
            << "9.79"
            << "0.00";
        // These rows hold two statements joined by "; ". The test splits them, binds the value to
        // the first only, and runs the rest as written.
        QTest::newRow("shipping percent not a number")
            << option.arg(600) +
                   QStringLiteral("; UPDATE NumberOptions SET Option = 3 WHERE OptionNumber = 40")
            << QVariant(QStringLiteral("NaN")) << "the Shipping Charge as % of Order Total"
            << "45.00"
            << "9.79"
            << "0.00";
        QTest::newRow("shipping percent text")
            << option.arg(600) +
                   QStringLiteral("; UPDATE NumberOptions SET Option = 3 WHERE OptionNumber = 40")
            << QVariant(QStringLiteral("abc")) << "the Shipping Charge as % of Order Total"
            << "45.00"
            << "9.79"
            << "0.00";
    }
    void damagedStoredValuesAreNeverPricedBy() {
        QFETCH(QString, damage);
        QFETCH(QVariant, value);
        QFETCH(QString, named);
        QFETCH(QString, price);
        QFETCH(QString, tax);
        QFETCH(QString, shipping);
        const QStringList statements = damage.split(QStringLiteral("; "));
        db().exec(statements.front(), {value});
        for (const QString& more : statements.mid(1)) {
            db().exec(more);
        }
        messages().clear();
        auto dialog = openNew(kC1);
        // The damaged value is named exactly once, when the order opens, not again as lines are
        // priced.
        QCOMPARE(messages().titles(), QStringList{QStringLiteral("Damaged Stored Value")});
        QVERIFY2(messages().last().text.contains(named), qPrintable(messages().last().text));
        click(*dialog, "cmdAdd");
        type(*dialog, "txtItemNumber", QStringLiteral("12"));
        click(*dialog, "cmdFind");
        QCOMPARE(text(*dialog, "txtPrice"), price);
        type(*dialog, "txtQuantity", QStringLiteral("3"));
        click(*dialog, "cmdOK");
        QCOMPARE(text(*dialog, "txtTax"), tax);
        QCOMPARE(text(*dialog, "txtShipping"), shipping);
        chooseSourceAndMethod(*dialog);
        click(*dialog, "cmdClose");
        const Row stored = header(state().keys.orderNumber);
        // The stored tax and shipping, formatted, match what the dialog showed, so the damage
        // never reaches the header either.
        QCOMPARE(FormatAmount(Currency::fromStoredVariant(stored.value("Tax"))), tax);
        QCOMPARE(FormatAmount(Currency::fromStoredVariant(stored.value("ShippingCharge"))),
                 shipping);
    }

    // A damaged stored price is never put on a line: the price box stays empty until a price is
    // typed.
    void aDamagedPriceIsNeverCharged_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("1e300") << QVariant(1e300);
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan"));
    }
    void aDamagedPriceIsNeverCharged() {
        QFETCH(QVariant, stored);
        // kC1 pays retail, so the damaged RetailPrice of kItemB is the price B-7 would get on this
        // order.
        db().exec(QStringLiteral("UPDATE Item SET RetailPrice = ? WHERE ItemNumber = ?"),
                  {stored, kItemB});
        auto dialog = openNew(kC1);
        const qint64 order = state().keys.orderNumber;
        click(*dialog, "cmdAdd");
        type(*dialog, "txtItemNumber", QStringLiteral("B-7"));
        click(*dialog, "cmdFind");
        QCOMPARE(messages().last().title, QStringLiteral("Damaged Price"));
        QVERIFY(messages().last().text.startsWith(
            QStringLiteral("The Retail price stored for item B-7 is damaged.")));
        // The price box is left empty rather than filled with anything worked out from the damaged
        // value.
        QCOMPARE(text(*dialog, "txtPrice"), QString());
        messages().clear();
        // OK with the empty price names the damage again, once, and stores no line. Discounting
        // the item is refused the same way.
        click(*dialog, "cmdOK");
        QCOMPARE(messages().titles(), QStringList{QStringLiteral("Damaged Price")});
        const QString lines =
            QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ?");
        QCOMPARE(count(lines, {order}), 0);
        click(*dialog, "cmdDiscountItem");
        QCOMPARE(messages().last().title, QStringLiteral("Damaged Price"));
        // Once a price is typed, the line is stored like any other.
        type(*dialog, "txtPrice", QStringLiteral("20"));
        click(*dialog, "cmdOK");
        QCOMPARE(count(lines, {order}), 1);
    }

    // A stored order whose amounts are damaged is never opened to be worked on: the message, once,
    // names the order.
    void aDamagedOrderIsNamed_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QVariant>("stored");
        const QString tax = QStringLiteral("UPDATE OrderHeader SET Tax = ? WHERE OrderNumber = ?");
        const QString price =
            QStringLiteral("UPDATE OrderDetail SET Price = ? WHERE OrderNumber = ?");
        QTest::newRow("tax 1e300") << tax << QVariant(1e300);
        QTest::newRow("tax text") << tax << QVariant(QStringLiteral("abc"));
        QTest::newRow("price nan as text") << price << QVariant(QStringLiteral("nan"));
        QTest::newRow("price text") << price << QVariant(QStringLiteral("12abc"));
        const QString quantity =
            QStringLiteral("UPDATE OrderDetail SET Quantity = ? WHERE OrderNumber = ?");
        // 10^15 is a whole number but beyond the range of a count.
        QTest::newRow("quantity beyond a count") << quantity << QVariant(qint64(1000000000000000));
        QTest::newRow("quantity text") << quantity << QVariant(QStringLiteral("3 mugs"));
    }
    void aDamagedOrderIsNamed() {
        QFETCH(QString, damage);
        QFETCH(QVariant, stored);
        db().exec(damage, {stored, kSampleOrder});
        // open returns null, and the one message names the order as "order 2".
        QVERIFY(!open(EditMode::Change, kSampleOrder));
        QCOMPARE(messages().titles(), QStringList{QLatin1String(kDamagedValuesTitle)});
        QVERIFY2(messages().last().text.contains(QStringLiteral("order %1").arg(kSampleOrder)),
                 qPrintable(messages().last().text));
    }

    // An amount typed beyond its box's seven characters stops there, and the user is told at
    // once how to type it.
    void anAmountBeyondItsBoxIsTold() {
        auto dialog = openNew(kC1);
        addLine(*dialog, QStringLiteral("12"), 3);
        // Any earlier tooltip is hidden first, so isVisible reflects only this typing.
        QToolTip::hideText();
        // "$1,234.50" is nine characters. The box keeps the first seven, "$1,234.", and the
        // tooltip explains how to type the amount.
        type(*dialog, "txtTax", QStringLiteral("$1,234.50"));
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("$1,234."));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Tax holds 7 characters: type 1234.50 without $ and ,"));
        type(*dialog, "txtTax", QStringLiteral("1234.50"));
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("1234.50"));
    }

    // A discount line's ten-character price shows whole in the lines list.
    void aTenCharacterPriceShowsWhole() {
        // -123460700 ten-thousandths is -12,346.07: ten characters counting the sign, the comma
        // and the point. Every line of the sample order gets this price.
        db().exec(QStringLiteral("UPDATE OrderDetail SET Price = ? WHERE OrderNumber = ?"),
                  {qint64(-123460700), kSampleOrder});
        auto dialog = open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display);
        QListWidget* lines = list(*dialog, "lstOrderLines");
        QVERIFY(lines->count() > 0);
        // The row is 67 characters, and the price sits whole at its end.
        QCOMPARE(lines->item(0)->text().size(), 67);
        QVERIFY2(lines->item(0)->text().endsWith(QStringLiteral(" -12,346.07")),
                 qPrintable(lines->item(0)->text()));
    }

    // Compute Tax shows the customer's stored rate whole and computes with it.
    void computeTaxStartsFromTheStoredRate() {
        db().exec(QStringLiteral("UPDATE State SET TaxRate = 8.875 WHERE StateCode = 'ME'"));
        auto dialog = openNew(kC1);
        addLine(*dialog, QStringLiteral("12"), 3); // 135.00 taxable, 11.98 tax at 8.875 %
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("11.98"));
        QString shownRate;
        state().runDialog = [&](QDialog& shown) -> int {
            shownRate = box(shown, "txtTaxInteger")->text() + QLatin1Char('.') +
                        box(shown, "txtTaxDecimal")->text();
            // Compute is clicked with the stored rate left as shown.
            click(shown, "cmdCompute");
            return shown.result();
        };
        messages().clear();
        click(*dialog, "cmdTax");
        QCOMPARE(shownRate, QStringLiteral("8.875"));
        // The same rate gives the same 11.98 (135.00 x 8.875% = 11.98125), so no message is shown,
        // unlike the tax change in taxAndDiscountDialogs.
        QCOMPARE(text(*dialog, "txtTax"), QStringLiteral("11.98"));
        QCOMPARE(messages().shown().size(), 0);
    }

    void displayModes() {
        // Taken before the dialog opens, so any write during Display, even to a lock or an option,
        // would show in the final comparison.
        const QStringList before = dump(db());
        auto plain = open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display);
        QCOMPARE(plain->windowTitle(), QStringLiteral("Display Order"));
        for (const char* hidden : {"cmdAdd", "cmdChange", "cmdDelete", "cmdPlus", "cmdMinus",
                                   "cmdTax", "cmdChangeShipTo"}) {
            QVERIFY2(control<QWidget>(*plain, hidden)->isHidden(), hidden);
        }
        for (const char* disabled : {"txtOrderNumber", "txtOrderDate", "cmbSource", "txtTax",
                                     "cmbShipped", "txtShipDate", "cmdPaid", "cmdInvoice"}) {
            QVERIFY2(!control<QWidget>(*plain, disabled)->isEnabled(), disabled);
        }
        QVERIFY(control<QWidget>(*plain, "chkShowItemNumber")->isEnabled());
        // A cleared source, which Close in Update refuses, does not stop a Display close, and
        // nothing is written.
        control<QComboBox>(*plain, "cmbSource")->setCurrentIndex(-1);
        click(*plain, "cmdClose");
        QCOMPARE(plain->result(), int(QDialog::Accepted));
        QCOMPARE(dump(db()), before);

        // The paid-only display: only the paid button is enabled, and it is marked in yellow.
        state().keys.isPaidOnlyMode = true;
        auto paid = open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display);
        QVERIFY(control<QWidget>(*paid, "cmdPaid")->isEnabled());
        QVERIFY(!control<QWidget>(*paid, "cmbShipped")->isEnabled());
        QCOMPARE(control<QWidget>(*paid, "cmdPaid")->palette().color(QPalette::Button),
                 QColor(Qt::yellow));
        // Held while open: another user's Change is refused.
        SignedInState other(*folder_, 2);
        QVERIFY(!isRecordFree(other.state, LockedRecord::Order, kSampleOrder));
        // Setting the paid date and closing writes it to all three lines of the order, raises
        // isOrderPaidChanged for the caller, and frees the order again.
        paid->showPaidDate(QDate(2024, 3, 9));
        click(*paid, "cmdClose");
        QVERIFY(state().keys.isOrderPaidChanged);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = ? AND "
                                      "PaidDate = '2024-03-09 00:00:00'"),
                       {kSampleOrder}),
                 3);
        QVERIFY(isRecordFree(other.state, LockedRecord::Order, kSampleOrder));

        // A locked order is refused.
        const auto lock = takeRecordLock(other.state, LockedRecord::Order, kSampleOrder);
        QVERIFY(!open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display));
        QCOMPARE(messages().last().title, QStringLiteral("Order Record Locked"));
        // The other user's lock is released so the shipped-only part can open the order.
        releaseRecordLock(other.company(), *lock);
        state().keys.isPaidOnlyMode = false;

        // The shipped-only display lets only the shipped status change.
        state().keys.isShippedOnlyMode = true;
        const Row headerBefore = header(kSampleOrder);
        auto shipped = open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display);
        QVERIFY(control<QWidget>(*shipped, "cmbShipped")->isEnabled());
        QVERIFY(!control<QWidget>(*shipped, "cmdPaid")->isEnabled());
        control<QComboBox>(*shipped, "cmbShipped")->setCurrentIndex(2);
        click(*shipped, "cmdClose");
        QVERIFY(state().keys.isOrderShippedChanged);
        const Row headerAfter = header(kSampleOrder);
        // Every header field other than ShippedStatus and ShipDate is compared with its value
        // before the open, so nothing else was rewritten.
        for (int i = 0; i < headerBefore.count(); ++i) {
            const QString field = headerBefore.fieldName(i);
            if (field != QLatin1String("ShippedStatus") && field != QLatin1String("ShipDate")) {
                QCOMPARE(headerAfter.value(i), headerBefore.value(i));
            }
        }
        // Index 2 is stored as status 3, that is index + 1, and the ship date is stored as the
        // no-date marker.
        QCOMPARE(headerAfter.value("ShippedStatus").toInt(), 3);
        QVERIFY(isNoDateMarker(dateTimeFromStored(headerAfter.value("ShipDate"))));
        state().keys.isShippedOnlyMode = false;
    }

    void ordinaryOrdersOpen() {
        // Source and method 0, no shipped status, a customer and an item that are gone.
        db().exec(QStringLiteral("UPDATE OrderHeader SET SourceNumber = 0, OrderMethod = 9, "
                                 "ShippedStatus = 0, CustomerNumber = 9999 WHERE OrderNumber = ?"),
                  {kSampleOrder});
        db().exec(QStringLiteral("UPDATE OrderDetail SET ItemNumber = 99999 WHERE OrderNumber = ? "
                                 "AND LineNumber = 1"),
                  {kSampleOrder});
        auto dialog = open(EditMode::Change, kSampleOrder);
        QVERIFY(dialog);
        // Values that match no entry leave each list with no selection (index -1) instead of
        // failing the open.
        QCOMPARE(control<QComboBox>(*dialog, "cmbSource")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(*dialog, "cmbOrderMethod")->currentIndex(), -1);
        QCOMPARE(control<QComboBox>(*dialog, "cmbShipped")->currentIndex(), -1);
        // A customer number with no customer leaves the address empty.
        QCOMPARE(text(*dialog, "lblAddress1"), QString());
        QCOMPARE(list(*dialog, "lstOrderLines")->count(), 3);
        click(*dialog, "cmdChange");
        // The line whose item is gone is still listed, and Change reports it as an inactive item.
        QCOMPARE(messages().last().title, QStringLiteral("Inactive Item"));
        // An inactive source shows as such in its place.
        db().exec(QStringLiteral("UPDATE Source SET Status = 'I' WHERE SourceNumber = 3"));
        db().exec(QStringLiteral("UPDATE OrderHeader SET SourceNumber = 3 WHERE OrderNumber = ?"),
                  {kSampleOrder});
        auto inactive = open(EditMode::Change, kSampleOrder);
        // An inactive source is still shown, with " - Inactive" after its name.
        QCOMPARE(control<QComboBox>(*inactive, "cmbSource")->currentText(),
                 QStringLiteral("Craft Fair - Inactive"));

        // With the header deleted, open returns null and the message is No Order.
        db().exec(QStringLiteral("DELETE FROM OrderHeader WHERE OrderNumber = ?"), {kSampleOrder});
        QVERIFY(!open(EditMode::Change, kSampleOrder));
        QCOMPARE(messages().last().title, QStringLiteral("No Order"));
    }

    void cardNumbersShowByRight() {
        auto dialog = open(EditMode::Change, kSampleOrder);
        type(*dialog, "txtCCNumber", QStringLiteral("4111111111111111"));
        type(*dialog, "txtVcode", QStringLiteral("123"));
        click(*dialog, "cmdClose");
        // The CCNumber column holds only the last four digits after the closing mask.
        QCOMPARE(header(kSampleOrder).value("CCNumber").toString(),
                 QStringLiteral("************1111"));
        auto opened = open(EditMode::Change, kSampleOrder);
        // Reopened by a user with order entry, both numbers show in full, although CCNumber holds
        // the masked form.
        QCOMPARE(text(*opened, "txtCCNumber"), QStringLiteral("4111111111111111"));
        QCOMPARE(text(*opened, "txtVcode"), QStringLiteral("123"));
        // Without order entry the number is shown masked, like the stored column.
        state().user.rights.set(Right::AllowOrderEntry, false);
        auto masked = open(EditMode::Change, kSampleOrder, 0, OrderDialogMode::Display);
        QCOMPARE(text(*masked, "txtCCNumber"), QStringLiteral("************1111"));
    }
};

// Registers the class with the test runner. The moc include after it supplies the Q_OBJECT code
// for a class declared in this .cpp file.
OVRA_TEST(OrderDialogTest)
#include "OrderDialogTest.moc"
