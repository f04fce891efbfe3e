/*
 * Drives PrintReceiptsDialog through its child widgets, found by object name, against a company
 * database and signed-in state rebuilt for every test. Each test sets the stored options first,
 * opens the dialog on them, then clicks, scrolls or types as a user would. Results are read back
 * from the widgets and from the options and criteria the dialog writes into the shared state. The
 * cancelled flag and the titles of the messages shown are checked as well.
 */
#include "receipts/ui/PrintReceiptsDialog.h"

#include "DataFolderFixture.h"
#include "SignedInState.h"
#include "TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace ovra;
using ovra::test::DataFolderFixture;
using ovra::test::SignedInState;

// The print dialog on its own, opened on order 12 on 17 July 2024.
class PrintReceiptsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    // Holds what the dialog reads and writes: options, criteria, keys and the recorded messages.
    std::unique_ptr<SignedInState> user_;

    // The dialog is shown because a child widget's isVisible stays false while its window is
    // hidden, which would defeat the visibility checks.
    std::unique_ptr<PrintReceiptsDialog> open(ReceiptKind kind = ReceiptKind::Receipt) {
        auto dialog = std::make_unique<PrintReceiptsDialog>(user_->state, kind, nullptr);
        dialog->show();
        return dialog;
    }
    // A missing name stops the run with qFatal, printing the name, instead of leaving a null
    // pointer for a later call to crash on.
    template <typename Widget> static Widget* find(QWidget& dialog, const char* name) {
        auto* found = dialog.findChild<Widget*>(QLatin1String(name));
        if (!found) {
            qFatal("no %s", name);
        }
        return found;
    }

private slots:
    void init() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installCompanyDatabase();
        user_ = std::make_unique<SignedInState>(*fixture_);
        // Order 12 becomes the displayed order, the number the dialog shows and starts its number
        // range on.
        user_->state.keys.orderNumber = 12;
    }
    void cleanup() {
        // user_ is reset before fixture_ because it was built from it.
        user_.reset();
        fixture_.reset();
    }

    // choice is the stored printRangeChoice and the index in the radio names optPrint_0 to
    // optPrint_2; dates and numbers say which range box should show.
    void opensOnTheStoredChoices_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("displayed order") << 0 << false << false;
        QTest::newRow("order dates") << 1 << true << false;
        QTest::newRow("order numbers") << 2 << false << true;
    }
    void opensOnTheStoredChoices() {
        QFETCH(int, choice);
        QFETCH(bool, dates);
        QFETCH(bool, numbers);
        OptionValues& options = user_->state.options;
        options.printRangeChoice = choice;
        options.isPrintDescending = 1;
        options.isShippedNoPrinted = false;
        const auto dialog = open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print"));
        QVERIFY(find<QRadioButton>(*dialog, qPrintable(QStringLiteral("optPrint_%1").arg(choice)))
                    ->isChecked());
        QCOMPARE(find<QGroupBox>(*dialog, "fraOrderDateRange")->isVisible(), dates);
        QCOMPARE(find<QGroupBox>(*dialog, "fraOrderNumberRange")->isVisible(), numbers);
        // The shipped-status box shows for either range, and the single order label only when
        // neither range shows.
        QCOMPARE(find<QGroupBox>(*dialog, "fraShippedStatus")->isVisible(), dates || numbers);
        QCOMPARE(find<QLabel>(*dialog, "lblOrderNumber")->isVisible(), !dates && !numbers);
        // The label shows the number with a leading space, while the box shows it bare.
        QCOMPARE(find<QLabel>(*dialog, "lblOrderNumber")->text(), QStringLiteral(" 12"));
        QCOMPARE(find<QLineEdit>(*dialog, "txtFromOrderNumber")->text(), QStringLiteral("12"));
        // isPrintDescending set to 1 selects index 1 of the sequence box.
        QCOMPARE(find<QComboBox>(*dialog, "cmbOrderNumberSequence")->currentIndex(), 1);
        QVERIFY(find<QCheckBox>(*dialog, "chkIncludeShippedYes")->isChecked());
        QVERIFY(!find<QCheckBox>(*dialog, "chkIncludeShippedNo")->isChecked());
        QCOMPARE(find<QLabel>(*dialog, "lblPrint")->text(),
                 QStringLiteral("Print Receipts and Invoices"));
        QCOMPARE(find<QLabel>(*dialog, "lblMonth_0")->text(), QStringLiteral("Jul"));
        QCOMPARE(find<QLabel>(*dialog, "lblDay_1")->text(), QStringLiteral("17"));
        QCOMPARE(find<QLabel>(*dialog, "lblDayOfWeek_0")->text(), QStringLiteral("Wednesday"));
        // Opening alone already writes the start date into the criteria.
        QCOMPARE(user_->state.criteria.startDate, QDate(2024, 7, 17));
        QVERIFY(find<QPushButton>(*dialog, "cmdPrint")->isDefault());
        // The flag is set while the dialog is open; only a Print click clears it.
        QVERIFY(user_->state.keys.isDialogCancelled);
    }

    // Cancel does not undo what the clicks have already written into the options.
    void clicksChangeTheOptionsEvenWhenCancelled() {
        const auto dialog = open(ReceiptKind::PackingList);
        QCOMPARE(find<QLabel>(*dialog, "lblPrint")->text(), QStringLiteral("Print Packing Slips"));
        find<QRadioButton>(*dialog, "optPrint_1")->click();
        find<QCheckBox>(*dialog, "chkIncludeShippedNA")->click();
        auto* sequence = find<QComboBox>(*dialog, "cmbOrderNumberSequence");
        sequence->setFocus();
        // Pressing Down in the sequence box still leaves isPrintDescending at 1, as checked below.
        QTest::keyClick(sequence, Qt::Key_Down);
        find<QPushButton>(*dialog, "cmdCancel")->click();
        const OptionValues& options = user_->state.options;
        QCOMPARE(options.printRangeChoice, 1);
        QVERIFY(!options.isShippedNAPrinted);
        QCOMPARE(options.isPrintDescending, 1);
        QVERIFY(user_->state.keys.isDialogCancelled);
    }

    void theDateRowsAreTheSharedPickers() {
        user_->state.options.printRangeChoice = 1;
        const auto dialog = open();
        // Setting the month after day 31 shows day 30 in the start row, while the untouched end
        // row keeps day 17.
        find<QScrollBar>(*dialog, "vscDay_0")->setValue(31);
        find<QScrollBar>(*dialog, "vscMonth_0")->setValue(4);
        QCOMPARE(find<QLabel>(*dialog, "lblDay_0")->text(), QStringLiteral("30"));
        QCOMPARE(find<QLabel>(*dialog, "lblDay_1")->text(), QStringLiteral("17"));
        // Yesterday sets the start row to the day before the end row's 17 and restores its month,
        // and range() returns that date.
        find<QPushButton>(*dialog, "cmdYesterday")->click();
        QCOMPARE(find<QLabel>(*dialog, "lblDay_0")->text(), QStringLiteral("16"));
        QCOMPARE(find<QLabel>(*dialog, "lblMonth_0")->text(), QStringLiteral("Jul"));
        QCOMPARE(dialog->range().startDate, QDate(2024, 7, 16));
    }

    void printChecksTheRangeFirst() {
        user_->state.options.printRangeChoice = 1;
        const auto dialog = open();
        find<QScrollBar>(*dialog, "vscDay_0")->setValue(20);
        // Day 20 starts after the end day 17, so Print shows one message and leaves the dialog
        // open.
        find<QPushButton>(*dialog, "cmdPrint")->click();
        QCOMPARE(user_->messages.titles(), QStringList({"Invalid Date Range"}));
        QVERIFY(dialog->isVisible());
        // The cancelled flag is cleared by the Print click even though the range was refused.
        QVERIFY(!user_->state.keys.isDialogCancelled);

        find<QScrollBar>(*dialog, "vscDay_0")->setValue(2);
        // After clicking all three boxes none is ticked, as the message shows, and Print refuses
        // that with its own message.
        for (const char* box :
             {"chkIncludeShippedYes", "chkIncludeShippedNo", "chkIncludeShippedNA"}) {
            find<QCheckBox>(*dialog, box)->click();
        }
        find<QPushButton>(*dialog, "cmdPrint")->click();
        QCOMPARE(user_->messages.last().title, QStringLiteral("No Shipped Status"));
        QVERIFY(dialog->isVisible());

        // With one box ticked and days 2 to 17 valid, Print accepts and writes both ends into the
        // criteria.
        find<QCheckBox>(*dialog, "chkIncludeShippedNo")->click();
        find<QPushButton>(*dialog, "cmdPrint")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(user_->state.criteria.startDate, QDate(2024, 7, 2));
        QCOMPARE(user_->state.criteria.endDate, QDate(2024, 7, 17));
        QVERIFY(!user_->state.keys.isDialogCancelled);
    }

    // A longer stored order number is shown whole; typing takes six digits.
    void theNumberBoxesTakeSixDigitsOnly() {
        user_->state.options.printRangeChoice = 2;
        user_->state.keys.orderNumber = 1234567;
        const auto dialog = open();
        auto* from = find<QLineEdit>(*dialog, "txtFromOrderNumber");
        QCOMPARE(from->text(), QStringLiteral("1234567"));
        QCOMPARE(find<QLineEdit>(*dialog, "txtToOrderNumber")->text(), QStringLiteral("1234567"));
        // keyClicks drops the letter and the dash and stops taking digits after six: 1a2-345678
        // gives 123456.
        from->clear();
        QTest::keyClicks(from, QStringLiteral("1a2-345678"));
        QCOMPARE(from->text(), QStringLiteral("123456"));
        from->clear();
        // A pasted text with letters is refused whole rather than filtered, so the box stays
        // empty.
        from->insert(QStringLiteral("12ab"));
        QCOMPARE(from->text(), QString());
    }
};

OVRA_TEST(PrintReceiptsDialogTest)
#include "PrintReceiptsDialogTest.moc"
