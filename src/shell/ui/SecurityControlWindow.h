#pragma once

#include "shell/UserAdministration.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ovra {

class AppState;

// frmSecurityControl: the administrator's grid over the ten user slots. Each slot shows its
// user's name on a button that opens the user dialog, the last sign-in and sign-out, and the
// user's rights of one menu page as boxes; a click on a box is stored at once.
class SecurityControlWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 9;
    static constexpr int kSlots = 10;

    SecurityControlWindow(AppState& state, QWidget* parent = nullptr);

    // Reads the users beside the window and shows their names and the Update menu's page. False
    // when the window is not to show: the read was refused (the user was told) or the program
    // ended meanwhile.
    bool load();

private:
    void build();
    void SetColors();
    // Reads the users again for the page chosen; refused, the page shown stays.
    void pageChosen();
    void showPage(const std::vector<UserSlot>& users);
    void boxClicked(int box, bool ticked);
    void slotClicked(int slot);

    AppState& state_;
    int firstRight_ = 0;
    int shownPage_ = -1;

    QListWidget* lstMenuOptions;
    QLabel* menuOptionsCaption_;
    QLabel* addUserHint_;
    QLabel* lblSelectedMenu;
    std::array<QLabel*, kColumns + 2> lblTitle{};
    std::array<QPushButton*, kSlots> cmdWorker{};
    std::array<QLabel*, kSlots> lblTimeIn{};
    std::array<QLabel*, kSlots> lblTimeOut{};
    std::array<QCheckBox*, kSlots * kColumns> chkSecurity{};
    QPushButton* cmdClose;
};

} // namespace ovra
