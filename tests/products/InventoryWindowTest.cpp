/*
 * Drives the Update Inventory window end to end through a shell test program on the sample
 * company, extended by the catalogue fixture and a tracked item INV-10 holding 10. start prepares
 * the database, launches the program and opens the window from its menu command; the tests then
 * select lines, styles and items and click the buttons. Transaction dialogs are answered through
 * the state's runDialog hook, and message boxes are recorded in program_->messages, whose queued
 * answers stand in for Yes and No. Each outcome is checked both in the list texts and in the
 * stored Item and InventoryTran rows, read over the program's own connection.
 */
#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "CompanyHeldByAnother.h"
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "ReportFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

namespace {

// What the user types into the inventory transaction dialog; an empty date keeps the proposed one.
struct TypedTransaction {
    QString quantity{};
    QString description{};
    // Cost defaults to 0.00 so a test can type just a quantity and a description.
    QString cost = QStringLiteral("0.00");
    QString date{};
};

} // namespace

class InventoryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    qint64 inv10_ = 0;      // tracked, 10 on hand, on no order, no transactions
    QString dialogHeading_; // the heading the last transaction dialog showed

    // Looks the window up on each call, so helpers reach the current instance; once the window is
    // closed this is null, as the close test checks.
    QWidget* window() { return program_->window->openChild(WindowId::Inventory); }
    // Finds a control by object name inside the window; findChild gives null when no such child
    // exists, so a renamed control fails at its first use.
    template <typename T> T* control(const char* name) {
        return window()->findChild<T*>(QLatin1String(name));
    }
    QListWidget* lines() { return control<QListWidget>("lstLines"); }
    QListWidget* styles() { return control<QListWidget>("lstStyles"); }
    QListView* items() { return control<QListView>("lstItems"); }
    QListWidget* transactions() { return control<QListWidget>("lstTransactions"); }
    QString cost() { return control<QLabel>("lblCost")->text(); }
    // Through the application, so a database error takes the route a user sees.
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QStringList itemRows() { return rowTexts(items()); }
    QStringList itemNumbers() { return test::itemNumbers(items()); }
    // The current row counts only while it is also selected; -1 means nothing is selected, for
    // instance after the item list has been emptied.
    int selectedItemRow() {
        const QModelIndex current = items()->currentIndex();
        return items()->selectionModel()->isSelected(current) ? current.row() : -1;
    }
    // QStringList::value returns an empty string for -1, so with no selection this compares as
    // empty rather than failing.
    QString selectedItemRowText() { return itemRows().value(selectedItemRow()); }
    void selectItem(const QString& number) { test::selectItem(items(), number); }
    // Line, then style, then item: each selection fills the list below it, so the item can only be
    // found after the two above are chosen.
    void selectMug(const QString& number) {
        select(lines(), QStringLiteral("Stoneware Pottery"));
        select(styles(), QStringLiteral("Coffee Mug"));
        selectItem(number);
    }
    // Reads over the program's own connection, so the result reflects every write the window has
    // made.
    qint64 scalar(const QString& sql, const QVariantList& params = {}) {
        return program_->company().scalar(sql, params).toLongLong();
    }
    qint64 inventoryOf(qint64 item) {
        return scalar(QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"), {item});
    }
    qint64 transactionsOf(qint64 item) {
        return scalar(QStringLiteral("SELECT count(*) FROM InventoryTran WHERE ItemNumber = ?"),
                      {item});
    }
    // The count, and the count as the beginning 10 and the item's transactions make it.
    void verifyInv10Count(qint64 expected) {
        QCOMPARE(inventoryOf(inv10_), expected);
        // coalesce turns the sum over no rows into 0, so with no transactions the expected count
        // is the starting 10; with one +5 transaction it is 15.
        QCOMPARE(10 + scalar(QStringLiteral("SELECT coalesce(sum(Quantity), 0) FROM InventoryTran "
                                            "WHERE ItemNumber = ?"),
                             {inv10_}),
                 expected);
    }
    // Installs a runDialog hook that fills in the next transaction dialog and presses OK. It stays
    // installed, so later dialogs get the same answers until a test replaces it. The typed values
    // are captured by copy, and the heading shown is kept in dialogHeading_ for checks.
    void answerTransactionDialog(const TypedTransaction& typed) {
        program_->state.runDialog = [this, typed](QDialog& dialog) {
            dialogHeading_ =
                dialog.findChild<QLabel*>(QStringLiteral("lblItemDescription"))->text();
            const auto box = [&](const char* name) {
                return dialog.findChild<QLineEdit*>(QLatin1String(name));
            };
            if (!typed.date.isEmpty()) {
                box("txtTranDate")->setText(typed.date);
            }
            box("txtQuantity")->setText(typed.quantity);
            box("txtDescription")->setText(typed.description);
            box("txtCost")->setText(typed.cost);
            dialog.show();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")),
                              Qt::LeftButton);
            dialog.hide();
            // Returns whatever result the OK click left on the dialog, as a real run of the dialog
            // would.
            return dialog.result();
        };
    }
    // Prepares the company in its own block, so this connection is closed before the program opens
    // the company. INV-10 is added as a blue small coffee mug and marked tracked with 10 on hand;
    // prepare can then alter the data before the program first reads it.
    void start(const std::function<void(Database&)>& prepare = {}) {
        {
            auto db = fixture_->openCompany();
            addCatalogueFixture(*db);
            inv10_ = addItem(*db, QStringLiteral("INV-10"), kCoffeeMug, kBlue, kSmall);
            db->exec(QStringLiteral("UPDATE Item SET TrackInventory = -1, Inventory = 10 "
                                    "WHERE ItemNumber = ?"),
                     {inv10_});
            if (prepare) {
                prepare(*db);
            }
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        program_->window->show();
        // The window is opened through its menu command, whose Ctrl+V shortcut is checked on the
        // way.
        auto* command = program_->window->findChild<QAction*>(QStringLiteral("mnuInventory"));
        QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        command->trigger();
        QVERIFY(window());
        // Startup messages are dropped, so each test sees only the messages its own clicks
        // produce.
        program_->messages.clear();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    // A fresh sample company per test; cleanup ends the program before the fixture because the
    // program was built on the fixture's folder.
    void init() { fixture_ = DataFolderFixture::withSampleCompany(); }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    // The window opens with the first real line below ALL LINES current, its styles and items
    // listed, the first item and its newest transaction selected, and that transaction's cost
    // shown. Closing clears the open flag and returns to the company selection window. With all
    // rights withdrawn, the same command refuses with Access Denied and opens nothing.
    void opensOnTheFirstLineAndClosesToTheHomeScreen() {
        start();
        QCOMPARE(window()->windowTitle(), QStringLiteral("Update Inventory"));
        QVERIFY(program_->state.windows.openWindowFlags[13]);
        QCOMPARE(texts(lines()), (QStringList{"ALL LINES", "Hand-Woven Textiles",
                                              "Stoneware Pottery", "Workshops"}));
        QCOMPARE(lines()->currentRow(), 1);
        QCOMPARE(texts(styles()), (QStringList{"Table Runner", "Wool Scarf"}));
        QCOMPARE(itemNumbers(), (QStringList{"TR20-B", "TR20-G"}));
        QCOMPARE(selectedItemRow(), 0);
        // One transaction row: the date, a space, the description padded to 49, a space, and the
        // quantity right-aligned in 10.
        QCOMPARE(texts(transactions()),
                 QStringList{"2/1/2024 " + QStringLiteral("Woven in the studio").leftJustified(49) +
                             "          8"});
        QCOMPARE(transactions()->currentRow(), 0);
        QCOMPARE(cost(), QStringLiteral("Cost for Selected Transaction:  $64.00"));
        click("cmdClose");
        QVERIFY(!window());
        QVERIFY(!program_->state.windows.openWindowFlags[13]);
        QVERIFY(program_->window->openChild(WindowId::SelectCompany));

        program_->state.user.rights = UserRights();
        program_->window->runCommand(QStringLiteral("mnuInventory"));
        QVERIFY(!window());
        QCOMPARE(program_->messages.last().title, QStringLiteral("Access Denied"));
    }

    // The stored count moves by the difference a transaction makes, never by a recount. Adding +5
    // takes 10 to 15, and changing that transaction to 2 moves it by 2 - 5 = -3 to 12. Re-saving 2
    // with a new description leaves 12, deleting it takes the 2 back off to 10, and adding -4 ends
    // at 6.
    void keepsTheCountByDifferences() {
        start();
        selectMug(QStringLiteral("INV-10"));
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("        10")));
        QCOMPARE(transactions()->count(), 0);

        answerTransactionDialog(
            {QStringLiteral("5"), QStringLiteral("Kiln load 20"), QStringLiteral("2.50")});
        click("cmdAdd");
        // The dialog heading is the item number padded to 21 characters, the style padded to 24,
        // then BLU and a space.
        QCOMPARE(dialogHeading_,
                 QStringLiteral("INV-10               Coffee Mug              BLU "));
        verifyInv10Count(15);
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("        15")));
        QCOMPARE(transactions()->count(), 1);
        QCOMPARE(transactions()->currentRow(), 0);
        QCOMPARE(cost(), QStringLiteral("Cost for Selected Transaction:  $2.50"));

        answerTransactionDialog({QStringLiteral("2"), QStringLiteral("Kiln load 20")});
        click("cmdChange");
        verifyInv10Count(12);
        const QString rowAt12 = selectedItemRowText();
        QVERIFY(rowAt12.endsWith(QStringLiteral("        12")));

        answerTransactionDialog({QStringLiteral("2"), QStringLiteral("Kiln load 20, recounted")});
        // Return in the transaction list opens the same change dialog as the Change button, here
        // changing only the description.
        QTest::keyClick(transactions(), Qt::Key_Return);
        verifyInv10Count(12);
        QCOMPARE(selectedItemRowText(), rowAt12);
        QVERIFY(transactions()->item(0)->text().contains(QStringLiteral("recounted")));

        // The queued Yes answers the delete question that follows the click.
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Delete Inventory Transaction?"));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Are you sure you want to delete the Inventory Transaction?"));
        verifyInv10Count(10);
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("        10")));
        QCOMPARE(transactions()->count(), 0);
        QCOMPARE(cost(), QString());

        answerTransactionDialog({QStringLiteral("-4"), QStringLiteral("Chipped")});
        click("cmdAdd");
        verifyInv10Count(6);
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("         6")));
        QVERIFY(transactions()->item(0)->text().endsWith(QStringLiteral("        -4")));

        // A cancelled dialog changes nothing; No to the delete question neither.
        program_->state.runDialog = [](QDialog&) { return int(QDialog::Rejected); };
        click("cmdAdd");
        program_->messages.answer(false);
        click("cmdDelete");
        verifyInv10Count(6);
        QCOMPARE(transactions()->count(), 1);
    }

    // Do Not Track changes only how the item is shown: its count column reads N/A and its
    // transactions leave the list, while the stored count and both transactions stay. Setting the
    // same state twice is refused with Item Already Set. Track Inventory restores the row, the
    // transaction rows and the selection of the first one.
    void trackingKeepsTheCountAndTheTransactions() {
        start();
        selectMug(QStringLiteral("M100-B"));
        const qint64 count = inventoryOf(kM100B);
        const QString tracked = selectedItemRowText();
        const QStringList rows = texts(transactions());
        QCOMPARE(rows.size(), 2);

        click("cmdDoNotTrack");
        // The first 59 characters of the item row are unchanged; only the count column gives way
        // to N/A.
        QCOMPARE(selectedItemRowText(), tracked.left(59) + QStringLiteral("       N/A"));
        QCOMPARE(transactions()->count(), 0);
        QCOMPARE(inventoryOf(kM100B), count);
        QCOMPARE(transactionsOf(kM100B), 2);
        QVERIFY(program_->messages.shown().isEmpty());

        click("cmdDoNotTrack");
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Item already set to not track inventory."));
        QCOMPARE(program_->messages.last().title, QStringLiteral("Item Already Set"));

        click("cmdTrackInventory");
        QCOMPARE(selectedItemRowText(), tracked);
        QCOMPARE(texts(transactions()), rows);
        QCOMPARE(transactions()->currentRow(), 0);

        program_->messages.clear();
        click("cmdTrackInventory");
        QCOMPARE(program_->messages.titles(), QStringList{"Item Already Set"});
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Item already set to track inventory."));
        QCOMPARE(selectedItemRowText(), tracked);
    }

    void refusesWhatItCannotDo_data() {
        QTest::addColumn<QString>("item"); // empty: a line without active styles, so no item
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Each row gives the item to select, the button, and the one message expected. Without an
        // item, Change and Delete name the missing transaction rather than the item. On the
        // untracked WS-1, Add and Delete point to Track Inventory; on INV-10, which has no
        // transactions, Change and Delete ask for one.
        const QString noItem = QStringLiteral("No Item Selected");
        const QString notTracked = QStringLiteral("Item Not Set to Track Inventory");
        const QString trackFirst = QStringLiteral("Click Track Inventory to change status.");
        const QString noTransaction = QStringLiteral("No Inventory Transaction Selected");
        const QString selectTransaction = QStringLiteral("Select Inventory Transaction.");
        QTest::newRow("add, no item") << ""
                                      << "cmdAdd"
                                      << "Select Item." << noItem;
        QTest::newRow("track, no item") << ""
                                        << "cmdTrackInventory"
                                        << "Must select item." << noItem;
        QTest::newRow("do not track, no item") << ""
                                               << "cmdDoNotTrack"
                                               << "Must select item." << noItem;
        QTest::newRow("change, no item") << ""
                                         << "cmdChange" << selectTransaction << noTransaction;
        QTest::newRow("delete, no item") << ""
                                         << "cmdDelete" << selectTransaction << noTransaction;
        QTest::newRow("add, untracked") << "WS-1"
                                        << "cmdAdd" << trackFirst << notTracked;
        QTest::newRow("delete, untracked") << "WS-1"
                                           << "cmdDelete" << trackFirst << notTracked;
        QTest::newRow("change, no transaction")
            << "INV-10"
            << "cmdChange" << selectTransaction << noTransaction;
        QTest::newRow("delete, no transaction")
            << "INV-10"
            << "cmdDelete" << selectTransaction << noTransaction;
    }
    void refusesWhatItCannotDo() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, text);
        QFETCH(QString, title);
        // LineNumber 9 is active but has no styles, which gives the empty case of the no-item
        // rows.
        start([](Database& db) {
            db.exec(QStringLiteral("INSERT INTO Line (LineNumber, Description, Status) "
                                   "VALUES (9, 'Empty Line', 'A')"));
        });
        // ALL LINES and M100-B first fill the items, the transactions and the cost, so the empty
        // case proves they are cleared rather than never filled.
        select(lines(), QStringLiteral("ALL LINES"));
        selectItem(QStringLiteral("M100-B"));
        QCOMPARE(transactions()->count(), 2);
        QVERIFY(!cost().isEmpty());
        if (item.isEmpty()) {
            // A line without active styles empties the items, the transactions and the cost.
            select(lines(), QStringLiteral("Empty Line"));
            QCOMPARE(items()->model()->rowCount(), 0);
            QCOMPARE(transactions()->count(), 0);
            QCOMPARE(cost(), QString());
            QCOMPARE(program_->state.keys.itemNumber, 0);
        } else {
            selectItem(item);
        }
        // Any dialog here aborts the run, and exactly one message must follow the click, so each
        // refusal has to happen before a dialog opens.
        program_->state.runDialog = [](QDialog& dialog) -> int {
            qFatal("no dialog expected: %s", qPrintable(dialog.objectName()));
        };
        click(qPrintable(button));
        QCOMPARE(program_->messages.titles(), QStringList{title});
        QCOMPARE(program_->messages.last().text, text);
    }

    void sortedByCountAnItemMovesWithItsCount() {
        start([](Database& db) {
            // Items numbered below 10 get their own number as their count, which gives them
            // distinct counts for the sort.
            db.exec(QStringLiteral("UPDATE Item SET Inventory = ItemNumber WHERE ItemNumber < 10"));
        });
        select(lines(), QStringLiteral("ALL LINES"));
        selectItem(QStringLiteral("M100-B"));
        control<QComboBox>("cmbSortItem")->setCurrentIndex(4);
        // Tracked items first, the highest count first; the untracked WS-1 holds 9 and comes last.
        QCOMPARE(itemNumbers(), (QStringList{"INV-10", "TR20-G", "TR20-B", "SC10-R", "P300-B",
                                             "B200-L", "B200-S", "M100-G", "M100-B", "WS-1"}));
        QCOMPARE(selectedItemRowText().left(20).trimmed(), QStringLiteral("M100-B"));

        answerTransactionDialog({QStringLiteral("20"), QStringLiteral("Found in the store room"),
                                 QStringLiteral("0"), QStringLiteral("1/1/2024")});
        click("cmdAdd");
        // With 20 added, M100-B holds the highest count: it moves to the first row and stays
        // selected.
        QCOMPARE(itemNumbers().first(), QStringLiteral("M100-B"));
        QCOMPARE(selectedItemRow(), 0);
        // Its transactions list again with the newest selected, not the one just added.
        QCOMPARE(transactions()->count(), 3);
        QCOMPARE(transactions()->currentRow(), 0);
        QVERIFY(transactions()->item(0)->text().contains(QStringLiteral("Broken")));
    }

    // Option 6 set to -1 starts with item numbers shown and the box checked. Clicking the box
    // writes 0 back to the same option, hides the number label, and drops the number from the rows
    // and from the dialog heading, which then begin with the style padded to 44. The selected row
    // stays where it was.
    void withoutTheItemNumberTheStyleTakesItsPlace() {
        start([](Database& db) {
            db.exec(
                QStringLiteral("UPDATE NumberOptions SET [Option] = -1 WHERE OptionNumber = 6"));
        });
        selectMug(QStringLiteral("INV-10"));
        auto* box = control<QCheckBox>("chkShowItemNumber");
        QVERIFY(box->isChecked());
        QVERIFY(control<QLabel>("lblItemNumber")->isVisibleTo(window()));
        const int row = selectedItemRow();
        box->click();
        QVERIFY(!program_->state.options.isShowItemNumber);
        QCOMPARE(scalar(QStringLiteral("SELECT [Option] FROM NumberOptions WHERE "
                                       "OptionNumber = 6")),
                 0);
        QVERIFY(!control<QLabel>("lblItemNumber")->isVisibleTo(window()));
        QCOMPARE(selectedItemRow(), row);
        QCOMPARE(selectedItemRowText(),
                 QStringLiteral("Coffee Mug").leftJustified(44) + " BLU Small             10");
        QCOMPARE(transactions()->count(), 0);

        answerTransactionDialog({QStringLiteral("1"), QStringLiteral("Kiln load 21")});
        click("cmdAdd");
        QCOMPARE(dialogHeading_, QStringLiteral("Coffee Mug").leftJustified(44) + " BLU ");
        QCOMPARE(selectedItemRowText(),
                 QStringLiteral("Coffee Mug").leftJustified(44) + " BLU Small             11");
    }

    // With every line inactive, only ALL LINES is offered, no style is listed and all items
    // appear; characters 21 to 43 of each item row hold its style.
    void withNoActiveLineAllItemsAreListed() {
        start([](Database& db) { db.exec(QStringLiteral("UPDATE Line SET Status = 'I'")); });
        QCOMPARE(texts(lines()), QStringList{"ALL LINES"});
        QCOMPARE(lines()->currentRow(), 0);
        QCOMPARE(styles()->count(), 0);
        QStringList styleColumn;
        for (const QString& row : itemRows()) {
            styleColumn << row.mid(21, 23).trimmed();
        }
        QCOMPARE(styleColumn, (QStringList{"Wheel Class", "Serving Bowl", "Serving Bowl",
                                           "Coffee Mug", "Coffee Mug", "Coffee Mug", "Dinner Plate",
                                           "Wool Scarf", "Table Runner", "Table Runner"}));
        QCOMPARE(selectedItemRow(), 0);
    }

    // Deleting the lower of two transactions selects the one above. Deleting the $96.00
    // transaction takes its 24 off the count (count - 24), and deleting the remaining $0.00 one
    // gives 1 back (count - 23). With no row left, nothing is selected and the cost label is
    // empty.
    void deletingTheLastTransactionSelectsTheOneAbove() {
        start();
        selectMug(QStringLiteral("M100-B"));
        clickRow(transactions(), 1);
        QCOMPARE(cost(), QStringLiteral("Cost for Selected Transaction:  $96.00"));
        const qint64 count = inventoryOf(kM100B);
        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(transactions()->count(), 1);
        QCOMPARE(transactions()->currentRow(), 0);
        QCOMPARE(cost(), QStringLiteral("Cost for Selected Transaction:  $0.00"));
        QCOMPARE(inventoryOf(kM100B), count - 24);

        program_->messages.answer(true);
        click("cmdDelete");
        QCOMPARE(transactions()->count(), 0);
        QCOMPARE(transactions()->selectedItems().size(), 0);
        QCOMPARE(cost(), QString());
        QCOMPARE(inventoryOf(kM100B), count - 23);
    }

    void aFailedCountWriteLeavesEverything() {
        start();
        // The temporary trigger is created on the program's own connection and aborts every update
        // of Item, so any count write the window makes fails.
        program_->company().exec(QStringLiteral("CREATE TEMP TRIGGER refuseItems BEFORE UPDATE "
                                                "ON Item BEGIN SELECT RAISE(ABORT, 'refused'); "
                                                "END"));
        selectMug(QStringLiteral("INV-10"));
        answerTransactionDialog({QStringLiteral("5"), QStringLiteral("Kiln load 20")});
        click("cmdAdd");
        // Adding fails with one message and leaves no transaction row, so the new row and the
        // count change are kept or lost together.
        QCOMPARE(program_->messages.titles(), QStringList{"Update Inventory Transaction"});
        QCOMPARE(transactionsOf(inv10_), 0);
        QCOMPARE(inventoryOf(inv10_), 10);
        QCOMPARE(transactions()->count(), 0);

        selectItem(QStringLiteral("M100-B"));
        const qint64 count = inventoryOf(kM100B);
        program_->messages.clear();
        program_->messages.answer(true);
        // Deleting asks first, then reports the failed update; both transactions and the count
        // stay as they were.
        click("cmdDelete");
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Delete Inventory Transaction?", "Update Inventory"}));
        QCOMPARE(transactionsOf(kM100B), 2);
        QCOMPARE(inventoryOf(kM100B), count);
        QCOMPARE(transactions()->count(), 2);
    }

    // A stored count that is no count is listed as such and every change to it is refused naming
    // its item: the damaged value stays as it was, never written over by a number made from it.
    void aDamagedCountIsNeverWrittenOver_data() {
        QTest::addColumn<QVariant>("damaged");
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("a real") << QVariant(2.5);
        // Both large values are whole numbers that the test expects to be refused as beyond the
        // range of a count.
        QTest::newRow("10^15") << QVariant(qint64(1000000000000000));
        QTest::newRow("2^62") << QVariant(qint64(1) << 62);
    }
    void aDamagedCountIsNeverWrittenOver() {
        QFETCH(QVariant, damaged);
        qint64 transaction = 0;
        start([&](Database& db) {
            // ReportFixture adds a transaction of 3 dated 5 January 2024, and the count is then
            // overwritten with the damaged value.
            transaction = ReportFixture(db).addInventoryTransaction(inv10_, {2024, 1, 5}, 3, {});
            db.exec(QStringLiteral("UPDATE Item SET Inventory = ? WHERE ItemNumber = ?"),
                    {damaged, inv10_});
        });
        selectMug(QStringLiteral("INV-10"));
        // The count column reads damaged, and merely selecting the item shows no message.
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("   damaged")));
        QVERIFY(program_->messages.shown().isEmpty());

        answerTransactionDialog({QStringLiteral("5"), QStringLiteral("Kiln load 20")});
        click("cmdAdd");
        answerTransactionDialog({QStringLiteral("2"), QStringLiteral("Kiln load 20")});
        click("cmdChange");
        program_->messages.answer(true);
        click("cmdDelete");
        // Add and Change are each refused with this message, and Delete is refused after its
        // question; the message quotes the stored value as QVariant::toString gives it.
        const QString named = QStringLiteral("A stored quantity of item INV-10 (%1) is damaged: it "
                                             "is not a whole number or beyond the range of a "
                                             "count, and nothing is worked out from it.")
                                  .arg(damaged.toString());
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Damaged Stored Value", "Damaged Stored Value",
                              "Delete Inventory Transaction?", "Damaged Stored Value"}));
        QCOMPARE(program_->messages.shown().front().text, named);
        QCOMPARE(program_->messages.last().text, named);
        // The stored value is unchanged, the transaction still holds 3, and no transaction was
        // added.
        QCOMPARE(program_->company().scalar(
                     QStringLiteral("SELECT Inventory FROM Item WHERE ItemNumber = ?"), {inv10_}),
                 damaged);
        QCOMPARE(scalar(QStringLiteral("SELECT Quantity FROM InventoryTran WHERE "
                                       "TransactionNumber = ?"),
                        {transaction}),
                 3);
        QCOMPARE(transactionsOf(inv10_), 1);
        QVERIFY(selectedItemRowText().endsWith(QStringLiteral("   damaged")));
    }

    // A transaction whose stored quantity is no count: listed as such, named as it is selected,
    // and neither changed nor deleted, so the item's count is never moved by it.
    void aDamagedTransactionQuantityIsNeverWrittenOver() {
        qint64 transaction = 0;
        start([&](Database& db) {
            transaction = ReportFixture(db).addInventoryTransaction(inv10_, {2024, 1, 5}, 3, {});
            db.exec(QStringLiteral("UPDATE InventoryTran SET Quantity = 2.5 WHERE "
                                   "TransactionNumber = ?"),
                    {transaction});
        });
        selectMug(QStringLiteral("INV-10"));
        QVERIFY(transactions()->item(0)->text().endsWith(QStringLiteral("   damaged")));
        // The message gives the transaction number, the item and the stored value 2.5.
        const QString named =
            QStringLiteral("A stored quantity of inventory transaction %1 of item INV-10 (2.5) is "
                           "damaged: it is not a whole number or beyond the range of a count, and "
                           "nothing is worked out from it.")
                .arg(transaction);
        QCOMPARE(program_->messages.titles(), QStringList{"Damaged Stored Value"});
        QCOMPARE(program_->messages.last().text, named);

        // Change and Delete must refuse before any dialog or delete question: two messages, both
        // Damaged Stored Value, with the quantity and the count of 10 untouched.
        program_->state.runDialog = [](QDialog& dialog) -> int {
            qFatal("no dialog expected: %s", qPrintable(dialog.objectName()));
        };
        program_->messages.clear();
        click("cmdChange");
        click("cmdDelete");
        QCOMPARE(program_->messages.titles(),
                 (QStringList{"Damaged Stored Value", "Damaged Stored Value"}));
        QCOMPARE(program_->messages.last().text, named);
        QCOMPARE(program_->company().scalar(QStringLiteral("SELECT Quantity FROM InventoryTran "
                                                           "WHERE TransactionNumber = ?"),
                                            {transaction}),
                 QVariant(2.5));
        QCOMPARE(inventoryOf(inv10_), 10);
    }

    // Each list (the items, the selected item's transactions) is read beside the window: while
    // another program holds the company the window runs its timers under the busy pointer, and
    // once the other program lets go it lists the same rows as ever, in their order, with the
    // same item selected, and no message.
    void eachListIsReadBesideTheWindow_data() {
        // Each row gives what is clicked while the company is held, the item numbers then expected
        // in order, the selected item, and how many transactions it lists.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("transactionCount"); // of the selected item
        QTest::newRow("a line clicked")
            << "line" << QStringList{"INV-10", "M100-B", "M100-G"} << "INV-10" << 0;
        QTest::newRow("an item clicked (its transactions)")
            << "item" << QStringList{"INV-10", "M100-B", "M100-G"} << "M100-B" << 2;
        QTest::newRow("a style clicked")
            << "style" << QStringList{"B200-L", "B200-S"} << "B200-L" << 1;
        QTest::newRow("ALL LINES clicked")
            << "allLines" << QStringList{"WS-1",   "B200-L", "B200-S", "INV-10", "M100-B",
                                         "M100-G", "P300-B", "SC10-R", "TR20-B", "TR20-G"}
            << "WS-1" << 0;
        // The tracked items first, the highest count first: the item stays selected.
        QTest::newRow("a sort chosen")
            << "sort" << QStringList{"M100-G", "INV-10", "M100-B", "P300-B", "B200-S",
                                     "SC10-R", "TR20-B", "TR20-G", "B200-L", "WS-1"}
            << "M100-B" << 2;
    }
    void eachListIsReadBesideTheWindow() {
        QFETCH(QString, command);
        QFETCH(QStringList, numbers);
        QFETCH(QString, selected);
        QFETCH(int, transactionCount);
        start();
        // The style, item and sort cases first reach the state their click starts from; the line
        // and ALL LINES cases start from the opening window.
        if (command == QLatin1String("style")) {
            select(lines(), QStringLiteral("Stoneware Pottery"));
        } else if (command == QLatin1String("item")) {
            selectMug(QStringLiteral("INV-10"));
        } else if (command == QLatin1String("sort")) {
            select(lines(), QStringLiteral("ALL LINES"));
            selectItem(QStringLiteral("M100-B"));
        }
        bool wasBusy = false;
        // While the company is held, the callback records whether the program reports itself busy;
        // the test needs it busy then and idle afterwards.
        const CompanyHeldByAnother held(*fixture_, [&] { wasBusy = program_->state.isBusy(); });
        if (command == QLatin1String("line")) {
            select(lines(), QStringLiteral("Stoneware Pottery"));
        } else if (command == QLatin1String("style")) {
            select(styles(), QStringLiteral("Serving Bowl"));
        } else if (command == QLatin1String("item")) {
            selectItem(QStringLiteral("M100-B"));
        } else if (command == QLatin1String("allLines")) {
            select(lines(), QStringLiteral("ALL LINES"));
        } else {
            control<QComboBox>("cmbSortItem")->setCurrentIndex(4);
        }
        QVERIFY2(held.isLetGo(), "the window thread waited for the other program");
        QVERIFY(wasBusy);
        QVERIFY(!program_->state.isBusy());
        // After the hold, the item order, the selection and the transaction count must match the
        // data row, with no message shown.
        QCOMPARE(itemNumbers(), numbers);
        QCOMPARE(itemNumbers().value(selectedItemRow()), selected);
        QCOMPARE(transactions()->count(), transactionCount);
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // Transaction 9 and then the item INV-10 are deleted over the program's connection, behind the
    // window. Change reports Record Not Found and relists M100-B, still selected, with one
    // transaction left. Track Inventory on the vanished item reports the same, drops it from the
    // list and leaves some row selected.
    void rowsDeletedMeanwhileAreReportedAndRelisted() {
        start();
        selectMug(QStringLiteral("M100-B"));
        program_->company().exec(
            QStringLiteral("DELETE FROM InventoryTran WHERE TransactionNumber = 9"));
        click("cmdChange");
        QCOMPARE(program_->messages.titles(), QStringList{"Record Not Found"});
        QCOMPARE(transactions()->count(), 1);
        QCOMPARE(selectedItemRowText().left(20).trimmed(), QStringLiteral("M100-B"));

        selectItem(QStringLiteral("INV-10"));
        program_->company().exec(QStringLiteral("DELETE FROM Item WHERE ItemNumber = ?"), {inv10_});
        program_->messages.clear();
        click("cmdTrackInventory");
        QCOMPARE(program_->messages.titles(), QStringList{"Record Not Found"});
        QVERIFY(!itemNumbers().contains(QStringLiteral("INV-10")));
        QVERIFY(selectedItemRow() >= 0);
    }
};

OVRA_TEST(InventoryWindowTest)
#include "InventoryWindowTest.moc"
