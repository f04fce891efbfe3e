#pragma once

#include "customers/AddressBlock.h"

#include <QObject>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ovra {

class AppState;

// The controls of an address block, named as every address dialog names them, and what they do
// together: the country decides which state control shows and what the captions say, a stored
// state is shown by its code and read back from the control of the selected country, and the
// user's edits of the zip text look the code up. The dialog lays the controls out and applies
// its colours; stateField() holds the three state controls in one place.
class AddressBlockControls : public QObject {
    Q_OBJECT
public:
    AddressBlockControls(AppState& state, QWidget* parent);

    // Fills the three lists and the state captions from lists read from the company (beside the
    // window).
    void showChoices(AddressChoices choices);
    // Selects the country's entry, which shows the block for it; when no entry has the number,
    // the first entry if asked for, else none.
    void selectCountry(qint32 country, bool firstWhenMissing);
    // The state control and captions for a country. The hidden controls keep their selection
    // and text, so going back to a country shows its earlier choice.
    void showCountry(qint32 country);
    // A stored state, for the country it was stored with.
    void showStoredState(qint32 country, const QString& storedState);

    std::optional<qint32> selectedCountry() const;
    // What to store as State for the selected country.
    QString storedState() const;

    QWidget* stateField() const { return stateField_; }

    QComboBox* const cmbCountries;
    QComboBox* const cmbStates;
    QComboBox* const cmbProvinces;
    QLineEdit* const txtState;
    QLineEdit* const txtZip;
    QLineEdit* const txtCity;
    QLabel* const lblZipPostal;
    QLabel* const lblStateProvince;

private:
    void countryChosen();
    void zipEdited();

    AppState& state_;
    AddressChoices choices_;
    QWidget* stateField_;
};

} // namespace ovra
