#pragma once

#include "core/BookkeepingState.h"
#include "core/BoxesHoldingClose.h"
#include "core/HomeScreenContent.h"
#include "core/MailingState.h"
#include "core/OptionValues.h"
#include "core/PutOffWorkRetry.h"
#include "core/ReportCriteria.h"
#include "core/UserRights.h"
#include "core/WindowModes.h"
#include "platform/BackgroundReader.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"

#include <QColor>
#include <QString>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QUrl;

namespace ovra {

// Folders the program works in. Texts end in '/'.
struct ProgramPaths {
    QString programPath;  // the running program's folder (help, licence, installation files)
    QString dataPath;     // the company's data folder
    QString installPath;  // parent of a data folder named Data/, else the data folder itself
    QString graphicsPath; // installPath + "Graphics/"
    // The folder of the last file exported in this run, where the next export starts; never
    // stored.
    QString lastExportFolder;
};

// The signed-in user. No password is kept after sign-in.
struct CurrentUser {
    int securityId = 0;         // CurrentSecurityID: 1 is the administrator
    int selectedSecurityId = 0; // SelectedSecurityID: the slot a user dialog is editing
    QString userName;           // CurrentUserName
    QString userId;             // CurrentUserID
    QString securityString;     // CurrentSecurityString
    UserRights rights;
};

// Keys and modes that windows hand one another before a dialog opens.
struct CurrentKeys {
    EditMode editMode = EditMode::Change; // EditMode
    bool isDialogCancelled = false;       // IsDialogCancelled
    qint64 customerNumber = 0;
    QString newCustomerLastName; // NewCustomerLastName: the Add command's proposed last name
    qint64 orderNumber = 0;
    OrderDialogMode orderDialogMode = OrderDialogMode::Update; // OrderDialogMode
    qint64 itemNumber = 0;
    qint64 lineNumber = 0;  // CurrentLineNumber: the product line, not an order's line
    qint64 styleNumber = 0; // CurrentStyleNumber
    qint64 colorNumber = 0; // CurrentColorNumber
    qint64 sizeNumber = 0;  // CurrentSizeNumber
    qint64 accountNumber = 0;
    qint64 subaccountNumber = 0;
    // CurrentTransactionNumber of the inventory windows; the bookkeeping windows keep theirs as
    // the table keeps it (BookkeepingState::currentTransaction).
    qint64 transactionNumber = 0;
    // CurrentContactNumber: the contact the company and contact dialog changes; the new one's
    // number after it adds one.
    qint64 contactNumber = 0;
    int quickButtonIndex = 0; // QuickButtonIndex: the quick item button (1 to 20) being edited
    PasswordMode passwordMode = PasswordMode::SignIn;            // PasswordMode
    NumberPickerKind numberPickerMode = NumberPickerKind::Other; // NumberPickerMode
    ReportKind reportKind = ReportKind::None;                    // ReportKind
    // The order dialog in display mode (keys.orderDialogMode) from the receivables report:
    // only the paid date, or only the shipped status, ship date and shipping notes change. The
    // caller sets one before the dialog and clears it after; the dialog reports what it saved.
    bool isPaidOnlyMode = false;                     // IsPaidOnlyMode
    bool isShippedOnlyMode = false;                  // IsShippedOnlyMode
    bool isOrderPaidChanged = false;                 // IsOrderPaidChanged
    bool isOrderShippedChanged = false;              // IsOrderShippedChanged
    OrderNotesKind notesKind = OrderNotesKind::None; // NotesKind of frmNotes
    // What frmInvoice shows of keys.orderNumber's invoice when it opens.
    QString orderInvoiceNumber; // OrderInvoiceNumber
    QString orderCustomerPO;    // OrderCustomerPO
    QString orderInvoiceNotes;  // OrderInvoiceNotes
};

// Start-up modes.
struct StartUpState {
    StartUpStage startUpFlag = StartUpStage::Starting; // StartUpFlag
    BackupMode backupMode = BackupMode::None;          // BackupMode
    bool isDataDriveMissing = false;                   // IsDataDriveMissing
    bool isNewDatabase = false;                        // IsNewDatabase
    bool isBackupReminderDue = false;                  // IsBackupReminderDue
    double databaseVersion = 0;                        // DatabaseVersion
    // The card key file's problem is told once a run on a data folder, at the first order whose
    // card number cannot be opened.
    bool isCardKeyProblemTold = false;
    // A zip-code database with objects the program does not make is told once a run, and not
    // used: city and state are typed.
    bool isZipCodeProblemTold = false;
    // The settings record's data folder is the one of this start, and a company database has
    // been opened in it before.
    bool isDataFolderInUse = false;
    // A data folder to start on instead of the settings record's: a change of data folder is
    // tried before it is remembered, and kept here for the run when it cannot be remembered.
    QString dataPathOverride;
    // How long a statement of the start waits for another program's lock (an upgrade or a
    // compaction writing a large company, another user's write) before the splash says it waits,
    // with End, and the start looks again from the event loop.
    std::chrono::milliseconds busyMoment{Database::kMoment};
    // Told, from the thread that did it, each time a company's file has been written out to its
    // disk before the program's first write there; tests watch it.
    std::function<void(const QString& file)> companyWrittenOut;
};

constexpr int kChildWindowCount = 27;

struct WindowState {
    std::array<bool, kChildWindowCount + 1> openWindowFlags{}; // index 1..27
    int currentWindowIndex = 0;                                // CurrentWindowIndex
    bool isLoadingControls = false;                            // IsLoadingControls
    // Waits of the window thread that a close of the main window must not cut short or come in the
    // middle of (WaitHoldingClose), nested ones counted.
    int waitsHoldingClose = 0;
};

// Everything the windows share, created once by main() and passed by reference. Tests make their
// own.
class AppState {
public:
    AppState(Messages& shown, const Clock& clock)
        : messages(shown, windows.waitsHoldingClose, waitsHoldingCloseEnded), clock(clock) {}

    // The messages every window shows, through `shown`; each box holds a close of the main
    // window while it is up.
    BoxesHoldingClose messages;
    const Clock& clock;

    ProgramPaths paths;
    OptionValues options;
    // The options as this program last read them from the store or wrote them to it.
    OptionValues optionsAsStored;
    // Paints the main window in the loaded colour; set by the main window.
    std::function<void(const QColor&)> applyMainScreenColor;
    CurrentUser user;
    CurrentKeys keys;
    StartUpState startUp;
    WindowState windows;
    BookkeepingState books;
    ReportCriteria criteria;
    CustomerReportHandOver customerReport;
    MailingState mailing;
    // What the home screen last read of the company open, shown again while another program keeps
    // it from being read; nothing before the first read.
    std::optional<HomeScreenContent> homeScreenRead;

    std::unique_ptr<Database> companyDatabase; // CompanyDatabase
    std::unique_ptr<Database> zipCodeDatabase; // ZipCodeDatabase
    // The reports' fills read the company through a connection of their own on a thread of their
    // own (readCompanyOffWindowThread). Declared after the company's connection, so that it closes
    // first however the program ends.
    BackgroundReader companyReader;
    // What the company's connection still owed the company when Back Up or Restore closed it (a
    // record lock's release another program put off), for the connection opened next on the
    // same file.
    Database::DeferredWork companyWorkPutOff;
    // Tries again what the company's connection keeps put off, while it is open.
    PutOffWorkRetry companyWorkRetry{[this] { return companyDatabase.get(); },
                                     [this] { return isBusy(); }};
    // How long a statement on the company waits for another program's lock once the start is
    // over (the busy cursor shows the wait).
    std::chrono::milliseconds busyTimeout{Database::kDefaultBusyTimeout};

    // The busy state: counted, so a nested wait does not end an outer one.
    int busyDepth = 0;
    bool isBusy() const { return busyDepth > 0; }

    // What start-up asks of the main window; set by the main window, empty without one.
    std::function<void()> disableMainMenus;         // DisableMainMenus
    std::function<void()> enableMainMenus;          // EnableMainMenus
    std::function<void()> fillFontSizeBox;          // fills cmbFontSize
    std::function<void(bool busy)> showBusyPointer; // hourglass while busy, arrow after
    std::function<void(const QString& caption)> setMainWindowCaption;
    // Says on the splash what the start-up is busy with while it takes long (the empty text: the
    // splash's own line); empty once the splash has gone.
    std::function<void(const QString& notice)> showStartUpNotice;
    // While the start-up waits for another program: lets the splash paint and answer for a moment,
    // saying whom it waits for beside an End button. False once the user has chosen End. Empty
    // without a splash, but for the start run again after a back-up, a restore or a change of
    // data folder, which asks the user instead (see WaitingWithoutSplash).
    std::function<bool(const QString& notice)> waitOnStartUp;
    // Runs a modal dialog and returns its result; tests replace it. Empty means QDialog::exec().
    std::function<int(QDialog&)> runDialog;
    // Called when the last wait holding a close (WaitHoldingClose) has ended; set by the main
    // window, which waits for it before it closes the company.
    std::function<void()> waitsHoldingCloseEnded;
    // Hands a web address or mailto: link to the desktop; tests replace it. Empty means
    // QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    // The printer the report windows print on, by its name; at first the system's default.
    QString currentPrinterName;
    // Opens a printer by name for one print job (an empty name: the system's default), null when
    // it is not installed; tests replace it to print into PDF files. Empty means the installed
    // printers.
    std::function<std::unique_ptr<QPrinter>(const QString& printerName)> openPrinter;

    Database& company() { return *companyDatabase; }
    // Closes the company's connection, the fills' own connection first: no connection of the
    // program reads the company once it is closed or while it is opened again. What the company's
    // connection keeps put off is tried no more.
    void closeCompanyDatabase() {
        companyReader.close();
        companyWorkRetry.stop();
        companyDatabase.reset();
        homeScreenRead.reset();
    }
};

} // namespace ovra
