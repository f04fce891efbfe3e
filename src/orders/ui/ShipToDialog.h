#pragma once

#include "orders/ShipToEditing.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;
class AddressBlockControls;

// frmShipTo, "Change Ship To": adds, changes or deletes the ship-to address of the order
// keys.orderNumber, whose customer is keys.customerNumber. OK and Delete write the OrderShipTo row
// at once; the order's own flag for it follows at its next Close. The caller holds the order's
// lock and does not look at keys.isDialogCancelled, which the dialog leaves alone.
class ShipToDialog : public QDialog {
    Q_OBJECT
public:
    ShipToDialog(AppState& state, QWidget* parent);

    // Reads the ship-to address, or the customer's country without one, beside the window. False
    // when the dialog is not to show: the read was refused (the user was told) or the program
    // ended meanwhile.
    bool load();

private:
    ShipToForm form() const;
    void okClicked();
    void deleteClicked();

    AppState& state_;
    qint64 orderNumber_;
    AddressBlockControls* address_;
    QGroupBox* fraName;
    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;
    QLineEdit* txtCompanyName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdDelete;
};

// The order dialog's way in: shows the dialog for keys.orderNumber with RunModal.
void ShowShipToDialog(AppState& state, QWidget* parent);

} // namespace ovra
