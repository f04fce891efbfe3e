/*
 * Drives the item dialog the way a user would, on a freshly built catalogue company for each test,
 * and checks its lists, its messages and what it writes to the database. Each test sets the add or
 * change keys in the signed-in state before building the dialog, then finds controls by object
 * name and clicks or types into them. Message boxes come from the scripted messages, which record
 * each title and text and give the answer set beforehand. Any nested dialog goes through the
 * state's runDialog hook, which the tests replace so they can fill the dialog in and record its
 * object name.
 */
#include "products/ui/ItemDialog.h"

#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "SignedInState.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "products/CatalogueQueries.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

// Qt Test runs every slot on this one instance, so members that collect results during a test,
// such as the recorded dialog names, are reset in init.
class ItemDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<SignedInState> signedIn_;
    std::unique_ptr<ItemDialog> dialog_;
    QStringList dialogsShown_;

    AppState& state() { return signedIn_->state; }
    ScriptedMessages& messages() { return signedIn_->messages; }
    // findChild returns null when no child has that object name, so a misspelled control name
    // crashes the test at the call instead of failing a compare.
    template <typename T> T* control(const char* name) {
        return dialog_->findChild<T*>(QLatin1String(name));
    }
    QListWidget* list(const char* name) { return control<QListWidget>(name); }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    // Runs a query that returns one value on the company database and reads that value as a 64-bit
    // integer.
    qint64 scalar(const QString& sql, const QVariantList& params = {}) {
        return signedIn_->company().scalar(sql, params).toLongLong();
    }

    // Add mode for the Serving Bowl style of the Stoneware line, with the cancelled flag cleared
    // so a test can see whether closing sets it; the dialog is loaded but not shown.
    void openAdding() {
        state().keys.editMode = EditMode::Add;
        state().keys.lineNumber = kStoneware;
        state().keys.styleNumber = kServingBowl;
        state().keys.isDialogCancelled = false;
        dialog_ = std::make_unique<ItemDialog>(state(), nullptr);
        QVERIFY(dialog_->load());
    }
    // Change mode for the M100-B mug. The dialog is shown because isVisible stays false for every
    // child of a hidden window, so without show() the visibility checks would pass whatever the
    // dialog did.
    void openMugInChangeMode() {
        state().keys.editMode = EditMode::Change;
        state().keys.itemNumber = kM100B;
        state().keys.lineNumber = kStoneware;
        state().keys.styleNumber = kCoffeeMug;
        dialog_ = std::make_unique<ItemDialog>(state(), nullptr);
        QVERIFY(dialog_->load());
        dialog_->show();
    }
    // Types a number and a price, picks Sea Green in the size of the row given, and adds.
    void add(const QString& number, int sizeRow) {
        control<QLineEdit>("txtItemNumber")->setText(number);
        control<QLineEdit>("txtRetailPrice")->setText(QStringLiteral("10"));
        select(list("lstColors"), QStringLiteral("GRN - Sea Green"));
        clickRow(list("lstSizes"), sizeRow);
        click("cmdUpdate");
    }
    QStringList rows() { return texts(list("lstItems")); }
    // Answers the inventory transaction dialog with a quantity and OK, or with Cancel.
    void answerInventory(const QString& quantity) {
        // The lambda keeps its own copy of the quantity and replaces any earlier answer, so each
        // call decides how the next inventory dialogs are answered. An empty quantity stands for
        // Cancel, and the name of every dialog that comes up is recorded.
        state().runDialog = [this, quantity](QDialog& dialog) {
            dialogsShown_ << dialog.objectName();
            if (quantity.isEmpty()) {
                dialog.reject();
                return dialog.result();
            }
            dialog.findChild<QLineEdit*>(QStringLiteral("txtQuantity"))->setText(quantity);
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        };
    }

private slots:
    // Each test gets a new data folder holding the catalogue company and a new signed-in session,
    // so items added by one test never appear in another.
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        openCatalogueCompany(*fixture_);
        signedIn_ = std::make_unique<SignedInState>(*fixture_);
        dialogsShown_.clear();
    }
    void cleanup() {
        // The dialog was built from the signed-in state, so it is destroyed first, then the state,
        // then the folder the state was built on.
        dialog_.reset();
        signedIn_.reset();
        fixture_.reset();
    }

    // Added items sort by their stored, right-aligned numbers. Padded to the same width, "9" has a
    // blank where "10" has 1 and "A1" has A, and a blank sorts before digits and digits before
    // letters, which gives the order 9, 10, A1. Each row is the number left-justified in 21
    // characters, then the colour code and the size. The newest item, 9, ends up selected at row
    // 0.
    void listsAddedItemsByTheirRightAlignedNumbers() {
        openAdding();
        QCOMPARE(control<QPushButton>("cmdUpdate")->text(), QStringLiteral("Add Item"));
        QCOMPARE(control<QPushButton>("cmdCancel")->text(), QStringLiteral("Close"));
        add(QStringLiteral("A1"), 1);
        QCOMPARE(control<QLabel>("lblItemsAdded")->text(), QStringLiteral("1 Item Added"));
        const qint64 a1 = state().keys.itemNumber;
        add(QStringLiteral("10"), 2);
        add(QStringLiteral("9"), 3);
        QCOMPARE(rows(), (QStringList{"9                    GRN  Large      ",
                                      "10                   GRN  Medium     ",
                                      "A1                   GRN  Small      "}));
        QCOMPARE(list("lstItems")->currentRow(), 0);
        QCOMPARE(control<QLabel>("lblItemsAdded")->text(), QStringLiteral("3 Items Added"));
        QVERIFY(messages().shown().isEmpty());

        // "a1" clashes with A1 even though the case differs. The refused add leaves three rows and
        // takes no item number: A1, 10 and 9 took a1 to a1 + 2, so B2 gets a1 + 3.
        add(QStringLiteral("a1"), 4);
        QCOMPARE(messages().last().title, QStringLiteral("Item Number Already on Database"));
        QCOMPARE(rows().size(), 3);
        add(QStringLiteral("B2"), 4);
        QCOMPARE(state().keys.itemNumber, a1 + 3);
        QCOMPARE(rows().last(), QStringLiteral("B2                   GRN  XL         "));

        // Closing through reject after adding items leaves the cancelled flag false.
        dialog_->reject();
        QVERIFY(!state().keys.isDialogCancelled);
    }

    // The first question keeps the scripted default, which does not add, so the list stays empty;
    // answer(true) then lets the second click add Z9. With no colour or size picked, its row shows
    // N/A for both.
    void asksBeforeAnItemWithoutRetailPrice() {
        openAdding();
        control<QLineEdit>("txtItemNumber")->setText(QStringLiteral("Z9"));
        control<QLineEdit>("txtRetailPrice")->clear();
        click("cmdUpdate");
        QCOMPARE(messages().last().title, QStringLiteral("No Retail Price"));
        QCOMPARE(messages().last().text,
                 QStringLiteral("No retail price entered.\n\nContinue with add?"));
        QCOMPARE(list("lstItems")->count(), 0);
        messages().answer(true);
        click("cmdUpdate");
        QCOMPARE(list("lstItems")->count(), 1);
        QCOMPARE(rows().first(), QStringLiteral("Z9                   N/A  N/A        "));
    }

    // Cancelling the inventory dialog leaves the item untracked and writes no transaction.
    // Answering 12 starts tracking, writes one transaction and puts the quantity at the end of the
    // row.
    void recordsChangesAndRemovesTheBeginningInventory() {
        openAdding();
        add(QStringLiteral("9"), 1);
        const qint64 item = state().keys.itemNumber;
        const auto transactions = [&] {
            return scalar(QStringLiteral("SELECT count(*) FROM InventoryTran WHERE ItemNumber = ?"),
                          {item});
        };
        answerInventory(QString());
        click("cmdInventory");
        QCOMPARE(dialogsShown_, QStringList{"frmInventoryTran"});
        QVERIFY(!readItem(signedIn_->company(), item)->trackInventory);
        QCOMPARE(transactions(), 0);

        answerInventory(QStringLiteral("12"));
        click("cmdInventory");
        QCOMPARE(readItem(signedIn_->company(), item)->inventory, 12);
        QVERIFY(readItem(signedIn_->company(), item)->trackInventory);
        QCOMPARE(transactions(), 1);
        QCOMPARE(rows().first(), QStringLiteral("9                    GRN  Small          12"));

        answerInventory(QStringLiteral("15"));
        // Return on the item list opens the same dialog again. The answer 15 replaces the quantity
        // in the existing transaction rather than adding a second one, and afterwards the edit
        // mode is back to Add.
        QTest::keyClick(list("lstItems"), Qt::Key_Return);
        QCOMPARE(readItem(signedIn_->company(), item)->inventory, 15);
        QCOMPARE(transactions(), 1);
        QCOMPARE(state().keys.editMode, EditMode::Add);

        // After the yes answer, the transaction is removed and tracking stops, so the row loses
        // its quantity; a second delete finds no inventory to remove.
        messages().answer(true);
        click("cmdDeleteInventory");
        QCOMPARE(messages().last().title, QStringLiteral("Delete Inventory?"));
        QCOMPARE(readItem(signedIn_->company(), item)->inventory, 0);
        QVERIFY(!readItem(signedIn_->company(), item)->trackInventory);
        QCOMPARE(transactions(), 0);
        QCOMPARE(rows().first(), QStringLiteral("9                    GRN  Small      "));
        click("cmdDeleteInventory");
        QCOMPARE(messages().last().title, QStringLiteral("No Item Inventory"));
    }

    void deletesAnAddedItemUnlessSoldMeanwhile() {
        openAdding();
        add(QStringLiteral("9"), 1);
        add(QStringLiteral("10"), 2);
        // The item just added, 10, is still the selected row when it gets an order line, so
        // deleting it is refused and both rows stay.
        const qint64 sold = state().keys.itemNumber;
        signedIn_->company().exec(
            QStringLiteral("INSERT INTO OrderDetail (OrderNumber, LineNumber, ItemNumber, "
                           "Quantity, Price) VALUES (1, 99, ?, 1, 0)"),
            {sold});
        messages().answer(true);
        click("cmdDeleteItem");
        QCOMPARE(messages().last().title, QStringLiteral("Delete Item Not Allowed"));
        QCOMPARE(list("lstItems")->count(), 2);

        // Row 0 is 9, which has no order lines, so it is deleted and the count label drops to one.
        clickRow(list("lstItems"), 0);
        messages().answer(true);
        click("cmdDeleteItem");
        QCOMPARE(messages().last().title, QStringLiteral("Delete Item?"));
        QCOMPARE(rows(), QStringList{"10                   GRN  Medium     "});
        QCOMPARE(control<QLabel>("lblItemsAdded")->text(), QStringLiteral("1 Item Added"));
    }

    // Row 0 of both lists is the N/A entry, row 2 of the colours is a colour that catalogue items
    // use, and -1 means no row is selected. Titles are compared exactly, spaces included.
    void keepsTheNotApplicableEntriesAndUsedOnes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("change N/A colour") << "cmdChangeColor" << 0 << "Invalid Color Change"
                                           << "Cannot change this entry.";
        QTest::newRow("delete N/A size") << "cmdDeleteSize" << 0 << "Invalid Size Delete"
                                         << "Cannot delete this entry.";
        QTest::newRow("no colour selected, two blanks")
            << "cmdDeleteColor" << -1 << "No Color  Selected"
            << "Select Color first.";
        QTest::newRow("no size selected") << "cmdChangeSize" << -1 << "No Size Selected"
                                          << "Select Size first.";
        QTest::newRow("colour of items") << "cmdDeleteColor" << 2 << "Delete Color Not Allowed"
                                         << "Cannot delete Color associated with an item.";
    }
    void keepsTheNotApplicableEntriesAndUsedOnes() {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, title);
        QFETCH(QString, text);
        openAdding();
        // The button's name decides which list the row is picked in.
        QListWidget* entries =
            list(button.contains(QLatin1String("Color")) ? "lstColors" : "lstSizes");
        if (row >= 0) {
            clickRow(entries, row);
        } else {
            entries->setCurrentRow(-1); // nothing selected
        }
        click(qPrintable(button));
        // Exactly one message and no nested dialog: each refusal stops before anything else is
        // asked or opened.
        QCOMPARE(messages().titles(), QStringList{title});
        QCOMPARE(messages().last().text, text);
        QCOMPARE(dialogsShown_, QStringList());
    }

    void addsAColourAndDeletesAnUnusedSize() {
        openAdding();
        // The colour dialog is filled three times without being closed. " harbor blue " matches
        // the stored Harbor Blue despite the blanks and the case, "blu" matches the BLU
        // abbreviation, and only Amber with AMB is accepted.
        state().runDialog = [](QDialog& dialog) {
            const auto tryOk = [&dialog](const char* description, const char* code) {
                dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"))
                    ->setText(QString::fromLatin1(description));
                dialog.findChild<QLineEdit*>(QStringLiteral("txtColorCode"))
                    ->setText(QString::fromLatin1(code));
                dialog.findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
            };
            tryOk(" harbor blue ", "HB");
            tryOk("Amber", "blu");
            tryOk("Amber", "AMB");
            return dialog.result();
        };
        click("cmdAddColor");
        QCOMPARE(messages().titles(),
                 (QStringList{"Color Already on Database", "Abbreviation Already on Database"}));
        // The new colour is selected at row 1, just after the N/A entry.
        QCOMPARE(list("lstColors")->currentItem()->text(), QStringLiteral("AMB - Amber"));
        QCOMPARE(list("lstColors")->currentRow(), 1);

        // After the yes answer, the XL size row is deleted from the Size table and the selection
        // moves to Large.
        select(list("lstSizes"), QStringLiteral("XL"));
        messages().answer(true);
        click("cmdDeleteSize");
        QCOMPARE(messages().last().title, QStringLiteral("Delete Size?"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Size WHERE SizeNumber = ?"), {kXL}),
                 0);
        QCOMPARE(list("lstSizes")->currentItem()->text(), QStringLiteral("Large"));
    }

    void ordersSizesOnlyWithTheRight() {
        openAdding();
        // The signed-in user lacks the right to order sizes, so the button shows Access Denied and
        // opens no dialog.
        click("cmdOrderSizes");
        QCOMPARE(messages().last().title, QStringLiteral("Access Denied"));
        QCOMPARE(messages().last().text, QStringLiteral("See Administrator for access."));
        QCOMPARE(dialogsShown_, QStringList());
    }

    // A price stored with four decimals shows two, and an untouched save keeps all four.
    void anUntouchedPriceKeepsItsStoredDecimals() {
        // Prices are stored in ten-thousandths, so 123450 is 12.3450. It shows rounded to 12.35
        // and is saved back as 123450 rather than as 123500.
        signedIn_->company().exec(
            QStringLiteral("UPDATE Item SET RetailPrice = 123450 WHERE ItemNumber = ?"), {kM100B});
        openMugInChangeMode();
        QCOMPARE(control<QLineEdit>("txtRetailPrice")->text(), QStringLiteral("12.35"));
        click("cmdUpdate");
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QCOMPARE(readItem(signedIn_->company(), kM100B)->retailPrice->stored(), 123450);
    }

    // A damaged stored price shows an empty box, named once; it is never saved back as a number.
    void aDamagedPriceIsShownEmptyAndNeverSaved_data() {
        QTest::addColumn<QVariant>("stored");
        // Each stored value is not a readable price: a number far above anything the price box
        // takes, or text.
        QTest::newRow("1e300") << QVariant(1e300);
        QTest::newRow("text") << QVariant(QStringLiteral("abc"));
        QTest::newRow("nan as text") << QVariant(QStringLiteral("nan"));
    }
    void aDamagedPriceIsShownEmptyAndNeverSaved() {
        QFETCH(QVariant, stored);
        signedIn_->company().exec(
            QStringLiteral("UPDATE Item SET RetailPrice = ? WHERE ItemNumber = ?"),
            {stored, kM100B});
        openMugInChangeMode();
        QCOMPARE(messages().titles(), QStringList{QStringLiteral("Damaged Price")});
        QCOMPARE(control<QLineEdit>("txtRetailPrice")->text(), QString());
        click("cmdUpdate");
        QCOMPARE(messages().last().title, QStringLiteral("Invalid Retail Price"));
        // The column still holds exactly the value that was stored, compared as a variant.
        QCOMPARE(signedIn_->company().scalar(
                     QStringLiteral("SELECT RetailPrice FROM Item WHERE ItemNumber = ?"), {kM100B}),
                 stored);
    }

    // In change mode the item list and the inventory button are hidden. The boxes hold the mug's
    // number, its price, Harbor Blue and the N/A size at row 0.
    void changesOneItemInANarrowDialog() {
        openMugInChangeMode();
        QVERIFY(!list("lstItems")->isVisible());
        QVERIFY(!control<QPushButton>("cmdInventory")->isVisible());
        QCOMPARE(control<QLineEdit>("txtItemNumber")->text(), QStringLiteral("M100-B"));
        QCOMPARE(control<QLineEdit>("txtRetailPrice")->text(), QStringLiteral("18.00"));
        QCOMPARE(list("lstColors")->currentItem()->text(), QStringLiteral("BLU - Harbor Blue"));
        QCOMPARE(list("lstSizes")->currentRow(), 0);
        // All four decimals are kept, so 12.3457 is stored as 123457.
        control<QLineEdit>("txtRetailPrice")->setText(QStringLiteral("12.3457"));
        click("cmdUpdate");
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QVERIFY(!state().keys.isDialogCancelled);
        QCOMPARE(readItem(signedIn_->company(), kM100B)->retailPrice->stored(), 123457);
    }
};

OVRA_TEST(ItemDialogTest)
#include "ItemDialogTest.moc"
