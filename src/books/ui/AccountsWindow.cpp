/*
 * Lists the income or expense accounts and their subaccounts in the order LoadAccountTree gives,
 * and runs adding, changing and deleting them. entries_ is kept in step with the list widget's
 * rows, so one row number indexes both. shownType_ and isInactiveShown_ record what the list
 * holds, and loadAccounts reloads exactly that. The type and inactive choices are written to the
 * shared bookkeeping state through showChoices, and the account dialog reads them there. After the
 * dialog saves, the window reloads and selects the row the dialog left in the state.
 */
#include "books/ui/AccountsWindow.h"

#include "books/AccountTypes.h"
#include "books/Refusal.h"
#include "books/ui/AccountDialog.h"
#include "books/ui/BookkeepingControls.h"
#include "core/AppState.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ovra {

AccountsWindow::AccountsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Accounts, Placement::Centred) {
    setObjectName(QStringLiteral("frmAccounts"));
    setWindowTitle(QStringLiteral("Accounts"));

    const OptionFrame types = makeAccountTypeFrame(this, false);
    fraAccountType = types.frame;
    optAccountType_0 = types.first;
    optAccountType_1 = types.second;
    lblAccounts = makeNamed<QLabel>(QStringLiteral("lblAccounts"), this,
                                    QStringLiteral("Accounts and Subaccounts"));
    lblAccounts->setAlignment(Qt::AlignCenter);
    lstAccounts = makeNamed<QListWidget>(QStringLiteral("lstAccounts"), this);
    lstAccounts->setFont(FixedPitchFont());
    lstAccounts->setUniformItemSizes(true);
    lstAccounts->setMinimumSize(300, 300);
    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    setEscapeButton(cmdClose);
    chkShowInactiveAccounts = makeNamed<QCheckBox>(QStringLiteral("chkShowInactiveAccounts"), this,
                                                   QStringLiteral("Show Inactive Accounts"));
    setBold(lblAccounts, true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdChange, cmdDelete}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* listAndButtons = new QHBoxLayout;
    listAndButtons->addWidget(lstAccounts, 1);
    listAndButtons->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraAccountType);
    layout->addWidget(lblAccounts);
    layout->addLayout(listAndButtons, 1);
    layout->addWidget(chkShowInactiveAccounts);

    // toggled fires for the button turned off as well as the one turned on. Only the one turned on
    // lists, so a switch of type reads once.
    connect(optAccountType_0, &QRadioButton::toggled, this,
            reportingErrors(this, state_.messages, [this](bool on) {
                if (on) {
                    typeClicked(kExpenseType);
                }
            }));
    connect(optAccountType_1, &QRadioButton::toggled, this,
            reportingErrors(this, state_.messages, [this](bool on) {
                if (on) {
                    typeClicked(kIncomeType);
                }
            }));
    connect(chkShowInactiveAccounts, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, [this] { showInactiveClicked(); }));
    connect(lstAccounts, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    // Enter on the list opens the same change as a double click or the Change button.
    onEnterKey(lstAccounts, reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdAdd, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addClicked(); }));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteClicked(); }));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeClicked(); }));

    SetColors(state_.options, *this, {optAccountType_0, optAccountType_1, chkShowInactiveAccounts},
              {fraAccountType, lblAccounts});
}

// When the window opens, only active accounts of the current type are listed. If readOpening is
// refused, the list is left unfilled; a type that is neither income nor expense shows an empty
// list without a read.
void AccountsWindow::loaded() {
    const int type = state_.books.currentAccountType;
    std::vector<AccountTreeEntry> entries;
    if (isListedType(type) && !readOpening([&entries, type](Database& db) {
            entries = LoadAccountTree(db, type, InactiveRows::LeftOut);
        })) {
        return;
    }
    showAccounts(type, false, std::move(entries));
}

// Lists the type the state holds now, with the inactive box as it stands.
void AccountsWindow::showAccountType() {
    runReportingErrors(this, state_.messages, [this] {
        listAccounts(state_.books.currentAccountType, chkShowInactiveAccounts->isChecked());
    });
}

void AccountsWindow::typeClicked(int type) {
    listAccounts(type, chkShowInactiveAccounts->isChecked());
}

// Reloads the same type and inactive setting the list already shows, after a save or after a row
// is found gone.
void AccountsWindow::loadAccounts() {
    listAccounts(shownType_, isInactiveShown_);
}

bool AccountsWindow::isListedType(int type) {
    return type == kIncomeType || type == kExpenseType;
}

void AccountsWindow::listAccounts(int type, bool includeInactive) {
    std::vector<AccountTreeEntry> entries;
    if (isListedType(type)) {
        // The account dialog writes the type the window shows: refused, both stay as they were.
        if (!readBeside(
                [&entries, type, includeInactive](Database& db) {
                    entries = LoadAccountTree(
                        db, type, includeInactive ? InactiveRows::Listed : InactiveRows::LeftOut);
                },
                [this] { showChoices(shownType_, isInactiveShown_); })) {
            return;
        }
    }
    // A type that is neither income nor expense clears the list without a read.
    showAccounts(type, includeInactive, std::move(entries));
}

void AccountsWindow::showChoices(int type, bool includeInactive) {
    // The type goes into the shared state, where the account dialog reads it for its title and its
    // save.
    state_.books.currentAccountType = type;
    // The blockers stop setChecked from firing toggled, which would call typeClicked and list
    // again.
    const QSignalBlocker expense(optAccountType_0);
    const QSignalBlocker income(optAccountType_1);
    if (type == kIncomeType) {
        optAccountType_1->setChecked(true);
    } else if (type == kExpenseType) {
        optAccountType_0->setChecked(true);
    }
    // setChecked does not emit clicked, so the box needs no blocker.
    chkShowInactiveAccounts->setChecked(includeInactive);
}

void AccountsWindow::showAccounts(int type, bool includeInactive,
                                  std::vector<AccountTreeEntry> entries) {
    shownType_ = type;
    isInactiveShown_ = includeInactive;
    showChoices(type, includeInactive);
    lstAccounts->clear();
    // entries_ is replaced as the rows are rebuilt, keeping row i and entries_[i] the same entry.
    entries_ = std::move(entries);
    for (const AccountTreeEntry& entry : entries_) {
        auto* item = new QListWidgetItem(AccountListLine(entry), lstAccounts);
        item->setData(Qt::UserRole, entry.number);
    }
    // The first row is selected so that Change and Delete work without a click.
    if (lstAccounts->count() > 0) {
        lstAccounts->setCurrentRow(0);
    }
}

// The level is compared as well as the number, so an account and a subaccount with equal numbers
// are told apart. With no match, the selection stays as it was.
void AccountsWindow::selectEntry(AccountTreeEntry::Level level, qint64 number) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].level == level && entries_[i].number == number) {
            lstAccounts->setCurrentRow(int(i));
            return;
        }
    }
}

void AccountsWindow::selectAccount() {
    if (state_.books.accountLevel == AccountLevel::Subaccount) {
        selectEntry(AccountTreeEntry::Level::Subaccount, state_.keys.subaccountNumber);
    } else {
        selectEntry(AccountTreeEntry::Level::Account, state_.keys.accountNumber);
    }
}

// A row can be current without being selected, and only a selected row counts. The pointer points
// into entries_ and is good only until the next reload.
const AccountTreeEntry* AccountsWindow::selectedEntry() const {
    const int row = lstAccounts->currentRow();
    if (row < 0 || !lstAccounts->currentItem()->isSelected()) {
        return nullptr;
    }
    return &entries_[std::size_t(row)];
}

void AccountsWindow::showInactiveClicked() {
    const AccountTreeEntry* selected = selectedEntry();
    // The level and number are copied before listAccounts replaces entries_, which would leave the
    // selected pointer dangling, so the same entry can be selected again after the reload.
    const auto level = selected ? selected->level : AccountTreeEntry::Level::Account;
    const qint64 number = selected ? selected->number : -1;
    listAccounts(shownType_, chkShowInactiveAccounts->isChecked());
    selectEntry(level, number);
}

// True only when the dialog saved. A row deleted by another user is warned about and the list
// reloaded to drop it; a refused read has already been reported, so it is only false.
bool AccountsWindow::runAccountDialog() {
    AccountDialog dialog(state_, this);
    if (!dialog.load()) {
        if (dialog.isRowMissing()) {
            const Refusal gone = RecordDeletedRefusal();
            state_.messages.warning(gone.text, gone.title);
            loadAccounts();
        }
        return false;
    }
    RunModal(state_, dialog);
    // The dialog's constructor sets the cancelled flag, and only its successful OK clears it.
    return !state_.keys.isDialogCancelled;
}

void AccountsWindow::addClicked() {
    // The edit mode must be set before the dialog is built, since load and okClicked read it.
    state_.keys.editMode = EditMode::Add;
    if (runAccountDialog()) {
        loadAccounts();
        // The saved row is selected, found by the level and numbers the dialog left in the state.
        selectAccount();
    }
}

void AccountsWindow::changeClicked() {
    state_.keys.editMode = EditMode::Change;
    const AccountTreeEntry* selected = selectedEntry();
    if (!selected) {
        return;
    }
    // Only the Gross Sales account itself is refused; its subaccounts can still be changed.
    if (!selected->isSubaccount() && selected->number == kGrossSalesAccount) {
        state_.messages.warning(QStringLiteral("Cannot change the Gross Sales Account."),
                                QStringLiteral("Change Not Allowed"));
        return;
    }
    // For a subaccount, accountNumber is its parent's number and subaccountNumber its own; for an
    // account, subaccountNumber is 0.
    state_.books.accountLevel =
        selected->isSubaccount() ? AccountLevel::Subaccount : AccountLevel::Account;
    state_.keys.accountNumber = selected->accountNumber;
    state_.keys.subaccountNumber = selected->isSubaccount() ? selected->number : 0;
    if (runAccountDialog()) {
        loadAccounts();
        selectAccount();
    }
}

void AccountsWindow::deleteClicked() {
    const AccountTreeEntry* selected = selectedEntry();
    if (!selected) {
        return;
    }
    const QString notAllowed = QStringLiteral("Delete Not Allowed");
    const bool isSubaccount = selected->isSubaccount();
    if (!isSubaccount && selected->number == kGrossSalesAccount) {
        state_.messages.warning(QStringLiteral("Cannot delete the Gross Sales Account."),
                                notAllowed);
        return;
    }
    // The row and its text are taken while the selection still points at the row to delete.
    const int position = lstAccounts->currentRow();
    const QString line = lstAccounts->currentItem()->text();
    const bool confirmed =
        isSubaccount
            ? state_.messages.question(
                  QStringLiteral("Are you sure you want to delete this Subaccount?\n\n") +
                      line.mid(5),
                  QStringLiteral("Delete Subaccount?"))
            : state_.messages.question(
                  QStringLiteral("Are you sure you want to delete this Account?\n\n") + line,
                  QStringLiteral("Delete Account?"));
    if (!confirmed) {
        return;
    }
    AccountDeletion outcome = AccountDeletion::Deleted;
    if (isSubaccount) {
        outcome = DeleteSubaccount(state_.company(), selected->number);
        if (outcome == AccountDeletion::InUse) {
            state_.messages.warning(
                QStringLiteral("Cannot delete Subaccount with recorded transactions."), notAllowed);
            return;
        }
    } else {
        // Deleting the only row left is refused before the database is touched.
        if (lstAccounts->count() == 1) {
            state_.messages.warning(QStringLiteral("Cannot delete the last Account."), notAllowed);
            return;
        }
        // Subaccounts are listed right below their account, so a subaccount on the next row means
        // this account still has one. An account on row 2 with a subaccount on row 3 is refused.
        const std::size_t below = std::size_t(position) + 1;
        if (below < entries_.size() && entries_[below].isSubaccount()) {
            state_.messages.warning(QStringLiteral("Must delete Subaccount first."), notAllowed);
            return;
        }
        outcome = DeleteAccount(state_.company(), selected->number);
        if (outcome == AccountDeletion::InUse) {
            state_.messages.warning(
                QStringLiteral("Cannot delete Account with recorded transactions."), notAllowed);
            return;
        }
    }
    // Another user deleted the row first: the warning is shown and the list reloaded instead of a
    // single row being removed.
    if (outcome == AccountDeletion::AlreadyGone) {
        const Refusal gone = RecordDeletedRefusal();
        state_.messages.warning(gone.text, gone.title);
        loadAccounts();
        return;
    }
    // The row leaves the widget and entries_ together, keeping them in step without a reload.
    delete lstAccounts->takeItem(position);
    entries_.erase(entries_.begin() + position);
    selectAfterRemoval(position);
}

void AccountsWindow::selectAfterRemoval(int position) {
    // The row that took the removed row's place is selected, or else the one above it. Removing
    // row 4 of five selects the new last row, row 3.
    if (position < lstAccounts->count()) {
        lstAccounts->setCurrentRow(position);
    } else if (position > 0) {
        lstAccounts->setCurrentRow(position - 1);
    } else if (lstAccounts->count() > 0) {
        lstAccounts->setCurrentRow(0);
    }
}

void AccountsWindow::closeClicked() {
    // The window closes first, then the home screen is shown in its place.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
