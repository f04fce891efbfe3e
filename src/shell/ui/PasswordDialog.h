#pragma once

#include "core/WindowModes.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmPassword: signs a user in (PasswordMode::SignIn), has the administrator type his password
// again (AdministratorAccess), or adds, changes and deletes the user of slot SelectedSecurityID
// (UserSlot). A stored password is never shown: UserSlot says whether one is set, and a password
// typed there replaces it.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    PasswordDialog(AppState& state, QWidget* parent = nullptr);

    // Reads what the dialog shows beside the window. False when the dialog is not to show: its
    // read was refused (the user was told) or the program ended meanwhile. The sign-in shows all
    // the same after a refusal, without its notice of the administrator's missing password.
    bool load();

    // True once Cancel at the sign-in or the third refused sign-in ended the program; the caller
    // ends it when the dialog has closed.
    bool hasEndedProgram() const { return hasEndedProgram_; }
    // The name saved for a user slot, empty after a delete.
    const QString& savedUserName() const { return savedUserName_; }

    void reject() override;

private:
    void build();
    void SetColors();
    bool loadSignIn();
    bool loadUserSlot();
    void okClicked();
    void signIn();
    void checkAdministrator();
    void saveUserSlot();
    void deleteClicked();
    void rememberUserId(const QString& userId);
    void refused(const QString& title, const QString& text);

    AppState& state_;
    PasswordMode mode_;
    int slot_ = 0;
    int failures_ = 0;
    bool hasStoredPassword_ = false;
    bool hasEndedProgram_ = false;
    QString savedUserName_;

    QLabel* lblNoAdministratorPassword;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblUserID;
    QLineEdit* txtUserID;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLabel* lblCaseSensitive;
    QLabel* lblPasswordSet;
    QCheckBox* chkRemovePassword;
    QPushButton* cmdDelete;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* lblPressF1;
};

// SignInUser: signs the administrator in silently while the administrator has no password,
// otherwise shows the sign-in dialog. Returns once a user is signed in; throws ProgramEnded when
// the user ends the program at the dialog.
void SignInUser(AppState& state, QWidget& parent);
// The sign-in dialog alone: frmPassword signing in, through the program's dialog runner.
void ShowSignInDialog(AppState& state, QWidget* parent);

// The administrator re-check before Security Control: true when the administrator's password was
// typed, false on Cancel.
bool ConfirmAdministrator(AppState& state, QWidget* parent);

} // namespace ovra
