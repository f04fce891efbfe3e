/*
 * Exercises the products window of the shell program against a sample company with catalogue rows
 * added, driving its lists, sort box, Inactive box and buttons as a user would. Each test builds
 * the database through start() and then starts the program. Dialog behaviour is scripted by
 * swapping the program state's runDialog hook, and message boxes are pre-answered and read back
 * through the program's message log. Database counts are read with scalar() to prove what was or
 * was not written.
 */
#include "CatalogueFixture.h"
#include "CatalogueListDriver.h"
#include "CompanyHeldByAnother.h"
#include "DataFolderFixture.h"
#include "ListClicks.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;
using namespace ovra::test::catalogue;

// Each test slot gets a fresh data folder from init(), and cleanup() destroys the program before
// that folder.
class ProductsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    // Built only in start(), so the helpers below may be used only after start() has run.
    std::unique_ptr<ShellTestProgram> program_;

    // Returns the open products window, or null once it has closed, as the close and rights tests
    // check.
    QWidget* window() { return program_->window->openChild(WindowId::Products); }
    // Looks a control up by object name inside the current window, so it fails if the window is
    // not open.
    template <typename T> T* control(const char* name) {
        return window()->findChild<T*>(QLatin1String(name));
    }
    QListWidget* lines() { return control<QListWidget>("lstLines"); }
    QListWidget* styles() { return control<QListWidget>("lstStyles"); }
    QListView* items() { return control<QListView>("lstItems"); }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    QStringList itemRows() { return rowTexts(items()); }
    QStringList itemNumbers() { return test::itemNumbers(items()); }
    void selectItem(const QString& number) { test::selectItem(items(), number); }
    // Runs the query on the program's own company connection and reads the first value as an
    // integer.
    qint64 scalar(const QString& sql, const QVariantList& params = {}) {
        return program_->company().scalar(sql, params).toLongLong();
    }
    // Seeds the company, optionally changes it, then starts the program and opens the products
    // window through its menu command.
    void start(const std::function<void(Database&)>& prepare = {}) {
        {
            // The block ends this connection before the program opens the same company.
            auto db = fixture_->openCompany();
            addCatalogueFixture(*db);
            if (prepare) {
                prepare(*db);
            }
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        // Opening goes through the menu command, so the same rights check as a user's choice
        // applies.
        program_->window->runCommand(QStringLiteral("mnuProducts"));
        QVERIFY(window());
        // Clears whatever start-up shows, so each test sees only the messages its own steps
        // produce.
        program_->messages.clear();
    }

    // One of the window's commands that read a list, as a data row names it.
    void runListCommand(const QString& command) {
        // Re-running the menu command reloads the window's lists.
        if (command == QLatin1String("open")) {
            program_->window->runCommand(QStringLiteral("mnuProducts"));
        } else if (command == QLatin1String("allLines")) {
            clickRow(lines(), 0);
        } else if (command == QLatin1String("sort")) {
            // Index 3 is the wholesale order in the sort data below.
            control<QComboBox>("cmbSortItem")->setCurrentIndex(3);
        } else {
            // Any other name, such as "inactive", toggles the Inactive box.
            control<QCheckBox>("chkInactive")->click();
        }
    }

private slots:
    // Every test starts from its own copy of the sample company.
    void init() { fixture_ = DataFolderFixture::withSampleCompany(); }
    // The program was built from the fixture, so it is destroyed first.
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    void opensOnTheFirstLineAndClosesToTheHomeScreen() {
        start();
        // Index 9 of the open-window flags is set while this window is open and cleared after
        // Close.
        QVERIFY(program_->state.windows.openWindowFlags[9]);
        QCOMPARE(texts(lines()), (QStringList{"ALL LINES", "Hand-Woven Textiles",
                                              "Stoneware Pottery", "Workshops"}));
        // The window opens on the first real line, one below the ALL LINES row, and on that line's
        // first style and first item.
        QCOMPARE(lines()->currentRow(), 1);
        QCOMPARE(texts(styles()), (QStringList{"Table Runner", "Wool Scarf"}));
        QCOMPARE(styles()->currentRow(), 0);
        QCOMPARE(itemNumbers(), (QStringList{"TR20-B", "TR20-G"}));
        // The state keeps the key of the selected first item, here 7.
        QCOMPARE(program_->state.keys.itemNumber, 7);
        QCOMPARE(control<QLabel>("lblStyle")->text(),
                 QStringLiteral("Table Runner Harbor Blue Medium"));
        click("cmdClose");
        QVERIFY(!window());
        QVERIFY(!program_->state.windows.openWindowFlags[9]);
        // Closing returns to the company selection window.
        QVERIFY(program_->window->openChild(WindowId::SelectCompany));
    }

    void listsAllLinesInEachOrder_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("numbers");
        // Numbers are stored right-aligned, so a shorter number comes first.
        QTest::newRow("item number")
            << 0 << QStringList{"WS-1",   "B200-L", "B200-S", "M100-B", "M100-G",
                                "P300-B", "SC10-R", "TR20-B", "TR20-G"};
        QTest::newRow("colour, then size order")
            << 1 << QStringList{"WS-1",   "M100-B", "P300-B", "TR20-B", "M100-G",
                                "TR20-G", "SC10-R", "B200-S", "B200-L"};
        QTest::newRow("size order, then colour")
            << 2 << QStringList{"WS-1",   "M100-B", "P300-B", "M100-G", "SC10-R",
                                "B200-S", "TR20-B", "TR20-G", "B200-L"};
        // WS-1 comes last when sorting by price, and equal prices fall back to item-number order.
        QTest::newRow("wholesale, equal prices by number")
            << 3 << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "TR20-B",
                                "TR20-G", "SC10-R", "B200-L", "WS-1"};
        QTest::newRow("retail") << 4
                                << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "TR20-B",
                                               "TR20-G", "SC10-R", "B200-L", "WS-1"};
    }
    void listsAllLinesInEachOrder() {
        QFETCH(int, sort);
        QFETCH(QStringList, numbers);
        start();
        // Row 0 is ALL LINES, which lists every item and leaves the style list empty.
        clickRow(lines(), 0);
        QVERIFY(styles()->count() == 0);
        // SC10-R is selected before the sort changes so the test can see the selection follow it.
        selectItem(QStringLiteral("SC10-R"));
        control<QComboBox>("cmbSortItem")->setCurrentIndex(sort);
        QCOMPARE(itemNumbers(), numbers);
        // The item stays selected in its new place.
        QCOMPARE(itemNumbers().at(items()->currentIndex().row()), QStringLiteral("SC10-R"));
    }

    void marksInactiveRowsOnlyOnRequest() {
        start();
        clickRow(lines(), 0);
        QVERIFY(!itemNumbers().contains(QStringLiteral("OLD-1")));
        // Ticking the box reloads the lists but keeps ALL LINES selected.
        control<QCheckBox>("chkInactive")->click();
        QCOMPARE(lines()->currentRow(), 0);
        QVERIFY(itemRows().contains(
            QStringLiteral("OLD-1               * GRY  N/A                5.00       10.00  Y")));
        // Only the inactive row carries the "* " mark, so it is the only row to match.
        QCOMPARE(itemRows().filter(QStringLiteral("* ")).size(), 1);
        // Inactive lines and styles are listed with a trailing asterisk on their names.
        select(lines(), QStringLiteral("Old Glass*"));
        QCOMPARE(texts(styles()), QStringList{"Blown Vase*"});
        QCOMPARE(itemNumbers(), QStringList{"OLD-1"});
    }

    // Each list is read beside the window: while another program holds the company the window
    // runs its timers under the busy pointer (its options read without waiting for the other
    // program), and once the other program lets go it lists the same rows as ever, in their
    // order, with the same item selected and described, and no message.
    void eachListIsReadBesideTheWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("description");
        QTest::newRow("the opening") << "open" << QStringList{"TR20-B", "TR20-G"} << "TR20-B"
                                     << "Table Runner Harbor Blue Medium";
        QTest::newRow("ALL LINES clicked")
            << "allLines" << QStringList{"WS-1",   "B200-L", "B200-S", "M100-B", "M100-G",
                                         "P300-B", "SC10-R", "TR20-B", "TR20-G"}
            << "WS-1"
            << "";
        QTest::newRow("a sort chosen")
            << "sort" << QStringList{"M100-B", "M100-G", "P300-B", "B200-S", "TR20-B",
                                     "TR20-G", "SC10-R", "B200-L", "WS-1"}
            << "SC10-R"
            << "";
        QTest::newRow("Inactive ticked")
            << "inactive" << QStringList{"WS-1",   "OLD-1",  "B200-L", "B200-S", "M100-B",
                                         "M100-G", "P300-B", "SC10-R", "TR20-B", "TR20-G"}
            << "WS-1"
            << "";
    }
    void eachListIsReadBesideTheWindow() {
        QFETCH(QString, command);
        QFETCH(QStringList, numbers);
        QFETCH(QString, selected);
        QFETCH(QString, description);
        start();
        // The window is closed first so that "open" opens it afresh while the company is held.
        if (command == QLatin1String("open")) {
            click("cmdClose");
        } else if (command != QLatin1String("allLines")) {
            clickRow(lines(), 0);
            selectItem(QStringLiteral("SC10-R"));
        }
        bool wasBusy = false;
        // The company stays held by another connection for this object's life, and the callback
        // records whether the program showed itself busy while it waited.
        const CompanyHeldByAnother held(*fixture_, [&] { wasBusy = program_->state.isBusy(); });
        runListCommand(command);
        // The hold has to be let go by the time the command returns, or the command blocked rather
        // than reading beside the window.
        QVERIFY2(held.isLetGo(), "the window thread waited for the other program");
        QVERIFY(wasBusy);
        QVERIFY(!program_->state.isBusy());
        QCOMPARE(itemNumbers(), numbers);
        // After a sort SC10-R stays selected, while ticking Inactive moves the selection back to
        // the first row, WS-1.
        QCOMPARE(itemNumbers().value(items()->currentIndex().row()), selected);
        // ALL LINES rows have no style description to compare, so their description column is
        // empty.
        if (!description.isEmpty()) {
            QCOMPARE(control<QLabel>("lblStyle")->text(), description);
        }
        QVERIFY(program_->messages.shown().isEmpty());
    }

    void anEmptyCatalogueShowsOnlyAllLines() {
        // With every catalogue table emptied, only the ALL LINES row can be listed.
        start([](Database& db) {
            db.execScript(QStringLiteral("DELETE FROM OrderDetail; DELETE FROM InventoryTran; "
                                         "DELETE FROM Item; DELETE FROM Style; DELETE FROM Line"));
        });
        QCOMPARE(texts(lines()), QStringList{"ALL LINES"});
        QCOMPARE(lines()->currentRow(), 0);
        QCOMPARE(styles()->count(), 0);
        QCOMPARE(items()->model()->rowCount(), 0);
        // With nothing to select, every button that needs a line, style or item is disabled, while
        // Add Line stays enabled.
        for (const char* name : {"cmdChangeLine", "cmdDeleteLine", "cmdAddStyle", "cmdAddItem",
                                 "cmdChangeStyle", "cmdChangeItem"}) {
            QVERIFY2(!control<QPushButton>(name)->isEnabled(), name);
        }
        QVERIFY(control<QPushButton>("cmdAddLine")->isEnabled());
        // Enter acts as a double click: Click, then Change, which refuses "ALL LINES".
        QTest::keyClick(lines(), Qt::Key_Return);
        QCOMPARE(program_->messages.last().title, QStringLiteral("No Line Selected"));
        QCOMPARE(program_->messages.last().text, QStringLiteral("Select Line first."));
    }

    void refusesToDeleteWhatIsInUse_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("line with styles")
            << "Stoneware Pottery"
            << ""
            << ""
            << "cmdDeleteLine"
            << "Cannot Delete Line"
            << "Cannot delete Line with Styles.\n\nDelete Styles first or make Line Inactive";
        QTest::newRow("line whose only style is inactive")
            << "Old Glass*"
            << ""
            << ""
            << "cmdDeleteLine"
            << "Cannot Delete Line"
            << "Cannot delete Line with Styles.\n\nDelete Styles first or make Line Inactive";
        QTest::newRow("style with items")
            << "Stoneware Pottery"
            << "Coffee Mug"
            << ""
            << "cmdDeleteStyle"
            << "Cannot Delete Style"
            << "Cannot delete Style with Items.\n\nDelete Items first or make Style Inactive";
        QTest::newRow("item on order lines")
            << "Stoneware Pottery"
            << "Coffee Mug"
            << "M100-B"
            << "cmdDeleteItem"
            << "Delete Item Not Allowed"
            << "Cannot delete an Item which is on an order.\n\nConsider changing status to "
               "Inactive.";
    }
    void refusesToDeleteWhatIsInUse() {
        QFETCH(QString, line);
        QFETCH(QString, style);
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, text);
        start();
        // Inactive rows are listed first so that "Old Glass*" can be selected.
        control<QCheckBox>("chkInactive")->click();
        select(lines(), line);
        if (!style.isEmpty()) {
            select(styles(), style);
        }
        if (!item.isEmpty()) {
            selectItem(item);
        }
        // Counting all three tables before and after the click proves the refusal deleted nothing.
        const qint64 rows = scalar(
            QStringLiteral("SELECT (SELECT count(*) FROM Line) + (SELECT count(*) FROM Style) + "
                           "(SELECT count(*) FROM Item)"));
        // Any confirmation would be answered yes, so only the window's own check can stop the
        // delete.
        program_->messages.answer(true);
        click(qPrintable(button));
        // A single message means the refusal came alone, with no confirmation asked before it.
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().title, title);
        QCOMPARE(program_->messages.last().text, text);
        QCOMPARE(
            scalar(QStringLiteral("SELECT (SELECT count(*) FROM Line) + "
                                  "(SELECT count(*) FROM Style) + (SELECT count(*) FROM Item)")),
            rows);
    }

    void deletesTheLastLineAndSelectsTheOneBefore() {
        start([](Database& db) {
            // The added line has no styles or items, so it can be deleted, and it sorts last by
            // name.
            db.exec(QStringLiteral("INSERT INTO Line (LineNumber, Description, Status) "
                                   "VALUES (9, 'Zinc Signs', 'A')"));
        });
        select(lines(), QStringLiteral("Zinc Signs"));
        program_->messages.answer(true);
        click("cmdDeleteLine");
        QCOMPARE(program_->messages.last().title, QStringLiteral("Delete Line?"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Line WHERE LineNumber = 9")), 0);
        // With the last line gone, the selection moves to the line before it and its style and
        // item lists reload.
        QCOMPARE(lines()->currentItem()->text(), QStringLiteral("Workshops"));
        QCOMPARE(texts(styles()), QStringList{"Wheel Class"});
        QCOMPARE(itemNumbers(), QStringList{"WS-1"});
    }

    void aRowDeletedMeanwhileIsToldAndTheListsReloaded() {
        start();
        control<QCheckBox>("chkInactive")->click();
        select(lines(), QStringLiteral("Old Glass*"));
        QCOMPARE(itemNumbers(), QStringList{"OLD-1"});
        {
            // A second connection deletes OLD-1 after the window listed it and closes before the
            // click.
            auto otherUser = fixture_->openCompany();
            otherUser->exec(QStringLiteral("DELETE FROM Item WHERE ItemNumber = ?"), {kOld1});
        }
        program_->messages.answer(true);
        click("cmdDeleteItem");
        // The confirmation is still asked, then the missing row is reported.
        QCOMPARE(program_->messages.titles(), (QStringList{"Delete Item?", "Record Not Found"}));
        QCOMPARE(lines()->currentItem()->text(), QStringLiteral("Old Glass*"));
        // The selected line stays, and its item list reloads without the deleted row.
        QCOMPARE(itemNumbers(), QStringList());
    }

    // The style dialog opens ready for the name: typed at once, Enter saves it.
    void aNewStyleIsTypedAndSavedFromTheKeyboard() {
        start();
        // The dialog is shown for real so the keys go to whichever widget has focus, which proves
        // focus starts on the name field.
        program_->state.runDialog = [](QDialog& dialog) {
            dialog.show();
            // If the dialog never becomes active no keys are sent, and the style check below
            // fails.
            if (QTest::qWaitForWindowActive(&dialog)) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tea Cup"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            return dialog.result();
        };
        click("cmdAddStyle");
        QCOMPARE(program_->messages.titles(), QStringList());
        QVERIFY(texts(styles()).contains(QStringLiteral("Tea Cup")));
    }

    void refusesALineNameOfAnotherCase() {
        start();
        const qint64 before = program_->state.keys.lineNumber;
        // The hook types the same name in another case, presses Update, records whether the dialog
        // stayed open, then cancels it.
        program_->state.runDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtDescription"))
                ->setText(QStringLiteral("stoneware pottery"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
            const bool open = dialog.result() != QDialog::Accepted;
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            // Returns 1 when Update left the dialog open.
            return int(open);
        };
        click("cmdAddLine");
        QCOMPARE(program_->messages.titles(), QStringList{"Line Already on Database"});
        QCOMPARE(program_->messages.last().text, QStringLiteral("Enter different Line."));
        // No new line was saved, so the key is unchanged and the dialog counts as cancelled.
        QCOMPARE(program_->state.keys.lineNumber, before);
        QVERIFY(program_->state.keys.isDialogCancelled);
    }

    void movesAStyleToAnotherLineAndFollowsIt() {
        start();
        select(lines(), QStringLiteral("Stoneware Pottery"));
        select(styles(), QStringLiteral("Coffee Mug"));
        // The change dialog has its own line list; choosing Workshops there and saving moves the
        // style.
        program_->state.runDialog = [](QDialog& dialog) {
            auto* lineList = dialog.findChild<QListWidget*>(QStringLiteral("lstLines"));
            select(lineList, QStringLiteral("Workshops"));
            dialog.findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
            return dialog.result();
        };
        // A double click is the list's Click, then Change.
        QTest::keyClick(styles(), Qt::Key_Return);
        // Both items of the moved style now carry the new line number, so items follow their
        // style.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Item WHERE StyleNumber = ? AND "
                                       "LineNumber = ?"),
                        {kCoffeeMug, kWorkshops}),
                 2);
        // The window follows the style to its new line, keeps it selected and lists its items.
        QCOMPARE(lines()->currentItem()->text(), QStringLiteral("Workshops"));
        QCOMPARE(styles()->currentItem()->text(), QStringLiteral("Coffee Mug"));
        QCOMPARE(itemNumbers(), (QStringList{"M100-B", "M100-G"}));
    }

    void changingAnItemUnderAllLinesLeavesTheKeysAtZero() {
        start();
        clickRow(lines(), 0);
        selectItem(QStringLiteral("B200-S"));
        QStringList heading;
        // The dialog is rejected after its headings are read, so nothing is saved.
        program_->state.runDialog = [&heading](QDialog& dialog) {
            heading << dialog.findChild<QLabel*>(QStringLiteral("lblLine"))->text()
                    << dialog.findChild<QLabel*>(QStringLiteral("lblStyle"))->text();
            dialog.reject();
            return dialog.result();
        };
        click("cmdChangeItem");
        // The dialog heads itself with the item's own line and style even while ALL LINES is
        // selected.
        QCOMPARE(heading, (QStringList{"Stoneware Pottery", "Serving Bowl"}));
        QCOMPARE(program_->state.keys.lineNumber, 0);
        QCOMPARE(program_->state.keys.styleNumber, 0);
        // All nine items are still listed after a new sort, so the window stayed on ALL LINES.
        control<QComboBox>("cmbSortItem")->setCurrentIndex(4);
        QCOMPARE(itemNumbers().size(), 9);
    }

    void aRightAndTheMenuRulesOpenAndCloseIt() {
        start();
        // Running another window's command closes this one and returns to company selection.
        program_->window->runCommand(QStringLiteral("mnuOrderSizes"));
        QCOMPARE(program_->dialogsShown, QStringList{"frmOrderSizes"});
        QVERIFY(!window());
        QVERIFY(program_->window->openChild(WindowId::SelectCompany));

        // With no rights the menu command refuses to open the window and shows Access Denied.
        program_->state.user.rights = UserRights();
        program_->window->runCommand(QStringLiteral("mnuProducts"));
        QVERIFY(!window());
        QCOMPARE(program_->messages.last().title, QStringLiteral("Access Denied"));
    }
};

OVRA_TEST(ProductsWindowTest)
#include "ProductsWindowTest.moc"
