#include "DataFolderFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "core/MainCommands.h"
#include "core/ui/ChildWindow.h"
#include "reports/ui/ReportWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <exception>

using namespace ovra;
using namespace ovra::test;

namespace {

// How the user answers the first modal dialog of a command; any further one is cancelled.
enum class Answer { Cancel, Ok };

// A command that opens no child window (a modal dialog, a message) leaves the one before shown.
constexpr WindowId kUnchanged = WindowId::None;

// The sample dates move into the current month by their day of month; on its last day none lies
// ahead of today, so each report's default range ending today holds the whole sample.
const QDateTime kLastDayOfJuly(QDate(2024, 7, 31), QTime(10, 0));

const QString kHelpNotFound = QStringLiteral("Help Not Found");

// The user clicks the dialog's own button, so its handlers run as they would on screen.
void answerDialog(QDialog& dialog, Answer answer) {
    const char* name = answer == Answer::Ok ? "cmdOK" : "cmdCancel";
    if (auto* button = dialog.findChild<QPushButton*>(name); button && button->isEnabled()) {
        button->click();
    } else {
        dialog.reject();
    }
}

// Labels left to guess whether their text is markup, which would show a stored "<b>" in bold.
QStringList labelsGuessingMarkup(const QWidget& root) {
    QStringList names;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::AutoText) {
            names << root.objectName() + QLatin1Char('/') + label->objectName();
        }
    }
    return names;
}

// The smallest desktop every window must fit; ctest runs this folder on a screen of this size.
const QSize kSmallScreen(1024, 768);

// The parts as qDebug writes them, in one line.
template <typename... Parts> QString described(const Parts&... parts) {
    QString text;
    {
        QDebug line(&text);
        ((line << parts), ...);
    }
    return text;
}

// The buttons of the window that lie outside `reach` (global coordinates) or that a parent cuts
// off, each named with where it lies.
QStringList buttonsOutOfReach(const QWidget& window, const QRect& reach) {
    QStringList out;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window)) {
            continue;
        }
        const QRect whole(button->mapToGlobal(QPoint(0, 0)), button->size());
        QRect shown = whole;
        for (const QWidget* parent = button->parentWidget();
             parent && parent != window.parentWidget(); parent = parent->parentWidget()) {
            shown &= QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
        }
        if (shown != whole || !reach.contains(whole)) {
            out << described(window.objectName(), button->objectName(), whole);
        }
    }
    return out;
}

// A dialog opens whole on the screen's working area.
QStringList misfitsOfDialog(QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    const QRect screen = dialog.screen()->availableGeometry();
    QStringList misfits = buttonsOutOfReach(dialog, screen);
    if (!screen.contains(dialog.frameGeometry())) {
        misfits << described(dialog.objectName(), dialog.frameGeometry());
    }
    return misfits;
}

// A child window starts inside the workspace, and the workspace's scroll bars bring every part of
// it into view.
QStringList misfitsOfChild(QMdiArea& workspace, QMdiSubWindow& frame) {
    QScrollBar* across = workspace.horizontalScrollBar();
    QScrollBar* down = workspace.verticalScrollBar();
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    QStringList misfits;
    const QPoint start = frame.mapToGlobal(QPoint(0, 0));
    if (frame.x() < 0 || frame.y() < 0 ||
        !workspace.screen()->availableGeometry().contains(start)) {
        misfits << described(frame.widget()->objectName(), "starts at", frame.pos());
    }
    const QRect reach(workspace.viewport()->mapToGlobal(QPoint(0, 0)),
                      workspace.viewport()->size() + QSize(across->maximum() - across->minimum(),
                                                           down->maximum() - down->minimum()));
    return misfits << buttonsOutOfReach(*frame.widget(), reach);
}

} // namespace

Q_DECLARE_METATYPE(Answer)

// A new user's first round of the program: the sample company the first start makes from the
// template, signed in as the administrator, every menu command in turn on one running program,
// each dialog answered as a user who looks and cancels (or, for the report criteria, accepts the
// defaults). The rows run in order: each starts from the window the row before left. The screen
// is a small desktop's, and every window and dialog must fit it.
class EveryCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        fixture_ = std::make_unique<DataFolderFixture>();
        fixture_->installTemplate();
        fixture_->installZipCodes();
        program_ = std::make_unique<ShellTestProgram>(*fixture_, kLastDayOfJuly);
        program_->state.runDialog = [this](QDialog& dialog) {
            program_->dialogsShown.append(dialog.objectName());
            labelsGuessingMarkup_ << labelsGuessingMarkup(dialog);
            misfits_ << misfitsOfDialog(dialog);
            answerDialog(dialog, program_->dialogsShown.size() == 1 ? answer_ : Answer::Cancel);
            return dialog.result();
        };
        program_->state.openUrl = [](const QUrl&) { return true; };
        program_->state.openPrinter = [this](const QString&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printedFile());
            return printer;
        };
        QVERIFY(program_->start());
        QCOMPARE(program_->state.user.securityId, 1);
        QCOMPARE(program_->messages.shown().size(), 0);
        QVERIFY(!program_->state.options.isSelectBeforeReports);
        QVERIFY2(program_->window->screen()->availableGeometry().size() == kSmallScreen,
                 "run under ctest, which gives this folder a 1024x768 screen");
        program_->window->showOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get()));
    }
    void cleanupTestCase() {
        program_.reset();
        fixture_.reset();
    }

    // Restored from maximised, the main window still covers the screen's working area.
    void theRestoredMainWindowCoversTheScreen() {
        MainWindow& window = *program_->window;
        window.showNormal();
        QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
        window.showOnScreen();
        QVERIFY(window.isMaximized());
    }

    // Made smaller than a child window, the main window keeps the child's left edge in the
    // workspace and scrolls to the rest of it.
    void aChildLargerThanTheWorkspaceScrollsIntoView() {
        MainWindow& window = *program_->window;
        window.runCommand(QStringLiteral("mnuOrderEntry"));
        window.showNormal();
        window.resize(640, 480);
        QCoreApplication::processEvents();
        const QStringList misfits =
            misfitsOfChild(*window.findChild<QMdiArea*>(),
                           *qobject_cast<QMdiSubWindow*>(window.shownChild()->parentWidget()));
        window.showOnScreen();
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }

    // The item dialog, opened from the products window, fits the screen with all its buttons.
    void theItemDialogFitsTheScreen() {
        program_->window->runCommand(QStringLiteral("mnuProducts"));
        misfits_.clear();
        program_->dialogsShown.clear();
        program_->window->shownChild()
            ->findChild<QPushButton*>(QStringLiteral("cmdAddItem"))
            ->click();
        QCOMPARE(program_->dialogsShown, QStringList{"frmUpdateItem"});
        QVERIFY2(misfits_.isEmpty(), qPrintable(misfits_.join(QLatin1Char('\n'))));
    }

    void everyCommandWorksOnTheSampleCompany_data() {
        QTest::addColumn<QString>("command");
        // The option "select before reports": the report commands ask for their criteria first.
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<WindowId>("shown");
        QTest::addColumn<bool>("prints");
        const auto row = [](const char* name, const QString& command, WindowId shown,
                            const QStringList& dialogs = {}, const QStringList& messages = {}) {
            QTest::newRow(name) << command << false << Answer::Cancel << dialogs << messages
                                << shown << false;
        };
        const auto report = [](const char* name, const QString& command, Answer answer,
                               const QStringList& dialogs, WindowId shown) {
            QTest::newRow(name) << command << true << answer << dialogs << QStringList() << shown
                                << false;
        };
        const auto printReport = [](const char* name) {
            QTest::newRow(name) << QStringLiteral("mnuPrint") << true << Answer::Cancel
                                << QStringList() << QStringList() << kUnchanged << true;
        };
        using W = WindowId;
        row("change data drive", "mnuChangeDataDrive", W::Backup);
        row("print without a report does nothing", "mnuPrint", kUnchanged);
        row("select printer", "mnuSelectPrinter", kUnchanged, {"frmSelectPrinter"});
        row("back up", "mnuBackUp", W::Backup);
        row("restore", "mnuRestore", W::Backup);
        row("export", "mnuExport", W::SelectCompany, {"frmExport"});
        // The administrator's password is asked again; cancelling it leaves things as they were.
        row("security control", "mnuSecurityControl", kUnchanged, {"frmPassword"});
        QTest::newRow("security control opened")
            << QStringLiteral("mnuSecurityControl") << false << Answer::Ok
            << QStringList{"frmPassword", "frmSecurityControl"} << QStringList()
            << WindowId::SelectCompany << false;
        row("receipts show the newest order", "mnuPrintReceipts", W::CRReceipt);
        row("orders not shipped", "mnuOrdersNotShipped", W::CRReceivables);
        row("accounts receivable", "mnuUnpaidOrders", W::CRReceivables);
        row("inventory report", "mnuInventoryReport", W::CRInventory);
        row("sales", "mnuSalesReport", W::CRSales);
        row("sales by year", "mnuSalesByYear", W::CRSalesByYear);
        row("sales by month", "mnuSalesByMonth", W::CRSalesByMonth);
        row("customers by order date", "mnuCustomerReport", W::CRCustomer);
        row("profit and loss", "mnuProfitLoss", W::CRProfitLoss);
        row("order entry", "mnuOrderEntry", W::OrderEntry);
        row("inventory", "mnuInventory", W::Inventory);
        row("account transactions", "mnuAccountTransactions", W::Transactions);
        row("products", "mnuProducts", W::Products);
        row("accounts", "mnuAccounts", W::Accounts);
        row("source of sales", "mnuSourceCodes", W::Source);
        row("order methods", "mnuOrderMethods", W::OrderMethod);
        row("countries", "mnuCountries", W::Country);
        row("company information", "mnuChangeCompany", W::SelectCompany, {"frmCompany"});
        row("options", "mnuOptions", W::Options);
        row("labels", "mnuPrintLabels", W::Labels);
        row("reminders", "mnuReminders", W::Reminder);
        row("contacts", "mnuContacts", W::Contact);
        row("email lists", "mnuEmailLists", W::EmailLists);
        row("order sizes", "mnuOrderSizes", W::SelectCompany, {"frmOrderSizes"});
        row("clear record locks", "mnuClearRecordLocks", kUnchanged, {}, {"Record Locks Cleared"});
        // The tests run without the installed help pages: each help command says so.
        row("help topics", "mnuHelpTopics", kUnchanged, {}, {kHelpNotFound});
        row("report help without a report does nothing", "mnuFixHelp", kUnchanged);
        row("overview", "mnuHelpOverview", kUnchanged, {}, {kHelpNotFound});
        row("getting started", "mnuHelpGettingStarted", kUnchanged, {}, {kHelpNotFound});
        row("lines styles items", "mnuLinesStylesItems", kUnchanged, {}, {kHelpNotFound});
        row("questions", "mnuHelpFAQ", kUnchanged, {}, {kHelpNotFound});
        row("email the maker", "mnuEmailQuorvelSoftware", kUnchanged);
        row("maker website", "mnuQuorvelSoftwareWebsite", kUnchanged);
        row("about", "mnuAbout", kUnchanged, {"frmAbout"});

        // With the criteria asked first: cancelled, nothing opens; accepted as they stand, the
        // report fills. Then Print and Report Help act on the report in sight.
        row("receipts again", "mnuPrintReceipts", W::CRReceipt);
        row("receipts ask which to print", "mnuPrint", kUnchanged, {"frmPrintReceipts"});
        row("receipts help", "mnuFixHelp", kUnchanged, {}, {kHelpNotFound});
        const QStringList dates{"frmSelectDates"};
        const QStringList criteria{"frmSelectMaster"};
        report("orders not shipped, dates cancelled", "mnuOrdersNotShipped", Answer::Cancel, dates,
               kUnchanged);
        report("orders not shipped, dates accepted", "mnuOrdersNotShipped", Answer::Ok, dates,
               W::CRReceivables);
        printReport("orders not shipped printed");
        report("receivable, dates cancelled", "mnuUnpaidOrders", Answer::Cancel, dates, kUnchanged);
        report("receivable, dates accepted", "mnuUnpaidOrders", Answer::Ok, dates,
               W::CRReceivables);
        printReport("receivable printed");
        report("inventory report asks nothing", "mnuInventoryReport", Answer::Ok, {},
               W::CRInventory);
        printReport("inventory printed");
        report("sales, criteria cancelled", "mnuSalesReport", Answer::Cancel, criteria, kUnchanged);
        report("sales, criteria accepted", "mnuSalesReport", Answer::Ok, criteria, W::CRSales);
        printReport("sales printed");
        report("sales by year, criteria cancelled", "mnuSalesByYear", Answer::Cancel, criteria,
               kUnchanged);
        report("sales by year, criteria accepted", "mnuSalesByYear", Answer::Ok, criteria,
               W::CRSalesByYear);
        printReport("sales by year printed");
        report("sales by month, criteria cancelled", "mnuSalesByMonth", Answer::Cancel, criteria,
               kUnchanged);
        report("sales by month, criteria accepted", "mnuSalesByMonth", Answer::Ok, criteria,
               W::CRSalesByMonth);
        printReport("sales by month printed");
        report("customers, criteria cancelled", "mnuCustomerReport", Answer::Cancel, criteria,
               kUnchanged);
        report("customers, criteria accepted", "mnuCustomerReport", Answer::Ok, criteria,
               W::CRCustomer);
        printReport("customers printed");
        report("profit and loss, dates cancelled", "mnuProfitLoss", Answer::Cancel, dates,
               kUnchanged);
        report("profit and loss, dates accepted", "mnuProfitLoss", Answer::Ok, dates,
               W::CRProfitLoss);
        printReport("profit and loss printed");
        row("report help", "mnuFixHelp", kUnchanged, {}, {kHelpNotFound});

        row("exit", "mnuExitProgram", kUnchanged);
    }
    void everyCommandWorksOnTheSampleCompany() {
        QFETCH(QString, command);
        QFETCH(bool, selectFirst);
        QFETCH(Answer, answer);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, messages);
        QFETCH(WindowId, shown);
        QFETCH(bool, prints);
        MainWindow& window = *program_->window;
        QVERIFY2(window.isVisible(), "the program ended before this command");
        program_->state.options.isSelectBeforeReports = selectFirst;
        answer_ = answer;
        program_->messages.clear();
        program_->dialogsShown.clear();
        labelsGuessingMarkup_.clear();
        misfits_.clear();
        QFile::remove(printedFile());
        ChildWindow* before = window.shownChild();

        try {
            window.runCommand(command);
            // What the windows left for the event loop runs too, as it would on screen.
            QCoreApplication::processEvents();
        } catch (const std::exception& error) {
            QFAIL(qPrintable(QStringLiteral("%1 threw: %2").arg(command, error.what())));
        }

        // A database error would be a warning titled with the command's caption.
        QCOMPARE(program_->messages.titles(), messages);
        QCOMPARE(program_->dialogsShown, dialogs);
        labelsGuessingMarkup_ << labelsGuessingMarkup(window);
        QCOMPARE(labelsGuessingMarkup_, QStringList());
        if (command == QLatin1String("mnuExitProgram")) {
            QVERIFY(!window.isVisible());
            return;
        }
        // Every dialog and window fits the small desktop, or scrolls into view within it.
        ChildWindow* child = window.shownChild();
        if (child && !child->parentWidget()->isMaximized()) {
            misfits_ << misfitsOfChild(*window.findChild<QMdiArea*>(),
                                       *qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        }
        QVERIFY2(misfits_.isEmpty(), qPrintable(misfits_.join(QLatin1Char('\n'))));
        if (shown == kUnchanged) {
            QCOMPARE(child, before);
        } else {
            QVERIFY(child);
            QCOMPARE(child->number(), shown);
        }
        if (const auto* report = qobject_cast<const ReportWindow*>(child)) {
            QVERIFY2(report->lastData().rowCount() > 0, "the report is empty");
        }
        QCOMPARE(QFileInfo(printedFile()).size() > 0, prints);
        // Still usable: not busy, every command that needs the database still on.
        QCOMPARE(program_->state.busyDepth, 0);
        for (const auto& each : mainCommands()) {
            if (each.group == MenuGroup::Database) {
                QVERIFY2(window.findChild<QAction*>(each.objectName)->isEnabled(),
                         qPrintable(each.objectName));
            }
        }
    }

private:
    QString printedFile() const { return fixture_->root() + QStringLiteral("printed.pdf"); }

    std::unique_ptr<DataFolderFixture> fixture_;
    std::unique_ptr<ShellTestProgram> program_;
    Answer answer_ = Answer::Cancel;
    QStringList labelsGuessingMarkup_;
    QStringList misfits_;
};

OVRA_TEST(EveryCommandTest)
#include "EveryCommandTest.moc"
