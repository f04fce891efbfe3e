#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace ovra {

class AppState;

// frmOrderSizes: the active sizes in their order; each step of the scroll bar moves the selected
// size one place. Close, after a move, numbers the sizes 1 to n in list order and gives every
// item its size's new number. Opened from the menu, the main window closes the open child window
// first and shows the home screen afterwards.
class SizeOrderDialog final : public QDialog {
    Q_OBJECT
public:
    SizeOrderDialog(AppState& state, QWidget* parent);

    // IsSizeOrderChanged: the user moved a size.
    bool isSizeOrderChanged() const { return isSizeOrderChanged_; }

    void reject() override;

private:
    void loadSizes();
    void sizeClicked();
    void orderChanged(int value);
    void closeClicked();

    AppState& state_;
    bool isSizeOrderChanged_ = false;
    int position_ = 1; // the selected size's place, counted from 1

    QLabel* lblSizes;
    QListWidget* lstSizes;
    QScrollBar* vscOrder;
    QLabel* lblChangeListOrder;
    QPushButton* cmdClose;
};

} // namespace ovra
