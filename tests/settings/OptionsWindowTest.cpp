/*
 * Drives the options window as a user would, inside a sample program started fresh for each case.
 * The window is opened through its menu command, then its boxes are typed into, lists chosen and
 * labels clicked, and it is closed through one of several routes. Results are read back from the
 * option tables, the tax rates and the shown messages. The test also replaces the program's dialog
 * runner, so colour dialogs answer without a person and the quick item window can be stood in for.
 */
#include "DataFolderFixture.h"
#include "NamedControl.h"
#include "SampleCompanyTest.h"
#include "StoredOptions.h"
#include "TestRegistry.h"
#include "core/OptionVocabulary.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindow.h"
#include "settings/ShippingTable.h"
#include "settings/TaxRates.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

class OptionsWindowTest : public SampleCompanyTest {
    Q_OBJECT
private:
    // Set by open; every control() lookup searches inside it, so open must run before a case
    // touches any control.
    ChildWindow* window_ = nullptr;

    template <class Control> Control* control(const QString& name) const {
        return test::control<Control>(window_, name);
    }
    // Checking the object name confirms the menu command really showed the options window and not
    // some other child.
    void open() {
        program_->window->runCommand(QStringLiteral("mnuOptions"));
        window_ = program_->window->shownChild();
        QVERIFY(window_);
        QCOMPARE(window_->objectName(), QStringLiteral("frmOptions"));
    }
    void close() { control<QPushButton>(QStringLiteral("cmdClose"))->click(); }
    // The old text is cleared with select all and Delete and the new text is sent as key clicks,
    // so the box's input filtering and change handlers run as they would for real typing.
    void type(const QString& box, const QString& text) {
        auto* edit = control<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void choose(const QString& list, int index) {
        control<QComboBox>(list)->setCurrentIndex(index);
    }
    // The table name is formatted into the SQL, while the option number is bound as a parameter.
    QVariant stored(OptionTable table, int number) {
        return program_->company().scalar(
            QStringLiteral("SELECT Option FROM %1 WHERE OptionNumber = ?")
                .arg(optionTableName(table)),
            {number});
    }
    void setStored(int number, const QVariant& value) {
        program_->company().exec(
            QStringLiteral("UPDATE NumberOptions SET Option = ? WHERE OptionNumber = ?"),
            {value, number});
    }
    // SQLite's total_changes() counts the rows changed on this connection, so an equal count
    // before and after means nothing was written.
    qint64 changesSoFar() {
        return program_->company().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    }
    // The colour dialog answers with this colour, or is cancelled when it is invalid.
    void answerColourDialogs(const QColor& colour) {
        // The colour is captured by value because the runner outlives this call; any dialog that
        // is not a colour dialog is rejected.
        program_->state.runDialog = [colour](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            if (!picker || !colour.isValid()) {
                return int(QDialog::Rejected);
            }
            picker->setCurrentColor(colour);
            return int(QDialog::Accepted);
        };
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        // Messages are cleared so the assertions see only messages raised during the case itself.
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    // Clicking tab label 3 must show page 3, hide page 0 and bold the label; closing then must
    // leave the change count untouched, raise no message and return to the company selection
    // window.
    void openingAndClosingWithoutAChangeWritesNothing() {
        const qint64 before = changesSoFar();
        open();
        QVERIFY(control<QWidget>(QStringLiteral("fraTabs_0"))->isVisible());
        QTest::mouseClick(control<QLabel>(QStringLiteral("lblTab_3")), Qt::LeftButton);
        QVERIFY(control<QWidget>(QStringLiteral("fraTabs_3"))->isVisible());
        QVERIFY(!control<QWidget>(QStringLiteral("fraTabs_0"))->isVisible());
        QVERIFY(control<QLabel>(QStringLiteral("lblTab_3"))->font().bold());
        close();
        QCOMPARE(changesSoFar(), before);
        QVERIFY(program_->messages.shown().isEmpty());
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmSelectCompany"));
    }

    // Ctrl+Page Down and Ctrl+Page Up turn the pages from any control, round the ends.
    void theKeyboardTurnsThePages() {
        open();
        // The main window must be active before the shortcuts are sent. From page 0, Page Down
        // goes to 1, two Page Ups go to 0 and then wrap to 4, and Page Down wraps back to 0.
        program_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get()));
        QWidget* focused = control<QPushButton>(QStringLiteral("cmdClose"));
        focused->setFocus();
        const auto press = [&](Qt::Key key) { QTest::keyClick(focused, key, Qt::ControlModifier); };
        press(Qt::Key_PageDown);
        QVERIFY(control<QWidget>(QStringLiteral("fraTabs_1"))->isVisible());
        QVERIFY(control<QLabel>(QStringLiteral("lblTab_1"))->font().bold());
        press(Qt::Key_PageUp);
        press(Qt::Key_PageUp);
        QVERIFY(control<QWidget>(QStringLiteral("fraTabs_4"))->isVisible());
        press(Qt::Key_PageDown);
        QVERIFY(control<QWidget>(QStringLiteral("fraTabs_0"))->isVisible());
        close();
    }

    // The same typed values as the read-back unit tests, this time stored through the window on
    // close: option 35 holds the zoom, 57 the receipts, 4 and 7 in the string table the titles,
    // and 600 the shipping percent.
    void boxesAreReadBackWhenTheWindowCloses_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("value");
        const int number = int(OptionTable::Number);
        const int text = int(OptionTable::String);
        QTest::newRow("zoom 49") << "txtReportZoom"
                                 << "49" << number << 35 << QVariant(75);
        QTest::newRow("zoom 151") << "txtReportZoom"
                                  << "151" << number << 35 << QVariant(75);
        QTest::newRow("zoom blank") << "txtReportZoom"
                                    << "" << number << 35 << QVariant(75);
        QTest::newRow("zoom 50") << "txtReportZoom"
                                 << "50" << number << 35 << QVariant(50);
        QTest::newRow("zoom 150") << "txtReportZoom"
                                  << "150" << number << 35 << QVariant(150);
        QTest::newRow("receipts 10") << "txtMaxReceiptPrint"
                                     << "10" << number << 57 << QVariant(25);
        QTest::newRow("receipts blank") << "txtMaxReceiptPrint"
                                        << "" << number << 57 << QVariant(25);
        QTest::newRow("receipts 300") << "txtMaxReceiptPrint"
                                      << "300" << number << 57 << QVariant(250);
        QTest::newRow("blank line title") << "txtLineTitle"
                                          << "   " << text << 4 << QVariant("Line");
        QTest::newRow("size title trimmed") << "txtSizeTitle"
                                            << " Fit " << text << 7 << QVariant("Fit");
        // A 3 typed in the decimal box is stored as 0.3.
        QTest::newRow("percent") << "txtShippingPercentDecimal"
                                 << "3" << number << 600 << QVariant(0.3);
    }
    void boxesAreReadBackWhenTheWindowCloses() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, table);
        QFETCH(int, number);
        QFETCH(QVariant, value);
        open();
        type(box, typed);
        close();
        // Compared as text, so an integer 75 and a double 0.3 match whatever variant type the
        // query returns.
        QCOMPARE(stored(OptionTable(table), number).toString(), value.toString());
    }

    // Rates are written while typing, with no close: 7 and 25 give 7.25, and replacing the
    // decimals with 3 gives 7.3, not 7.03.
    void taxRatesAreWrittenAsTheyAreTyped() {
        open();
        auto* states = control<QComboBox>(QStringLiteral("cmbStates"));
        const int maine = states->findText(QStringLiteral("Maine"));
        states->setCurrentIndex(maine);
        const qint32 number = states->currentData().toInt();
        type(QStringLiteral("txtStateTaxInteger"), QStringLiteral("7"));
        type(QStringLiteral("txtStateTaxDecimal"), QStringLiteral("25"));
        QCOMPARE(TaxRateOf(program_->company(), TaxRegion::State, number), 7.25);
        type(QStringLiteral("txtStateTaxDecimal"), QStringLiteral("3"));
        QCOMPARE(TaxRateOf(program_->company(), TaxRegion::State, number), 7.3);
        // Letters never reach a rate box, typed or pasted.
        auto* whole = control<QLineEdit>(QStringLiteral("txtStateTaxInteger"));
        QTest::keyClicks(whole, QStringLiteral("x"));
        QCOMPARE(whole->text(), QStringLiteral("7"));
        // A paste containing a letter is refused whole. A plain "1" is inserted at the cursor,
        // which key clicks left at the end, so the box reads "71" and the rate becomes 71.3.
        QApplication::clipboard()->setText(QStringLiteral("1x"));
        whole->paste();
        QCOMPARE(whole->text(), QStringLiteral("7"));
        QApplication::clipboard()->setText(QStringLiteral("1"));
        whole->paste();
        QCOMPARE(whole->text(), QStringLiteral("71"));
        QCOMPARE(TaxRateOf(program_->company(), TaxRegion::State, number), 71.3);
        // The whole part is put back to 7 so that the reopened window shows 7 and 3.
        type(QStringLiteral("txtStateTaxInteger"), QStringLiteral("7"));
        close();

        // The next opening shows the first taxed state with its rate split in two.
        open();
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbStates"))->currentIndex(), maine);
        QCOMPARE(control<QLineEdit>(QStringLiteral("txtStateTaxInteger"))->text(), "7");
        QCOMPARE(control<QLineEdit>(QStringLiteral("txtStateTaxDecimal"))->text(), "3");
        // Emptying both boxes stores a rate of 0.0.
        type(QStringLiteral("txtStateTaxInteger"), QString());
        type(QStringLiteral("txtStateTaxDecimal"), QString());
        QCOMPARE(TaxRateOf(program_->company(), TaxRegion::State, number), 0.0);
    }

    // The limits 100, 50 and 200 are out of order. Whichever method is chosen, closing must show
    // one warning, and it is the order total table's warning.
    void aTableThatDropsRowsWarnsWhateverTheMethod_data() {
        QTest::addColumn<int>("method");
        QTest::newRow("by order total") << 1;
        QTest::newRow("entered by hand") << 0;
    }
    void aTableThatDropsRowsWarnsWhateverTheMethod() {
        QFETCH(int, method);
        open();
        choose(QStringLiteral("cmbShippingChargeMethod"), method);
        const QStringList limits{"100", "50", "200"};
        const QStringList charges{"5", "7", "9"};
        for (int row = 0; row < 3; ++row) {
            type(QStringLiteral("txtM1OrderTotal_%1").arg(row), limits[row]);
            type(QStringLiteral("txtM1ShippingCharge_%1").arg(row), charges[row]);
        }
        close();
        QCOMPARE(program_->messages.titles(),
                 QStringList{DroppedRowsWarning(ShippingTableKind::ByOrderTotal).title});
        // After closing, option 412 holds 200 and option 402 holds 9, the third row's limit and
        // charge, while option 40 keeps the chosen method.
        QCOMPARE(stored(OptionTable::Number, 412).toDouble(), 200.0);
        QCOMPARE(stored(OptionTable::Number, 402).toDouble(), 9.0);
        QCOMPARE(stored(OptionTable::Number, 40).toInt(), method);
    }

    // The window is closed three ways: with its Close button, by opening another window from the
    // menu, and by closing the main window. An empty shownAfter skips the check of the next
    // window, because the program has ended.
    void everyWayOfClosingRunsTheSameUnload_data() {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("Close") << "cmdClose"
                               << "frmSelectCompany";
        QTest::newRow("another window") << "mnuSourceCodes"
                                        << "frmSource";
        QTest::newRow("program end") << ""
                                     << "";
    }
    void everyWayOfClosingRunsTheSameUnload() {
        QFETCH(QString, closing);
        QFETCH(QString, shownAfter);
        open();
        type(QStringLiteral("txtReportZoom"), QStringLiteral("49"));
        // Item counts of 12 and then 9 go in descending order, so each route must raise the item
        // count table's dropped-rows warning.
        type(QStringLiteral("txtM2ItemCount_0"), QStringLiteral("12"));
        type(QStringLiteral("txtM2ItemCount_1"), QStringLiteral("9"));
        if (closing == QLatin1String("cmdClose")) {
            close();
        } else if (!closing.isEmpty()) {
            program_->window->runCommand(closing);
        } else {
            program_->window->close();
        }
        QCOMPARE(program_->messages.titles(),
                 QStringList{DroppedRowsWarning(ShippingTableKind::ByItemCount).title});
        // The open-window flag at index 7 must be cleared whichever route closed the window.
        QVERIFY(!program_->state.windows.openWindowFlags[7]);
        if (!shownAfter.isEmpty()) {
            QCOMPARE(program_->window->shownChild()->objectName(), shownAfter);
        }
        // The zoom is read on a new connection from the fixture, so a 49 that was read back as 75
        // has to be in the file, not just in the program's connection.
        QCOMPARE(fixture_->openCompany()
                     ->scalar(QStringLiteral("SELECT Option FROM NumberOptions WHERE "
                                             "OptionNumber = 35"))
                     .toInt(),
                 75);
    }

    void aPendingMethodSurvivesTheQuickButtonDialog() {
        // The quick item dialog reloads the options as it opens and, cancelled, stores nothing;
        // this one also renames its button, as a saved dialog does.
        int opened = 0;
        // Stands in for the quick item window: it counts openings, reloads both option tables into
        // state, pads the caption of entry 3 and saves the string options.
        program_->window->registerWindow(WindowId::QuickItem, [&] {
            ++opened;
            OptionsStore store(program_->state);
            store.loadNumberOptions();
            store.loadStringOptions();
            program_->state.options.quickItemCaptions[3] = QStringLiteral("Mug    ");
            store.saveStringOptions();
        });
        open();
        choose(QStringLiteral("cmbShippingChargeMethod"), 2);
        control<QPushButton>(QStringLiteral("cmdQuickItem_2"))->click();
        QCOMPARE(opened, 1);
        // Button cmdQuickItem_2 sets the quick button index to 3, one more than its suffix, and
        // its caption is shown trimmed.
        QCOMPARE(program_->state.keys.quickButtonIndex, 3);
        QCOMPARE(control<QPushButton>(QStringLiteral("cmdQuickItem_2"))->text(), "Mug");
        QCOMPARE(program_->state.options.shippingChargeMethod, 2);
        QVERIFY(!control<QWidget>(QStringLiteral("fraShippingChargeByItemCount"))->isHidden());
        QVERIFY(control<QWidget>(QStringLiteral("fraShippingChargeByOrderTotal"))->isHidden());
        close();
        QCOMPARE(stored(OptionTable::Number, 40).toInt(), 2);
    }

    // Chosen colours take effect at once. QColor(0, 128, 192) is stored as 192*65536 + 128*256 + 0
    // = 12615680, red in the low byte, and the workspace background changes straight away.
    void coloursApplyAtOnceAndCancelKeepsThem() {
        open();
        answerColourDialogs(QColor(0, 128, 192));
        QTest::mouseClick(control<QWidget>(QStringLiteral("fraMainScreen")), Qt::LeftButton);
        QCOMPARE(program_->state.options.mainWindowColor, 12615680);
        QCOMPARE(program_->window->workspace()->background().color(), QColor(0, 128, 192));
        // An invalid colour makes the runner cancel, and the bold text colour keeps its earlier
        // value 65535.
        answerColourDialogs(QColor());
        QTest::mouseClick(control<QLabel>(QStringLiteral("lblBoldFontColor")), Qt::LeftButton);
        QCOMPARE(program_->state.options.boldTextColor, 65535);

        // A double click (a click, then the double click) on "Report Title" chooses twice, on
        // "End of Report" once.
        int shown = 0;
        program_->state.runDialog = [&](QDialog& dialog) {
            ++shown;
            qobject_cast<QColorDialog*>(&dialog)->setCurrentColor(Qt::green);
            return int(QDialog::Accepted);
        };
        for (const char* sample : {"lblCompanyName", "lblThankYou"}) {
            auto* label = control<QLabel>(QLatin1String(sample));
            QTest::mouseClick(label, Qt::LeftButton);
            QTest::mouseDClick(label, Qt::LeftButton);
        }
        QCOMPARE(shown, 2 + 1);
        QCOMPARE(
            control<QLabel>(QStringLiteral("lblThankYou"))->palette().color(QPalette::WindowText),
            QColor(Qt::green));
        close();
        QCOMPARE(stored(OptionTable::Number, 99).toLongLong(), 12615680);
        // Green packs to 0x00ff00 in either byte order, so the report sample's option 305 can be
        // checked without knowing it.
        QCOMPARE(stored(OptionTable::Number, 305).toLongLong(), 0x00ff00);
    }

    // Matching the button colour stores the fixed value 2147483663 in option 306, reads back as
    // kButtonFaceColour, and makes the reopened window use the application palette's button
    // colour.
    void matchButtonColorIsKeptAsTheDesktopsButtonColour() {
        open();
        control<QPushButton>(QStringLiteral("cmdButtonColor"))->click();
        close();
        QCOMPARE(stored(OptionTable::Number, 306).toLongLong(), 2147483663);
        QCOMPARE(storedOptions(program_->company()).windowBackColor, kButtonFaceColour);
        open();
        QCOMPARE(window_->palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Button));
    }

    // Each stored value lies outside its list: 46 is 9, 36 is 0, 16 is 7, 12 is 150, 40 is 7, and
    // 13 names a source made inactive. Each list must show its default, and closing writes the
    // defaults back: 1, 1, 1, 7, 0 and 1.
    void storedValuesOutsideTheListsShowTheirDefaults() {
        setStored(46, 9);
        setStored(36, 0);
        setStored(16, 7);
        setStored(12, 150);
        setStored(13, 2); // a source made inactive below
        setStored(40, 7);
        program_->company().exec(QStringLiteral("UPDATE Source SET Status = 'I' WHERE "
                                                "SourceNumber = 2"));
        // The program loaded its options at start, so the values written directly to the database
        // have to be reloaded into state before the window reads them.
        OptionsStore(program_->state).loadAll();
        open();
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbCustomerSort"))->currentText(), "Company");
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbShipped"))->currentText(), "Yes");
        QVERIFY(!control<QComboBox>(QStringLiteral("cmbShipped"))->isEditable());
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbCurrency"))->currentText(), "$ - Dollars");
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbDays"))->currentText(), "7");
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbSource"))->currentText(), "No Default");
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbShippingChargeMethod"))->currentText(),
                 "Shipping Charge by Order Total");
        close();
        QCOMPARE(stored(OptionTable::Number, 46).toInt(), 1);
        QCOMPARE(stored(OptionTable::Number, 36).toInt(), 1);
        QCOMPARE(stored(OptionTable::Number, 16).toInt(), 1);
        QCOMPARE(stored(OptionTable::Number, 12).toInt(), 7);
        QCOMPARE(stored(OptionTable::Number, 13).toInt(), 0);
        QCOMPARE(stored(OptionTable::Number, 40).toInt(), 1);
    }
};

OVRA_TEST(OptionsWindowTest)
#include "OptionsWindowTest.moc"
