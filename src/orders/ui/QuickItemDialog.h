#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;
class ItemPickerControls;

// frmQuick, "Update Quick Item Button": the caption and the item of the quick item button
// keys.quickButtonIndex (1 to 20) of the order dialog's line editor. The buttons live in the
// options, which the dialog reads again as it opens (keeping changes the options window has not
// saved) and stores on OK and Delete; a button whose item is gone is freed and stored at once.
// keys.isDialogCancelled is left alone: the options window shows the button's caption afterwards
// whatever happened.
class QuickItemDialog : public QDialog {
    Q_OBJECT
public:
    QuickItemDialog(AppState& state, QWidget* parent);

    // Shows the button's caption and its item in the lists, read beside the window. False when the
    // dialog is not to show: the read was refused (the user was told) or the program ended
    // meanwhile.
    bool load();

private:
    void okClicked();
    void deleteClicked();
    void storeButtons();

    AppState& state_;
    int button_;
    ItemPickerControls* picker_;
    QLabel* lblQuickName;
    QLabel* lblQuickNameLimit;
    QLineEdit* txtQuickName;
    QLabel* lblLines;
    QLabel* lblStyles;
    QLabel* lblItems;
    QLabel* lblItemNumber;
    QLabel* lblColor;
    QLabel* lblSize;
    QLabel* lblSortBy;
    QPushButton* cmdClear;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// The options window's way in (registered as WindowId::QuickItem).
void ShowQuickItemDialog(AppState& state, QWidget* parent);

} // namespace ovra
