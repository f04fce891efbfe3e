/*
 * Builds and runs the dialog for the company row or for one contact. The constructor lays out the
 * dialog's own boxes in a grid with the address block's controls and wires OK and Cancel. load
 * must run before the dialog shows: it reads the lists and the record through
 * readCompanyForOpening, then fills the boxes with showRecord. okClicked reads the boxes back with
 * typedRecord, checks the name and the country, saves according to the mode, and only then clears
 * keys.isDialogCancelled and accepts.
 */
#include "settings/ui/CompanyDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TabOrder.h"
#include "core/ui/TypedLength.h"
#include "customers/CustomerChecks.h"
#include "customers/ui/AddressBlockControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace ovra {

namespace {

// Typed-length limits for the boxes; the city limit is put on the address block's own city box.
constexpr int kNameLength = 50;
constexpr int kPersonLength = 20;
constexpr int kCityLength = 30;
constexpr int kPhoneLength = 25;
constexpr int kWebLength = 100;
// Help context shown in Company mode; every other mode gets kContactHelp.
constexpr int kCompanyHelp = 2270;
constexpr int kContactHelp = 3260;

} // namespace

CompanyDialog::CompanyDialog(AppState& state, CompanyFormMode mode, QWidget* parent)
    : QDialog(parent), state_(state), mode_(mode), address_(new AddressBlockControls(state, this)) {
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(mode == CompanyFormMode::Company ? QStringLiteral("Update Company Information")
                                                    : QStringLiteral("Update Vendor or Contact"));
    // Only a title is kept in the frame, with no close button, so the dialog ends through OK,
    // Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHelpContext(state, *this, mode == CompanyFormMode::Company ? kCompanyHelp : kContactHelp);

    txtCompanyName = makeLimitedBox(QStringLiteral("txtCompanyName"), this, kNameLength);
    txtFirstName = makeLimitedBox(QStringLiteral("txtFirstName"), this, kPersonLength);
    txtLastName = makeLimitedBox(QStringLiteral("txtLastName"), this, kPersonLength);
    txtAddress1 = makeLimitedBox(QStringLiteral("txtAddress1"), this, kNameLength);
    txtAddress2 = makeLimitedBox(QStringLiteral("txtAddress2"), this, kNameLength);
    txtPhoneNumber = makeLimitedBox(QStringLiteral("txtPhoneNumber"), this, kPhoneLength);
    txtFaxNumber = makeLimitedBox(QStringLiteral("txtFaxNumber"), this, kPhoneLength);
    txtEmail = makeLimitedBox(QStringLiteral("txtEmail"), this, kWebLength);
    txtWebSite = makeLimitedBox(QStringLiteral("txtWebSite"), this, kWebLength);
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for four lines of notes plus a small margin: with a line spacing of 16 pixels the box
    // is 72 pixels high.
    txtNotes->setFixedHeight(txtNotes->fontMetrics().lineSpacing() * 4 + 8);
    limitTypedLength(address_->txtCity, kCityLength);
    // Neither button is the default: Enter in a box saves nothing.
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    // With autoDefault off, a button that gets focus does not become the default either.
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
    }

    // Four columns: captions in columns 0 and 2 and fields in 1 and 3, with the long fields
    // spanning columns 1 to 3. The row++ on the last widget of each row moves on to the next row.
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(caption("lblCompanyName", "Company Name:"), row, 0);
    grid->addWidget(txtCompanyName, row, 1);
    grid->addWidget(address_->lblZipPostal, row, 2);
    grid->addWidget(address_->txtZip, row++, 3);
    grid->addWidget(caption("lblFirstName", "First Name:"), row, 0);
    grid->addWidget(txtFirstName, row, 1);
    grid->addWidget(caption("lblLastName", "Last Name:"), row, 2);
    grid->addWidget(txtLastName, row++, 3);
    grid->addWidget(caption("lblAddress1", "Address Line 1:"), row, 0);
    grid->addWidget(txtAddress1, row++, 1, 1, 3);
    grid->addWidget(caption("lblAddress2", "Address Line 2:"), row, 0);
    grid->addWidget(txtAddress2, row++, 1, 1, 3);
    grid->addWidget(caption("lblCity", "City:"), row, 0);
    grid->addWidget(address_->txtCity, row, 1);
    grid->addWidget(address_->lblStateProvince, row, 2);
    grid->addWidget(address_->stateField(), row++, 3);
    grid->addWidget(caption("lblPhoneNumber", "Phone Number:"), row, 0);
    grid->addWidget(txtPhoneNumber, row, 1);
    grid->addWidget(caption("lblFaxNumber", "Fax Number:"), row, 2);
    grid->addWidget(txtFaxNumber, row++, 3);
    grid->addWidget(caption("lblEmail", "Email:"), row, 0);
    grid->addWidget(txtEmail, row++, 1, 1, 3);
    grid->addWidget(caption("lblWebSite", "Website:"), row, 0);
    grid->addWidget(txtWebSite, row++, 1, 1, 3);
    grid->addWidget(caption("lblNotes", "Notes:"), row, 0, Qt::AlignTop);
    grid->addWidget(txtNotes, row++, 1, 1, 3);
    grid->addWidget(caption("lblCountry", "Country:"), row, 0);
    grid->addWidget(address_->cmbCountries, row, 1);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    // The OK and Cancel buttons share the last row with the country list, in columns 2 and 3.
    grid->addLayout(buttons, row, 2, 1, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    setLayout(grid);
    // The address block's two captions are added to captions_ as well, so they are bolded here and
    // coloured by load like the grid's own captions.
    captions_ << address_->lblZipPostal << address_->lblStateProvince;
    for (QWidget* label : captions_) {
        setBold(label, true);
    }
    // The width is fixed at 600; the height is whatever the layout asks for.
    resize(600, sizeHint().height());
    // The address block's controls are made before the company's own: Tab follows the rows.
    chainTabOrder({txtCompanyName, address_->txtZip, txtFirstName, txtLastName, txtAddress1,
                   txtAddress2, address_->txtCity, address_->cmbStates, address_->cmbProvinces,
                   address_->txtState, txtPhoneNumber, txtFaxNumber, txtEmail, txtWebSite, txtNotes,
                   address_->cmbCountries, cmdOK, cmdCancel});

    // Only the text boxes are listed: the state and country lists do not take part.
    selectTextOnFocus({txtCompanyName, txtFirstName, txtLastName, txtAddress1, txtAddress2,
                       address_->txtCity, address_->txtState, address_->txtZip, txtPhoneNumber,
                       txtFaxNumber, txtEmail, txtWebSite, txtNotes});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CompanyDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Every caption made here lands in captions_; a label made some other way gets neither the bold
// text nor the caption colour.
QLabel* CompanyDialog::caption(const char* name, const char* text) {
    auto* label = makeNamed<QLabel>(QLatin1String(name), this, QLatin1String(text));
    captions_ << label;
    return label;
}

bool CompanyDialog::load() {
    // Set first, so that every early return from load, and Cancel, leaves the dialog counted as
    // cancelled; only a save in okClicked clears it.
    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this, {}, captions_);
    if (mode_ == CompanyFormMode::AddContact) {
        // Only a new contact reloads the Number option table, since its country comes from
        // state_.options.homeCountryNumber.
        reloadWindowOptions(state_, {OptionTable::Number});
    }
    AddressChoices choices;
    std::optional<CompanyRecord> record;
    // The lambda fills the address choices and, in Company and ChangeContact modes, the record.
    // Any result other than Read makes load return false before anything is shown. In AddContact
    // mode the record is left empty.
    if (readCompanyForOpening(
            state_, *this, windowTitle(),
            [&choices, &record, mode = mode_, contact = state_.keys.contactNumber](Database& db) {
                choices = loadAddressChoices(db, CountryOrder::ByDescription);
                if (mode == CompanyFormMode::Company) {
                    // A database without its company row gets one when the
                    // dialog saves.
                    record = LoadCompany(db).value_or(CompanyRecord{});
                } else if (mode == CompanyFormMode::ChangeContact) {
                    record = LoadContact(db, contact);
                }
            }) != OpeningRead::Read) {
        return false;
    }
    // The lists are filled before any record, so showRecord can select a country and state in
    // them.
    address_->showChoices(std::move(choices));
    if (mode_ == CompanyFormMode::AddContact) {
        // An empty record clears every box, and the home country is selected.
        showRecord(CompanyRecord{}, state_.options.homeCountryNumber);
        return true;
    }
    // In Company mode value_or always gives a record, so only a contact that LoadContact did not
    // return reaches this.
    if (!record) {
        isRecordGone_ = true;
        const MessageText deleted = RecordDeletedMessage();
        state_.messages.warning(deleted.text, deleted.title);
        return false;
    }
    showRecord(*record, qint32(record->countryNumber));
    return true;
}

// Every box is set from the record, including empty fields, so nothing from an earlier record is
// left behind.
void CompanyDialog::showRecord(const CompanyRecord& record, qint32 wantedCountry) {
    txtCompanyName->setText(record.companyName);
    txtFirstName->setText(record.firstName);
    txtLastName->setText(record.lastName);
    txtAddress1->setText(record.address1);
    txtAddress2->setText(record.address2);
    address_->txtCity->setText(record.city);
    address_->txtZip->setText(record.zip);
    txtPhoneNumber->setText(record.phoneNumber);
    txtFaxNumber->setText(record.faxNumber);
    txtEmail->setText(record.email);
    txtWebSite->setText(record.webSite);
    showStoredText(txtNotes, record.notes, QStringLiteral("Company Notes"), state_.messages);
    // A country deleted since the record was saved is not replaced by another one: nothing is
    // selected, the stored state shows as typed text, and saving asks for a country.
    address_->showCountry(wantedCountry);
    address_->showStoredState(wantedCountry, record.state);
    address_->selectCountry(wantedCountry, false);
}

// With no country selected, countryNumber becomes 0; okClicked refuses that case before any save.
CompanyRecord CompanyDialog::typedRecord() const {
    CompanyRecord record;
    record.companyName = txtCompanyName->text();
    record.firstName = txtFirstName->text();
    record.lastName = txtLastName->text();
    record.address1 = txtAddress1->text();
    record.address2 = txtAddress2->text();
    record.city = address_->txtCity->text();
    record.state = address_->storedState();
    record.zip = address_->txtZip->text();
    record.countryNumber = address_->selectedCountry().value_or(0);
    record.phoneNumber = txtPhoneNumber->text();
    record.faxNumber = txtFaxNumber->text();
    record.email = txtEmail->text();
    record.webSite = txtWebSite->text();
    record.notes = boxText(txtNotes);
    return record;
}

void CompanyDialog::okClicked() {
    const CompanyRecord record = typedRecord();
    // A refused name keeps the dialog open with focus on the company name, and nothing is saved.
    if (const auto refusal = NameRefusal(mode_, record)) {
        state_.messages.warning(refusal->text, refusal->title);
        txtCompanyName->setFocus();
        return;
    }
    // Checked only after the name passes, so a record that fails both checks reports the name
    // alone.
    if (!address_->selectedCountry()) {
        const CheckMessage message = checkMessage(CustomerCheck::NoCountry);
        state_.messages.warning(message.text, message.title);
        return;
    }
    Database& db = state_.company();
    // Company mode saves the company row. When SaveContact returns false, the contact is treated
    // as deleted: the flag is set, the user is warned, and the dialog is rejected with
    // isDialogCancelled still true. AddContact stores the new contact's number in
    // keys.contactNumber.
    switch (mode_) {
    case CompanyFormMode::Company:
        SaveCompany(db, record);
        break;
    case CompanyFormMode::ChangeContact:
        if (!SaveContact(db, state_.keys.contactNumber, record)) {
            isRecordGone_ = true;
            const MessageText deleted = RecordDeletedMessage();
            state_.messages.warning(deleted.text, deleted.title);
            reject();
            return;
        }
        break;
    case CompanyFormMode::AddContact:
        state_.keys.contactNumber = AddContact(db, record);
        break;
    }
    // Reached only after a save in one of the three modes.
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
