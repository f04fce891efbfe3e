#pragma once

#include "products/CatalogueQueries.h"

#include <QDialog>
#include <vector>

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

    // Lists the sizes, read beside the window. False when the read was refused (the user has
    // been told): the dialog must not show.
    bool load();

    // IsSizeOrderChanged: the user moved a size.
    bool isSizeOrderChanged() const { return isSizeOrderChanged_; }

    void reject() override;

private:
    void showSizes(const std::vector<SizeEntry>& sizes);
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
