/*
 * Loads the address block's lists from the company database once, then answers the dialogs'
 * questions from those lists without reading again; only the zip look-up queries, and it uses the
 * separate zip-code database. States and provinces are matched to stored codes case-insensitively,
 * so a stored "ny" selects an "NY" entry. The indexes that stateSelection and lookUpZip return,
 * and that storedState takes back, are positions in the vectors loadAddressChoices filled.
 */
#include "customers/AddressBlock.h"

#include "core/AddressLines.h"
#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

namespace {

constexpr int kZipLength = 5;

// Each query must return number, code and description in columns 0 to 2; the country query selects
// '' as its code, so country entries have an empty code.
std::vector<AddressChoice> loadChoices(Database& db, const QString& sql) {
    std::vector<AddressChoice> choices;
    for (const Row& row : db.query(sql)) {
        choices.push_back({row.value(0).toInt(), row.value(1).toString(), row.value(2).toString()});
    }
    return choices;
}

bool sameCode(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

AddressChoices loadAddressChoices(Database& db, CountryOrder countryOrder) {
    AddressChoices choices;
    // By description the rows are sorted under the OVRA_NAMES collation; otherwise the statement
    // has no ORDER BY, so they come in whatever order the engine returns them.
    choices.countries =
        loadChoices(db, countryOrder == CountryOrder::ByDescription
                            ? QStringLiteral("SELECT CountryNumber, '', Description FROM Country "
                                             "ORDER BY Description COLLATE OVRA_NAMES")
                            : QStringLiteral("SELECT CountryNumber, '', Description FROM Country"));
    choices.states = loadChoices(
        db, QStringLiteral(
                "SELECT StateNumber, StateCode, Description FROM State ORDER BY StateNumber"));
    choices.provinces = loadChoices(
        db, QStringLiteral("SELECT ProvinceNumber, ProvinceCode, Description FROM Province"));
    choices.stateLabels = LoadStateLabels(db);
    return choices;
}

CountryDisplay countryDisplay(const AddressChoices& choices, qint32 country) {
    // QMap::value gives an empty text for a country without a label, so its caption is ":" alone.
    const QString stateCaption = choices.stateLabels.value(country) + QLatin1Char(':');
    switch (country) {
    case kStatesCountry:
        return {StateField::States, QStringLiteral("Zip Code:"), stateCaption};
    case kProvincesCountry:
        return {StateField::Provinces, QStringLiteral("Postal Code:"), stateCaption};
    default:
        // Every other number, 0 included, gets the free-text field and the "Postal Code:" caption.
        return {StateField::FreeText, QStringLiteral("Postal Code:"), stateCaption};
    }
}

int indexOfCode(const std::vector<AddressChoice>& list, const QString& storedCode) {
    // A blank stored code returns -1 before any comparison, so an entry whose own code is blank is
    // never selected.
    if (TrimBlanks(storedCode).isEmpty()) {
        return -1;
    }
    // The first match wins when two entries share a code.
    for (size_t i = 0; i < list.size(); ++i) {
        if (sameCode(list[i].code, storedCode)) {
            return int(i);
        }
    }
    return -1;
}

StateSelection stateSelection(const AddressChoices& choices, qint32 country,
                              const QString& storedState) {
    StateSelection selection;
    switch (country) {
    case kStatesCountry:
        selection.stateIndex = indexOfCode(choices.states, storedState);
        break;
    case kProvincesCountry:
        selection.provinceIndex = indexOfCode(choices.provinces, storedState);
        break;
    default:
        selection.freeText = storedState;
    }
    return selection;
}

QString storedState(const AddressChoices& choices, qint32 country, int stateIndex,
                    int provinceIndex, const QString& freeText) {
    // An index of -1 or past the end gives the empty text, which is what gets stored when no entry
    // is chosen.
    const auto codeAt = [](const std::vector<AddressChoice>& list, int index) {
        return index >= 0 && index < int(list.size()) ? list[size_t(index)].code : QString();
    };
    switch (country) {
    case kStatesCountry:
        return codeAt(choices.states, stateIndex);
    case kProvincesCountry:
        return codeAt(choices.provinces, provinceIndex);
    default:
        return TrimBlanks(freeText);
    }
}

ZipLookup lookUpZip(Database* zipCodes, const AddressChoices& choices, qint32 selectedCountry,
                    const QString& zipText) {
    using Outcome = ZipLookup::Outcome;
    // For any country but 1 the result is Unchanged, with no city and a state index of -1.
    if (selectedCountry != kStatesCountry) {
        return {};
    }
    const qsizetype length = TrimBlanks(zipText).size();
    // Example: "123" trims to 3 characters, so it gives Cleared, the city empty and the state
    // index -1.
    if (length < kZipLength) {
        return {Outcome::Cleared, {}, -1};
    }
    // Six or more characters, or no zip-code database, leave the address as it stands.
    if (length > kZipLength || !zipCodes) {
        return {};
    }
    // The untrimmed text is bound, so blanks at the ends are part of the value searched for.
    const auto rows = zipCodes->query(
        QStringLiteral("SELECT city, State FROM ZipCodes WHERE Zip = ?"), {zipText});
    if (rows.empty()) {
        return {};
    }
    // Only the first row found is used.
    ZipLookup found{Outcome::Found, rows.front().value(0).toString(), -1};
    const QString state = rows.front().value(1).toString();
    // The loop does not stop at a match, so the last entry with the code wins; with no match the
    // index stays -1 and the dialog keeps its selection.
    for (size_t i = 0; i < choices.states.size(); ++i) {
        if (sameCode(choices.states[i].code, state)) {
            found.stateIndex = int(i);
        }
    }
    return found;
}

} // namespace ovra
