#pragma once

#include <QMap>
#include <QString>
#include <vector>

namespace ovra {

class Database;

// The address block of the customer, ship-to and company dialogs: a country decides how the
// state is entered. Country 1 picks a State row and has the zip-code look-up, country 2 picks a
// Province row, any other country types its state.
inline constexpr qint32 kStatesCountry = 1;
inline constexpr qint32 kProvincesCountry = 2;

// One entry of the block's lists: the row's number, its code (states and provinces) and what
// the list shows.
struct AddressChoice {
    qint32 number = 0;
    QString code;
    QString description;
};

// The customer and company dialogs list countries by name; the ship-to dialog as stored.
enum class CountryOrder { ByDescription, AsStored };

struct AddressChoices {
    std::vector<AddressChoice> countries;
    std::vector<AddressChoice> states;    // in StateNumber order
    std::vector<AddressChoice> provinces; // as the table holds them
    QMap<qint32, QString> stateLabels;    // the state field's caption by country
};

AddressChoices loadAddressChoices(Database& db, CountryOrder countryOrder);

enum class StateField { States, Provinces, FreeText };

// How the block shows itself for a country: which state control, and the two captions.
struct CountryDisplay {
    StateField stateField;
    QString zipCaption;   // "Zip Code:" or "Postal Code:"
    QString stateCaption; // the country's state label followed by ":"
};

CountryDisplay countryDisplay(const AddressChoices& choices, qint32 country);

// The position of the entry whose code equals a stored code, whatever the order of the list's
// rows; -1 for a blank or unknown code. The region codes "A1" to "A4" are codes like any other.
int indexOfCode(const std::vector<AddressChoice>& list, const QString& storedCode);

// Where a stored customer's state goes for its country: a state or province entry, or the
// free text.
struct StateSelection {
    int stateIndex = -1;
    int provinceIndex = -1;
    QString freeText;
};

StateSelection stateSelection(const AddressChoices& choices, qint32 country,
                              const QString& storedState);

// What to store as State for the selected country: the chosen entry's code, "" when none is
// chosen, or the typed state trimmed.
QString storedState(const AddressChoices& choices, qint32 country, int stateIndex,
                    int provinceIndex, const QString& freeText);

// The zip-code look-up, run when the user edits the zip text of a country-1 address. A text of
// five characters (blanks at the ends not counted) is looked up as typed; a found code gives the
// city and the state entry; fewer characters clear both; more change nothing.
struct ZipLookup {
    enum class Outcome { Unchanged, Cleared, Found };
    Outcome outcome = Outcome::Unchanged;
    QString city;
    int stateIndex = -1; // Found: the state entry to select, -1 to keep the selection
};

ZipLookup lookUpZip(Database* zipCodes, const AddressChoices& choices, qint32 selectedCountry,
                    const QString& zipText);

} // namespace ovra
