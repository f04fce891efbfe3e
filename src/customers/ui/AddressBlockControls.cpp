/*
 * Creates the country, state, province, zip and city controls of an address block and keeps them
 * in step. showChoices loads the three lists into choices_ and the combo boxes; a change of the
 * country selection then runs showCountry, which picks the page a stacked layout shows for the
 * state and sets the captions. showStoredState and storedState translate between the stored State
 * text and whichever control belongs to the country. Text the user types into the zip box runs a
 * look-up that may fill the city and select a state. Every method reads choices_, so showChoices
 * must run before countries are selected or shown.
 */
#include "customers/ui/AddressBlockControls.h"

#include "core/AppState.h"
#include "core/ui/DialogControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedLayout>

namespace ovra {

namespace {

// Length limit for the state, zip and city boxes.
constexpr int kBoxLength = 20;

void fill(QComboBox* list, const std::vector<AddressChoice>& choices) {
    list->clear();
    for (const AddressChoice& choice : choices) {
        list->addItem(choice.description, choice.number);
    }
    // Index -1 leaves the list with nothing selected, so the caller decides which entry shows.
    list->setCurrentIndex(-1);
}

} // namespace

AddressBlockControls::AddressBlockControls(AppState& state, QWidget* parent)
    : QObject(parent), cmbCountries(makeNamed<QComboBox>(QStringLiteral("cmbCountries"), parent)),
      cmbStates(makeNamed<QComboBox>(QStringLiteral("cmbStates"), parent)),
      cmbProvinces(makeNamed<QComboBox>(QStringLiteral("cmbProvinces"), parent)),
      txtState(makeLimitedBox(QStringLiteral("txtState"), parent, kBoxLength)),
      txtZip(makeLimitedBox(QStringLiteral("txtZip"), parent, kBoxLength)),
      txtCity(makeLimitedBox(QStringLiteral("txtCity"), parent, kBoxLength)),
      lblZipPostal(makeNamed<QLabel>(QStringLiteral("lblZipPostal"), parent)),
      lblStateProvince(makeNamed<QLabel>(QStringLiteral("lblStateProvince"), parent)),
      state_(state), stateField_(new QWidget(parent)) {
    // The three state controls become pages of one stack inside stateField_, so only one shows at
    // a time and the dialog places a single widget.
    auto* stack = new QStackedLayout(stateField_);
    stack->setContentsMargins(0, 0, 0, 0);
    // cmbStates is added first, so it is the current page until showCountry picks another.
    for (QWidget* control : {static_cast<QWidget*>(cmbStates), static_cast<QWidget*>(cmbProvinces),
                             static_cast<QWidget*>(txtState)}) {
        stack->addWidget(control);
    }
    lblZipPostal->setBuddy(txtZip);
    // Initial buddy only; showCountry moves it to whichever control the stack shows.
    lblStateProvince->setBuddy(cmbStates);
    // Fires for programmatic changes as well as the user's, so selectCountry also brings the block
    // up to date.
    connect(cmbCountries, &QComboBox::currentIndexChanged, this,
            &AddressBlockControls::countryChosen);
    // Only the user's own edits look the zip code up: moving through the box, or a key that
    // changes nothing, must not empty a stored city and state.
    connect(txtZip, &QLineEdit::textEdited, this,
            reportingErrors(this, state_.messages, &AddressBlockControls::zipEdited));
}

void AddressBlockControls::showChoices(AddressChoices choices) {
    choices_ = std::move(choices);
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged;
    // blocking stops countryChosen from showing that transient first country while the list fills.
    const QSignalBlocker quiet(cmbCountries);
    fill(cmbCountries, choices_.countries);
    fill(cmbStates, choices_.states);
    fill(cmbProvinces, choices_.provinces);
}

void AddressBlockControls::selectCountry(qint32 country, bool firstWhenMissing) {
    // Matches on the item data, which holds the country number; -1 when no entry has it.
    int index = cmbCountries->findData(country);
    if (index < 0 && firstWhenMissing && cmbCountries->count() > 0) {
        index = 0;
    }
    // When the index changes, the signal runs showCountry for the new entry; index -1 selects
    // nothing and leaves the block as it was.
    cmbCountries->setCurrentIndex(index);
}

void AddressBlockControls::showCountry(qint32 country) {
    const CountryDisplay display = countryDisplay(choices_, country);
    auto* stack = static_cast<QStackedLayout*>(stateField_->layout());
    switch (display.stateField) {
    case StateField::States:
        stack->setCurrentWidget(cmbStates);
        break;
    case StateField::Provinces:
        stack->setCurrentWidget(cmbProvinces);
        break;
    case StateField::FreeText:
        stack->setCurrentWidget(txtState);
        break;
    }
    // Keeps the caption's mnemonic pointing at the visible state control rather than a hidden
    // page.
    lblStateProvince->setBuddy(stack->currentWidget());
    lblZipPostal->setText(display.zipCaption);
    lblStateProvince->setText(display.stateCaption);
}

void AddressBlockControls::showStoredState(qint32 country, const QString& storedState) {
    const StateSelection selection = stateSelection(choices_, country, storedState);
    // The country number picks the control: only the list or text box belonging to it is set, and
    // the other two keep their earlier selection or text.
    switch (country) {
    case kStatesCountry:
        cmbStates->setCurrentIndex(selection.stateIndex);
        break;
    case kProvincesCountry:
        cmbProvinces->setCurrentIndex(selection.provinceIndex);
        break;
    default:
        txtState->setText(selection.freeText);
    }
}

std::optional<qint32> AddressBlockControls::selectedCountry() const {
    // -1 means no country is chosen; nullopt is returned rather than the data of no item.
    if (cmbCountries->currentIndex() < 0) {
        return std::nullopt;
    }
    return cmbCountries->currentData().toInt();
}

QString AddressBlockControls::storedState() const {
    const auto country = selectedCountry();
    // Qualified so that the free function is called; unqualified, the member of the same name
    // would hide it.
    return country ? ovra::storedState(choices_, *country, cmbStates->currentIndex(),
                                       cmbProvinces->currentIndex(), txtState->text())
                   : QString();
}

void AddressBlockControls::countryChosen() {
    // A cleared selection changes nothing, so the block stays as it was for the previous country.
    if (const auto country = selectedCountry()) {
        showCountry(*country);
    }
}

void AddressBlockControls::zipEdited() {
    const auto country = selectedCountry();
    // Without a country there is nothing to look the zip up against.
    if (!country) {
        return;
    }
    const ZipLookup lookup =
        lookUpZip(state_.zipCodeDatabase.get(), choices_, *country, txtZip->text());
    switch (lookup.outcome) {
    case ZipLookup::Outcome::Unchanged:
        break;
    case ZipLookup::Outcome::Cleared:
        // Empties the city and the state list's selection; the province list and free-text state
        // are left alone.
        txtCity->clear();
        cmbStates->setCurrentIndex(-1);
        break;
    case ZipLookup::Outcome::Found:
        txtCity->setText(lookup.city);
        // A negative index leaves the state selection as it was while the found city is still
        // shown.
        if (lookup.stateIndex >= 0) {
            cmbStates->setCurrentIndex(lookup.stateIndex);
        }
        break;
    }
}

} // namespace ovra
