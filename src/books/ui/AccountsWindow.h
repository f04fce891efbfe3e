#pragma once

#include "books/AccountTree.h"
#include "core/ui/ChildWindow.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ovra {

// frmAccounts: the accounts of one type, each followed by its subaccounts, with Add, Change and
// Delete through the account dialog.
class AccountsWindow final : public ChildWindow {
    Q_OBJECT
public:
    AccountsWindow(AppState& state, ChildWindowHost& host);

    // Shows the type CurrentAccountType names and lists it again, so that what the window shows
    // and the type the account dialog writes never differ.
    void showAccountType();

protected:
    void loaded() override;

private:
    static bool isListedType(int type);
    void typeClicked(int type);
    // Lists the shown type's accounts again, as the window shows them.
    void loadAccounts();
    // Reads the type's accounts beside the window and shows them, the type's option and Show
    // Inactive ticked as they are read. Refused, the window keeps the list, the choices and the
    // type (CurrentAccountType) it showed.
    void listAccounts(int type, bool includeInactive);
    // The options, Show Inactive and CurrentAccountType as the list shows them.
    void showChoices(int type, bool includeInactive);
    void showAccounts(int type, bool includeInactive, std::vector<AccountTreeEntry> entries);
    void selectAccount();
    void selectEntry(AccountTreeEntry::Level level, qint64 number);
    void showInactiveClicked();
    void addClicked();
    void changeClicked();
    void deleteClicked();
    void closeClicked();
    bool runAccountDialog();
    const AccountTreeEntry* selectedEntry() const;
    void selectAfterRemoval(int position);

    std::vector<AccountTreeEntry> entries_; // one per line of lstAccounts
    int shownType_ = 0;                     // the type lstAccounts lists
    bool isInactiveShown_ = false;

    QGroupBox* fraAccountType;
    QRadioButton* optAccountType_0;
    QRadioButton* optAccountType_1;
    QLabel* lblAccounts;
    QListWidget* lstAccounts;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QCheckBox* chkShowInactiveAccounts;
};

} // namespace ovra
