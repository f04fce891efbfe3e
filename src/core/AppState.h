#pragma once

#include "core/OptionValues.h"
#include "core/UserRights.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Messages.h"

#include <QString>
#include <array>
#include <memory>

namespace ovra {

// Folders the program works in. Texts end in '/'.
struct ProgramPaths {
    QString programPath;  // the running program's folder (help, licence, installation files)
    QString dataPath;     // the company's data folder
    QString installPath;  // parent of a data folder named Data/, else the data folder itself
    QString graphicsPath; // installPath + "Graphics/"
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
    QString editMode;               // EditMode: "A" add, "C" change, other letters per dialog
    bool isDialogCancelled = false; // IsDialogCancelled
    qint64 customerNumber = 0;
    qint64 orderNumber = 0;
    qint64 itemNumber = 0;
    qint64 accountNumber = 0;
    qint64 subaccountNumber = 0;
    QString passwordMode;           // PasswordMode of the sign-in dialog: "S", "A" or "U"
    QString reportKind;             // ReportKind
};

// Start-up modes.
struct StartUpState {
    QString startUpFlag = QStringLiteral("Y"); // StartUpFlag
    QString backupMode;                        // BackupMode: "B", "R" or "D"
    bool isDataDriveMissing = false;           // IsDataDriveMissing
    bool isNewDatabase = false;                // IsNewDatabase
    bool isBackupReminderDue = false;          // IsBackupReminderDue
    double databaseVersion = 0;                // DatabaseVersion
};

constexpr int kChildWindowCount = 27;

struct WindowState {
    std::array<bool, kChildWindowCount + 1> openWindowFlags{}; // index 1..27
    int currentWindowIndex = 0;                                // CurrentWindowIndex
    bool isLoadingControls = false;                            // IsLoadingControls
};

// Everything the windows share, created once by main() and passed by reference. Tests make their
// own.
class AppState {
public:
    AppState(Messages& messages, const Clock& clock) : messages(messages), clock(clock) {}

    Messages& messages;
    const Clock& clock;

    ProgramPaths paths;
    OptionValues options;
    CurrentUser user;
    CurrentKeys keys;
    StartUpState startUp;
    WindowState windows;

    std::unique_ptr<Database> companyDatabase; // CompanyDatabase
    std::unique_ptr<Database> zipCodeDatabase; // ZipCodeDatabase

    // The busy state: counted, so a nested wait does not end an outer one.
    int busyDepth = 0;
    bool isBusy() const { return busyDepth > 0; }

    Database& company() { return *companyDatabase; }
};

} // namespace ovra
