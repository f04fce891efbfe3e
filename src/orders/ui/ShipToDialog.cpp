/*
 * Edits the ship-to address of one order. The constructor lays out name, company and address boxes
 * around an AddressBlockControls that holds the city, state, zip and country. load reads the
 * stored row through readCompanyForOpening and fills the boxes, and OK or Delete Ship To then
 * write or remove the row straight away and close. The order number is captured from
 * keys.orderNumber at construction, while load reads keys.customerNumber when it runs. OK on a
 * blank form deletes instead of saving, so clearing every box removes the ship-to.
 */
#include "orders/ui/ShipToDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/TabOrder.h"
#include "customers/ui/AddressBlockControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kNameLength = 20;
constexpr int kLongLength = 40;

// Named label tied to its box with setBuddy.
QLabel* label(const QString& name, const QString& caption, QWidget* parent, QWidget* buddy) {
    auto* shown = makeNamed<QLabel>(name, parent, caption);
    shown->setBuddy(buddy);
    return shown;
}

} // namespace

// orderNumber_ is copied now, so later changes to keys.orderNumber do not move the dialog to
// another order.
ShipToDialog::ShipToDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), orderNumber_(state.keys.orderNumber),
      address_(new AddressBlockControls(state, this)) {
    setObjectName(QStringLiteral("frmShipTo"));
    setWindowTitle(QStringLiteral("Change Ship To"));

    fraName = makeNamed<QGroupBox>(QStringLiteral("fraName"), this,
                                   QStringLiteral("Enter Name and/or Company:"));
    txtFirstName = makeLimitedBox(QStringLiteral("txtFirstName"), fraName, kNameLength);
    txtLastName = makeLimitedBox(QStringLiteral("txtLastName"), fraName, kNameLength);
    txtCompanyName = makeLimitedBox(QStringLiteral("txtCompanyName"), fraName, kLongLength);
    auto* lblFirstName =
        label(QStringLiteral("lblFirstName"), QStringLiteral("First Name:"), fraName, txtFirstName);
    auto* lblLastName =
        label(QStringLiteral("lblLastName"), QStringLiteral("Last Name:"), fraName, txtLastName);
    auto* lblCompany =
        label(QStringLiteral("lblCompany"), QStringLiteral("Company:"), fraName, txtCompanyName);
    auto* nameGrid = new QGridLayout(fraName);
    nameGrid->addWidget(lblFirstName, 0, 0);
    nameGrid->addWidget(txtFirstName, 0, 1);
    nameGrid->addWidget(lblLastName, 0, 2);
    nameGrid->addWidget(txtLastName, 0, 3);
    nameGrid->addWidget(lblCompany, 1, 0);
    nameGrid->addWidget(txtCompanyName, 1, 1, 1, 3);

    txtAddress1 = makeLimitedBox(QStringLiteral("txtAddress1"), this, kLongLength);
    txtAddress2 = makeLimitedBox(QStringLiteral("txtAddress2"), this, kLongLength);
    auto* lblAddress1 =
        label(QStringLiteral("lblAddress1"), QStringLiteral("Address Line 1:"), this, txtAddress1);
    auto* lblAddress2 =
        label(QStringLiteral("lblAddress2"), QStringLiteral("Address Line 2:"), this, txtAddress2);
    auto* lblCity =
        label(QStringLiteral("lblCity"), QStringLiteral("City:"), this, address_->txtCity);
    auto* lblCountry = label(QStringLiteral("lblCountry"), QStringLiteral("Country:"), this,
                             address_->cmbCountries);
    auto* grid = new QGridLayout;
    grid->addWidget(lblAddress1, 0, 0);
    grid->addWidget(txtAddress1, 0, 1, 1, 3);
    grid->addWidget(lblAddress2, 1, 0);
    grid->addWidget(txtAddress2, 1, 1, 1, 3);
    grid->addWidget(lblCity, 2, 0);
    grid->addWidget(address_->txtCity, 2, 1);
    grid->addWidget(address_->lblStateProvince, 2, 2);
    grid->addWidget(address_->stateField(), 2, 3);
    grid->addWidget(address_->lblZipPostal, 3, 0);
    grid->addWidget(address_->txtZip, 3, 1);
    grid->addWidget(lblCountry, 3, 2);
    grid->addWidget(address_->cmbCountries, 3, 3);

    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    cmdDelete = makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this,
                                       QStringLiteral("&Delete Ship To"));
    auto* buttons = makeSplitRow({cmdDelete}, {cmdOK, cmdCancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraName);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab order runs down the form. All three state widgets are in the chain although the grid
    // places only stateField(), so whichever one shows takes its turn.
    chainTabOrder({txtFirstName, txtLastName, txtCompanyName, txtAddress1, txtAddress2,
                   address_->txtCity, address_->cmbStates, address_->cmbProvinces,
                   address_->txtState, address_->txtZip, address_->cmbCountries, cmdOK, cmdCancel,
                   cmdDelete});

    boldCaption(fraName);
    // The zip label is made bold like fraName's caption, and both go in SetColors' second list
    // with the dialog's other bold captions.
    setBold(address_->lblZipPostal, true);
    SetColors(state_.options, *this,
              {lblFirstName, lblLastName, lblCompany, lblAddress1, lblAddress2, lblCity,
               address_->lblStateProvince, lblCountry},
              {fraName, address_->lblZipPostal});
    selectTextOnFocus({txtAddress1, txtAddress2, address_->txtCity, txtCompanyName, txtFirstName,
                       txtLastName, address_->txtState, address_->txtZip});
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ShipToDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ShipToDialog::deleteClicked));

    txtFirstName->setFocus();
}

bool ShipToDialog::load() {
    AddressChoices choices;
    std::optional<ShipToRecord> shipTo;
    qint32 customersCountry = 0;
    // One readCompanyForOpening call makes every read. The lambda takes the order and customer
    // numbers by value and fills only the three locals.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&choices, &shipTo, &customersCountry, order = orderNumber_,
                               customer = state_.keys.customerNumber](Database& db) {
                                  choices = loadAddressChoices(db, CountryOrder::AsStored);
                                  shipTo = readShipTo(db, order);
                                  if (!shipTo) {
                                      // The customer's country is read only when the order has no
                                      // ship-to, to preset the country box.
                                      customersCountry = customerCountry(db, customer);
                                  }
                              }) != OpeningRead::Read) {
        // Any result but Read means the user was told or the program is ending, and the caller
        // destroys the dialog unshown.
        return false;
    }
    // The choices are shown first, before any country or state is set from the row.
    address_->showChoices(std::move(choices));
    if (!shipTo) {
        // A new ship-to starts with the customer's country and every other box empty;
        // selectCountry gets false here and true for a stored row.
        address_->showCountry(customersCountry);
        address_->selectCountry(customersCountry, false);
        return true;
    }
    txtCompanyName->setText(companyShown(*shipTo));
    txtFirstName->setText(shipTo->firstName);
    txtLastName->setText(shipTo->lastName);
    txtAddress1->setText(shipTo->address1);
    txtAddress2->setText(shipTo->address2);
    address_->txtCity->setText(shipTo->city);
    address_->showCountry(shipTo->countryNumber);
    // The state is shown after the country, and showStoredState is given the country number with
    // it.
    address_->showStoredState(shipTo->countryNumber, shipTo->state);
    address_->txtZip->setText(shipTo->zip);
    address_->selectCountry(shipTo->countryNumber, true);
    return true;
}

ShipToForm ShipToDialog::form() const {
    // Gathers the boxes for the checks and the save, both the typed state text and the stored
    // state choice.
    return ShipToForm{txtFirstName->text(),        txtLastName->text(),
                      txtCompanyName->text(),      txtAddress1->text(),
                      txtAddress2->text(),         address_->txtCity->text(),
                      address_->txtState->text(),  address_->txtZip->text(),
                      address_->selectedCountry(), address_->storedState()};
}

void ShipToDialog::okClicked() {
    const ShipToForm typed = form();
    // A form that isShipToBlank accepts deletes the row without the question Delete asks.
    if (isShipToBlank(typed)) {
        deleteShipTo(state_.company(), orderNumber_);
        accept();
        return;
    }
    if (const CustomerCheck check = checkShipTo(typed); check != CustomerCheck::Passed) {
        const CheckMessage message = checkMessage(check);
        state_.messages.warning(message.text, message.title);
        // Only two failures move the focus; any other failure shows its message and leaves focus
        // where it was. The dialog stays open in every case.
        if (check == CustomerCheck::NoNameOrCompany) {
            txtFirstName->setFocus();
        } else if (check == CustomerCheck::NoLastName) {
            txtLastName->setFocus();
        }
        return;
    }
    // shipToRecordOf turns the checked form into the row written for orderNumber_.
    saveShipTo(state_.company(), orderNumber_, shipToRecordOf(typed));
    accept();
}

void ShipToDialog::deleteClicked() {
    if (!state_.messages.question(QStringLiteral("Are you sure you want to delete the Ship To?"),
                                  QStringLiteral("Delete Ship To?"))) {
        // Declining the question keeps the row and the dialog open.
        return;
    }
    deleteShipTo(state_.company(), orderNumber_);
    accept();
}

void ShowShipToDialog(AppState& state, QWidget* parent) {
    ShipToDialog dialog(state, parent);
    // The dialog is shown only after load succeeds; the caller is not told whether anything was
    // written.
    if (dialog.load()) {
        RunModal(state, dialog);
    }
}

} // namespace ovra
