/*
 * Builds Order Entry's Find frame and turns what the user typed and chose into a CustomerSearch.
 * The constructor makes the controls, lays them out in a four-column grid and forwards Find, Clear
 * and Enter in any text box as the frame's own signals. The owner calls setChoices to fill the
 * address lists before search() reads them. The chosen country decides, through countriesChosen,
 * which of the state and province lists is visible and which one search() reads, so the two stay
 * in step. clear() and setChoices block the country list's signal and then call countriesChosen
 * themselves, so that it runs once, after the lists are settled.
 */
#include "customers/ui/CustomerFindFrame.h"

#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/SelectOnFocus.h"
#include "customers/CustomerListing.h"
#include "customers/ui/AddressChoiceBox.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

namespace {

// Most characters each free-text filter box accepts, given to makeLimitedBox; the find box and the
// start number take their own limits below.
constexpr int kFilterTextLength = 20;
constexpr int kFindTextLength = 15;
constexpr int kStartNumberLength = 10;
// The country number, as held in the country list's item data, whose customers are filtered by
// province instead of by state; search() and countriesChosen both test against it and must agree.
constexpr qint64 kProvincesCountryNumber = 2;

// Builds a named label from Latin-1 literals, so callers can pass plain char strings.
QLabel* makeLabel(const char* name, const char* caption, QWidget* parent) {
    return makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
}

} // namespace

CustomerFindFrame::CustomerFindFrame(QWidget* parent) : QGroupBox(QStringLiteral("Find"), parent) {
    setObjectName(QStringLiteral("fraFind"));
    cmbFind = makeNamed<QComboBox>(QStringLiteral("cmbFind"), this);
    // The order of these items is the CustomerFindKind numbering: search() casts the current index
    // straight to that enum, so inserting or moving an item here changes which kind each index
    // means.
    cmbFind->addItems({QStringLiteral("Customer Number"), QStringLiteral("Order Number"),
                       QStringLiteral("Invoice Number"), QStringLiteral("Customer PO Number")});
    txtFind = makeLimitedBox(QStringLiteral("txtFind"), this, kFindTextLength);
    lblFilterLastName = makeLabel("lblFilterLastName", "Last Name:", this);
    txtFilterLastName =
        makeLimitedBox(QStringLiteral("txtFilterLastName"), this, kFilterTextLength);
    lblFilterFirstName = makeLabel("lblFilterFirstName", "First Name:", this);
    txtFilterFirstName =
        makeLimitedBox(QStringLiteral("txtFilterFirstName"), this, kFilterTextLength);
    lblFilterCity = makeLabel("lblFilterCity", "City:", this);
    txtFilterCity = makeLimitedBox(QStringLiteral("txtFilterCity"), this, kFilterTextLength);
    lblFilterZip = makeLabel("lblFilterZip", "Zip:", this);
    txtFilterZip = makeLimitedBox(QStringLiteral("txtFilterZip"), this, kFilterTextLength);
    lblFilterStateProvince = makeLabel("lblFilterStateProvince", "State", this);
    cmbFilterState = makeNamed<QComboBox>(QStringLiteral("cmbFilterState"), this);
    cmbFilterProvince = makeNamed<QComboBox>(QStringLiteral("cmbFilterProvince"), this);
    // Only one of the state and province lists is shown at a time; countriesChosen decides which,
    // so the province list starts hidden.
    cmbFilterProvince->hide();
    lblFilterStartCust = makeLabel("lblFilterStartCust", "Start Cust#:", this);
    txtFilterStartCust =
        makeDigitBox(QStringLiteral("txtFilterStartCust"), this, kStartNumberLength);
    lblFilterPhoneNumber = makeLabel("lblFilterPhoneNumber", "Phone Number:", this);
    txtFilterPhoneNumber =
        makeLimitedBox(QStringLiteral("txtFilterPhoneNumber"), this, kFilterTextLength);
    lblFilterNotes = makeLabel("lblFilterNotes", "Notes:", this);
    txtFilterNotes = makeLimitedBox(QStringLiteral("txtFilterNotes"), this, kFilterTextLength);
    lblFilterCountry = makeLabel("lblFilterCountry", "Country", this);
    cmbCountries = makeNamed<QComboBox>(QStringLiteral("cmbCountries"), this);
    chkFilterWholesale = makeNamed<QCheckBox>(QStringLiteral("chkFilterWholesale"), this,
                                              QStringLiteral("Wholesale"));
    chkFilterRetail =
        makeNamed<QCheckBox>(QStringLiteral("chkFilterRetail"), this, QStringLiteral("Retail"));
    // clear() checks both kinds again, so an emptied frame matches the frame as first built.
    chkFilterWholesale->setChecked(true);
    chkFilterRetail->setChecked(true);
    cmdClearFilter =
        makeNamed<QPushButton>(QStringLiteral("cmdClearFilter"), this, QStringLiteral("Clear"));
    cmdFilter = makeNamed<QPushButton>(QStringLiteral("cmdFilter"), this, QStringLiteral("Find"));

    // Two columns of label and box, so that each row reads as one search condition.
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    grid->addWidget(cmbFind, 0, 0, 1, 2);
    grid->addWidget(txtFind, 0, 2, 1, 2);
    // Seven label-box pairs fill the grid two to a row from row 1: pair n goes to row 1 + n/2, in
    // columns 0-1 for even n and 2-3 for odd n. Zip (n=3) lands in row 2, columns 2-3, and Start
    // Cust# (n=6) sits alone in row 4, columns 0-1, leaving row 4, columns 2-3, for the state or
    // province.
    const std::pair<QWidget*, QWidget*> cells[] = {{lblFilterLastName, txtFilterLastName},
                                                   {lblFilterFirstName, txtFilterFirstName},
                                                   {lblFilterCity, txtFilterCity},
                                                   {lblFilterZip, txtFilterZip},
                                                   {lblFilterPhoneNumber, txtFilterPhoneNumber},
                                                   {lblFilterNotes, txtFilterNotes},
                                                   {lblFilterStartCust, txtFilterStartCust}};
    int cell = 0;
    for (const auto& [label, box] : cells) {
        grid->addWidget(label, 1 + cell / 2, (cell % 2) * 2);
        grid->addWidget(box, 1 + cell / 2, (cell % 2) * 2 + 1);
        ++cell;
    }
    // The state and province lists share one cell through a margin-less row; with only one of them
    // visible, the cell looks like a single list.
    auto* state = new QHBoxLayout;
    state->setContentsMargins(0, 0, 0, 0);
    state->addWidget(cmbFilterState);
    state->addWidget(cmbFilterProvince);
    grid->addWidget(lblFilterStateProvince, 4, 2);
    grid->addLayout(state, 4, 3);
    // The country list reaches under the next column's labels, so that "All Countries" shows
    // whole; the customer types go to the buttons' row.
    grid->addWidget(lblFilterCountry, 5, 0);
    grid->addWidget(cmbCountries, 5, 1, 1, 2);
    auto* buttons =
        makeSplitRow({chkFilterWholesale, chkFilterRetail}, {cmdClearFilter, cmdFilter});
    grid->addLayout(buttons, 6, 0, 1, 4);
    // Only the box columns stretch, so the labels keep their natural width as the frame widens.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // A fixed minimum content length keeps these combo boxes from resizing to their longest entry
    // each time setChoices refills them.
    for (QComboBox* box : {cmbFilterState, cmbFilterProvince, cmbCountries}) {
        box->setMinimumContentsLength(8);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    boldCaption(this);

    connect(cmdFilter, &QPushButton::clicked, this, &CustomerFindFrame::findRequested);
    connect(cmdClearFilter, &QPushButton::clicked, this, &CustomerFindFrame::clearRequested);
    // Any change of country, whether by the user or by code not under a QSignalBlocker, runs
    // countriesChosen again.
    connect(cmbCountries, &QComboBox::currentIndexChanged, this, [this] { countriesChosen(); });
    for (QLineEdit* box :
         {txtFind, txtFilterLastName, txtFilterFirstName, txtFilterCity, txtFilterZip,
          txtFilterStartCust, txtFilterPhoneNumber, txtFilterNotes}) {
        connect(box, &QLineEdit::returnPressed, this, &CustomerFindFrame::findRequested);
    }
    selectTextOnFocus({txtFind, txtFilterLastName, txtFilterFirstName, txtFilterCity, txtFilterZip,
                       txtFilterStartCust, txtFilterPhoneNumber, txtFilterNotes});
}

// The labels and check boxes the owner draws in the regular text colour; the text boxes, combo
// boxes and buttons are left out.
QWidgetList CustomerFindFrame::regularTextControls() const {
    return {lblFilterLastName, lblFilterFirstName, lblFilterCity,        lblFilterStateProvince,
            lblFilterZip,      lblFilterStartCust, lblFilterPhoneNumber, lblFilterNotes,
            lblFilterCountry,  chkFilterWholesale, chkFilterRetail};
}

CustomerSearch CustomerFindFrame::search() const {
    CustomerSearch search;
    // A combo box with no current item reports -1; std::max clamps that to 0, the first find kind,
    // so the cast never sees a negative value.
    search.findKind = CustomerFindKind(std::max(cmbFind->currentIndex(), 0));
    search.findText = txtFind->text();
    search.lastName = txtFilterLastName->text();
    search.firstName = txtFilterFirstName->text();
    search.city = txtFilterCity->text();
    search.zip = txtFilterZip->text();
    search.notes = txtFilterNotes->text();
    search.phoneNumber = txtFilterPhoneNumber->text();
    search.startCustomerNumber = txtFilterStartCust->text();
    // toLongLong gives 0 for an item whose data is not numeric.
    search.countryNumber = cmbCountries->currentData().toLongLong();
    // The state code comes from whichever list countriesChosen made visible for this country
    // number, so a choice left in the hidden list never reaches the search.
    search.stateCode = chosenAddressCode(
        search.countryNumber == kProvincesCountryNumber ? cmbFilterProvince : cmbFilterState);
    search.wholesale = chkFilterWholesale->isChecked();
    search.retail = chkFilterRetail->isChecked();
    return search;
}

void CustomerFindFrame::clear() {
    for (QLineEdit* box :
         {txtFind, txtFilterLastName, txtFilterFirstName, txtFilterCity, txtFilterZip,
          txtFilterStartCust, txtFilterPhoneNumber, txtFilterNotes}) {
        box->clear();
    }
    chkFilterWholesale->setChecked(true);
    chkFilterRetail->setChecked(true);
    {
        // Blocked so that this index change does not run countriesChosen through the signal;
        // countriesChosen is called once, directly, below.
        const QSignalBlocker quiet(cmbCountries);
        cmbCountries->setCurrentIndex(0);
    }
    countriesChosen();
    // countriesChosen resets only the list it shows, so the state list is reset here as well, even
    // when the province list is the one shown.
    cmbFilterState->setCurrentIndex(0);
}

void CustomerFindFrame::chooseCustomerNumberFind() {
    cmbFind->setCurrentIndex(0);
}

// The country list is refilled under a blocker, so that removing and adding its items does not run
// countriesChosen against state and province lists that are still half filled.
void CustomerFindFrame::setChoices(const AddressChoices& choices) {
    {
        const QSignalBlocker quiet(cmbCountries);
        fillAddressChoices(cmbCountries, "All Countries", choices.countries);
    }
    fillAddressChoices(cmbFilterState, "All States", choices.states);
    fillAddressChoices(cmbFilterProvince, "All Provinces", choices.provinces);
    {
        const QSignalBlocker quiet(cmbCountries);
        cmbCountries->setCurrentIndex(0);
    }
    countriesChosen();
}

// Reads the chosen country's item data, shows the matching list with its first entry chosen, and
// relabels the shared label "Prov" or "State".
void CustomerFindFrame::countriesChosen() {
    const qint64 country = cmbCountries->currentData().toLongLong();
    const bool provinces = country == kProvincesCountryNumber;
    lblFilterStateProvince->setText(provinces ? QStringLiteral("Prov") : QStringLiteral("State"));
    cmbFilterState->setVisible(!provinces);
    cmbFilterProvince->setVisible(provinces);
    (provinces ? cmbFilterProvince : cmbFilterState)->setCurrentIndex(0);
    // The state list stays visible on this branch; it is only disabled for country numbers of 3
    // and above.
    if (!provinces) {
        // "All Countries" and the states' own country filter by state; other countries have none.
        cmbFilterState->setEnabled(country < 3);
    }
}

} // namespace ovra
