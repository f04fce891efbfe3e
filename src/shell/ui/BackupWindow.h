#pragma once

#include "core/WindowModes.h"
#include "core/ui/ChildWindow.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ovra {

// frmBackup, child window 2: backs the company database up to a folder (BackupMode::BackUp),
// restores it from one (Restore), or moves the program to another data folder (ChangeDataDrive).
// Folders are typed or chosen with the system's folder dialog.
class BackupWindow : public ChildWindow {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> signIn;         // SignInUser
        std::function<void()> showHomeScreen; // after every finished mode
        // The system's folder dialog; tests replace it.
        std::function<QString(const QString& start)> chooseFolder;
    };

    BackupWindow(AppState& state, ChildWindowHost& host, Hooks hooks);

private:
    void SetColors();
    void showMode();
    // The least width of the folder and the path.
    int pathWidth() const;
    void folderChanged();
    void browse();
    void okClicked();
    void cancelClicked();
    void finish(bool signInAgain);

    Hooks hooks_;
    BackupMode mode_;

    QLabel* lblFrom;
    QLabel* lblPathDesc;
    QLabel* lblDirectory;
    QLineEdit* Dir1;
    QPushButton* cmdBrowse;
    QLabel* lblDatabase;
    QListWidget* lstDatabase;
    QListWidget* File1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
