#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;

// frmUpdatePayee: adds a payee (EditMode::Add) or changes payee CurrentPayeeNumber; a saved add
// leaves the new number in CurrentPayeeNumber.
class PayeeDialog final : public QDialog {
    Q_OBJECT
public:
    PayeeDialog(AppState& state, QWidget* parent);

    // Reads the payee to change beside the window. False when the dialog is not to show: the read
    // was refused (the user was told), the program ended meanwhile, or the payee has gone
    // (isRowMissing; the caller tells).
    bool load();

    // The payee to change was deleted by another user before the dialog opened or was saved.
    bool isRowMissing() const { return isRowMissing_; }

private:
    void okClicked();

    AppState& state_;
    bool isAdding_;
    bool isRowMissing_ = false;

    QLabel* lblPayee;
    QLineEdit* txtPayee;
    QGroupBox* fraStatus;
    QRadioButton* optStatus_0;
    QRadioButton* optStatus_1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
