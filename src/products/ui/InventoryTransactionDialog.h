#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmInventoryTran: adds an inventory transaction to CurrentItemNumber (EditMode::Add) or changes
// CurrentTransactionNumber (any other mode), under a heading that names the item. The row and the
// item's count are saved together through the inventory ledger: a new row adds its quantity and
// marks the item tracked, a changed one adds the new quantity less the old. IsDialogCancelled is
// set when the dialog opens and cleared by a save; an add leaves the new row in
// CurrentTransactionNumber.
class InventoryTransactionDialog final : public QDialog {
    Q_OBJECT
public:
    InventoryTransactionDialog(AppState& state, const QString& itemText, QWidget* parent);

    // Reads the transaction to change, or whether the item has one yet, beside the window. False
    // when the dialog is not to show: the read was refused (the user was told), the program ended
    // meanwhile, or the transaction has gone (isRowMissing; the caller tells).
    bool load();

    // InventoryTranQuantity: the quantity saved.
    qint64 savedQuantity() const { return savedQuantity_; }
    // The transaction to change, or the item of a new one, was deleted by another user.
    bool isRowMissing() const { return isRowMissing_; }

private:
    void okClicked();

    AppState& state_;
    bool isAdding_;
    bool isRowMissing_ = false;
    qint64 savedQuantity_ = 0;

    QLabel* lblItem;
    QLabel* lblItemDescription;
    QLabel* lblTransactionDate;
    QLineEdit* txtTranDate;
    QLabel* lblQuantity;
    QLineEdit* txtQuantity;
    QLabel* lblDescription;
    QLineEdit* txtDescription;
    QLabel* lblCost;
    QLineEdit* txtCost;
    QLabel* lblOptional;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
