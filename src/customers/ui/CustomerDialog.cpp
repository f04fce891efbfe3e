/*
 * Shows and saves one customer record in add, change or copy mode. load reads the address choices
 * and, outside adds, the locked customer row in one opening read; an add then writes a placeholder
 * row, while the others show the stored customer. okClicked checks the typed values, saves them
 * and acts on the save outcome, and reject discards any placeholder an add left behind.
 * state_.keys carries the mode and customer number in and the saved number and cancel flag back
 * out. AddressBlockControls owns the country, state, zip and city controls; the dialog only places
 * them in its layout.
 */
#include "customers/ui/CustomerDialog.h"

#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/OptionsStore.h"
#include "core/RecordLocks.h"
#include "core/WaitForWindow.h"
#include "core/ui/BoldText.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TabOrder.h"
#include "customers/CustomerChecks.h"
#include "customers/CustomerDiscount.h"
#include "customers/ui/AddressBlockControls.h"
#include "platform/DatabaseError.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The customerNumberMethod value under which the program proposes the number; any other value
// makes the user type one.
constexpr int kAutomaticNumbering = 1;
constexpr int kNameLength = 20;
constexpr int kLongLength = 40;
constexpr int kEmailLength = 50;
constexpr int kNumberLength = 10;
constexpr int kDiscountLength = 2;

// Shows a number without decimals, e.g. 1042.0 as "1042"; numberMayMove compares the box with this
// same form, so the two must stay alike.
QString numberText(double number) {
    return QString::number(number, 'f', 0);
}

// The customer dialog adds, changes or copies; it deletes nothing, and any other mode adds.
CustomerEditMode customerModeOf(EditMode mode) {
    switch (mode) {
    case EditMode::Change:
        return CustomerEditMode::Change;
    case EditMode::Copy:
        return CustomerEditMode::Copy;
    case EditMode::Add:
    case EditMode::Delete:
        break;
    }
    return CustomerEditMode::Add;
}

} // namespace

// With CustomizeWindowHint and only WindowTitleHint, the title bar has no close button where the
// platform honours the hints, so the dialog ends through OK, Cancel or Escape. address_ is made
// before buildControls so its widgets exist when they are placed.
CustomerDialog::CustomerDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      address_(new AddressBlockControls(state, this)) {
    setObjectName(QStringLiteral("frmUpdateCustomer"));
    setWindowTitle(QStringLiteral("Update Customer"));
    buildControls();
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &CustomerDialog::okClicked));
    // Goes to the overridden reject, so Cancel also discards an add's placeholder.
    connect(cmdCancel, &QPushButton::clicked, this, &CustomerDialog::reject);
}

// Each label made here joins regularText_, which load passes to SetColors as plain text, apart
// from the bold captions.
QLabel* CustomerDialog::label(const char* name, const char* caption, QWidget* parent) {
    auto* made = makeNamed<QLabel>(QLatin1String(name), parent, QLatin1String(caption));
    regularText_.append(made);
    return made;
}

void CustomerDialog::buildControls() {
    lblCustomerNumber = makeNamed<QLabel>(QStringLiteral("lblCustomerNumber"), this,
                                          QStringLiteral("Customer Number:"));
    setBold(lblCustomerNumber, true);
    txtCustomerNumber = makeDigitBox(QStringLiteral("txtCustomerNumber"), this, kNumberLength);
    // Room for eleven zeros plus 12 pixels of margin, wider than the ten digits the box accepts.
    txtCustomerNumber->setFixedWidth(
        txtCustomerNumber->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);
    lblCustomerNumber->setBuddy(txtCustomerNumber);
    chkWholesale =
        makeNamed<QCheckBox>(QStringLiteral("chkWholesale"), this, QStringLiteral("Wholesale"));
    chkTaxExempt =
        makeNamed<QCheckBox>(QStringLiteral("chkTaxExempt"), this, QStringLiteral("Tax Exempt"));
    fraStatus = makeNamed<QGroupBox>(QStringLiteral("fraStatus"), this, QStringLiteral("Status"));
    optStatus_0 =
        makeNamed<QRadioButton>(indexedName("optStatus", 0), fraStatus, QStringLiteral("Active"));
    optStatus_1 =
        makeNamed<QRadioButton>(indexedName("optStatus", 1), fraStatus, QStringLiteral("INACTIVE"));
    auto* statusLayout = new QHBoxLayout(fraStatus);
    statusLayout->addWidget(optStatus_0);
    statusLayout->addWidget(optStatus_1);
    boldCaption(fraStatus);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCustomerNumber);
    top->addWidget(txtCustomerNumber);
    top->addSpacing(12);
    top->addWidget(chkWholesale);
    top->addWidget(chkTaxExempt);
    top->addStretch();
    top->addWidget(fraStatus);

    fraName = makeNamed<QGroupBox>(QStringLiteral("fraName"), this,
                                   QStringLiteral("Enter Name and/or Company:"));
    txtFirstName = makeLimitedBox(QStringLiteral("txtFirstName"), fraName, kNameLength);
    txtLastName = makeLimitedBox(QStringLiteral("txtLastName"), fraName, kNameLength);
    txtCompanyName = makeLimitedBox(QStringLiteral("txtCompanyName"), fraName, kLongLength);
    // The zip box and its caption belong to the address block; they are moved into the name frame
    // to sit beside the company name.
    address_->txtZip->setParent(fraName);
    address_->lblZipPostal->setParent(fraName);
    auto* nameGrid = new QGridLayout(fraName);
    nameGrid->addWidget(label("lblFirstName", "First Name:", fraName), 0, 0);
    nameGrid->addWidget(txtFirstName, 0, 1);
    nameGrid->addWidget(label("lblLastName", "Last Name:", fraName), 0, 2);
    nameGrid->addWidget(txtLastName, 0, 3);
    nameGrid->addWidget(label("lblCompany", "Company:", fraName), 1, 0);
    nameGrid->addWidget(txtCompanyName, 1, 1);
    nameGrid->addWidget(address_->lblZipPostal, 1, 2);
    nameGrid->addWidget(address_->txtZip, 1, 3);
    boldCaption(fraName);
    setBold(address_->lblZipPostal, true);

    txtAddress1 = makeLimitedBox(QStringLiteral("txtAddress1"), this, kLongLength);
    txtAddress2 = makeLimitedBox(QStringLiteral("txtAddress2"), this, kLongLength);
    txtWorkPhone = makeLimitedBox(QStringLiteral("txtWorkPhone"), this, kNameLength);
    txtHomePhone = makeLimitedBox(QStringLiteral("txtHomePhone"), this, kNameLength);
    txtCellPhone = makeLimitedBox(QStringLiteral("txtCellPhone"), this, kNameLength);
    txtFaxNumber = makeLimitedBox(QStringLiteral("txtFaxNumber"), this, kNameLength);
    txtEmail = makeLimitedBox(QStringLiteral("txtEmail"), this, kEmailLength);
    chkContactByEmail = makeNamed<QCheckBox>(QStringLiteral("chkContactByEmail"), this,
                                             QStringLiteral("OK to Contact by Email"));
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Two text lines plus margin; the scroll bar always shows so that longer notes can still be
    // reached.
    txtNotes->setFixedHeight(txtNotes->fontMetrics().lineSpacing() * 2 + 12);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(label("lblAddress1", "Address Line 1:", this), row, 0);
    // Each row ends with row++ in its last addWidget; a span of 1 by 3 stretches a box over
    // columns 1 to 3.
    grid->addWidget(txtAddress1, row++, 1, 1, 3);
    grid->addWidget(label("lblAddress2", "Address Line 2:", this), row, 0);
    grid->addWidget(txtAddress2, row++, 1, 1, 3);
    grid->addWidget(label("lblCity", "City:", this), row, 0);
    grid->addWidget(address_->txtCity, row, 1);
    grid->addWidget(address_->lblStateProvince, row, 2);
    // One cell holds the stack of three state controls, so the layout does not change with the
    // country.
    grid->addWidget(address_->stateField(), row++, 3);
    grid->addWidget(label("lblWorkPhone", "Work Phone:", this), row, 0);
    grid->addWidget(txtWorkPhone, row, 1);
    grid->addWidget(label("lblHomePhone", "Home Phone:", this), row, 2);
    grid->addWidget(txtHomePhone, row++, 3);
    grid->addWidget(label("lblCellPhone", "Cell Phone:", this), row, 0);
    grid->addWidget(txtCellPhone, row, 1);
    grid->addWidget(label("lblFaxNumber", "Fax Number:", this), row, 2);
    grid->addWidget(txtFaxNumber, row++, 3);
    grid->addWidget(label("lblEmail", "Email:", this), row, 0);
    grid->addWidget(txtEmail, row, 1);
    grid->addWidget(chkContactByEmail, row++, 2, 1, 2);
    grid->addWidget(label("lblNotes", "Notes:", this), row, 0, Qt::AlignTop);
    grid->addWidget(txtNotes, row++, 1, 1, 3);
    grid->addWidget(label("lblCountry", "Country:", this), row, 0);
    grid->addWidget(address_->cmbCountries, row++, 1);

    fraDiscount = makeNamed<QGroupBox>(QStringLiteral("fraDiscount"), this,
                                       QStringLiteral("Automatic Item Discount"));
    txtDiscountInteger =
        makeDigitBox(QStringLiteral("txtDiscountInteger"), fraDiscount, kDiscountLength);
    txtDiscountInteger->setAlignment(Qt::AlignRight);
    txtDiscountDecimal =
        makeDigitBox(QStringLiteral("txtDiscountDecimal"), fraDiscount, kDiscountLength);
    for (QLineEdit* discount : {txtDiscountInteger, txtDiscountDecimal}) {
        discount->setFixedWidth(discount->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                                12);
    }
    auto* point = label("lblDiscountPoint", ".", fraDiscount);
    auto* percent = label("lblDiscountPercent", "%", fraDiscount);
    auto* discountLayout = new QHBoxLayout(fraDiscount);
    discountLayout->addWidget(txtDiscountInteger);
    discountLayout->addWidget(point);
    discountLayout->addWidget(txtDiscountDecimal);
    discountLayout->addWidget(percent);
    discountLayout->addStretch();
    boldCaption(fraDiscount);
    QFont large = point->font();
    // The decimal point between the two discount boxes is drawn at twice the size and bold.
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    point->setFont(large);

    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fraDiscount);
    bottom->addStretch();
    bottom->addWidget(cmdOK, 0, Qt::AlignBottom);
    bottom->addWidget(cmdCancel, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraName);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The fields follow their on-screen order, with the buttons, wholesale, tax-exempt and status
    // controls last. All three state controls are chained; Qt skips the hidden pages when tabbing.
    chainTabOrder({txtCustomerNumber,
                   txtFirstName,
                   txtLastName,
                   txtCompanyName,
                   address_->txtZip,
                   txtAddress1,
                   txtAddress2,
                   address_->txtCity,
                   address_->cmbStates,
                   address_->cmbProvinces,
                   address_->txtState,
                   txtWorkPhone,
                   txtHomePhone,
                   txtCellPhone,
                   txtFaxNumber,
                   txtEmail,
                   chkContactByEmail,
                   txtNotes,
                   address_->cmbCountries,
                   txtDiscountInteger,
                   txtDiscountDecimal,
                   cmdOK,
                   cmdCancel,
                   chkWholesale,
                   chkTaxExempt,
                   optStatus_0,
                   optStatus_1});
    selectTextOnFocus({txtFirstName, txtLastName, txtCompanyName, address_->txtZip, txtAddress1,
                       txtAddress2, address_->txtCity, address_->txtState, txtWorkPhone,
                       txtHomePhone, txtCellPhone, txtFaxNumber, txtEmail, txtNotes,
                       txtDiscountInteger, txtDiscountDecimal});
    // Controls not made by label() that are also coloured as plain text.
    regularText_ << address_->lblStateProvince << chkWholesale << chkTaxExempt << chkContactByEmail
                 << optStatus_0 << optStatus_1;
}

// Returns false when the window should not open, after the user has been told why where the code
// below does so.
bool CustomerDialog::load() {
    // Rereads the Number options before any of them are used below.
    reloadWindowOptions(state_, {OptionTable::Number});
    SetColors(state_.options, *this, regularText_,
              {lblCustomerNumber, address_->lblZipPostal, fraName, fraStatus, fraDiscount});
    // Set first so that every early return and Cancel leave it set; only a completed OK clears it.
    state_.keys.isDialogCancelled = true;
    mode_ = customerModeOf(state_.keys.editMode);
    if (mode_ == CustomerEditMode::Copy) {
        setWindowTitle(QStringLiteral("Copy Customer"));
    }
    // The number is typed only where the user must give one; otherwise a click still reaches
    // the box when it may be changed.
    txtCustomerNumber->setFocusPolicy(Qt::ClickFocus);
    // Everything the dialog shows is read before the add writes its placeholder.
    AddressChoices choices;
    std::optional<Row> row;
    double copyProposal = 0;
    // The lambda captures the mode and number by value and writes its results into the locals by
    // reference; any result other than Read keeps the window from opening.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&choices, &row, &copyProposal, mode = mode_,
                               number = state_.keys.customerNumber](Database& db) {
                                  choices = loadAddressChoices(db, CountryOrder::ByDescription);
                                  // An add needs only the choices here; its placeholder row is
                                  // written later, in loadAdd.
                                  if (mode == CustomerEditMode::Add) {
                                      return;
                                  }
                                  row = readLockedRecord(db, LockedRecord::Customer, number);
                                  // A number to propose for the copy is worked out only when the
                                  // customer to copy exists.
                                  if (row && mode == CustomerEditMode::Copy) {
                                      copyProposal = proposedCopyNumber(db);
                                  }
                              }) != OpeningRead::Read) {
        return false;
    }
    // The lists are filled before any country is selected, so selectCountry can find the numbers.
    address_->showChoices(std::move(choices));
    if (mode_ == CustomerEditMode::Add) {
        loadAdd();
        return true;
    }
    // No row for the number in change or copy: the user is told the customer was deleted and the
    // window does not open.
    if (!row) {
        warnRecordDeleted(state_, LockedRecord::Customer);
        return false;
    }
    showCustomer(customerFromRow(*row), copyProposal);
    return true;
}

void CustomerDialog::showProposal(double proposal) {
    // Automatic numbering shows the proposal, editable only when allowChangingCustomerNumber is
    // set; otherwise the box is emptied, made reachable by tab and focused so that the user types
    // the number.
    if (state_.options.customerNumberMethod == kAutomaticNumbering) {
        proposedDisplayNumber_ = proposal;
        txtCustomerNumber->setText(numberText(proposal));
        txtCustomerNumber->setEnabled(state_.options.allowChangingCustomerNumber);
    } else {
        // Zero marks no proposal, which makes numberMayMove false.
        proposedDisplayNumber_ = 0;
        txtCustomerNumber->clear();
        txtCustomerNumber->setFocusPolicy(Qt::StrongFocus);
        txtCustomerNumber->setFocus();
    }
}

void CustomerDialog::loadAdd() {
    // Writes a placeholder customer row at once under the user's security id and the current
    // second; its number goes into state_.keys.customerNumber for the rest of the dialog.
    const OpenedAdd opened = addCustomerPlaceholder(state_.company(), state_.user.securityId,
                                                    state_.clock.nowToSecond());
    // When a lock comes back, placeholderLock_ holds it as a row being added until OK or Cancel
    // disowns it.
    if (opened.placeholder.lock) {
        placeholderLock_ = OwnedRecordLock(state_.company(), *opened.placeholder.lock,
                                           OwnedRecordLock::Holds::RowBeingAdded);
    }
    placeholder_ = opened.placeholder;
    state_.keys.customerNumber = opened.placeholder.customerNumber;
    showProposal(opened.proposedDisplayNumber);
    txtLastName->setText(state_.keys.newCustomerLastName);
    const qint32 home = state_.options.homeCountryNumber;
    // Called directly because selectCountry below shows the block only through the selection
    // change, which does not happen when the home country has no entry.
    address_->showCountry(home);
    // A new customer starts active, retail, taxed, open to email contact and with a 0.0 %
    // discount.
    optStatus_0->setChecked(true);
    chkWholesale->setChecked(false);
    chkTaxExempt->setChecked(false);
    chkContactByEmail->setChecked(true);
    address_->selectCountry(home, false);
    txtDiscountInteger->setText(QStringLiteral("0"));
    txtDiscountDecimal->setText(QStringLiteral("0"));
}

void CustomerDialog::showCustomer(const CustomerRecord& c, double copyProposal) {
    // A copy gets a fresh proposed number; a change shows the stored display number, kept as
    // proposedDisplayNumber_ for refuse to restore.
    if (mode_ == CustomerEditMode::Copy) {
        showProposal(copyProposal);
    } else {
        txtCustomerNumber->setEnabled(state_.options.allowChangingCustomerNumber);
        proposedDisplayNumber_ = c.displayCustomerNumber;
        txtCustomerNumber->setText(numberText(c.displayCustomerNumber));
    }
    txtCompanyName->setText(c.companyShown());
    txtFirstName->setText(c.firstName);
    txtLastName->setText(c.lastName);
    txtAddress1->setText(c.address1);
    txtAddress2->setText(c.address2);
    address_->txtCity->setText(c.city);
    // Picks the state control for the stored country before the stored state is put into it.
    address_->showCountry(c.countryNumber);
    address_->showStoredState(c.countryNumber, c.state);
    address_->txtZip->setText(c.zip);
    chkContactByEmail->setChecked(c.contactByEmail);
    // Phones, email and notes are shown only in change mode, so a copy starts without them.
    if (mode_ == CustomerEditMode::Change) {
        txtWorkPhone->setText(c.workPhone);
        txtHomePhone->setText(c.homePhone);
        txtCellPhone->setText(c.cellPhone);
        txtFaxNumber->setText(c.faxNumber);
        txtEmail->setText(c.email);
        showStoredText(txtNotes, c.notes, QStringLiteral("Customer Notes"), state_.messages);
    }
    // A stored country with no entry selects the first country instead of none; a changed
    // selection shows that country's block.
    address_->selectCountry(c.countryNumber, true);
    (c.status == QLatin1String("A") ? optStatus_0 : optStatus_1)->setChecked(true);
    chkWholesale->setChecked(c.customerType == QLatin1String("W"));
    chkTaxExempt->setChecked(c.taxExempt);
    // Splits the stored percentage between the whole and decimal boxes.
    const PercentTexts discount = storedPercentTexts(c.discountPct);
    txtDiscountInteger->setText(discount.whole);
    txtDiscountDecimal->setText(discount.decimals);
    // Shown after the discount boxes are filled, naming the customer by display number.
    if (const QString damaged =
            damagedDiscountText(c.discountPct, numberText(c.displayCustomerNumber));
        !damaged.isEmpty()) {
        state_.messages.warning(damaged, QLatin1String(kDamagedValuesTitle));
    }
}

bool CustomerDialog::numberMayMove() const {
    // True only in add or copy while the box still shows the proposal untouched. Example: proposal
    // 1042 with "1042" in the box gives true; typing "1050" gives false; change mode always gives
    // false.
    return mode_ != CustomerEditMode::Change && proposedDisplayNumber_ > 0 &&
           txtCustomerNumber->text() == numberText(proposedDisplayNumber_);
}

CustomerRecord CustomerDialog::typedCustomer() const {
    CustomerRecord c;
    // A copy is saved as a new row, so its number starts at 0; an add uses the placeholder's
    // number held in the keys.
    c.customerNumber = mode_ == CustomerEditMode::Copy ? 0 : state_.keys.customerNumber;
    c.displayCustomerNumber = displayNumberFromText(txtCustomerNumber->text());
    c.companyName = txtCompanyName->text();
    c.firstName = txtFirstName->text();
    c.lastName = txtLastName->text();
    c.address1 = txtAddress1->text();
    c.address2 = txtAddress2->text();
    c.city = address_->txtCity->text();
    c.state = address_->storedState();
    c.zip = address_->txtZip->text();
    c.workPhone = txtWorkPhone->text();
    c.homePhone = txtHomePhone->text();
    c.cellPhone = txtCellPhone->text();
    c.faxNumber = txtFaxNumber->text();
    c.email = txtEmail->text();
    c.contactByEmail = chkContactByEmail->isChecked();
    c.notes = boxText(txtNotes);
    // 0 when no country is selected; okClicked checks countrySelected before this runs.
    c.countryNumber = address_->selectedCountry().value_or(0);
    c.status = optStatus_0->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    c.customerType = chkWholesale->isChecked() ? QStringLiteral("W") : QStringLiteral("R");
    c.taxExempt = chkTaxExempt->isChecked();
    c.discountPct = discountFromTexts(txtDiscountInteger->text(), txtDiscountDecimal->text());
    return customerAsStored(c);
}

// Shows the check's message, then moves the user to what needs correcting; NumberWillBeReset puts
// the proposed number back in the box.
void CustomerDialog::refuse(CustomerCheck check) {
    const CheckMessage message = checkMessage(check);
    state_.messages.warning(message.text, message.title);
    switch (check) {
    case CustomerCheck::NumberWillBeReset:
        txtCustomerNumber->setText(numberText(proposedDisplayNumber_));
        break;
    case CustomerCheck::NoNameOrCompany:
        txtFirstName->setFocus();
        break;
    case CustomerCheck::NoLastName:
        txtLastName->setFocus();
        break;
    default:
        break;
    }
}

void CustomerDialog::okClicked() {
    CustomerCheckInput input;
    input.numberText = txtCustomerNumber->text();
    input.proposedDisplayNumber = proposedDisplayNumber_;
    input.ownCustomerNumber =
        customerKeepingItsNumber(state_.company(), mode_, state_.keys.customerNumber);
    input.numberMayMove = numberMayMove();
    input.firstName = txtFirstName->text();
    input.lastName = txtLastName->text();
    input.companyName = txtCompanyName->text();
    input.countrySelected = address_->selectedCountry().has_value();
    // Every check runs before anything is written; a failure refuses and keeps the dialog open.
    const CustomerCheck check = checkCustomer(state_.company(), input);
    if (check != CustomerCheck::Passed) {
        refuse(check);
        return;
    }
    CustomerRecord customer = typedCustomer();
    const CustomerSaveOutcome outcome =
        saveCustomer(state_.company(), mode_, customer, input.numberMayMove,
                     placeholder_ ? &*placeholder_ : nullptr, GetToday(state_.clock));
    // The number was taken by the time of the save: refused with the same message as the check,
    // dialog left open.
    if (outcome == CustomerSaveOutcome::NumberTaken) {
        refuse(CustomerCheck::NumberTaken);
        return;
    }
    // The lock was lost, so nothing was saved: the user is told and the dialog closes with
    // isDialogCancelled still set.
    if (outcome == CustomerSaveOutcome::LockLost) {
        warnRecordLockLost(state_, LockedRecord::Customer,
                           QStringLiteral("The changes to the customer were not saved."));
        QDialog::reject();
        return;
    }
    // The customer was deleted meanwhile: the record is reread for the user and the dialog closes
    // unsaved.
    if (outcome == CustomerSaveOutcome::CustomerDeleted) {
        rereadRecord(state_, LockedRecord::Customer, customer.customerNumber);
        QDialog::reject();
        return;
    }
    // The placeholder is now the saved customer, so the lock is given up and the placeholder
    // dropped, leaving reject nothing to discard.
    placeholderLock_.disown();
    placeholder_.reset();
    // Hands the saved customer's number back to the caller through the keys.
    state_.keys.customerNumber = customer.customerNumber;
    const QString warning = discountWarningText(customer.discountPct);
    if (!warning.isEmpty()) {
        state_.messages.warning(warning, QLatin1String(kDiscountWarningTitle));
    }
    // Cleared only on this fully successful path.
    state_.keys.isDialogCancelled = false;
    accept();
}

void CustomerDialog::reject() {
    // Runs for Cancel and Escape; with a placeholder from an add, its row must be removed.
    if (placeholder_) {
        // Nothing is left for the user to try: a company busy in another program puts the
        // placeholder's removal off until that program lets go (PutOffWorkRetry), kept as its
        // lock's release, so that the lock tests know the placeholder for this program's.
        state_.company().runOrDeferWhenBusy(
            [placeholder = *placeholder_](Database& db) {
                discardCustomerPlaceholder(db, placeholder);
            },
            placeholder_->lock ? putOffReleaseKey(*placeholder_->lock) : QString());
        // Cleared at once, so a second reject removes nothing more.
        placeholderLock_.disown();
        placeholder_.reset();
    }
    QDialog::reject();
}

void ShowCustomerDialog(AppState& state, QWidget* parent) {
    CustomerDialog dialog(state, parent);
    // A failed load shows no window; the dialog lives only for this call.
    if (dialog.load()) {
        RunModal(state, dialog);
    }
}

} // namespace ovra
