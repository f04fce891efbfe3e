/*
 * Drives the receipt window inside the full program shell. The tests open it from the menu or from
 * order entry, step through and pick orders, switch to packing lists, change the font, customize
 * an order's texts, print one order or a range into PDF files, and choose a logo. Each test gets a
 * fresh sample company with the receipt fixture's orders, a started program, and empty message and
 * printed-file lists. Dialogs and printers are replaced through the state's runDialog and
 * openPrinter callbacks, so a test sets these before the action that opens them. shown() reads a
 * header value from the data the window displayed last.
 */
#include "receipts/ui/ReceiptWindow.h"

#include "DataFolderFixture.h"
#include "KeptFileTargets.h"
#include "ListClicks.h"
#include "PdfText.h"
#include "ReceiptFixture.h"
#include "ShellTestProgram.h"
#include "TestPictures.h"
#include "TestRegistry.h"
#include "core/BusyScope.h"
#include "receipts/ReceiptLayout.h"
#include "reports/ReportRenderer.h"
#include "reports/ui/ReportViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// The receipt fixture's orders 5 (paid), 9 (unpaid, with notes) and 12 (no lines) on the real
// main window.
class ReceiptWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DataFolderFixture> fixture_;
    // cleanup resets the program before the fixture, because the program was built on the
    // fixture's data folder.
    std::unique_ptr<ShellTestProgram> program_;
    // Holds one PDF per print job. printedFiles_ lists their paths in the order the jobs were
    // opened.
    QTemporaryDir printed_;
    QStringList printedFiles_;

    // openFromMenu verifies that this is not null right after the window is opened.
    ReceiptWindow* window() {
        return qobject_cast<ReceiptWindow*>(program_->window->openChild(WindowId::CRReceipt));
    }
    ReportViewer* viewer() { return window()->viewer(); }
    QPushButton* button(const char* name) { return window()->findChild<QPushButton*>(name); }
    QString shown(const char* field) { return window()->lastData().header.value(field); }
    // Order 9 is set as current first, yet the menu opens on the newest order, 12, as
    // theMenuOpensOnTheNewestOrderAndStepsByNumber checks.
    void openFromMenu() {
        program_->state.keys.orderNumber = 9;
        program_->window->runCommand(QStringLiteral("mnuPrintReceipts"));
        QVERIFY(window());
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Every print job becomes a PDF file of its own.
    void printIntoFiles() {
        // Each printer the program asks for gets the next file name, numbered by the count so far:
        // job0.pdf, then job1.pdf and so on.
        program_->state.openPrinter = [this](const QString&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printedFiles_ << printed_.filePath(
                QStringLiteral("job%1.pdf").arg(printedFiles_.size()));
            printer->setOutputFileName(printedFiles_.last());
            return printer;
        };
    }
    // Answers the print dialog: the number range, Print.
    void answerPrintRange(const QString& from, const QString& to) {
        // Records the dialog's name, picks the order-number range with optPrint_2, types both
        // bounds and presses Print.
        program_->state.runDialog = [this, from, to](QDialog& dialog) {
            program_->dialogsShown << dialog.objectName();
            dialog.findChild<QRadioButton*>("optPrint_2")->click();
            dialog.findChild<QLineEdit*>("txtFromOrderNumber")->setText(from);
            dialog.findChild<QLineEdit*>("txtToOrderNumber")->setText(to);
            dialog.findChild<QPushButton*>("cmdPrint")->click();
            return dialog.result();
        };
    }
    // Reads each job's text and takes the number after "Order Number:". A job without one yields
    // "?", so a failed comparison still shows a readable list.
    QStringList printedOrders() {
        QStringList orders;
        for (const QString& file : printedFiles_) {
            const QString text = pdfText(file);
            const QRegularExpressionMatch number =
                QRegularExpression("Order Number: *(\\d+)").match(text);
            orders << (number.hasMatch() ? number.captured(1) : QStringLiteral("?"));
        }
        return orders;
    }

private slots:
    void init() {
        fixture_ = DataFolderFixture::withSampleCompany();
        {
            // The block ends this separate database handle once the fixture's rows are written,
            // before the program opens the company itself.
            const std::unique_ptr<Database> db = fixture_->openCompany();
            ReceiptFixture receipts(*db);
        }
        program_ = std::make_unique<ShellTestProgram>(*fixture_);
        QVERIFY(program_->start());
        // Messages from start-up are cleared so that only a test's own messages are checked.
        program_->messages.clear();
        printedFiles_.clear();
    }
    void cleanup() {
        program_.reset();
        fixture_.reset();
    }

    // Each row is one way of pointing the PDF export at a file the program keeps, and every one
    // must be refused.
    void theProgramsOwnFilesAreNeverExportedOver_data() { addKeptFileTargetRows(); }
    void theProgramsOwnFilesAreNeverExportedOver() {
        QFETCH(QString, way);
        openFromMenu();
        expectKeptFileRefused(way, *fixture_, program_->messages,
                              [this](const KeptFileTarget& target) {
                                  clickExportPdf(*program_, *window(), target.path());
                              });
    }

    // Next is disabled at the newest order and Previous at the oldest. Stepping also writes
    // keys.orderNumber, as the check after reaching 5 shows.
    void theMenuOpensOnTheNewestOrderAndStepsByNumber() {
        openFromMenu();
        QCOMPARE(window()->objectName(), QStringLiteral("frmCRReceipt"));
        QVERIFY(qobject_cast<QMdiSubWindow*>(window()->parentWidget())->isMaximized());
        QCOMPARE(program_->state.keys.reportKind, ReportKind::Receipt);
        QCOMPARE(shown("OrderNumber"), QStringLiteral("12"));
        QVERIFY(!button("cmdNext")->isEnabled());
        QVERIFY(button("cmdPrevious")->isEnabled());
        QVERIFY(button("cmdShow")->isEnabled());
        QCOMPARE(window()->findChild<QComboBox*>("cmbSelect")->currentText(),
                 QStringLiteral("Receipts"));
        QVERIFY(program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
        QCOMPARE(viewer()->zoom(), program_->state.options.reportZoom);
        QVERIFY(!program_->state.isBusy());

        click("cmdPrevious");
        QCOMPARE(shown("OrderNumber"), QStringLiteral("9"));
        QVERIFY(button("cmdNext")->isEnabled() && button("cmdPrevious")->isEnabled());
        click("cmdPrevious");
        QCOMPARE(shown("OrderNumber"), QStringLiteral("5"));
        QCOMPARE(program_->state.keys.orderNumber, qint64(5));
        QVERIFY(!button("cmdPrevious")->isEnabled());
        QVERIFY(button("cmdNext")->isEnabled());
        click("cmdNext");
        QCOMPARE(shown("OrderNumber"), QStringLiteral("9"));
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // Opened directly from order entry, the window shows the current order 9. Both buttons are
    // enabled because orders 5 and 12 lie on either side.
    void orderEntryOpensOnItsOwnOrder() {
        program_->state.keys.orderNumber = 9;
        QVERIFY(program_->window->openWindow(WindowId::CRReceipt));
        QCOMPARE(shown("OrderNumber"), QStringLiteral("9"));
        QVERIFY(button("cmdNext")->isEnabled() && button("cmdPrevious")->isEnabled());
    }

    // Order 12's total is raised behind the window's back. Picking with the box untouched keeps
    // $0.00 on screen, which shows that picking the same order does not rebuild it. Typing 5 moves
    // to order 5.
    void selectRebuildsOnlyForAnotherOrder() {
        openFromMenu();
        program_->company().exec(
            "UPDATE OrderHeader SET OrderTotal = 990000 WHERE OrderNumber = 12");
        const auto pick = [this](const QString& typed) {
            program_->state.runDialog = [typed](QDialog& dialog) {
                auto* box = dialog.findChild<QLineEdit*>("txtOrderNumber");
                // A null string leaves the box with the text the dialog filled in.
                if (!typed.isNull()) {
                    box->setText(typed);
                }
                dialog.findChild<QPushButton*>("cmdOK")->click();
                return dialog.result();
            };
            click("cmdSelect");
        };
        pick(QString());
        QCOMPARE(shown("OrderTotal"), QStringLiteral("$0.00"));
        pick(QStringLiteral("5"));
        QCOMPARE(shown("OrderNumber"), QStringLiteral("5"));
        QVERIFY(!button("cmdPrevious")->isEnabled());
        QCOMPARE(program_->state.keys.numberPickerMode, NumberPickerKind::Order);
    }

    void packingListsAndTheFontBoxRedisplay() {
        openFromMenu();
        const int paginations = viewer()->paginationCount();
        auto* kind = window()->findChild<QComboBox*>("cmbSelect");
        kind->setFocus();
        // Down moves the kind box from Receipts to Packing List. The switch re-paginates once and
        // relabels the total heading as an item count.
        QTest::keyClick(kind, Qt::Key_Down);
        QCOMPARE(shown("ReceiptInvoiceTitle"), QStringLiteral("Packing List"));
        QCOMPARE(shown("OrderTotalHeading"), QStringLiteral("0 Items"));
        QCOMPARE(viewer()->paginationCount(), paginations + 1);

        viewer()->setZoom(150);
        auto* fonts = program_->window->findChild<QComboBox*>("cmbFonts");
        const int serif = fonts->findText("DejaVu Serif");
        QVERIFY(serif >= 0);
        fonts->setCurrentIndex(serif);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to make the
        // window apply the font. That costs one more pagination but keeps the zoom and the kind.
        emit fonts->activated(serif);
        QCOMPARE(window()->reportLayout().object("ItemDescription").font.family,
                 QStringLiteral("DejaVu Serif"));
        QCOMPARE(viewer()->paginationCount(), paginations + 2);
        QCOMPARE(viewer()->zoom(), 150);
        QCOMPARE(shown("ReceiptInvoiceTitle"), QStringLiteral("Packing List"));
    }

    // With no orders, the title says so and stepping, selecting and customizing are off. The kind
    // box stays enabled.
    void noOrdersAtAll() {
        program_->company().exec("DELETE FROM OrderHeader");
        openFromMenu();
        QCOMPARE(shown("ReceiptInvoiceTitle"), QStringLiteral("NO ORDERS ON DATABASE"));
        for (const char* off : {"cmdPrevious", "cmdNext", "cmdSelect", "cmdCustomize"}) {
            QVERIFY2(!button(off)->isEnabled(), off);
        }
        QVERIFY(window()->findChild<QComboBox*>("cmbSelect")->isEnabled());
        QVERIFY(program_->messages.shown().isEmpty());
    }

    void buttonsWaitWhileTheProgramIsBusy() {
        openFromMenu();
        {
            // While BusyScope holds the program busy, the clicks are ignored. The window stays on
            // 12 and no dialog opens.
            BusyScope busy(program_->state);
            for (const char* name : {"cmdPrevious", "cmdSelect", "cmdCustomize"}) {
                click(name);
            }
        }
        QCOMPARE(shown("OrderNumber"), QStringLiteral("12"));
        QVERIFY(program_->dialogsShown.isEmpty());
    }

    // Opens on order 9 and records the three texts the dialog is filled with. Cancel keeps the
    // notes and does not re-paginate. OK with blank notes clears them and stores no row. Once
    // order 9 is deleted, OK reports that the order was not found and writes nothing.
    void customizeStoresTheOrdersTexts() {
        program_->state.keys.orderNumber = 9;
        program_->window->openWindow(WindowId::CRReceipt);
        QStringList opened;
        const auto answer = [&](const QString& notes, bool ok) {
            // opened is captured by reference so the callback's record is visible here after the
            // click; notes and ok are copied for each answer.
            program_->state.runDialog = [&opened, notes, ok](QDialog& dialog) {
                opened = {dialog.findChild<QLineEdit*>("txtPaidLine")->text(),
                          dialog.findChild<QLineEdit*>("txtInvoiceTerms")->text(),
                          dialog.findChild<QPlainTextEdit*>("txtNotes")->toPlainText()};
                dialog.findChild<QPlainTextEdit*>("txtNotes")->setPlainText(notes);
                dialog.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
                return dialog.result();
            };
            click("cmdCustomize");
        };
        const int paginations = viewer()->paginationCount();
        answer(QStringLiteral("Changed"), false);
        QCOMPARE(opened, QStringList({"", "", "Leave at the gate."}));
        QCOMPARE(viewer()->paginationCount(), paginations);
        QCOMPARE(shown("SpecialNotes"), QStringLiteral("Leave at the gate."));

        answer(QStringLiteral("  "), true);
        QCOMPARE(shown("SpecialNotes"), QString());
        QCOMPARE(program_->company().scalar("SELECT COUNT(*) FROM ReceiptChanges").toInt(), 0);

        program_->company().exec("DELETE FROM OrderHeader WHERE OrderNumber = 9");
        answer(QStringLiteral("Too late"), true);
        QCOMPARE(program_->messages.titles(), QStringList({"Order Number Not Found"}));
        QCOMPARE(program_->company().scalar("SELECT COUNT(*) FROM ReceiptChanges").toInt(), 0);
    }

    // With the range question off, Print sends only the order on screen as a single job. It opens
    // no dialog and re-paginates nothing, and the job's PDF title names the document and order.
    void printWithoutTheRangeDialogPrintsTheDocumentShown() {
        openFromMenu();
        program_->state.options.isPrintRangeAsked = false;
        printIntoFiles();
        const int paginations = viewer()->paginationCount();
        program_->window->runCommand("mnuPrint");
        QCOMPARE(printedFiles_.size(), 1);
        QVERIFY(program_->dialogsShown.isEmpty());
        QCOMPARE(viewer()->paginationCount(), paginations);
        QCOMPARE(printedOrders(), QStringList({"12"}));
        QCOMPARE(pdfInfo(printedFiles_.constFirst(), "Title"),
                 QStringLiteral("Customer Receipt 12"));
        QVERIFY(!program_->state.isBusy());
    }

    // Steps back to 9 first. The bounds "20" and "" become 0 to 20, so 5, 9 and 12 each print as a
    // job of their own. Afterwards the window shows 9 again, the order it showed before printing,
    // and the range choice is kept as 2.
    void aRangePrintsEachOrderThenShowsTheFirstAgain() {
        openFromMenu();
        click("cmdPrevious");
        program_->state.options.isPrintRangeAsked = true;
        printIntoFiles();
        answerPrintRange(QStringLiteral("20"), QString());
        program_->window->runToolbarButton("Print");
        QCOMPARE(program_->dialogsShown, QStringList({"frmPrintReceipts"}));
        QCOMPARE(printedOrders(), QStringList({"5", "9", "12"}));
        QStringList titles;
        for (const QString& file : printedFiles_) {
            titles << pdfInfo(file, "Title");
        }
        // Each job is named by its document, the invoice's title without the stars around it.
        QCOMPARE(titles, QStringList({"Customer Receipt 5", "Invoice 9", "Customer Receipt 12"}));
        QCOMPARE(program_->state.options.printRangeChoice, 2);
        QCOMPARE(shown("OrderNumber"), QStringLiteral("9"));
        QCOMPARE(program_->state.keys.orderNumber, qint64(9));
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.isBusy());
    }

    // A range of 1 to 99 matches three orders against a maximum of 2. The unscripted answer to the
    // question is No, so nothing prints. Answering Yes and printing again prints only the first
    // two orders.
    void overTheMaximumAsksFirst() {
        openFromMenu();
        program_->state.options.isPrintRangeAsked = true;
        program_->state.options.printReceiptsMaximum = 2;
        printIntoFiles();
        answerPrintRange(QStringLiteral("1"), QStringLiteral("99"));
        program_->window->runCommand("mnuPrint");
        QCOMPARE(program_->messages.titles(), QStringList({"Continue With Print?"}));
        QVERIFY(printedFiles_.isEmpty());
        program_->messages.answer(true);
        program_->window->runCommand("mnuPrint");
        QCOMPARE(printedOrders(), QStringList({"5", "9"}));
    }

    // This fixture has no order from 13 up, so that range gives the nothing-to-print message. A
    // printer that cannot be opened is tried once. The failure message names the first order and
    // the printer, and the busy state ends.
    void whatCannotBePrintedIsSaid() {
        openFromMenu();
        program_->state.options.isPrintRangeAsked = true;
        answerPrintRange(QStringLiteral("13"), QStringLiteral("99"));
        program_->window->runCommand("mnuPrint");
        QCOMPARE(program_->messages.titles(), QStringList({"Nothing to Print"}));
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("No receipts or invoices selected to print."));

        program_->messages.clear();
        int attempts = 0;
        program_->state.currentPrinterName = QStringLiteral("Office");
        program_->state.openPrinter = [&attempts](const QString&) {
            ++attempts;
            return std::unique_ptr<QPrinter>();
        };
        answerPrintRange(QStringLiteral("1"), QStringLiteral("99"));
        program_->window->runCommand("mnuPrint");
        QCOMPARE(attempts, 1);
        QCOMPARE(program_->messages.titles(), QStringList({"Print Failed"}));
        QVERIFY(program_->messages.last().text.contains("Order 5"));
        QVERIFY(program_->messages.last().text.contains("Office"));
        QVERIFY(!program_->state.isBusy());
    }

    // The registered stub replaces the ReceiptStuff window and reports it as not cancelled. Show
    // then re-paginates once.
    void showWaitsForItsDialog() {
        bool shownDialog = false;
        program_->window->registerWindow(WindowId::ReceiptStuff, [&] {
            shownDialog = true;
            program_->state.keys.isDialogCancelled = false;
        });
        openFromMenu();
        QVERIFY(button("cmdShow")->isEnabled());
        const int paginations = viewer()->paginationCount();
        click("cmdShow");
        QVERIFY(shownDialog);
        QCOMPARE(viewer()->paginationCount(), paginations + 1);
    }

    // Without the options right, Show stops at Access Denied before any dialog.
    void showNeedsTheOptionsRight() {
        openFromMenu();
        program_->state.user.rights.set(Right::AllowOptions, false);
        click("cmdShow");
        QCOMPARE(program_->messages.titles(), QStringList({"Access Denied"}));
        QVERIFY(program_->dialogsShown.isEmpty());
    }

    // A logo copied into the graphics folder through the dialogs and shown left of the company
    // block, then its file renamed away.
    void aLogoChosenInTheDialogsIsPrintedBesideTheCompany() {
        // Letter paper, where the document is printed at its own size: no printer, a reader in the
        // United States.
        program_->state.openPrinter = [](const QString&) { return std::unique_ptr<QPrinter>(); };
        // Keeps the current default locale. The scope guard restores it even when a check returns
        // early.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        // Magenta marks the logo's pixels so they can be found in the rendered page.
        const QColor magenta(255, 0, 255);
        // The logo is written to the data folder root, outside the graphics folder, so the dialog
        // has to copy it in: 192 x 88 pixels at 96 dpi.
        QVERIFY(writePicture(fixture_->root() + "logo.png", PictureFormat::Png, {192, 88}, 96,
                             magenta));
        // A single callback answers both dialogs. The ReceiptStuff dialog turns the graphic on,
        // chooses placement 0 and opens frmSelectGraphics from inside its own callback, which
        // explains the order in dialogsShown.
        program_->state.runDialog = [this](QDialog& dialog) {
            program_->dialogsShown << dialog.objectName();
            dialog.show();
            const auto press = [&dialog](const char* name) {
                dialog.findChild<QAbstractButton*>(name)->click();
            };
            if (dialog.objectName() == QLatin1String("frmSelectGraphics")) {
                auto* files = dialog.findChild<QListWidget*>("File1");
                clickRow(files,
                         files->row(files->findItems("logo.png", Qt::MatchExactly).value(0)));
                press("cmdCopyPicture");
                press("cmdOK");
            } else {
                press("chkShowGraphicNextToCompany");
                press("optNextToCompanyPlacement_0");
                press("cmdSelectGraphicNextToCompany");
                press("cmdOK");
            }
            return dialog.result();
        };
        openFromMenu();
        click("cmdShow");
        QCOMPARE(program_->dialogsShown, QStringList({"frmReceiptStuff", "frmSelectGraphics"}));
        QCOMPARE(program_->state.options.nextToCompanyGraphicFile, QStringLiteral("logo.png"));

        const ReportLayout& layout = window()->reportLayout();
        QVERIFY(layout.object(kLogoPicture).visible);
        // 192 pixels at 96 dpi are 2 inches, or 2,880 twips, and 88 pixels are 1,320 twips. The
        // company block moves right to start at 6,000.
        QCOMPARE(layout.object(kLogoPicture).rect, QRectF(1560, 780, 2880, 1320));
        QCOMPARE(layout.object("CompanyName").rect.left(), 6000.0);
        const QImage page = reportPageImage(layout, window()->lastData(), 0, 48);
        QRect painted;
        // Grows a bounding rectangle over every magenta pixel, because QRect's |= takes the union.
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixelColor(x, y) == magenta) {
                    painted |= QRect(x, y, 1, 1);
                }
            }
        }
        // 2,880 x 1,320 twips at 48 dpi, in the left half of the page.
        QVERIFY(qAbs(painted.width() - 96) <= 2 && qAbs(painted.height() - 44) <= 2);
        QVERIFY(painted.right() < page.width() / 2);

        // Renaming the file makes the chosen logo missing. The next order then shows no logo and
        // no message, and the company block moves back to left 120 with width 11,640, keeping its
        // top and height.
        QVERIFY(QFile::rename(program_->state.paths.graphicsPath + "logo.png",
                              program_->state.paths.graphicsPath + "gone.png"));
        program_->messages.clear();
        click("cmdPrevious");
        QCOMPARE(shown("OrderNumber"), QStringLiteral("9"));
        QVERIFY(!window()->reportLayout().object(kLogoPicture).visible);
        QCOMPARE(window()->reportLayout().object("CompanyName").rect,
                 QRectF(120, layout.object("CompanyName").rect.top(), 11640,
                        layout.object("CompanyName").rect.height()));
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // Closing all forms writes the range choice into the NumberOptions row read below and hides
    // the window's help menu entry.
    void closingStoresTheNumberOptions() {
        openFromMenu();
        program_->state.options.printRangeChoice = 1;
        program_->window->unloadOpenForms();
        QCOMPARE(program_->company()
                     .scalar("SELECT Option FROM NumberOptions WHERE OptionNumber = 52")
                     .toInt(),
                 1);
        QVERIFY(!program_->window->findChild<QAction*>("mnuFixHelp")->isVisible());
    }
};

OVRA_TEST(ReceiptWindowTest)
#include "ReceiptWindowTest.moc"
