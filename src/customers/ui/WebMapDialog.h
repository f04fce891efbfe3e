#pragma once

#include "customers/WebMapAddress.h"

#include <QDialog>

class QLineEdit;

namespace ovra {

class AppState;

// frmWebMap: the address to look up on the web map, filled from a customer (none for 0) and open
// to changes. OK leaves the trimmed address; Cancel leaves nothing.
class WebMapDialog : public QDialog {
    Q_OBJECT
public:
    WebMapDialog(AppState& state, QWidget* parent);

    // Fills the boxes with the customer's address, read beside the window. False when the dialog
    // is not to show: the read was refused (the user was told) or the program ended meanwhile.
    bool load(qint64 customerNumber);
    MapAddress address() const;

private:
    AppState& state_;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtCity;
    QLineEdit* txtStateProvince;
    QLineEdit* txtZipPostal;
    QLineEdit* txtCountry;
};

// The map button's look-up: the dialog for the customer, then, after OK, the map page of the
// WebMapAddress setting opened in the browser.
void ShowWebMap(AppState& state, qint64 customerNumber, QWidget* parent);

} // namespace ovra
