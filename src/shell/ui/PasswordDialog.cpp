/*
 * One dialog serves three modes, taken from state.keys.passwordMode when it is built: signing in,
 * confirming the administrator, and editing a user slot. load() hides the fields a mode does not
 * use and reads the company. OK validates the input, then hands off to signIn, checkAdministrator
 * or saveUserSlot. The outcome reaches callers through state.keys.isDialogCancelled, which starts
 * true and is cleared only on success, and through hasEndedProgram_ for the sign-in. SignInUser,
 * ShowSignInDialog and ConfirmAdministrator set the mode before they build the dialog, because the
 * constructor reads it.
 */
#include "shell/ui/PasswordDialog.h"

#include "core/AppState.h"
#include "core/SettingsRecord.h"
#include "core/SignIn.h"
#include "core/WaitForWindow.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TabOrder.h"
#include "platform/Paths.h"
#include "platform/ProgramEnded.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "shell/UserAdministration.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Only signIn counts failures: the first and second wrong checks warn and allow a retry, and the
// third ends the program. checkAdministrator allows unlimited retries.
constexpr int kAllowedFailures = 3;

// AdministratorAccess breaks out to the fallback, so any value not listed also gets the
// administrator title.
QString titleOf(PasswordMode mode) {
    switch (mode) {
    case PasswordMode::SignIn:
        return QStringLiteral("User Login");
    case PasswordMode::UserSlot:
        return QStringLiteral("Update User");
    case PasswordMode::AdministratorAccess:
        break;
    }
    return QStringLiteral("Administrator Access");
}

// Help topic per mode, passed to setHelpContext; it falls back the same way titleOf does.
int helpContextOf(PasswordMode mode) {
    switch (mode) {
    case PasswordMode::SignIn:
        return 2940;
    case PasswordMode::UserSlot:
        return 3360;
    case PasswordMode::AdministratorAccess:
        break;
    }
    return 3370;
}

} // namespace

// Mode and slot are copied once, so changes to state.keys or state.user after construction do not
// reach this dialog.
PasswordDialog::PasswordDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), mode_(state.keys.passwordMode),
      slot_(state.user.selectedSecurityId) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    build();
    // Starting as cancelled means that every close without success (Cancel, Escape, a failed load)
    // reads as cancelled. Only signIn, checkAdministrator, saveUserSlot and deleteClicked clear
    // it.
    state_.keys.isDialogCancelled = true;
    SetColors();
    setHelpContext(state_, *this, helpContextOf(mode_));
    setWindowTitle(titleOf(mode_));
}

bool PasswordDialog::load() {
    return mode_ == PasswordMode::UserSlot ? loadUserSlot() : loadSignIn();
}

// Every widget is built for all modes, and each load variant hides or disables the ones its mode
// does not use.
void PasswordDialog::build() {
    lblNoAdministratorPassword = makeNamed<QLabel>(
        QStringLiteral("lblNoAdministratorPassword"), this,
        QStringLiteral("No Administrator Password until Added in Security Control"));
    lblNoAdministratorPassword->setAlignment(Qt::AlignCenter);
    lblName = makeNamed<QLabel>(QStringLiteral("lblName"), this, QStringLiteral("User Name:"));
    txtName = makeLimitedBox(QStringLiteral("txtName"), this, kUserTextMaxLength);
    lblUserID = makeNamed<QLabel>(QStringLiteral("lblUserID"), this, QStringLiteral("User ID:"));
    txtUserID = makeLimitedBox(QStringLiteral("txtUserID"), this, kUserTextMaxLength);
    lblPassword =
        makeNamed<QLabel>(QStringLiteral("lblPassword"), this, QStringLiteral("Password:"));
    txtPassword = makeLimitedBox(QStringLiteral("txtPassword"), this, kUserTextMaxLength);
    lblCaseSensitive = makeNamed<QLabel>(QStringLiteral("lblCaseSensitive"), this,
                                         QStringLiteral("Case-Sensitive"));
    lblPasswordSet = makeNamed<QLabel>(QStringLiteral("lblPasswordSet"), this, QString());
    chkRemovePassword = makeNamed<QCheckBox>(QStringLiteral("chkRemovePassword"), this,
                                             QStringLiteral("Remove Password"));
    cmdDelete = makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("Delete"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    lblPressF1 =
        makeNamed<QLabel>(QStringLiteral("lblPressF1"), this, QStringLiteral("Press F1 for Help"));
    lblPressF1->setAlignment(Qt::AlignCenter);

    auto* fields = new QGridLayout;
    fields->addWidget(lblName, 0, 0);
    fields->addWidget(txtName, 0, 1);
    fields->addWidget(lblUserID, 1, 0);
    fields->addWidget(txtUserID, 1, 1);
    fields->addWidget(lblPassword, 2, 0);
    fields->addWidget(txtPassword, 2, 1);
    fields->addWidget(lblCaseSensitive, 3, 1);
    fields->addWidget(lblPasswordSet, 4, 1);
    fields->addWidget(chkRemovePassword, 5, 1);
    auto* buttons = makeSplitRow({cmdDelete}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNoAdministratorPassword);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(lblPressF1);
    // A fixed-size constraint lets the dialog shrink to fit once load hides rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtName, txtUserID, txtPassword});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &PasswordDialog::okClicked));
    // Cancel goes through the overridden reject, so the mode decides whether it ends the program
    // or only cancels.
    connect(cmdCancel, &QPushButton::clicked, this, &PasswordDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &PasswordDialog::deleteClicked));
}

void PasswordDialog::SetColors() {
    ovra::SetColors(state_.options, *this,
                    {lblNoAdministratorPassword, lblCaseSensitive, lblPasswordSet,
                     chkRemovePassword, lblPressF1},
                    {lblName, lblUserID, lblPassword});
}

// Serves both SignIn and AdministratorAccess. The name, delete, password-set and remove-password
// controls belong only to slot editing.
bool PasswordDialog::loadSignIn() {
    lblName->hide();
    txtName->hide();
    cmdDelete->hide();
    lblPasswordSet->hide();
    chkRemovePassword->hide();
    lblNoAdministratorPassword->hide();
    txtPassword->setEchoMode(QLineEdit::Password);
    const auto record = readSettingsRecord(paths::settingsFile());
    // With no settings record, the remembered user ID is empty.
    const QString lastUserId = record ? record->lastUserId.trimmed() : QString();
    if (mode_ == PasswordMode::SignIn) {
        // In sign-in mode, rejecting ends the program (see reject), so the button says so.
        cmdCancel->setText(QStringLiteral("End"));
        txtUserID->setText(lastUserId);
        // The user ID is prefilled, so tabbing starts at the password and wraps round to the user
        // ID.
        chainTabOrder({txtPassword, cmdOK, cmdCancel, txtUserID});
        // The notice alone needs the company: refused, the sign-in is still offered without it,
        // since the program has nothing to go back to but its end.
        bool hasPassword = true;
        // Any result other than Dropped carries on. If the read was refused, hasPassword stays
        // true and the no-password notice stays hidden.
        if (readCompanyForOpening(state_, *this, windowTitle(), [&hasPassword](Database& db) {
                hasPassword = administratorHasPassword(db);
            }) == OpeningRead::Dropped) {
            return false;
        }
        lblNoAdministratorPassword->setVisible(!hasPassword);
    } else {
        std::optional<UserSlot> administrator;
        // Here anything but a full read abandons the load, since there would be no administrator
        // ID to show.
        if (readCompanyForOpening(state_, *this, windowTitle(), [&administrator](Database& db) {
                administrator = readUserSlot(db, kAdministratorSlot);
            }) != OpeningRead::Read) {
            return false;
        }
        // Only the administrator's own password opens Security Control, whatever user ID this
        // computer remembers from its last sign-in.
        const QString administratorId = administrator->userId;
        // A remembered ID that matches the administrator's apart from case keeps its own spelling.
        // For example, a remembered "bob" against a stored "BOB" shows "bob". Otherwise the stored
        // ID is shown. The box is disabled, and checkAdministrator checks only the password.
        txtUserID->setText(lastUserId.compare(administratorId, Qt::CaseInsensitive) == 0
                               ? lastUserId
                               : administratorId);
        txtUserID->setEnabled(false);
    }
    txtPassword->setFocus();
    return true;
}

bool PasswordDialog::loadUserSlot() {
    lblNoAdministratorPassword->hide();
    // The administrator slot can be neither deleted nor given a different user ID.
    const bool isAdministrator = slot_ == kAdministratorSlot;
    cmdDelete->setEnabled(!isAdministrator);
    txtUserID->setEnabled(!isAdministrator);
    std::optional<UserSlot> slot;
    if (readCompanyForOpening(state_, *this, windowTitle(), [&slot, number = slot_](Database& db) {
            slot = readUserSlot(db, number);
        }) != OpeningRead::Read) {
        return false;
    }
    // saveUserSlot reads editMode to decide between adding and changing the slot.
    state_.keys.editMode = slot ? EditMode::Change : EditMode::Add;
    if (!slot) {
        cmdDelete->setEnabled(false);
    } else {
        txtName->setText(slot->userName);
        txtUserID->setText(slot->userId);
        hasStoredPassword_ = slot->hasPassword;
    }
    // For an empty slot, hasStoredPassword_ keeps its initial value.
    lblPasswordSet->setText(hasStoredPassword_
                                ? QStringLiteral("A password is set. Type a new one to replace it.")
                                : QStringLiteral("No password is set."));
    // Removing a password is offered only for the administrator slot, and only while it has one.
    chkRemovePassword->setVisible(isAdministrator && hasStoredPassword_);
    txtName->setFocus();
    return true;
}

void PasswordDialog::okClicked() {
    if (mode_ == PasswordMode::UserSlot) {
        saveUserSlot();
        return;
    }
    // The checks below apply only to the sign-in and administrator modes; slot editing returned
    // above.
    const QString userId = txtUserID->text().trimmed();
    if (userId.isEmpty()) {
        state_.messages.warning(QStringLiteral("Must enter User ID."),
                                QStringLiteral("No User ID"));
        txtUserID->setFocus();
        return;
    }
    // The comparison is exact and case-sensitive on the trimmed ID, so only that exact ID may go
    // on with an empty password.
    if (userId != QLatin1String(kAdministratorId) && txtPassword->text().trimmed().isEmpty()) {
        state_.messages.warning(QStringLiteral("Must enter Password."),
                                QStringLiteral("No Password"));
        txtPassword->setFocus();
        return;
    }
    if (mode_ == PasswordMode::SignIn) {
        signIn();
    } else {
        checkAdministrator();
    }
}

void PasswordDialog::signIn() {
    const QString userId = txtUserID->text().trimmed();
    SignInVerdict verdict;
    // The password is trimmed before checking, so leading and trailing spaces are never part of
    // it.
    if (!readCompanyForWindow(state_, *this,
                              [&verdict, userId, password = txtPassword->text().trimmed()](
                                  Database& db) { verdict = checkSignIn(db, userId, password); })) {
        return;
    }
    const SignInCheck check = verdict.check;
    if (check == SignInCheck::SignedIn) {
        // On success, state_.user is filled from the verdict with the current time to the second.
        // The ID is remembered only now, so a failed attempt never replaces the remembered one.
        signInChecked(state_.company(), verdict, state_.clock.nowToSecond(), state_.user);
        rememberUserId(userId);
        showSignedInUser(state_, state_.user.userName);
        state_.keys.isDialogCancelled = false;
        accept();
        return;
    }
    // Pre-increment: failures_ 1 and 2 warn and reselect the password, while 3 falls through to
    // end the program.
    if (++failures_ < kAllowedFailures) {
        if (check == SignInCheck::StoredPasswordDamaged) {
            refused(kDamagedStoredPasswordTitle, damagedStoredPasswordText(userId));
        } else {
            refused(QStringLiteral("User ID or Password Incorrect"),
                    QStringLiteral("Unable to authorize access.\n\nPlease try again.\n"));
        }
        return;
    }
    state_.messages.warning(QStringLiteral("Unable to authorize access.\n\nEnding Program!\n"),
                            QStringLiteral("User ID or Password Incorrect"));
    // Calls the base reject directly so the override does not run. ShowSignInDialog sees
    // hasEndedProgram_ and throws ProgramEnded.
    hasEndedProgram_ = true;
    QDialog::reject();
}

void PasswordDialog::checkAdministrator() {
    bool matches = false;
    bool damaged = false;
    if (!readCompanyForWindow(
            state_, *this,
            [&matches, &damaged, typed = txtPassword->text().trimmed()](Database& db) {
                matches = administratorPasswordMatches(db, typed);
                // The damage check runs only after a mismatch, so a damaged stored check gets its
                // own message instead of "Password Incorrect".
                damaged = !matches && administratorPasswordDamaged(db);
            })) {
        return;
    }
    if (!matches) {
        if (damaged) {
            refused(kDamagedStoredPasswordTitle,
                    damagedStoredPasswordText(QLatin1String(kAdministratorId)));
        } else {
            refused(QStringLiteral("Password Incorrect"),
                    QStringLiteral("Unable to authorize access.\n\nPlease try again.\n"));
        }
        return;
    }
    rememberUserId(txtUserID->text().trimmed());
    state_.keys.isDialogCancelled = false;
    accept();
}

void PasswordDialog::saveUserSlot() {
    // A checked box counts only while it is visible, that is, for an administrator slot that has a
    // password.
    const UserEntry entry{txtName->text(), txtUserID->text(), txtPassword->text(),
                          chkRemovePassword->isVisible() && chkRemovePassword->isChecked()};
    Database& db = state_.company();
    // checkUserEntry returns the first problem it finds. Any field other than name or user ID
    // sends the focus to the password box.
    if (const auto problem = checkUserEntry(db, slot_, entry, hasStoredPassword_)) {
        state_.messages.warning(problem->text, problem->title);
        QLineEdit* box = problem->field == UserField::Name     ? txtName
                         : problem->field == UserField::UserId ? txtUserID
                                                               : txtPassword;
        box->setFocus();
        return;
    }
    saveUser(db, slot_, entry, state_.keys.editMode == EditMode::Add);
    savedUserName_ = entry.userName.trimmed();
    // Editing the administrator slot also updates the name and ID held in state_.user and the
    // shown user name.
    if (slot_ == kAdministratorSlot) {
        state_.user.userName = savedUserName_;
        state_.user.userId = entry.userId.trimmed();
        showSignedInUser(state_, savedUserName_);
        // The warning appears only when a new password was typed; removing a password or leaving
        // it unchanged does not show it.
        if (!entry.password.trimmed().isEmpty()) {
            state_.messages.warning(
                QStringLiteral("You are the Administrator!  Remember your case-sensitive password "
                               "or you will not be able to run the program as the Administrator: "
                               "the program keeps only a check of it, from which nobody can read "
                               "it back."),
                QStringLiteral("Remember Your Case-Sensitive Password"));
        }
    }
    state_.keys.isDialogCancelled = false;
    accept();
}

void PasswordDialog::deleteClicked() {
    if (!state_.messages.question(QStringLiteral("Are you sure you want to delete the user?"),
                                  QStringLiteral("Delete User?"))) {
        return;
    }
    // The cancelled flag is cleared before deleteUser runs, and savedUserName_ is left empty for
    // the deleted slot.
    state_.keys.isDialogCancelled = false;
    deleteUser(state_.company(), slot_);
    savedUserName_.clear();
    accept();
}

// Qt's Escape key and the window's close both reach this override. In sign-in mode it marks the
// program as ended; in the other modes it only marks the dialog as cancelled.
void PasswordDialog::reject() {
    if (mode_ == PasswordMode::SignIn) {
        hasEndedProgram_ = true;
    } else {
        state_.keys.isDialogCancelled = true;
    }
    QDialog::reject();
}

// The user ID is saved with the data path into the same settings file that loadSignIn reads it
// from.
void PasswordDialog::rememberUserId(const QString& userId) {
    rememberLastUserId(paths::settingsFile(), userId, state_.paths.dataPath);
}

// Selecting the password means the next typing replaces it instead of appending to it.
void PasswordDialog::refused(const QString& title, const QString& text) {
    state_.messages.warning(text, title);
    txtPassword->setFocus();
    txtPassword->selectAll();
}

// When silentSignInRow yields a row, the administrator is signed in without any dialog. If the
// company read fails, it returns without signing in and without throwing.
void SignInUser(AppState& state, QWidget& parent) {
    state.keys.passwordMode = PasswordMode::SignIn;
    std::optional<Row> administrator;
    if (!readCompanyForWindow(state, parent, [&administrator](Database& db) {
            administrator = silentSignInRow(db);
        })) {
        return;
    }
    if (administrator) {
        signInSilently(state, *administrator);
    } else {
        ShowSignInDialog(state, &parent);
    }
}

// Throws ProgramEnded when the user ends or cancels the sign-in. A failed load returns quietly
// without showing the dialog.
void ShowSignInDialog(AppState& state, QWidget* parent) {
    state.keys.passwordMode = PasswordMode::SignIn;
    PasswordDialog dialog(state, parent);
    if (!dialog.load()) {
        return;
    }
    RunModal(state, dialog);
    if (dialog.hasEndedProgram() || state.keys.isDialogCancelled) {
        throw ProgramEnded("the user ended the program at the sign-in");
    }
}

// Returns true only after checkAdministrator accepts, and false when the load fails or the dialog
// is cancelled.
bool ConfirmAdministrator(AppState& state, QWidget* parent) {
    state.keys.passwordMode = PasswordMode::AdministratorAccess;
    PasswordDialog dialog(state, parent);
    if (!dialog.load()) {
        return false;
    }
    RunModal(state, dialog);
    return !state.keys.isDialogCancelled;
}

} // namespace ovra
