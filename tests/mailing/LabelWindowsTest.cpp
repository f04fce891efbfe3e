/*
 * Drives the program's labels window through its named controls, as a user would. A fresh fixture
 * seeds customers in a company database, and init starts the shell program on that folder and
 * shows its main window. Each test opens the labels window from the menu, selects a range of
 * customer numbers, and checks the label list, the count caption, the print preview, printing and
 * export. The helpers look each control up by object name through the main window's open child on
 * every call, so they always reach the window open at that moment. Messages the program shows are
 * recorded in program_->messages and cleared after start, so each test counts only its own.
 */
#include "KeptFileTargets.h"
#include "ListClicks.h"
#include "MailingFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/ui/ChildWindow.h"
#include "mailing/LabelRows.h"
#include "mailing/ui/EditLabelDialog.h"
#include "platform/FreedMemory.h"
#include "platform/ReaderRest.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <utility>

using namespace ovra;
using namespace ovra::test;

class LabelWindowsTest : public QObject {
    Q_OBJECT
private:
    // Made anew by init for every test; the program below is started on its folder, so this must
    // outlive the program.
    std::unique_ptr<MailingFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;

    // Null when no labels window is open; a window closed and opened again is found afresh here.
    ChildWindow* labelsWindow() const { return program_->window->openChild(WindowId::Labels); }
    // findChild searches all descendants by object name. qFatal ends the whole run rather than one
    // test, because every caller dereferences the result.
    template <class Control> Control* control(QWidget* window, const char* name) const {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        if (!found) {
            qFatal("no control %s", name);
        }
        return found;
    }
    QTableView* labelList() const { return control<QTableView>(labelsWindow(), "lstLabels"); }
    // Column 0 of every model row, in order: one entry per printed line of a label, plus the " "
    // row that ends each label.
    QStringList entries() const {
        QStringList texts;
        const QAbstractItemModel* model = labelList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->index(row, 0).data().toString();
        }
        return texts;
    }
    // Empty when the list has no current index, since an invalid index yields an invalid QVariant.
    QString selected() const { return labelList()->currentIndex().data().toString(); }
    void select(int row) { clickRow(labelList(), row); }
    void click(QWidget* window, const char* button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    QString countCaption() const {
        return control<QLabel>(labelsWindow(), "lblLabelCount")->text();
    }

    // A failed QVERIFY here returns from this helper only; the failure is still recorded against
    // the running test.
    void openLabels() {
        program_->window->runCommand("mnuPrintLabels");
        QVERIFY(labelsWindow());
        QCOMPARE(program_->window->shownChild(), labelsWindow());
    }
    // The window puts reversed ends in order: "200" to "100" leaves "100" in the From box.
    void selectRange(const QString& from, const QString& to) {
        control<QLineEdit>(labelsWindow(), "txtFromCustomerNumber")->setText(from);
        control<QLineEdit>(labelsWindow(), "txtToCustomerNumber")->setText(to);
        click(labelsWindow(), "cmdOKCustomers");
    }
    // Null when the click opened no preview.
    ChildWindow* openPreview() {
        click(labelsWindow(), "cmdPrint");
        return program_->window->openChild(WindowId::MailIt);
    }

private slots:
    // Customers 1 and 2 are displayed as 100 and 200, and ranges are given in displayed numbers.
    // Bob has no Address1, so his label is one line shorter than Ann's.
    void init() {
        fixture_ = std::make_unique<MailingFixture>();
        fixture_->addCustomer(1, 100,
                              {{"FirstName", "Ann"},
                               {"LastName", "Lee"},
                               {"CompanyName", "Lee"},
                               {"Address1", "1 Elm St"},
                               {"City", "Troy"},
                               {"State", "NY"},
                               {"Zip", "12180"}});
        fixture_->addCustomer(2, 200,
                              {{"FirstName", "Bob"},
                               {"LastName", "Kim"},
                               {"CompanyName", "Kim"},
                               {"City", "Erie"},
                               {"State", "PA"},
                               {"Zip", "16501"}});
        program_ = std::make_unique<ShellTestProgram>(fixture_->folder);
        QVERIFY(program_->start());
        program_->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get()));
        // Drops whatever the start-up showed.
        program_->messages.clear();
    }
    void cleanup() {
        // The program goes first, while the folder it runs on still exists.
        program_.reset();
        fixture_.reset();
    }

    void selectsThenDuplicatesRemovesAndInserts() {
        openLabels();
        // The list's model makes its own indexes: every change below is checked against the
        // rules every view relies on (no index past the last row, none under a row, ...).
        const QAbstractItemModelTester checked(
            labelList()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(countCaption(), QStringLiteral("0 Labels"));
        // Reversed ends still select both customers.
        selectRange("200", "100");
        QCOMPARE(control<QLineEdit>(labelsWindow(), "txtFromCustomerNumber")->text(),
                 QStringLiteral("100"));
        // Ann takes 4 rows (name, street, city line, " ") and Bob 3, so 7 rows in all. The city
        // line is "City, ST" and the zip, two spaces apart.
        QCOMPARE(entries(), (QStringList{"Ann Lee", "1 Elm St", "Troy, NY  12180", " ", "Bob Kim",
                                         "Erie, PA  16501", " "}));
        QCOMPARE(selected(), QStringLiteral("Ann Lee"));
        // With any labels the caption carries a leading space, unlike "0 Labels".
        QCOMPARE(countCaption(), QStringLiteral(" 2 Labels"));
        const QAbstractItemModel* model = labelList()->model();
        // Row -1, row 7 (one past the last of 7), column 1 and column -1 must all give invalid
        // indexes.
        for (const auto& [row, column] : {std::pair{-1, 0}, {7, 0}, {0, 1}, {0, -1}}) {
            QVERIFY2(!model->index(row, column).isValid(), qPrintable(QString::number(row)));
        }
        // The list is flat: no row has children.
        QVERIFY(!model->index(0, 0, model->index(0, 0)).isValid());
        QCOMPARE(model->index(6, 0).data().toString(), QStringLiteral(" "));

        // Row 5 is a line inside Bob's label. Dupe copies the whole label, and the current row
        // moves to 4, Bob's name line.
        select(5);
        click(labelsWindow(), "cmdDupe");
        QCOMPARE(selected(), QStringLiteral("Bob Kim"));
        QCOMPARE(labelList()->currentIndex().row(), 4);
        QCOMPARE(countCaption(), QStringLiteral(" 3 Labels"));

        select(0);
        // Row 0 is Ann's name line; Remove takes her whole label, so Bob's first copy moves up to
        // row 0.
        click(labelsWindow(), "cmdRemove");
        QCOMPARE(entries().first(), QStringLiteral("Bob Kim"));
        QCOMPARE(labelList()->currentIndex().row(), 0);
        QCOMPARE(countCaption(), QStringLiteral(" 2 Labels"));

        // The rows are now Bob, Erie, " ", Bob, Erie, " ". Row 2 closes the first label, and
        // Insert puts the blank label and its " " at rows 3 and 4, just after it.
        select(2);
        click(labelsWindow(), "cmdInsert");
        QCOMPARE(entries().mid(3, 2), (QStringList{"[Blank Label]", " "}));
        QCOMPARE(selected(), QStringLiteral("[Blank Label]"));
        QCOMPARE(countCaption(), QStringLiteral(" 3 Labels"));

        // Row 4 is the blank label's " " row; Change there shows exactly one message box.
        select(4);
        click(labelsWindow(), "cmdChange");
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, QStringLiteral("Must select label to change!"));
        QCOMPARE(program_->messages.last().title, QStringLiteral("No Label Selected"));
    }

    // The keys go through a long list as a list view's do: Home and End to its first and last
    // rows, Page Down and Page Up by the rows a page shows whole less one, each landing on a row
    // of the page and the last page headed by a whole row.
    void theKeysGoThroughTheListAsAListDoes() {
        // Customers 1000 to 1039, numbered and displayed alike. Each label has 3 rows (name, city
        // line, " "), so 120 rows with the last at 119.
        for (int customer = 0; customer < 40; ++customer) {
            fixture_->addCustomer(1'000 + customer, 1'000 + customer,
                                  {{"FirstName", "Cy"},
                                   {"LastName", QString::number(customer)},
                                   {"City", "Troy"},
                                   {"State", "NY"},
                                   {"Zip", "12180"}});
        }
        openLabels();
        selectRange("1000", "1039");
        QTableView* list = labelList();
        const int last = list->model()->rowCount() - 1;
        // Whole rows the viewport shows, less one, assuming every row is as tall as row 0.
        // Example: a 230-pixel viewport with 20-pixel rows shows 11 whole rows, so page is 10.
        const int page = list->viewport()->height() / list->rowHeight(0) - 1;
        // Keeps each Page Down and Page Up below clear of the list's ends, so every move lands
        // where the table says.
        QVERIFY2(page > 2 && last > 3 * page,
                 qPrintable(QStringLiteral("page %1, last row %2").arg(page).arg(last)));
        list->setFocus();
        struct Landing {
            Qt::Key key;
            int row;
            int firstShown;
        };
        // With page 10 and last 119: Page Down from 0 lands on 10 with row 0 still on top, then on
        // 20 with row 10 on top. End lands on 119 with 109 on top, and a further Page Down stays
        // there. Page Up makes the row it lands on the top row.
        for (const Landing& landing : {Landing{Qt::Key_Home, 0, 0},
                                       {Qt::Key_PageDown, page, 0},
                                       {Qt::Key_PageDown, 2 * page, page},
                                       {Qt::Key_End, last, last - page},
                                       {Qt::Key_PageDown, last, last - page},
                                       {Qt::Key_PageUp, last - page, last - page},
                                       {Qt::Key_PageUp, last - 2 * page, last - 2 * page},
                                       {Qt::Key_Home, 0, 0},
                                       {Qt::Key_Down, 1, 0}}) {
            QTest::keyClick(list, landing.key);
            QCOMPARE(list->currentIndex().row(), landing.row);
            QCOMPARE(list->rowAt(0), landing.firstShown);
        }
    }

    void changeEditsTheLinesInTheDialog() {
        openLabels();
        // Ann alone: rows Ann Lee, 1 Elm St, the city line and " ".
        selectRange("100", "100");
        // runDialog stands in for running the dialog modally. It edits the fields, clicks OK, and
        // hands back the result that the click left on the dialog.
        program_->state.runDialog = [](QDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("txtName");
            name->setText(QStringLiteral("  Ann Lee-Smith "));
            dialog.findChild<QLineEdit*>("txtAddress1")->clear();
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return dialog.result();
        };
        // Row 1 is Ann's street line; Change edits the whole label it belongs to.
        select(1);
        click(labelsWindow(), "cmdChange");
        // The name is trimmed at both ends, and the cleared Address1 drops its line from the
        // label.
        QCOMPARE(entries(), (QStringList{"Ann Lee-Smith", "Troy, NY  12180", " "}));
        QCOMPARE(selected(), QStringLiteral("Ann Lee-Smith"));
    }

    void previewOpensOverTheLabelsAndEscapeClosesIt() {
        openLabels();
        selectRange("100", "200");
        // The preview opens as a second child, and the labels window stays open beneath it.
        ChildWindow* preview = openPreview();
        QVERIFY(preview);
        QVERIFY(labelsWindow());
        QCOMPARE(program_->window->shownChild(), preview);
        // Set while the preview is open; Escape below puts it back to None.
        QCOMPARE(program_->state.keys.reportKind, ReportKind::Labels);
        // The stock name in the title comes from the company's options; the small-print test
        // switches it by rewriting StringOptions option 1.
        QCOMPARE(preview->windowTitle(),
                 QStringLiteral("Labels Print Preview - Address 30 per Sheet"));
        // The rows the preview wrote for the sheet: one per label.
        QCOMPARE(loadLabelRows(program_->company()).size(), std::size_t(2));
        QCOMPARE(control<ReportViewer>(preview, "CRViewer1")->zoom(), 90);
        QCOMPARE(control<QComboBox>(preview, "cmbPageTop")->currentText(),
                 QStringLiteral("Adjust Print 0"));
        QVERIFY(control<QLabel>(preview, "lblSmallPrint")->isHidden());

        // Escape pressed in a control inside the preview closes the whole preview and shows the
        // labels window again.
        QTest::keyClick(control<QComboBox>(preview, "cmbPageTop"), Qt::Key_Escape);
        QVERIFY(!program_->window->openChild(WindowId::MailIt));
        QCOMPARE(program_->window->shownChild(), labelsWindow());
        QVERIFY(program_->state.keys.reportKind == ReportKind::None);
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // A line too long for the stock's address area prints whole, smaller: below the readable
    // size the preview counts the labels that do.
    void thePreviewCountsLabelsPrintedTooSmall() {
        // Shown as 300, so the range 100 to 300 takes all three customers; only this one's street
        // line is long.
        fixture_->addCustomer(3, 300,
                              {{"FirstName", "Cy"},
                               {"LastName", "Ray"},
                               {"Address1", "1234 Old Mill Pond Road Northwest Unit 9"},
                               {"City", "Troy"},
                               {"State", "NY"},
                               {"Zip", "12180"}});
        // Switches the stock to smaller labels, whose address area is too narrow for that street
        // line.
        program_->company().exec(
            QStringLiteral("UPDATE StringOptions SET Option = ? WHERE OptionNumber = ?"),
            {QStringLiteral("Return Address 80 per Sheet"), 1});
        openLabels();
        selectRange("100", "300");
        ChildWindow* preview = openPreview();
        QVERIFY(preview);
        auto* smallPrint = control<QLabel>(preview, "lblSmallPrint");
        QVERIFY(!smallPrint->isHidden());
        // Only Cy Ray's label is counted, so the text is singular.
        QCOMPARE(smallPrint->text(), QStringLiteral("1 label prints below 6 points on this stock"));
    }

    void printingNeedsThePrintRight() {
        openLabels();
        selectRange("100", "200");
        QVERIFY(openPreview());
        QTemporaryDir dir;
        const QString path = dir.filePath("labels.pdf");
        // The printer goes to a PDF in the temporary folder, so the file's existence shows whether
        // a print ran. [&] is safe to use because path outlives both toolbar clicks.
        program_->state.openPrinter = [&](const QString&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        };
        // Without the right, Print shows only "Access Denied" and writes nothing.
        program_->state.user.rights.set(Right::AllowPrint, false);
        program_->window->runToolbarButton("Print");
        QCOMPARE(program_->messages.titles(), QStringList{"Access Denied"});
        QVERIFY(!QFile::exists(path));
        program_->state.user.rights.set(Right::AllowPrint, true);
        program_->window->runToolbarButton("Print");
        QVERIFY(QFile::exists(path));
    }

    // Each data row names one way of reaching one of the program's own files.
    void theProgramsOwnFilesAreNeverExportedOver_data() { addKeptFileTargetRows(); }
    void theProgramsOwnFilesAreNeverExportedOver() {
        QFETCH(QString, way);
        openLabels();
        selectRange("100", "200");
        ChildWindow* preview = openPreview();
        // The export is aimed at each target's path through clickExportPdf; expectKeptFileRefused
        // judges the outcome from the data folder and the messages shown.
        expectKeptFileRefused(way, fixture_->folder, program_->messages,
                              [&](const KeptFileTarget& target) {
                                  clickExportPdf(*program_, *preview, target.path());
                              });
    }

    void insertsAndDeletesBlankLabelsAtTheSheetsStart() {
        openLabels();
        selectRange("100", "200");
        ChildWindow* preview = openPreview();
        auto* del = control<QPushButton>(preview, "cmdDelete");
        // With no blanks at the sheet's start, there is nothing to delete.
        QVERIFY(!del->isEnabled());
        click(preview, "cmdInsert");
        click(preview, "cmdInsert");
        QVERIFY(del->isEnabled());
        // Two blanks lead, then the two labels in order.
        std::vector<LabelRow> rows = loadLabelRows(program_->company());
        QCOMPARE(rows.size(), std::size_t(4));
        QVERIFY(rows[0].isBlank() && rows[1].isBlank());
        QCOMPARE(rows[2].nameOnLabel, QStringLiteral("Ann Lee"));
        // Each Delete removes one leading blank; the button stays enabled while any remain.
        click(preview, "cmdDelete");
        QVERIFY(del->isEnabled());
        click(preview, "cmdDelete");
        QVERIFY(!del->isEnabled());
        rows = loadLabelRows(program_->company());
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].nameOnLabel, QStringLiteral("Ann Lee"));
    }

    void aSheetThatCannotBeReadIsReportedAndNotPrinted() {
        openLabels();
        selectRange("100", "200");
        ChildWindow* preview = openPreview();
        QVERIFY(control<QPushButton>(preview, "cmdPrint")->isEnabled());
        // With the temp table dropped and the main one renamed, no RptLabels remains for the next
        // read of the sheet.
        program_->company().execScript(QStringLiteral(
            "DROP TABLE temp.RptLabels; ALTER TABLE main.RptLabels RENAME TO RptLabelsGone"));
        // Choosing a font size makes the preview read the sheet again, which now fails.
        preview->fontSizeChosen(12);
        // The failure is told in one message titled as the window.
        QCOMPARE(program_->messages.titles(), QStringList{preview->windowTitle()});
        QVERIFY(!control<QPushButton>(preview, "cmdPrint")->isEnabled());
        QVERIFY(!control<QPushButton>(preview, "cmdExportPdf")->isEnabled());
        // The failed read still clears the program's busy state.
        QVERIFY(!program_->state.isBusy());
    }

    // The window's reads run beside it: another program writing the company (its write lock
    // held) neither holds the selection nor is told, and the sheet, the program's own, is made
    // and previewed as ever.
    void anotherProgramsWriteHoldsNeitherTheSelectionNorTheSheet() {
        // A read blocked by the lock would fail after 50 ms instead of hanging, so a pass shows
        // that no read waited on the lock.
        program_->state.busyTimeout = std::chrono::milliseconds(50);
        program_->company().setBusyTimeout(program_->state.busyTimeout);
        const std::unique_ptr<Database> other = fixture_->folder.openCompany();
        // BEGIN IMMEDIATE takes the write lock in the second connection at once and holds it until
        // the ROLLBACK below.
        other->exec(QStringLiteral("BEGIN IMMEDIATE"));
        openLabels();
        selectRange("100", "200");
        QCOMPARE(entries(), (QStringList{"Ann Lee", "1 Elm St", "Troy, NY  12180", " ", "Bob Kim",
                                         "Erie, PA  16501", " "}));
        auto* preview = qobject_cast<ReportWindow*>(openPreview());
        QVERIFY(preview);
        QCOMPARE(loadLabelRows(program_->company()).size(), std::size_t(2));
        QVERIFY(preview->lastData().rowCount() > 0);
        QVERIFY(program_->messages.shown().isEmpty());
        // Releases the lock before the second connection is destroyed.
        other->exec(QStringLiteral("ROLLBACK"));
    }

    // A labels window closed while its read runs (by the program's own code: the user's input
    // waits for the read) gets nothing of it, opens no preview, says nothing, and the program
    // goes on.
    void aWindowClosedDuringItsReadGetsNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Select") << "cmdOKCustomers";
        QTest::newRow("Print Preview") << "cmdPrint";
    }
    void aWindowClosedDuringItsReadGetsNothing() {
        QFETCH(QString, button);
        openLabels();
        selectRange("100", "200");
        // QPointer turns null once the window object is destroyed, which QTRY_VERIFY below waits
        // for.
        const QPointer<QWidget> closed = labelsWindow();
        // Queued, the close runs from the event loop the click's read spins while it waits, so the
        // window closes in the middle of that read.
        QMetaObject::invokeMethod(
            closed, [this] { click(labelsWindow(), "cmdClose"); }, Qt::QueuedConnection);
        // Clicked from code: a mouse click of the test's would go on to use the closed window.
        control<QPushButton>(closed, qPrintable(button))->click();
        // The read's outcome is dropped: no preview opens, no message is shown and the busy state
        // is cleared.
        QVERIFY(!program_->window->openChild(WindowId::MailIt));
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.isBusy());
        // Deletion can be deferred, so this polls until the window object is gone.
        QTRY_VERIFY(!closed);

        // A new labels window starts empty and selects as usual.
        openLabels();
        QCOMPARE(countCaption(), QStringLiteral("0 Labels"));
        selectRange("100", "200");
        QCOMPARE(countCaption(), QStringLiteral(" 2 Labels"));
    }

    // The labels' selection and Clear hand the heap back thread by thread, the whole heap never,
    // on any thread: not as the reader rests after the selection, nor once the list is let go of.
    void selectAndClearNeverHandBackTheWholeHeap() {
        openLabels();
        // A running count of whole-heap hand-backs, compared after both steps.
        const std::size_t handBacksBefore = wholeHeapHandBacks();
        selectRange("100", "200");
        QCOMPARE(countCaption(), QStringLiteral(" 2 Labels"));
        // Waits twice the reader's rest, so any hand-back due after the selection has had time to
        // run.
        QTest::qWait(int(kRestBeforeHandingBack.count()) * 2);
        click(labelsWindow(), "cmdClear");
        QVERIFY(entries().isEmpty());
        // Waits until any thread-by-thread release still under way has finished.
        QTRY_VERIFY(!isReleasingMemory());
        QTest::qWait(int(kRestBeforeHandingBack.count()) * 2);
        QCOMPARE(wholeHeapHandBacks(), handBacksBefore);
    }

    void theMenuClearsTheReportsHandOver() {
        // The customer report's hand-over: customer 2 is Bob Kim.
        program_->state.customerReport.selectedCustomerNumbers = {2};
        program_->state.customerReport.isLabelsFromCustomerReport = true;
        openLabels();
        // Opened from the menu, the labels ignore the hand-over even with the flag set.
        QVERIFY(entries().isEmpty());
        labelsWindow()->closeWindow();
        // Set again because the menu path cleared it.
        program_->state.customerReport.isLabelsFromCustomerReport = true;
        // Opening the window directly takes the handed-over customers and then clears the flag.
        QVERIFY(program_->window->openWindow(WindowId::Labels));
        QCOMPARE(entries().first(), QStringLiteral("Bob Kim"));
        QVERIFY(!program_->state.customerReport.isLabelsFromCustomerReport);
    }
};

OVRA_TEST(LabelWindowsTest)
#include "LabelWindowsTest.moc"
