#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace ovra {

class AppState;

// frmShowTrans: one item (CurrentItemNumber; below 1 none) and all of its inventory
// transactions, newest first, the newest selected. It reads and changes nothing else.
class ItemTransactionsDialog final : public QDialog {
    Q_OBJECT
public:
    ItemTransactionsDialog(AppState& state, QWidget* parent);

    // Shows the item and its transactions, read beside the window. False when the read was
    // refused (the user has been told): the dialog must not show.
    bool load(AppState& state);

private:
    QLabel* lblItemNumberCaption;
    QLabel* lblItemNumber;
    QLabel* lblItemCaption;
    QLabel* lblItem;
    QLabel* lblInventoryTransactions;
    QListWidget* lstTransactions;
    QPushButton* cmdClose;
};

// Shows the transactions of keys.itemNumber, modally.
void showItemTransactions(AppState& state, QWidget* parent);

} // namespace ovra
