/*
 * Drives the inventory report window through the program's shell. init gives each test a new
 * sample company holding item A and 150 numbered items of one style, then starts a
 * ShellTestProgram on it; tests open the report through its menu command. The helpers find the
 * window, its viewer and its lists by object name, and read values from the window's last built
 * data. Dialogs, printers and messages go through hooks on program_->state and program_->messages,
 * which the tests replace to answer file dialogs, record printer requests or check the message
 * titles shown.
 */
#include "reports/ui/InventoryReportWindow.h"

#include "DataFolderFixture.h"
#include "KeptFileTargets.h"
#include "PdfText.h"
#include "ReportFixture.h"
#include "ReportLines.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/BusyScope.h"
#include "platform/FreedMemory.h"
#include "platform/MappedMemory.h"
#include "reports/ui/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>

using namespace ovra;
using namespace ovra::test;

namespace {

Currency money(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The help page on screen, by its file name; empty when no help window shows one.
QString helpPageShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            if (auto* browser = top->findChild<QTextBrowser*>()) {
                return browser->source().fileName();
            }
        }
    }
    return {};
}

} // namespace

// The sample company with item "A" (15 on hand, receipts of 10 for 50.00 and 20 for 80.00,
// 12.00 retail) and 150 more items of one style, enough for several pages.
class InventoryReportWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;

    // qobject_cast gives null when no inventory window comes back, which the refused-display test
    // relies on after the window closes.
    InventoryReportWindow* window() {
        return qobject_cast<InventoryReportWindow*>(
            program_->window->openChild(WindowId::CRInventory));
    }
    ReportViewer* viewer() { return window()->findChild<ReportViewer*>("CRViewer1"); }
    QComboBox* list(const char* name) { return window()->findChild<QComboBox*>(name); }
    // Reads the RetailValue column of the last built data, which holds the value under whatever
    // basis is chosen; empty when the item is not listed.
    QString valueOf(const QString& item) {
        const ReportData& data = window()->lastData();
        for (qsizetype row = 0; row < data.rowCount(); ++row) {
            if (data.value(row, "ItemNumber") == item) {
                return data.value(row, "RetailValue");
            }
        }
        return {};
    }
    // Chooses the list's last entry with the keyboard, as a user does.
    void chooseLast(QComboBox* box) { QTest::keyClick(box, Qt::Key_End); }
    // A failing QVERIFY returns only from this helper, so the calling test goes on but is already
    // marked failed.
    void openReport() {
        program_->window->runCommand(QStringLiteral("mnuInventoryReport"));
        QVERIFY(window());
    }

private slots:
    // Each test starts from a fresh sample company, so a database change or a closed window from
    // one test never carries into the next.
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        {
            // The inner scope closes this connection before the program opens the same company
            // below.
            const std::unique_ptr<Database> db = fixture_->openCompany();
            Transaction inOne(*db, Transaction::Kind::Immediate);
            ReportFixture rows(*db);
            const qint64 style = rows.addStyle("Fixture Mugs", rows.addLine("Fixture Line"));
            FixtureItem a;
            a.number = "A";
            a.style = style;
            a.onHand = 15;
            a.retail = money("12.00");
            const qint64 itemA = rows.addItem(a);
            rows.addInventoryTransaction(itemA, QDate(2024, 1, 10), 20, money("80.00"));
            rows.addInventoryTransaction(itemA, QDate(2024, 3, 1), 10, money("50.00"));
            for (int i = 1; i <= 150; ++i) {
                FixtureItem more;
                // Numbers run Z001 to Z150, zero-padded to three digits, with 1 to 150 on hand,
                // enough rows to fill several pages.
                more.number = QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0'));
                more.style = style;
                more.onHand = i;
                more.retail = money("1.00");
                rows.addItem(more);
            }
            inOne.commit();
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        // Start-up messages are cleared so each test sees only the messages it causes.
        program_->messages.clear();
    }
    void cleanup() {
        // The program is built on a reference to the fixture, so it is destroyed first.
        program_.reset();
        fixture_.reset();
    }

    void opensOneMaximizedWindowOnItsFirstEntries() {
        openReport();
        QCOMPARE(program_->window->workspace()->subWindowList().size(), 1);
        auto* frame = qobject_cast<QMdiSubWindow*>(window()->parentWidget());
        QVERIFY(frame->isMaximized());
        // The report frame must offer no close button while it is maximized.
        QVERIFY(!(frame->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(window()->objectName(), QStringLiteral("frmCRInventory"));
        QVERIFY(!program_->state.isBusy());
        QCOMPARE(program_->state.keys.reportKind, ReportKind::Inventory);
        QCOMPARE(list("cmbStyles")->currentText(), QStringLiteral("ALL STYLES"));
        QCOMPARE(list("cmbSort")->currentText(), QStringLiteral("Sort by Item Num"));
        QCOMPARE(list("cmbRetailWholesale")->currentText(), QStringLiteral("Retail"));
        // 15 on hand × 12.00 retail.
        QCOMPARE(valueOf("A"), QStringLiteral("180.00"));
        QCOMPARE(viewer()->zoom(), program_->state.options.reportZoom);
        QVERIFY(program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // grab forces a paint before the count is read. Choosing Cost must redisplay exactly once
    // more, and painting must touch only the first two of the many pages.
    void eachChoiceDisplaysOnceAndPaintsOnlyThePagesInSight() {
        openReport();
        viewer()->grab();
        QCOMPARE(viewer()->paginationCount(), 1);
        chooseLast(list("cmbRetailWholesale"));
        QCOMPARE(viewer()->paginationCount(), 2);
        QVERIFY(!program_->state.isBusy());
        // Cost of 15 units: 10 for 50.00 plus 5 of 20 for 80.00 at 4.00 = 70.00.
        QCOMPARE(valueOf("A"), QStringLiteral("70.00"));
        QVERIFY(window()->lastData().header.value("TotalValue").startsWith("$"));
        viewer()->grab();
        QVERIFY(viewer()->pageCount() > 3);
        const std::vector<int>& painted = viewer()->paintedPages();
        QVERIFY(!painted.empty());
        QVERIFY(std::all_of(painted.begin(), painted.end(), [](int page) { return page < 2; }));
    }

    // A closed report's rows and pages are let go of and go back to the system between the
    // window's events.
    void closingGivesTheReportsMemoryBack() {
        // Pending releases are finished first so the baseline counts no memory left over from
        // earlier tests.
        finishMemoryReleases();
        const std::size_t before = mappedBytesInUse();
        openReport();
        QVERIFY(mappedBytesInUse() > before);
        program_->window->showHomeScreen();
        // QTRY_VERIFY runs the event loop until the releases finish, because they happen between
        // events.
        QTRY_VERIFY(!isReleasingMemory());
        QCOMPARE(mappedBytesInUse(), before);
    }

    // While BusyScope holds the busy state, both the basis choice and the Trans button must be
    // ignored: no dialog, no new display, value still at retail.
    void choicesWaitWhileTheProgramIsBusy() {
        openReport();
        {
            BusyScope busy(program_->state);
            chooseLast(list("cmbRetailWholesale"));
            window()->findChild<QPushButton*>("cmdTrans")->click();
        }
        QVERIFY(program_->dialogsShown.isEmpty());
        QCOMPARE(viewer()->paginationCount(), 1);
        QCOMPARE(valueOf("A"), QStringLiteral("180.00"));
    }

    void theFontBoxRedisplaysInTheChosenFamily() {
        openReport();
        auto* fonts = program_->window->findChild<QComboBox*>("cmbFonts");
        const int serif = fonts->findText("DejaVu Serif");
        QVERIFY(serif >= 0);
        fonts->setCurrentIndex(serif);
        // setCurrentIndex does not emit activated, so the signal a user's choice would send is
        // emitted by hand.
        emit fonts->activated(serif);
        QCOMPARE(window()->reportLayout().object("ItemNumber").font.family,
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(viewer()->paginationCount(), 2);
        // The chosen family is also expected to be stored in the company's StringOptions table.
        QCOMPARE(program_->company()
                     .scalar("SELECT Option FROM StringOptions WHERE OptionNumber = ?", {3})
                     .toString(),
                 QStringLiteral("DejaVu Serif"));
    }

    void printsOnTheCurrentPrinterOrSaysWhyNot() {
        openReport();
        // A printer hook returning null must lead to a "No Printer" message rather than a print.
        program_->state.openPrinter = [](const QString&) { return std::unique_ptr<QPrinter>(); };
        program_->window->runCommand("mnuPrint");
        QCOMPARE(program_->messages.titles(), QStringList({"No Printer"}));

        QTemporaryDir dir;
        const QString path = dir.filePath("printed.pdf");
        // The toolbar Print must ask for the current printer by name; the PDF printer returned
        // here lets pages be counted.
        program_->state.currentPrinterName = "Office";
        QString asked;
        program_->state.openPrinter = [&](const QString& name) {
            asked = name;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        };
        program_->window->runToolbarButton("Print");
        QCOMPARE(asked, QStringLiteral("Office"));
        QCOMPARE(pdfPageCount(path), viewer()->pageCount());

        program_->messages.clear();
        // Without the print right, both the Print menu and the PDF export are refused with their
        // own message.
        program_->state.user.rights.set(Right::AllowPrint, false);
        program_->window->runCommand("mnuPrint");
        window()->findChild<QPushButton*>("cmdExportPdf")->click();
        QCOMPARE(program_->messages.titles(), QStringList({"Access Denied", "Access Denied"}));
    }

    void exportsThePdfTheUserNames() {
        openReport();
        QTemporaryDir dir;
        const QString path = dir.filePath("stock.pdf");
        QString suggested;
        // The hook stands in for showing the file dialog: it records the suggested file name and
        // then selects the test's path.
        program_->state.runDialog = [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            suggested = QFileInfo(files.selectedFiles().value(0)).fileName();
            files.selectFile(path);
            return int(QDialog::Accepted);
        };
        window()->findChild<QPushButton*>("cmdExportPdf")->click();
        QCOMPARE(suggested, QStringLiteral("Inventory.pdf"));
        const QString text = pdfText(path);
        QVERIFY(text.contains("Inventory"));
        // The item's row must come out as text in order: number, style, on-hand count and retail
        // value.
        QVERIFY(QRegularExpression("\\bA +Fixture Mugs +15 +180.00").match(text).hasMatch());
        QVERIFY(text.contains(window()->lastData().header.value("TotalValue")));

        // Exporting over the company database must fail, name the file, and leave its bytes
        // unchanged.
        const QString database = program_->state.paths.dataPath + "Ovra.mdb";
        const QByteArray stored = [&] {
            QFile file(database);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        const ReportOutcome refused = window()->exportPdf(database);
        QCOMPARE(refused.status, ReportOutcome::Status::Failed);
        QVERIFY(refused.reason.contains("Ovra.mdb"));
        QFile after(database);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), stored);
    }

    // Export PDF opens in the home folder where there is no Documents folder, not in the folder
    // the program was started from, and then, for the rest of the run, in the folder last used.
    void exportsStartAtHomeThenWhereTheLastOneWent() {
        const QByteArray oldHome = qgetenv("HOME");
        const QString oldCurrent = QDir::currentPath();
        // A failed check leaves early: the next tests must still run at the real home and folder.
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            QDir::setCurrent(oldCurrent);
        });
        const QString home = fixture_->root() + QStringLiteral("home");
        const QString outputs = fixture_->root() + QStringLiteral("outputs");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(outputs));
        qputenv("HOME", QFile::encodeName(home));
        // The working folder is moved to the data folder so that a dialog opening there would be
        // caught.
        QVERIFY(QDir::setCurrent(fixture_->dataPath()));
        openReport();
        QStringList opened;
        program_->state.runDialog = [&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            opened << files.directory().absolutePath();
            files.selectFile(outputs + QStringLiteral("/inventory.pdf"));
            return int(QDialog::Accepted);
        };
        // The first export must open at the new home, which has no Documents folder; the second
        // opens where the first one saved.
        for (int time = 0; time < 2; ++time) {
            window()->findChild<QPushButton*>(QStringLiteral("cmdExportPdf"))->click();
        }
        QCOMPARE(opened, (QStringList{home, outputs}));
        QVERIFY(QFile::exists(outputs + QStringLiteral("/inventory.pdf")));
    }

    // The rows come from the shared kept-file helper; each row names a way of reaching a protected
    // file.
    void theProgramsOwnFilesAreNeverExportedOver_data() { test::addKeptFileTargetRows(); }
    void theProgramsOwnFilesAreNeverExportedOver() {
        QFETCH(QString, way);
        openReport();
        test::expectKeptFileRefused(way, *fixture_, program_->messages,
                                    [this](const test::KeptFileTarget& target) {
                                        test::clickExportPdf(*program_, *window(), target.path());
                                    });
    }

    void reportHelpShowsThisReportsPageWhileItIsOpen() {
        openReport();
        // The help pages are installed beside the program, which is the build folder here.
        program_->state.paths.programPath = QStringLiteral(OVRA_BINARY_DIR "/");
        program_->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get()));
        // F1 goes to the main window, which must show the help page belonging to the open report.
        QTest::keyClick(program_->window->windowHandle(), Qt::Key_F1);
        QCOMPARE(helpPageShown(), QStringLiteral("3010.html"));
        // Once the report is closed, the report help menu entry must be hidden.
        program_->window->unloadOpenForms();
        QVERIFY(!program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
    }

    void transPicksAnItemAndListsItsTransactions_data() {
        QTest::addColumn<QString>("typed"); // empty: the picker is cancelled
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("rows");
        QTest::newRow("picked") << "A" << QStringList{"frmOrderNumber", "frmShowTrans"} << "A" << 2;
        // A cancelled picker shows only the number dialog and lists no transactions.
        QTest::newRow("cancelled") << "" << QStringList{"frmOrderNumber"} << "" << 0;
    }
    void transPicksAnItemAndListsItsTransactions() {
        QFETCH(QString, typed);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, number);
        QFETCH(int, rows);
        openReport();
        viewer()->grab();
        const int displays = viewer()->paginationCount();
        // A non-zero starting value lets the cancelled row show that the picker clears the item
        // number to 0.
        program_->state.keys.itemNumber = 5;
        QStringList shown;
        QString shownNumber;
        int shownRows = 0;
        // The hook answers both dialogs: it types the number into the picker and presses OK, or
        // cancels; for the transactions dialog it records the number and row count.
        program_->state.runDialog = [&](QDialog& dialog) {
            shown << dialog.objectName();
            if (dialog.objectName() == QLatin1String("frmShowTrans")) {
                shownNumber = dialog.findChild<QLabel*>("lblItemNumber")->text();
                // Item A has its two fixture receipts, hence 2 rows in the picked case.
                shownRows = dialog.findChild<QListWidget*>("lstTransactions")->count();
                return int(QDialog::Accepted);
            }
            if (typed.isEmpty()) {
                return int(QDialog::Rejected);
            }
            dialog.findChild<QLineEdit*>("txtOrderNumber")->setText(typed);
            dialog.findChild<QPushButton*>("cmdOK")->click();
            return dialog.result();
        };
        window()->findChild<QPushButton*>("cmdTrans")->click();
        QCOMPARE(shown, dialogs);
        QCOMPARE(program_->state.keys.numberPickerMode, NumberPickerKind::Item);
        QCOMPARE(shownNumber, number);
        QCOMPARE(shownRows, rows);
        if (typed.isEmpty()) {
            QCOMPARE(program_->state.keys.itemNumber, 0);
        }
        viewer()->grab();
        // Picking an item and showing its transactions must not redisplay the report.
        QCOMPARE(viewer()->paginationCount(), displays);
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // A display refused under a new choice shows no report rather than the one of the previous
    // choice, and neither prints nor exports anything, until a display succeeds; a first display
    // that is refused closes the window, for the home screen. The program is ready again at once.
    void aRefusedDisplayShowsAndPrintsNothing_data() {
        // damage breaks the database, mend restores it, title is the expected message title, and
        // retailRefused tells whether the first display at retail is refused too.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("mend");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("retailRefused");
        QTest::newRow("the engine refuses the read") << "ALTER TABLE Style RENAME TO StyleAway"
                                                     << "ALTER TABLE StyleAway RENAME TO Style"
                                                     << "Inventory" << true;
        // Selects A's receipt of 10 units, the one the cost valuation uses first.
        const QString receipt = QStringLiteral(
            " WHERE Quantity = 10 AND ItemNumber = (SELECT ItemNumber FROM Item WHERE"
            " trim(DisplayItemNumber) = 'A')");
        QTest::newRow("a damaged cost under the Cost choice")
            << "UPDATE InventoryTran SET Cost = 'abc'" + receipt
            << "UPDATE InventoryTran SET Cost = 500000" + receipt << "Damaged Stored Value"
            << false;
    }
    void aRefusedDisplayShowsAndPrintsNothing() {
        QFETCH(QString, damage);
        QFETCH(QString, mend);
        QFETCH(QString, title);
        QFETCH(bool, retailRefused);
        openReport();
        int printersOpened = 0;
        program_->state.openPrinter = [&](const QString&) {
            ++printersOpened;
            return std::unique_ptr<QPrinter>();
        };
        auto* print = program_->window->findChild<QAction*>("mnuPrint");
        const auto exportPdf = [this] { return window()->findChild<QPushButton*>("cmdExportPdf"); };
        QTemporaryDir dir;
        const QString path = dir.filePath("refused.pdf");
        // A failing QCOMPARE inside this lambda returns only from the lambda, and the test still
        // counts as failed.
        const auto showsNothing = [&] {
            QCOMPARE(window()->lastData().rowCount(), 0);
            QVERIFY(window()->lastData().header.isEmpty());
            QVERIFY(!print->isEnabled());
            QVERIFY(!exportPdf()->isEnabled());
            // Both print routes and a direct export must do nothing: no printer asked for and no
            // file written.
            program_->window->runToolbarButton("Print");
            window()->print();
            QCOMPARE(printersOpened, 0);
            QCOMPARE(window()->exportPdf(path).status, ReportOutcome::Status::Failed);
            QVERIFY(!QFile::exists(path));
            QVERIFY(!program_->state.isBusy());
        };
        // The damage is applied with the report already open at retail, so only the later choice
        // meets it.
        program_->company().exec(damage);
        chooseLast(list("cmbRetailWholesale"));
        QCOMPARE(program_->messages.titles(), QStringList({title}));
        // The refused choice stays selected in the list even though nothing is displayed.
        QCOMPARE(list("cmbRetailWholesale")->currentText(), QStringLiteral("Cost"));
        showsNothing();

        // The window's first display, at retail.
        program_->messages.clear();
        program_->window->unloadOpenForms();
        program_->window->runCommand(QStringLiteral("mnuInventoryReport"));
        // A renamed Style table fails any read and closes the window; a bad cost leaves retail
        // untouched, so the window opens and can print.
        if (retailRefused) {
            QCOMPARE(program_->messages.titles(), QStringList({title}));
            QVERIFY(!window());
            QCOMPARE(program_->window->shownChild()->objectName(),
                     QStringLiteral("frmSelectCompany"));
            QVERIFY(!print->isEnabled());
            program_->window->runToolbarButton("Print");
            QCOMPARE(printersOpened, 0);
            QVERIFY(!program_->state.isBusy());
        } else {
            QVERIFY(window());
            QVERIFY(program_->messages.shown().isEmpty());
            QVERIFY(print->isEnabled());
        }

        // After the mend the same choice displays again, and printing and export come back.
        program_->company().exec(mend);
        program_->window->unloadOpenForms();
        openReport();
        chooseLast(list("cmbRetailWholesale"));
        QCOMPARE(valueOf("A"), QStringLiteral("70.00"));
        QVERIFY(print->isEnabled());
        QVERIFY(exportPdf()->isEnabled());
    }

    // A damaged price refuses the report under the one title, naming the item that holds it.
    void aDamagedPriceIsNamedUnderItsOwnTitle() {
        // Damages the retail price of the lowest-numbered tracked, active item, which the report
        // reads at its first retail display.
        program_->company().exec("UPDATE Item SET RetailPrice = 'abc' WHERE ItemNumber = (SELECT"
                                 " min(ItemNumber) FROM Item WHERE TrackInventory <> 0 AND"
                                 " Status = 'A')");
        program_->window->runCommand(QStringLiteral("mnuInventoryReport"));
        QCOMPARE(program_->messages.titles(), QStringList({"Damaged Stored Value"}));
        // The message must name the item and quote the unreadable value in parentheses.
        QVERIFY(program_->messages.last().text.startsWith("A stored amount of item "));
        QVERIFY(program_->messages.last().text.contains("(abc)"));
        QVERIFY(!program_->state.isBusy());
    }
};

OVRA_TEST(InventoryReportWindowTest)

#include "InventoryReportWindowTest.moc"
