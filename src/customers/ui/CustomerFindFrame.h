#pragma once

#include "customers/AddressBlock.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

struct CustomerSearch;

// Order Entry's Find frame: a number to find (of a customer, order, invoice or customer PO) and
// the filters a customer's name, city, zip, state, phone, notes, country and kind must meet.
class CustomerFindFrame final : public QGroupBox {
    Q_OBJECT
public:
    explicit CustomerFindFrame(QWidget* parent);

    // The frame as the user left it.
    CustomerSearch search() const;
    // Empties every box and chooses every country, state and kind of customer again.
    void clear();
    void chooseCustomerNumberFind();
    // Fills the country, state and province lists (provinces by name) and chooses all countries.
    void setChoices(const AddressChoices& choices);

    QWidgetList regularTextControls() const;

signals:
    // Find, or Enter in one of the boxes.
    void findRequested();
    // The frame's Clear.
    void clearRequested();

private:
    void countriesChosen();

    QComboBox* cmbFind;
    QLineEdit* txtFind;
    QLabel* lblFilterLastName;
    QLineEdit* txtFilterLastName;
    QLabel* lblFilterFirstName;
    QLineEdit* txtFilterFirstName;
    QLabel* lblFilterCity;
    QLineEdit* txtFilterCity;
    QLabel* lblFilterZip;
    QLineEdit* txtFilterZip;
    QLabel* lblFilterStateProvince;
    QComboBox* cmbFilterState;
    QComboBox* cmbFilterProvince;
    QLabel* lblFilterStartCust;
    QLineEdit* txtFilterStartCust;
    QLabel* lblFilterPhoneNumber;
    QLineEdit* txtFilterPhoneNumber;
    QLabel* lblFilterNotes;
    QLineEdit* txtFilterNotes;
    QLabel* lblFilterCountry;
    QComboBox* cmbCountries;
    QCheckBox* chkFilterWholesale;
    QCheckBox* chkFilterRetail;
    QPushButton* cmdClearFilter;
    QPushButton* cmdFilter;
};

} // namespace ovra
