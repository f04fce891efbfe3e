#include "DataFolderFixture.h"
#include "FileHash.h"
#include "ListClicks.h"
#include "NamedControl.h"
#include "OtherProgramsWrite.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "WindowThreadGaps.h"
#include "books/AccountTypes.h"
#include "books/ui/PayeeDialog.h"
#include "books/ui/TransactionDialog.h"
#include "core/DataFileNames.h"
#include "core/OptionsStore.h"
#include "core/ui/ModalDialog.h"
#include "customers/ui/WebMapDialog.h"
#include "mailing/Reminders.h"
#include "orders/ui/InvoiceDialog.h"
#include "orders/ui/NotesDialog.h"
#include "orders/ui/ShipToDialog.h"
#include "platform/DatabaseErrorReport.h"
#include "products/ui/ColorSizeDialog.h"
#include "products/ui/InventoryTransactionDialog.h"
#include "products/ui/ItemDialog.h"
#include "products/ui/LineStyleDialog.h"
#include "reports/ui/ReportWindow.h"
#include "shell/ui/PasswordDialog.h"
#include "shell/ui/SecurityControlWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

using namespace ovra;
using namespace ovra::test;
using namespace std::chrono_literals;

namespace {

// Where the other program lets go during the wait: past the longest gap, and well before the
// busy timeout.
constexpr auto kLetGoAfter = 1500ms;

// What a window shows, control by control, with the keys its dialogs act on: a refused read
// changes none of it.
QStringList shownState(const QWidget& window, const AppState& state) {
    QStringList shown{QStringLiteral("account type %1").arg(state.books.currentAccountType),
                      QStringLiteral("contact %1").arg(state.keys.contactNumber)};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName() + QLatin1Char(' ');
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            shown << name + label->text();
        } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
            shown << name + box->text();
        } else if (const auto* notes = qobject_cast<const QPlainTextEdit*>(widget)) {
            shown << name + notes->toPlainText();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
                   button && button->isCheckable()) {
            shown << name + (button->isChecked() ? QStringLiteral("ticked") : QString());
        } else if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
            shown << name + QString::number(list->currentRow());
            for (int row = 0; row < list->count(); ++row) {
                shown << name + list->item(row)->text();
            }
        } else if (const auto* view = qobject_cast<const QListView*>(widget)) {
            shown << name + QString::number(view->model()->rowCount());
            for (const QModelIndex& selected : view->selectionModel()->selectedRows()) {
                shown << name + selected.data().toString();
            }
        } else if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
            shown << name + QString::number(choice->currentIndex());
            for (int row = 0; row < choice->count(); ++row) {
                shown << name + choice->itemText(row);
            }
        }
    }
    return shown;
}

bool hasRows(const QWidget& window, const QString& list) {
    return control<QListWidget>(window, list)->count() > 0;
}

bool showsAReport(const QWidget& window) {
    const auto* report = qobject_cast<const ReportWindow*>(&window);
    return report && report->lastData().rowCount() > 0;
}

// A window as the user opens it while another program holds the company, and what must show
// afterwards. A row names how the window is opened and what shows once it has.
struct HeldOpening {
    // What the user does before the other program takes the company; nothing for most rows.
    std::function<void(ShellTestProgram&)> prepare;
    // Opens the window as the user does.
    std::function<void(ShellTestProgram&)> open;
    // The objectName of the window, or of the dialog, that the opening shows.
    QString window;
    // The title a refusal is told under; empty where the refusal says nothing.
    QString title;
    // The window shown once the opening was refused: the one it was opened from.
    QString shownAfterRefusal;
    // Whether the window or dialog shows what its opening read.
    std::function<bool(const QWidget&)> showsWhatItRead;
};

// A window already shown, and the user's choice in it that reads the company again.
struct HeldReRead {
    std::function<void(ShellTestProgram&)> prepare; // before the window opens, where needed
    QString command;                                // opens the window
    std::function<void(QWidget& window)> choose;
    // The title the refusal is told under: the dialog's that the choice opens, else the
    // window's own.
    QString title;
    // What the user chooses in the window before the other program takes the company.
    std::function<void(QWidget& window)> arrange = {};
};

// A dialog shown, and the user's choice in it that reads the company again.
struct HeldDialogChoice {
    // Opens the dialog as the window that offers it does (its read while the company is free).
    std::function<void(ShellTestProgram&)> open;
    QString dialog; // its objectName
    // What the user does in the dialog before the other program takes the company.
    std::function<void(QDialog&)> arrange;
    std::function<void(QDialog&)> choose;
}; // the refusal is told under the dialog's title as it stands when the user chooses

// The sample company has no reminders: two, each with its notes.
void addTwoReminders(ShellTestProgram& program) {
    const QDate today = program.clock.today();
    addReminder(program.company(), today.addDays(3), QStringLiteral("Call Ann"),
                QStringLiteral("About the order"));
    addReminder(program.company(), today.addDays(9), QStringLiteral("Pay rent"),
                QStringLiteral("Second of two"));
}

std::function<void(ShellTestProgram&)> command(const char* name) {
    return [name](ShellTestProgram& program) { program.window->runCommand(QLatin1String(name)); };
}

// The sample company's order with three lines, an invoice, a source and an order method, and a
// customer of it; its first line's first style, whose item tracks its inventory; its first
// colour; one of its bookkeeping payees.
constexpr qint64 kSampleOrder = 2;
constexpr qint64 kSampleCustomer = 3;
constexpr qint64 kStonewareLine = 1;
constexpr qint64 kCoffeeMugStyle = 1;
constexpr qint64 kTrackedItem = 1;
constexpr qint64 kHarborBlue = 2;

// The order dialog on the sample order, as order entry's Change opens it.
void openSampleOrder(ShellTestProgram& program) {
    CurrentKeys& keys = program.state.keys;
    keys.orderDialogMode = OrderDialogMode::Update;
    keys.editMode = EditMode::Change;
    keys.orderNumber = kSampleOrder;
    program.window->openWindow(WindowId::Order);
}

// A dialog as the window that offers it shows it: its load, then, when it may show, the dialog.
template <typename Dialog, typename... Arguments>
void showLoaded(ShellTestProgram& program, Arguments&&... arguments) {
    Dialog dialog(program.state, std::forward<Arguments>(arguments)..., program.window.get());
    if (dialog.load()) {
        RunModal(program.state, dialog);
    }
}

// The edit mode and keys a catalogue or bookkeeping dialog is opened on.
std::function<void(ShellTestProgram&)> changing(std::function<void(CurrentKeys&)> keys,
                                                std::function<void(ShellTestProgram&)> show) {
    return [keys = std::move(keys), show = std::move(show)](ShellTestProgram& program) {
        program.state.keys.editMode = EditMode::Change;
        keys(program.state.keys);
        show(program);
    };
}

void click(QWidget& window, const char* button) {
    control<QAbstractButton>(window, QLatin1String(button))->click();
}

const QString kHomeScreen = QStringLiteral("frmSelectCompany");

} // namespace

Q_DECLARE_METATYPE(HeldOpening)
Q_DECLARE_METATYPE(HeldReRead)
Q_DECLARE_METATYPE(HeldDialogChoice)

// Another program holds the company longer than the program waits for it (a colleague's
// compacting start, a Restore): a window's own reads wait for it beside the window, which keeps
// painting and running its timers, and its refusal is told once and gives way, as a report's
// does. Let go during the wait, the window shows what it shows on a free company.
class WindowsUnderHoldTest : public SampleCompanyTest {
    Q_OBJECT

    // Starts the program, runs the row's preparation, and has the program's statements wait as
    // long as these tests let them. False when the program ended as it started.
    bool startFor(const std::function<void(ShellTestProgram&)>& prepare) {
        if (!startProgram()) {
            return false;
        }
        if (prepare) {
            prepare(*program_);
        }
        program_->state.busyTimeout = kHeldBusyTimeout;
        program_->company().setBusyTimeout(kHeldBusyTimeout);
        return true;
    }
    QString shownWindow() const {
        const ChildWindow* shown = program_->window->shownChild();
        return shown ? shown->objectName() : QString();
    }
    QString companyPath() const { return fixture_->dataPath() + kCompanyDatabaseFile; }
    QByteArray companyHash() const { return fileHash(companyPath()); }

    // Each row is named by the title its refusal is told under.
    static void openings() {
        QTest::addColumn<HeldOpening>("opening");
        const auto add = [](const char* title, const char* name, const char* window,
                            std::function<bool(const QWidget&)> shows,
                            std::function<void(ShellTestProgram&)> prepare = {}) {
            QTest::newRow(title) << HeldOpening{std::move(prepare),    command(name),
                                                QLatin1String(window), QLatin1String(title),
                                                kHomeScreen,           std::move(shows)};
        };
        // A dialog, opened over the window `prepare` opens (the home screen without one).
        const auto addDialog = [](const char* title, std::function<void(ShellTestProgram&)> open,
                                  const char* dialog, std::function<bool(const QWidget&)> shows,
                                  std::function<void(ShellTestProgram&)> prepare = {},
                                  const QString& shownAfterRefusal = kHomeScreen) {
            QTest::newRow(title) << HeldOpening{std::move(prepare),    std::move(open),
                                                QLatin1String(dialog), QLatin1String(title),
                                                shownAfterRefusal,     std::move(shows)};
        };
        const auto boxText = [](const char* box) {
            return [box](const QWidget& shown) {
                return !control<QLineEdit>(shown, QLatin1String(box))->text().isEmpty();
            };
        };
        const auto listing = [](const char* list) {
            return [list](const QWidget& shown) { return hasRows(shown, QLatin1String(list)); };
        };
        add("Receipts and Invoices", "mnuPrintReceipts", "frmCRReceipt", showsAReport);
        add("Inventory", "mnuInventoryReport", "frmCRInventory", [](const QWidget& shown) {
            return showsAReport(shown) && control<QComboBox>(shown, "cmbStyles")->count() > 1;
        });
        // A report whose fill alone is refused, on its way back to the home screen.
        add("Profit and Loss", "mnuProfitLoss", "frmCRProfitLoss", showsAReport);
        add("Accounts", "mnuAccounts", "frmAccounts", listing("lstAccounts"));
        add("Source of Sales", "mnuSourceCodes", "frmSource", listing("lstSourceCodes"));
        add("Order Methods", "mnuOrderMethods", "frmOrderMethod", listing("lstOrderMethods"));
        add("Countries", "mnuCountries", "frmCountry", listing("lstCountries"));
        add("Select Labels for Printing", "mnuPrintLabels", "frmLabels", listing("lstVendors"));
        // The check that no other user is signed in, before the window opens.
        const auto showsTheDataFolder = [](const QWidget& shown) {
            return !control<QLabel>(shown, "lblPathDesc")->text().isEmpty();
        };
        add("Back Up Database", "mnuBackUp", "frmBackup", showsTheDataFolder);
        add("Restore Database", "mnuRestore", "frmBackup", showsTheDataFolder);
        add(
            "Reminders", "mnuReminders", "frmReminder",
            [](const QWidget& shown) {
                return hasRows(shown, QStringLiteral("lstReminders")) &&
                       control<QPlainTextEdit>(shown, "txtNotes")->toPlainText() ==
                           QLatin1String("About the order");
            },
            addTwoReminders);
        add("Vendors and Contacts", "mnuContacts", "frmContact", [](const QWidget& shown) {
            return hasRows(shown, QStringLiteral("lstContacts")) &&
                   !control<QLabel>(shown, "lblCompanyName")->text().isEmpty();
        });
        add("Options", "mnuOptions", "frmOptions", [](const QWidget& shown) {
            return control<QComboBox>(shown, "cmbSource")->count() > 1 &&
                   control<QComboBox>(shown, "cmbStates")->count() > 0 &&
                   !control<QLineEdit>(shown, "txtStateTaxInteger")->text().isEmpty();
        });
        add("Order Sizes", "mnuOrderSizes", "frmOrderSizes", listing("lstSizes"));
        // Windows whose menu captions end in "...", which their refusals leave out. Refused, each
        // stays open, without what its opening would have read.
        const auto addStaying = [](const char* title, const char* name, const char* window,
                                   std::function<bool(const QWidget&)> shows) {
            QTest::newRow(title) << HeldOpening{{},
                                                command(name),
                                                QLatin1String(window),
                                                QLatin1String(title),
                                                QLatin1String(window),
                                                std::move(shows)};
        };
        addStaying("Order Entry", "mnuOrderEntry", "frmOrderEntry", [](const QWidget& shown) {
            return control<QComboBox>(shown, "cmbCountries")->count() > 1;
        });
        addStaying("Account Transactions", "mnuAccountTransactions", "frmTransactions",
                   [](const QWidget& shown) {
                       return control<QComboBox>(shown, "cmbAccounts")->count() > 1;
                   });
        addStaying("Update Inventory", "mnuInventory", "frmInventory", listing("lstLines"));
        addStaying("Products and Services", "mnuProducts", "frmProducts", listing("lstLines"));
        add("Select Report Criteria for Sales", "mnuSalesReport", "frmSelectMaster",
            listing("lstStyles"),
            [](ShellTestProgram& program) { program.state.options.isSelectBeforeReports = true; });
        add("Update Company Information", "mnuChangeCompany", "frmCompany",
            [](const QWidget& shown) {
                return !control<QLineEdit>(shown, "txtCompanyName")->text().isEmpty() &&
                       control<QComboBox>(shown, "cmbCountries")->count() > 0;
            });
        add("Administrator Access", "mnuSecurityControl", "frmPassword", boxText("txtUserID"));
        addDialog(
            "Security Control",
            [](ShellTestProgram& program) { showLoaded<SecurityControlWindow>(program); },
            "frmSecurityControl",
            [](const QWidget& shown) {
                return !control<QLabel>(shown, "lblTimeIn_0")->text().isEmpty();
            });
        addDialog(
            "Update Customer",
            [](ShellTestProgram& program) {
                click(*program.window->shownChild(), "cmdAddCustomer");
            },
            "frmUpdateCustomer",
            [](const QWidget& shown) {
                return control<QComboBox>(shown, "cmbCountries")->count() > 0;
            },
            command("mnuOrderEntry"), QStringLiteral("frmOrderEntry"));
        addDialog("Update Order", openSampleOrder, "frmOrder", listing("lstOrderLines"));
        addDialog(
            "Change Ship To",
            [](ShellTestProgram& program) {
                program.state.keys.orderNumber = kSampleOrder;
                program.state.keys.customerNumber = kSampleCustomer;
                ShowShipToDialog(program.state, program.window.get());
            },
            "frmShipTo",
            [](const QWidget& shown) {
                return control<QComboBox>(shown, "cmbCountries")->count() > 0;
            });
        addDialog(
            "Update Notes",
            [](ShellTestProgram& program) {
                program.state.keys.orderNumber = kSampleOrder;
                program.state.keys.notesKind = OrderNotesKind::Shipping;
                ShowNotesDialog(program.state, program.window.get());
            },
            "frmNotes",
            [](const QWidget& shown) {
                return control<QPlainTextEdit>(shown, "txtNotes")->toPlainText() ==
                       QLatin1String("Leave at the back door");
            },
            [](ShellTestProgram& program) {
                program.company().exec(
                    QStringLiteral(
                        "UPDATE OrderHeader SET ShippingNotes = ? WHERE OrderNumber = ?"),
                    {QStringLiteral("Leave at the back door"), kSampleOrder});
            });
        addDialog(
            "Web Map",
            [](ShellTestProgram& program) {
                ShowWebMap(program.state, kSampleCustomer, program.window.get());
            },
            "frmWebMap", boxText("txtCity"));
        addDialog(
            "Update Quick Item Button",
            [](ShellTestProgram& program) {
                program.state.keys.quickButtonIndex = 1;
                program.window->openWindow(WindowId::QuickItem);
            },
            "frmQuick", listing("lstItems"),
            [](ShellTestProgram& program) {
                program.state.options.quickItemNumbers[1] = kTrackedItem;
                program.state.options.quickItemCaptions[1] = QStringLiteral("Mug");
            });
        addDialog("Update Item",
                  changing(
                      [](CurrentKeys& keys) {
                          keys.itemNumber = kTrackedItem;
                          keys.lineNumber = kStonewareLine;
                          keys.styleNumber = kCoffeeMugStyle;
                      },
                      [](ShellTestProgram& program) { showLoaded<ItemDialog>(program); }),
                  "frmUpdateItem", boxText("txtItemNumber"));
        addDialog("Update Style",
                  changing(
                      [](CurrentKeys& keys) {
                          keys.lineNumber = kStonewareLine;
                          keys.styleNumber = kCoffeeMugStyle;
                      },
                      [](ShellTestProgram& program) {
                          showLoaded<LineStyleDialog>(program, LineStyleKind::Style);
                      }),
                  "frmLineStyle", boxText("txtDescription"));
        addDialog("Update Color",
                  changing([](CurrentKeys& keys) { keys.colorNumber = kHarborBlue; },
                           [](ShellTestProgram& program) {
                               showLoaded<ColorSizeDialog>(program, ColorSizeEditMode::Change,
                                                           ColorSizeKind::Color);
                           }),
                  "frmColorSize", boxText("txtDescription"));
        addDialog("Update Inventory Transaction",
                  changing(
                      [](CurrentKeys& keys) {
                          keys.itemNumber = kTrackedItem;
                          keys.transactionNumber = 1;
                      },
                      [](ShellTestProgram& program) {
                          showLoaded<InventoryTransactionDialog>(program, QStringLiteral("M100-B"));
                      }),
                  "frmInventoryTran", boxText("txtTranDate"));
        addDialog(
            "Update Expense Transaction",
            changing([](CurrentKeys&) {},
                     [](ShellTestProgram& program) { showLoaded<TransactionDialog>(program); }),
            "frmUpdateTransaction", boxText("txtAmount"), [](ShellTestProgram& program) {
                program.state.books.currentAccountType = kExpenseType;
                program.state.books.currentTransaction = 1;
            });
        addDialog("Update Payee",
                  changing([](CurrentKeys&) {},
                           [](ShellTestProgram& program) { showLoaded<PayeeDialog>(program); }),
                  "frmUpdatePayee", boxText("txtPayee"),
                  [](ShellTestProgram& program) { program.state.books.currentPayeeNumber = 1; });
    }

private slots:
    void cleanup() { stopProgram(); }

    // The hold outlasts the program's wait: the window thread runs its timers throughout, the
    // refusal is told once under the window's own title, and the window it was opened from shows;
    // the refused window wrote nothing.
    void aRefusedOpeningSaysSoOnceAndGivesWay_data() { openings(); }
    void aRefusedOpeningSaysSoOnceAndGivesWay() {
        QFETCH(HeldOpening, opening);
        QVERIFY(startFor(opening.prepare));
        const QByteArray before = companyHash();
        OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
        // The other program ends as the message comes up: what follows it reads a free company.
        program_->messages.whenShown = [&held](const ScriptedMessages::Shown&) { held.letGo(); };
        const std::chrono::milliseconds gap = longestGap([&] { opening.open(*program_); });
        program_->messages.whenShown = nullptr;
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        if (opening.title.isEmpty()) {
            QVERIFY(program_->messages.shown().isEmpty());
        } else {
            QCOMPARE(program_->messages.shown().size(), 1);
            QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
            QCOMPARE(program_->messages.last().title, opening.title);
            // A window's own title: the "..." of the menu command that opens it says only that
            // a window follows.
            QVERIFY(!opening.title.endsWith(QLatin1String("...")));
        }
        QCOMPARE(shownWindow(), opening.shownAfterRefusal);
        QVERIFY(!program_->dialogsShown.contains(opening.window));
        QVERIFY(!program_->state.isBusy());
        held.letGo();
        QCOMPARE(companyHash(), before);
    }

    // A report window whose opening is refused writes nothing on its way out, even where the
    // program holds an option changed and not yet saved, which the window's close saves otherwise:
    // the hold lasting beyond the refusal's message costs no second wait and no second message,
    // and the option waits for the program's next save.
    void aRefusedReportWritesNothingOnItsWayOut_data() {
        QTest::addColumn<QString>("menu");
        QTest::newRow("Receipts and Invoices") << QStringLiteral("mnuPrintReceipts");
    }
    void aRefusedReportWritesNothingOnItsWayOut() {
        QFETCH(QString, menu);
        QVERIFY(startFor({}));
        const int changedSize = program_->state.options.labelFontSize + 2;
        program_->state.options.labelFontSize = changedSize;
        const QByteArray before = companyHash();
        OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
        const std::chrono::milliseconds gap =
            longestGap([&] { program_->window->runCommand(menu); });
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
        QCOMPARE(shownWindow(), kHomeScreen);
        held.letGo();
        QCOMPARE(companyHash(), before);
        OptionsStore(program_->state).saveNumberOptions();
        QCOMPARE(program_->company()
                     .scalar(QStringLiteral("SELECT Option FROM NumberOptions WHERE "
                                            "OptionNumber = 4"))
                     .toInt(),
                 changedSize);
    }

    // The hold ends while the window waits for it: the window thread runs its timers meanwhile,
    // nothing is said, and the window shows what it shows on a free company.
    void anOpeningWhoseHoldEndsShowsWhatItRead_data() { openings(); }
    void anOpeningWhoseHoldEndsShowsWhatItRead() {
        QFETCH(HeldOpening, opening);
        QVERIFY(startFor(opening.prepare));
        std::optional<bool> dialogShowed;
        program_->state.runDialog = [&](QDialog& dialog) {
            if (dialog.objectName() == opening.window) {
                dialogShowed = opening.showsWhatItRead(dialog);
            }
            return int(QDialog::Rejected);
        };
        OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
        QTimer::singleShot(kLetGoAfter, this, [&held] { held.letGo(); });
        const std::chrono::milliseconds gap = longestGap([&] { opening.open(*program_); });
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        // The opening waited for the other program.
        QVERIFY(!held.isHeld());
        QVERIFY(program_->messages.shown().isEmpty());
        if (dialogShowed) {
            QVERIFY(*dialogShowed);
        } else {
            QCOMPARE(shownWindow(), opening.window);
            QVERIFY(opening.showsWhatItRead(*program_->window->shownChild()));
        }
        QVERIFY(!program_->state.isBusy());
    }

    // A window already shown reads again for the user's choice while the hold outlasts the wait:
    // the refusal is told once under its title, and the window keeps showing what it showed,
    // choices included, with the keys its dialogs act on.
    void aRefusedReReadKeepsWhatTheWindowShowed_data() {
        QTest::addColumn<HeldReRead>("reRead");
        const auto click = [](const char* button) {
            return [button](QWidget& window) {
                control<QAbstractButton>(window, QLatin1String(button))->click();
            };
        };
        const auto clickSecondRow = [](const char* list) {
            return [list](QWidget& window) {
                clickRow(control<QListWidget>(window, QLatin1String(list)), 1);
            };
        };
        const auto clickSecondView = [](const char* list) {
            return [list](QWidget& window) {
                clickRow(control<QListView>(window, QLatin1String(list)), 1);
            };
        };
        QTest::newRow("Accounts, the other type")
            << HeldReRead{{}, QStringLiteral("mnuAccounts"), click("optAccountType_1"), {}};
        QTest::newRow("Accounts, Show Inactive")
            << HeldReRead{{}, QStringLiteral("mnuAccounts"), click("chkShowInactiveAccounts"), {}};
        QTest::newRow("Source of Sales, Show Inactive")
            << HeldReRead{{}, QStringLiteral("mnuSourceCodes"), click("chkInactive"), {}};
        QTest::newRow("Source of Sales, Change")
            << HeldReRead{{}, QStringLiteral("mnuSourceCodes"), click("cmdChange"), {}};
        QTest::newRow("Reminders, another reminder") << HeldReRead{
            addTwoReminders, QStringLiteral("mnuReminders"), clickSecondRow("lstReminders"), {}};
        QTest::newRow("Vendors and Contacts, another contact")
            << HeldReRead{{}, QStringLiteral("mnuContacts"), clickSecondRow("lstContacts"), {}};
        QTest::newRow("Accounts, Change") << HeldReRead{{},
                                                        QStringLiteral("mnuAccounts"),
                                                        click("cmdChange"),
                                                        QStringLiteral("Update Account")};
        QTest::newRow("Reminders, Change")
            << HeldReRead{addTwoReminders, QStringLiteral("mnuReminders"), click("cmdChange"),
                          QStringLiteral("Update Reminder")};
        QTest::newRow("Vendors and Contacts, Change")
            << HeldReRead{{},
                          QStringLiteral("mnuContacts"),
                          click("cmdChange"),
                          QStringLiteral("Update Vendor or Contact")};
        QTest::newRow("Receipts and Invoices, Customize")
            << HeldReRead{{},
                          QStringLiteral("mnuPrintReceipts"),
                          click("cmdCustomize"),
                          QStringLiteral("Customize Receipt or Invoice")};
        QTest::newRow("Options, another state's tax rate")
            << HeldReRead{{},
                          QStringLiteral("mnuOptions"),
                          [](QWidget& window) {
                              auto* states = control<QComboBox>(window, "cmbStates");
                              states->setCurrentIndex(states->currentIndex() == 0 ? 1 : 0);
                          },
                          {}};
        QTest::newRow("Order Entry, Change Customer")
            << HeldReRead{{},
                          QStringLiteral("mnuOrderEntry"),
                          click("cmdChangeCustomer"),
                          {},
                          [](QWidget& window) {
                              ::click(window, "cmdShowAll");
                              clickRow(control<QListView>(window, "lstCustomers"), 0);
                          }};
        QTest::newRow("Update Inventory, another item")
            << HeldReRead{{}, QStringLiteral("mnuInventory"), clickSecondView("lstItems"), {}};
        QTest::newRow("Products and Services, another item")
            << HeldReRead{{}, QStringLiteral("mnuProducts"), clickSecondView("lstItems"), {}};
        QTest::newRow("Receipts and Invoices, Print of a range of orders") << HeldReRead{
            [](ShellTestProgram& program) {
                program.state.options.isPrintRangeAsked = true;
                program.state.runDialog = [](QDialog& dialog) {
                    ::click(dialog, "optPrint_2");
                    control<QLineEdit>(dialog, "txtFromOrderNumber")->setText(QStringLiteral("1"));
                    control<QLineEdit>(dialog, "txtToOrderNumber")->setText(QStringLiteral("3"));
                    ::click(dialog, "cmdPrint");
                    return dialog.result();
                };
            },
            QStringLiteral("mnuPrintReceipts"),
            [](QWidget& window) { static_cast<ChildWindow&>(window).print(); },
            {}};
    }
    void aRefusedReReadKeepsWhatTheWindowShowed() {
        QFETCH(HeldReRead, reRead);
        QVERIFY(startFor(reRead.prepare));
        program_->window->runCommand(reRead.command);
        QWidget* window = program_->window->shownChild();
        QVERIFY(window);
        if (reRead.arrange) {
            reRead.arrange(*window);
        }
        program_->messages.clear();
        const QStringList before = shownState(*window, program_->state);
        OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
        program_->messages.whenShown = [&held](const ScriptedMessages::Shown&) { held.letGo(); };
        const std::chrono::milliseconds gap = longestGap([&] { reRead.choose(*window); });
        program_->messages.whenShown = nullptr;
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
        QCOMPARE(program_->messages.last().title,
                 reRead.title.isEmpty() ? window->windowTitle() : reRead.title);
        QCOMPARE(program_->window->shownChild(), window);
        QCOMPARE(shownState(*window, program_->state), before);
        QVERIFY(!program_->state.isBusy());
    }

    // The sign-in has nothing to give way to but the program's end: its read refused, it says so
    // once and offers the sign-in all the same, without the notice that the administrator has no
    // password (which only that read can tell).
    void aSignInWhoseReadIsRefusedIsOfferedAllTheSame() {
        QVERIFY(startFor({}));
        OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
        QStringList dialogs;
        bool isNoticeShown = true;
        program_->state.runDialog = [&](QDialog& dialog) {
            dialogs << dialog.objectName();
            isNoticeShown =
                control<QLabel>(dialog, "lblNoAdministratorPassword")->isVisibleTo(&dialog);
            program_->state.keys.isDialogCancelled = false;
            return int(QDialog::Accepted);
        };
        const std::chrono::milliseconds gap =
            longestGap([&] { ShowSignInDialog(program_->state, program_->window.get()); });
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
        QCOMPARE(program_->messages.last().title, QStringLiteral("User Login"));
        QCOMPARE(dialogs, QStringList{QStringLiteral("frmPassword")});
        QVERIFY(!isNoticeShown);
    }

    // The same for a choice made in a dialog: the refusal is told once under the dialog's title,
    // and the dialog stays, showing what it showed.
    void aRefusedChoiceInADialogKeepsWhatItShowed_data() {
        QTest::addColumn<HeldDialogChoice>("choice");
        const auto clickIn = [](const char* button) {
            return [button](QDialog& dialog) { click(dialog, button); };
        };
        QTest::newRow("Security Control, another menu's rights") << HeldDialogChoice{
            [](ShellTestProgram& program) { showLoaded<SecurityControlWindow>(program); },
            QStringLiteral("frmSecurityControl"),
            {},
            [](QDialog& dialog) { clickRow(control<QListWidget>(dialog, "lstMenuOptions"), 0); }};
        QTest::newRow("Administrator Access, OK")
            << HeldDialogChoice{[](ShellTestProgram& program) {
                                    ConfirmAdministrator(program.state, program.window.get());
                                },
                                QStringLiteral("frmPassword"),
                                {},
                                clickIn("cmdOK")};
        QTest::newRow("Update Order Line, another line") << HeldDialogChoice{
            openSampleOrder, QStringLiteral("frmOrder"), clickIn("cmdAdd"),
            [](QDialog& dialog) { clickRow(control<QListWidget>(dialog, "lstLines"), 0); }};
        QTest::newRow("Update Invoice, OK") << HeldDialogChoice{
            [](ShellTestProgram& program) {
                program.state.keys.orderNumber = kSampleOrder;
                program.state.keys.orderDialogMode = OrderDialogMode::Update;
                ShowInvoiceDialog(program.state, program.window.get());
            },
            QStringLiteral("frmInvoice"),
            [](QDialog& dialog) {
                control<QLineEdit>(dialog, "txtInvoiceNumber")->setText(QStringLiteral("INV-77"));
            },
            clickIn("cmdOK")};
        QTest::newRow("Update Expense Transaction, Show Inactive Payees")
            << HeldDialogChoice{changing([](CurrentKeys&) {},
                                         [](ShellTestProgram& program) {
                                             program.state.books.currentAccountType = kExpenseType;
                                             program.state.books.currentTransaction = 1;
                                             showLoaded<TransactionDialog>(program);
                                         }),
                                QStringLiteral("frmUpdateTransaction"),
                                {},
                                clickIn("chkInactive")};
    }
    void aRefusedChoiceInADialogKeepsWhatItShowed() {
        QFETCH(HeldDialogChoice, choice);
        QVERIFY(startFor({}));
        bool isShown = false;
        QString title;
        QStringList before;
        QStringList after;
        std::chrono::milliseconds gap{};
        program_->state.runDialog = [&](QDialog& dialog) {
            if (dialog.objectName() != choice.dialog || isShown) {
                return int(QDialog::Rejected);
            }
            isShown = true;
            if (choice.arrange) {
                choice.arrange(dialog);
            }
            title = dialog.windowTitle();
            before = shownState(dialog, program_->state);
            OtherProgramsWrite held(companyPath(), OtherProgramsWrite::Hold::WholeFile);
            program_->messages.whenShown = [&held](const ScriptedMessages::Shown&) {
                held.letGo();
            };
            gap = longestGap([&] { choice.choose(dialog); });
            program_->messages.whenShown = nullptr;
            after = shownState(dialog, program_->state);
            return int(QDialog::Rejected);
        };
        choice.open(*program_);
        QVERIFY(isShown);
        QVERIFY2(gap < kLongestWindowGap, qPrintable(QStringLiteral("%1 ms").arg(gap.count())));
        QCOMPARE(program_->messages.shown().size(), 1);
        QCOMPARE(program_->messages.last().text, kDatabaseBusyText);
        QCOMPARE(program_->messages.last().title, title);
        QCOMPARE(after, before);
        QVERIFY(!program_->state.isBusy());
    }
};

OVRA_TEST(WindowsUnderHoldTest)

#include "WindowsUnderHoldTest.moc"
