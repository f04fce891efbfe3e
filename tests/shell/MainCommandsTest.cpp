/*
 * Tests the main window's menu and toolbar commands on a started program with the sample company.
 * It covers captions and shortcuts, which commands are refused for missing rights or while busy,
 * how openWindow runs a registered opener, how the toolbar's print and font controls reach the
 * shown child window and the stored options, and clearing record locks with its question. Tests
 * act through runCommand, runToolbarButton and registered openers, and read results from the
 * program's recorded messages and dialog names. Several set busyDepth or user rights directly and
 * set them back before they end.
 */
#include "core/MainCommands.h"

#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "core/AccessDenied.h"
#include "core/RecordLocks.h"
#include "core/SignIn.h"
#include "core/ui/ChildWindow.h"
#include "shell/UserAdministration.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace ovra;
using namespace ovra::test;

namespace {

// A child window that writes down what the main window's toolbar asks of it.
class RecordingWindow final : public ChildWindow {
public:
    // Records each toolbar call as text, such as "font F" or "size 14"; a bool is written as 1 or
    // 0, the way the expected lists spell it.
    RecordingWindow(AppState& state, ChildWindowHost& host, WindowId id)
        : ChildWindow(state, host, id, Placement::Centred) {}
    void print() override { calls << QStringLiteral("print"); }
    void fontFamilyChosen(const QString& family) override { calls << "font " + family; }
    void fontSizeChosen(int size) override { calls << QStringLiteral("size %1").arg(size); }
    void boldToggled(bool bold) override { calls << QStringLiteral("bold %1").arg(bold); }
    void italicToggled(bool italic) override { calls << QStringLiteral("italic %1").arg(italic); }
    QStringList calls;
};

} // namespace

class MainCommandsTest : public SampleCompanyTest {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(startProgram());
        // Messages left over from start-up are cleared so that each test counts only its own.
        program_->messages.clear();
    }
    void cleanup() { stopProgram(); }

    void everyItemHasItsCaptionAndShortcut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("print") << "mnuPrint"
                               << "Print..."
                               << "Ctrl+P";
        QTest::newRow("back up") << "mnuBackUp"
                                 << "Back Up Database..."
                                 << "Ctrl+B";
        QTest::newRow("exit") << "mnuExitProgram"
                              << "Exit Program"
                              << "Ctrl+X";
        QTest::newRow("receipts") << "mnuPrintReceipts"
                                  << "Receipts and Invoices"
                                  << "Ctrl+R";
        QTest::newRow("receivable") << "mnuUnpaidOrders"
                                    << "Accounts Receivable"
                                    << "Ctrl+A";
        QTest::newRow("customers") << "mnuCustomerReport"
                                   << "Customers by Order Date"
                                   << "Ctrl+C";
        QTest::newRow("inventory") << "mnuInventory"
                                   << "Inventory..."
                                   << "Ctrl+V";
        QTest::newRow("labels") << "mnuPrintLabels"
                                << "Labels..."
                                << "Ctrl+L";
        QTest::newRow("help topics") << "mnuHelpTopics"
                                     << "Help Topics"
                                     << "Ctrl+H";
        QTest::newRow("report help") << "mnuFixHelp"
                                     << "Report Help"
                                     << "F1";
        // An empty shortcut means the action has none; an empty QKeySequence prints as "".
        QTest::newRow("countries") << "mnuCountries"
                                   << "Countries..."
                                   << "";
    }
    void everyItemHasItsCaptionAndShortcut() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        auto* action = program_->window->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        // The shortcut is compared as QKeySequence text, for example "Ctrl+P".
        QCOMPARE(action->shortcut().toString(), shortcut);
    }

    // On the home screen the menu's print and the toolbar's Print, Bold and Italic are disabled,
    // while printer choice and the OrderEntry button are enabled.
    void theHomeScreenSetsThePrintCommands() {
        const auto enabled = [&](const char* name) {
            return program_->window->findChild<QAction*>(name)->isEnabled();
        };
        QVERIFY(enabled("mnuSelectPrinter"));
        QVERIFY(!enabled("mnuPrint"));
        QVERIFY(!enabled("Print"));
        QVERIFY(!enabled("Bold"));
        QVERIFY(!enabled("Italic"));
        QVERIFY(enabled("OrderEntry"));
    }

    // WindowId::None has no opener until one is registered, so openWindow refuses it at first;
    // afterwards it runs the opener even while busy and with no rights, showing no message.
    void openWindowRunsOnlyARegisteredOpener() {
        MainWindow& window = *program_->window;
        QVERIFY(!window.hasWindow(WindowId::None));
        QVERIFY(!window.openWindow(WindowId::None));
        int opened = 0;
        window.registerWindow(WindowId::None, [&] { ++opened; });
        QVERIFY(window.hasWindow(WindowId::None));
        program_->state.busyDepth = 1;
        program_->state.user.rights = UserRights();
        QVERIFY(window.openWindow(WindowId::None));
        program_->state.busyDepth = 0;
        QCOMPARE(opened, 1);
        QVERIFY(program_->messages.shown().isEmpty());
    }

    // The menu shows the newest receipt; a window opening the receipts itself keeps its order.
    void aCommandPreparesOnlyWhatItsOwnOpeningNeeds() {
        // openWindow keeps the order number already set (42), while the menu command sets it to 0
        // before it opens the window.
        MainWindow& window = *program_->window;
        qint64 seen = -1;
        window.registerWindow(WindowId::CRReceipt,
                              [&] { seen = program_->state.keys.orderNumber; });
        program_->state.keys.orderNumber = 42;
        QVERIFY(window.openWindow(WindowId::CRReceipt));
        QCOMPARE(seen, 42);
        window.runCommand("mnuPrintReceipts");
        QCOMPARE(seen, 0);
    }

    void theToolbarActsOnTheShownChildWindow_data() {
        // fontOption is the StringOptions OptionNumber the chosen font is saved under: 2 for the
        // label preview, 3 for a report. The report row expects only print and font, because its
        // size box and Bold and Italic are disabled and the test skips disabled controls.
        QTest::addColumn<WindowId>("shown");
        QTest::addColumn<int>("fontOption");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("label preview")
            << WindowId::MailIt << 2
            << QStringList{"print", "font F", "size 14", "bold 1", "bold 0", "italic 1"};
        QTest::newRow("report") << WindowId::CRSales << 3 << QStringList{"print", "font F"};
    }
    void theToolbarActsOnTheShownChildWindow() {
        QFETCH(WindowId, shown);
        QFETCH(int, fontOption);
        QFETCH(QStringList, calls);
        MainWindow& window = *program_->window;
        RecordingWindow* child = nullptr;
        // The opener makes the recording window and shows it, so child becomes the window the
        // toolbar must act on.
        window.registerWindow(shown, [&] {
            child = new RecordingWindow(program_->state, window, shown);
            window.showChild(child);
        });
        QVERIFY(window.openWindow(shown));
        QCOMPARE(window.shownChild(), child);

        window.findChild<QAction*>("Print")->trigger();
        auto* fonts = window.findChild<QComboBox*>("cmbFonts");
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a
        // user's choice would, with "F" as a font the test can recognise.
        fonts->insertItem(0, QStringLiteral("F"));
        fonts->setCurrentIndex(0);
        emit fonts->activated(0);
        auto* sizes = window.findChild<QComboBox*>("cmbFontSize");
        // The size is chosen only where the box is enabled; findData(14) finds the entry whose
        // data is 14.
        if (sizes->isEnabled()) {
            sizes->setCurrentIndex(sizes->findData(14));
            emit sizes->activated(sizes->currentIndex());
        }
        // Bold twice and then Italic should read "bold 1", "bold 0", "italic 1" where they are
        // enabled.
        for (const char* button : {"Bold", "Bold", "Italic"}) {
            if (QAction* action = window.findChild<QAction*>(button); action->isEnabled()) {
                action->trigger();
            }
        }
        QCOMPARE(child->calls, calls);
        // The chosen font is also written to the company's StringOptions under fontOption and is
        // read back from there.
        const QVariant stored = program_->company().scalar(
            QStringLiteral("SELECT Option FROM StringOptions WHERE OptionNumber = ?"),
            {fontOption});
        QCOMPARE(stored.toString(), QStringLiteral("F"));
    }

    // The template's fonts are drawn on this machine through substitutes ("Arial" has no family
    // of its own here): opening the window keeps the company's font, shows it in the box and
    // writes nothing.
    void aStoredFontDrawnByASubstituteIsKept_data() {
        QTest::addColumn<WindowId>("shown");
        QTest::addColumn<int>("fontOption");
        QTest::addColumn<QString>("font");
        QTest::newRow("label preview") << WindowId::MailIt << 2 << "Courier New";
        QTest::newRow("report") << WindowId::CRSales << 3 << "Arial";
    }
    void aStoredFontDrawnByASubstituteIsKept() {
        QFETCH(WindowId, shown);
        QFETCH(int, fontOption);
        QFETCH(QString, font);
        // Reads the stored font fresh on each call, so the value before opening and after opening
        // can be compared.
        const auto stored = [&] {
            return program_->company()
                .scalar(QStringLiteral("SELECT Option FROM StringOptions WHERE OptionNumber = ?"),
                        {fontOption})
                .toString();
        };
        QCOMPARE(stored(), font);
        MainWindow& window = *program_->window;
        window.registerWindow(
            shown, [&] { window.showChild(new RecordingWindow(program_->state, window, shown)); });
        QVERIFY(window.openWindow(shown));
        auto* fonts = window.findChild<QComboBox*>("cmbFonts");
        QCOMPARE(fonts->currentText(), font);
        QCOMPARE(stored(), font);
        const OptionValues& options = program_->state.options;
        // The program's options carry the same font: labelFontName for the label preview,
        // reportFontName for a report.
        QCOMPARE(shown == WindowId::MailIt ? options.labelFontName : options.reportFontName, font);
    }

    // At 1024 pixels every button and both font boxes stand on the toolbar, none in its
    // overflow menu, each button a picture with its tool tip.
    void theToolbarShowsEveryButtonAt1024Pixels() {
        // The program starts 1024 wide; processEvents lets the toolbar lay out before visibility
        // is checked, and a button counts as placed only if its widget exists and is visible.
        QCOMPARE(program_->window->width(), 1024);
        QApplication::processEvents();
        auto* toolbar = program_->window->findChild<QToolBar*>("OvraToolbar");
        for (const auto& button : toolbarButtons()) {
            QAction* action = toolbar->findChild<QAction*>(button.key);
            QVERIFY2(!action->icon().isNull(), qPrintable(button.key));
            QCOMPARE(action->toolTip(), button.toolTip);
            QWidget* shown = toolbar->widgetForAction(action);
            QVERIFY2(shown && shown->isVisible(), qPrintable(button.key));
        }
        for (const char* box : {"cmbFontSize", "cmbFonts"}) {
            QVERIFY(toolbar->findChild<QComboBox*>(box)->isVisible());
        }
    }

    void aMissingRightIsRefusedByMenuAndToolbar_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("sales") << "mnuSalesReport"
                               << "SalesReport";
        QTest::newRow("order entry") << "mnuOrderEntry"
                                     << "OrderEntry";
        QTest::newRow("labels") << "mnuPrintLabels"
                                << "Labels";
        QTest::newRow("print") << "mnuPrint"
                               << "Print";
    }
    void aMissingRightIsRefusedByMenuAndToolbar() {
        QFETCH(QString, command);
        QFETCH(QString, button);
        // UserRights() is used as the user with no rights; running each command by menu and by
        // button must give exactly two access-denied messages.
        program_->state.user.rights = UserRights();
        program_->window->runCommand(command);
        program_->window->runToolbarButton(button);
        QCOMPARE(program_->messages.shown().size(), 2);
        for (const auto& shown : program_->messages.shown()) {
            QCOMPARE(shown.title, QString::fromLatin1(kAccessDeniedTitle));
            QCOMPARE(shown.text, QString::fromLatin1(kAccessDeniedText));
        }
    }

    void whileBusyOnlyTheExemptCommandsAct() {
        // While busy and with no rights, every command not marked to work while busy and every
        // toolbar button must do nothing at all: no access-denied message, no dialog, no help
        // window. Clearing record locks still acts.
        program_->state.busyDepth = 1;
        program_->state.user.rights = UserRights();
        for (const auto& command : mainCommands()) {
            if (!command.worksWhileBusy) {
                program_->window->runCommand(command.objectName);
            }
        }
        for (const auto& button : toolbarButtons()) {
            program_->window->runToolbarButton(button.key);
        }
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(program_->dialogsShown.isEmpty());
        QVERIFY(!program_->window->findChild<QDialog*>("frmHelp"));
        program_->window->runCommand("mnuClearRecordLocks");
        QVERIFY(program_->messages.showed("Record Locks Cleared"));
        program_->state.busyDepth = 0;
    }

    // Any user may clear the locks. Those of programs that have ended go with the rows they were
    // adding; the others are named in a question first, one record a line under the user and
    // program that hold it, and stay on No.
    void clearRecordLocksAsksAboutLivePrograms_data() {
        // Six locks are taken; order 1's holder looks ended and is cleared without asking, so Yes
        // leaves 0 and No keeps the 5 named in the question.
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("locksLeft");
        QTest::newRow("yes") << true << "All record locks have been cleared." << 0;
        QTest::newRow("no") << false
                            << "The record locks of programs that are no longer running have "
                               "been cleared; the locks named before were kept."
                            << 5;
    }
    void clearRecordLocksAsksAboutLivePrograms() {
        QFETCH(bool, answer);
        QFETCH(QString, text);
        QFETCH(int, locksLeft);
        Database& db = program_->company();
        const QDateTime now = program_->clock.nowToSecond();
        saveUser(db, 2,
                 {QStringLiteral("Bob Smith"), QStringLiteral("bob"), QStringLiteral("Secret1")},
                 true);
        // All six locks are taken now by user 2, in this program; the statements below then
        // reshape their holders one by one.
        for (qint64 order : {1, 2, 3, 4, 5, 6}) {
            QVERIFY(insertRecordLock(db, 2, now, LockedRecord::Order, order));
        }
        // Picks the holder row of the lock whose RecordKey is the given order number.
        const auto holderOf = [&](qint64 order) {
            return QStringLiteral(" WHERE LockNumber = (SELECT LockNumber FROM RecordLock WHERE "
                                  "RecordKey = %1)")
                .arg(order);
        };
        // Moving ProcessStart by one second makes order 1's holder look like a program that has
        // ended, so its lock is cleared without being named.
        db.exec(QStringLiteral("UPDATE RecordLockHolder SET ProcessStart = ProcessStart + 1") +
                holderOf(1));
        db.exec(QStringLiteral("UPDATE RecordLockHolder SET MachineId = 'another', HostName = "
                               "'office-2', BootId = 'a boot of office-2', ProcessId = 4321") +
                holderOf(2));
        // A program's records are named under it, though its locks were not taken one after
        // the other.
        db.exec(QStringLiteral("UPDATE RecordLockHolder SET MachineId = 'another', HostName = "
                               "'office-2', BootId = 'a boot of office-2', ProcessId = 4321") +
                holderOf(6));
        // Order 4's holder row is removed, so its lock has no record of the program that holds it.
        db.exec(QStringLiteral("DELETE FROM RecordLockHolder") + holderOf(4));
        // Without a host or machine, only a different boot and process 99, order 5 is named as
        // held on another computer.
        db.exec(QStringLiteral("UPDATE RecordLockHolder SET HostName = NULL, MachineId = NULL, "
                               "BootId = 'another boot', ProcessId = 99") +
                holderOf(5));
        // User 2 is not the Administrator, which shows that any user may clear the locks; the
        // answer to the question is queued before the command runs.
        program_->state.user.securityId = 2;
        program_->messages.answer(answer);
        program_->window->runCommand("mnuClearRecordLocks");
        // The first message is the question and the last is the result, so with No only order 1's
        // lock is gone.
        QCOMPARE(program_->messages.shown().front().title, QStringLiteral("Clear Record Locks"));
        QCOMPARE(program_->messages.shown().front().text,
                 QStringLiteral("These records are being changed or added in programs that "
                                "are running, or that may be running on another computer:\n\n"
                                "Changed by Bob Smith in a program (process 4321) on the "
                                "computer office-2:\n"
                                "    Order 2\n"
                                "    Order 6\n"
                                "Changed by Bob Smith in this program:\n"
                                "    Order 3\n"
                                "Changed by Bob Smith in a program that did not record which it "
                                "is:\n"
                                "    Order 4\n"
                                "Changed by Bob Smith in a program (process 99) on another "
                                "computer:\n"
                                "    Order 5\n\n"
                                "If their locks are cleared, each record not marked otherwise "
                                "stays as it was last saved, and its next save in that program "
                                "is refused and its window closes, so that nothing is written "
                                "over what others change meanwhile. Clear these locks too?"));
        QCOMPARE(program_->messages.last().text, text);
        QCOMPARE(program_->messages.last().title, QStringLiteral("Record Locks Cleared"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM RecordLock")).toInt(), locksLeft);
    }

    void aboutAndPrinterChoiceOpenTheirDialogs() {
        program_->window->runCommand("mnuAbout");
        program_->window->runCommand("mnuSelectPrinter");
        // The program records dialogs by name instead of running them, so both commands show up
        // here in the order they ran.
        QCOMPARE(program_->dialogsShown, QStringList({"frmAbout", "frmSelectPrinter"}));
    }

    void securityControlLeavesTheOpenWindowWhenTheRecheckIsCancelled_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("shownAfter");
        // Cancelled: only the password check is shown and the backup window stays; confirmed:
        // security control follows it and the home screen is shown.
        QTest::newRow("cancelled") << false << QStringList{"frmPassword"} << "frmBackup";
        QTest::newRow("confirmed")
            << true << QStringList{"frmPassword", "frmSecurityControl"} << "frmSelectCompany";
    }
    void securityControlLeavesTheOpenWindowWhenTheRecheckIsCancelled() {
        QFETCH(bool, confirmed);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, shownAfter);
        program_->window->runCommand("mnuBackUp");
        QCOMPARE(program_->window->shownChild()->objectName(), QStringLiteral("frmBackup"));
        QStringList shown;
        // Every dialog's name is recorded; with confirmed, the password dialog's OK is clicked and
        // its own result returned, and every other dialog, security control too, is rejected.
        program_->state.runDialog = [&](QDialog& dialog) {
            shown.append(dialog.objectName());
            if (confirmed && dialog.objectName() == QLatin1String("frmPassword")) {
                dialog.findChild<QPushButton*>("cmdOK")->click();
                return dialog.result();
            }
            return int(QDialog::Rejected);
        };
        program_->window->runCommand("mnuSecurityControl");
        QCOMPARE(shown, dialogs);
        // Lets any queued window change run before the shown child is checked.
        QApplication::processEvents();
        QCOMPARE(program_->window->shownChild()->objectName(), shownAfter);
    }

    void onlyTheAdministratorReachesSecurityControl() {
        // A user other than the Administrator gets a refusal message instead of the password
        // check.
        program_->state.user.securityId = 2;
        program_->window->runCommand("mnuSecurityControl");
        QCOMPARE(program_->messages.last().text,
                 QStringLiteral("Only the Administrator has access to this function."));
    }

    void theMakersMailGoesThroughTheDesktop() {
        QList<QUrl> opened;
        // Replacing openUrl records the two addresses instead of opening them, and being busy
        // shows that both commands still act then: one mailto, one https.
        program_->state.openUrl = [&](const QUrl& url) {
            opened.append(url);
            return true;
        };
        program_->state.busyDepth = 1;
        program_->window->runCommand("mnuEmailQuorvelSoftware");
        program_->window->runCommand("mnuQuorvelSoftwareWebsite");
        program_->state.busyDepth = 0;
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened[1].scheme(), QStringLiteral("https"));
    }

    // With the box focused in the active window, Ctrl+A and Ctrl+C must select and copy its text
    // rather than run the receivable and customer report commands that hold those shortcuts.
    void editingKeysStayWithTheTextBox() {
        auto* box = new QLineEdit(program_->window->workspace());
        box->setText(QStringLiteral("some text"));
        program_->window->show();
        box->show();
        QApplication::setActiveWindow(program_->window.get());
        box->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(program_->window.get()));
        QSignalSpy customers(program_->window->findChild<QAction*>("mnuCustomerReport"),
                             &QAction::triggered);
        QSignalSpy receivable(program_->window->findChild<QAction*>("mnuUnpaidOrders"),
                              &QAction::triggered);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(box->selectedText(), QStringLiteral("some text"));
        QCOMPARE(customers.count(), 0);
        QCOMPARE(receivable.count(), 0);
    }
};

OVRA_TEST(MainCommandsTest)
#include "MainCommandsTest.moc"
