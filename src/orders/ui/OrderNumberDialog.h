#pragma once

#include "orders/NumberPicker.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmOrderNumber: asks for one order number or item number (keys.numberPickerMode) and checks that
// it is on the database. OK hands it back in keys.orderNumber or keys.itemNumber and clears
// keys.isDialogCancelled; an unknown number is refused and the dialog stays open; Cancel leaves the
// caller's numbers alone and keys.isDialogCancelled set.
class OrderNumberDialog : public QDialog {
    Q_OBJECT
public:
    OrderNumberDialog(AppState& state, QWidget* parent);

private:
    void okClicked();
    void refuse(const QString& text, const QString& title);

    AppState& state_;
    NumberPickerKind kind_;
    NumberPickerFace face_;
    QLabel* lblOrderNumber;
    QLineEdit* txtOrderNumber;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// The callers' way in: shows the picker for keys.numberPickerMode with RunModal. The caller reads
// keys.isDialogCancelled and the number afterwards.
void ShowOrderNumberDialog(AppState& state, QWidget* parent);

} // namespace ovra
