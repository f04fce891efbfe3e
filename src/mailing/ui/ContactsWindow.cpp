/*
 * Builds the Vendors and Contacts window and keeps its list, its detail labels and the shared key
 * state_.keys.contactNumber in step. Each list item carries its contact's number in Qt::UserRole.
 * Selecting an item reads that contact and fills the labels. Add, Change and Delete update the
 * list in place, and fall back to rereading the whole list when a record turns out to be gone.
 * Selection changes made by the code happen under a QSignalBlocker, so currentRowChanged does not
 * start a second read, and the detail is then shown by an explicit call.
 */
#include "mailing/ui/ContactsWindow.h"

#include "core/AppState.h"
#include "core/WebPage.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TextListItem.h"
#include "mailing/ContactList.h"
#include "mailing/MailingHelp.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "settings/CompanyRecord.h"
#include "settings/MessageText.h"
#include "settings/ui/CompanyDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ovra {

namespace {

// isContactChosen shows this when the list is empty, under the title of the action that was asked
// for.
const QString kNoContacts = QStringLiteral("No Vendors or Contacts on database.");

} // namespace

ContactsWindow::ContactsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Contact, Placement::Centred) {
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Vendors and Contacts"));
    setHelpContext(state_, *this, kContactsHelp);

    lblContacts =
        makeBoldLabel(QStringLiteral("lblContacts"), this, QStringLiteral("Vendors and Contacts"));
    lblContacts->setAlignment(Qt::AlignCenter);
    lstContacts = makeNamed<QListWidget>(QStringLiteral("lstContacts"), this);
    // Sorting is on and selectContact appends new items, so rows move; a contact's row is found
    // again from its number by rowOf rather than kept.
    lstContacts->setSortingEnabled(true);
    lstContacts->setMinimumSize(480, 140);
    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    cmdEmail = makeNamed<QPushButton>(QStringLiteral("cmdEmail"), this, QStringLiteral("&Email"));
    txtNotes = makeNamed<QPlainTextEdit>(QStringLiteral("txtNotes"), this);
    txtNotes->setReadOnly(true);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The notes box is six lines tall in the current font.
    txtNotes->setFixedHeight(txtNotes->fontMetrics().lineSpacing() * 6);
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    // Escape acts as Close.
    setEscapeButton(cmdClose);

    auto* detail = new QGridLayout;
    // These two lists gather every caption and value label so that SetColors can colour the two
    // groups differently at the end.
    QWidgetList headings{lblContacts};
    QWidgetList values{txtNotes};
    const auto value = [&](const char* name) {
        auto* label = makeNamed<QLabel>(QLatin1String(name), this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values << label;
        return label;
    };
    const auto heading = [&](const char* name, const QString& caption, int row, int column) {
        QLabel* label = makeBoldLabel(QLatin1String(name), this, caption);
        detail->addWidget(label, row, column);
        headings << label;
    };
    // The lambdas take the member pointer by reference, so each call both creates a label and sets
    // the field that clearDisplay and showSelectedContact use later.
    const auto wide = [&](const char* headingName, const QString& caption, QLabel*& label,
                          const char* name, int row) {
        heading(headingName, caption, row, 0);
        label = value(name);
        detail->addWidget(label, row, 1, 1, 3);
    };
    const auto pair = [&](const char* leftHeading, const QString& leftCaption, QLabel*& left,
                          const char* leftName, const char* rightHeading,
                          const QString& rightCaption, QLabel*& right, const char* rightName,
                          int row) {
        heading(leftHeading, leftCaption, row, 0);
        left = value(leftName);
        detail->addWidget(left, row, 1);
        heading(rightHeading, rightCaption, row, 2);
        right = value(rightName);
        detail->addWidget(right, row, 3);
    };
    wide("lblCompanyNameHeading", QStringLiteral("Company Name:"), lblCompanyName, "lblCompanyName",
         0);
    pair("lblFirstNameHeading", QStringLiteral("First Name:"), lblFirstName, "lblFirstName",
         "lblLastNameHeading", QStringLiteral("Last Name:"), lblLastName, "lblLastName", 1);
    wide("lblAddress1Heading", QStringLiteral("Address Line 1:"), lblAddress1, "lblAddress1", 2);
    wide("lblAddress2Heading", QStringLiteral("Address Line 2:"), lblAddress2, "lblAddress2", 3);
    pair("lblCityHeading", QStringLiteral("City:"), lblCity, "lblCity", "lblStateHeading",
         QStringLiteral("State/Prov:"), lblState, "lblState", 4);
    pair("lblCountryHeading", QStringLiteral("Country:"), lblCountry, "lblCountry", "lblZipHeading",
         QStringLiteral("Zip/Postal:"), lblZip, "lblZip", 5);
    pair("lblPhoneNumberHeading", QStringLiteral("Phone Number:"), lblPhoneNumber, "lblPhoneNumber",
         "lblFaxNumberHeading", QStringLiteral("Fax Number:"), lblFaxNumber, "lblFaxNumber", 6);
    wide("lblEmailHeading", QStringLiteral("Email:"), lblEmail, "lblEmail", 7);
    wide("lblWebsiteHeading", QStringLiteral("Website:"), lblWebsite, "lblWebsite", 8);
    heading("lblNotesHeading", QStringLiteral("Notes:"), 9, 0);
    // The notes heading sits on row 9 and the notes box on row 10 across all four columns.
    detail->addWidget(txtNotes, 10, 0, 1, 4);
    // Only the value columns stretch; the heading columns keep their natural width.
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdChange, cmdDelete, cmdEmail}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblContacts);
    layout->addWidget(lstContacts, 1);
    layout->addLayout(buttons);
    layout->addLayout(detail);
    layout->addLayout(closing);

    SetColors(state_.options, *this, values, headings);
    connect(lstContacts, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, [this](int row) {
                // Row -1 comes when the list is cleared or emptied, and no contact is read for it.
                if (row >= 0) {
                    contactSelected();
                }
            }));
    connect(lstContacts, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::changeClicked));
    // Enter on the list does the same as a double-click: it opens Change.
    onEnterKey(lstContacts, reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdAdd, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::addClicked));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::changeClicked));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::deleteClicked));
    connect(cmdEmail, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::emailClicked));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &ContactsWindow::closeClicked));
}

void ContactsWindow::loaded() {
    // Reset before loading, so no earlier contact's number is taken for the shown one while the
    // list is empty.
    state_.keys.contactNumber = 0;
    clearDisplay();
    std::vector<ContactLine> lines;
    // When the opening read is refused, loading ends here and the list stays empty.
    if (!readOpening([&lines](Database& db) { lines = loadContactLines(db); })) {
        return;
    }
    showContactList(lines);
    if (lstContacts->count() > 0) {
        {
            // Blocked so that choosing row 0 does not fire contactSelected, which reads with
            // readBeside; the opening read goes through showSelectedContact(true) instead.
            const QSignalBlocker blocker(lstContacts);
            lstContacts->setCurrentRow(0);
        }
        showSelectedContact(true);
    }
}

void ContactsWindow::showContactList(const std::vector<ContactLine>& lines) {
    // The blocker keeps clear() and each insertion from firing currentRowChanged while the list is
    // being filled.
    const QSignalBlocker blocker(lstContacts);
    lstContacts->clear();
    for (const ContactLine& contact : lines) {
        // Giving the list as parent adds the item to it; the number in UserRole is the only link
        // from a line back to its record.
        auto* item = new TextListItem(contact.line, lstContacts);
        item->setData(Qt::UserRole, contact.number);
    }
}

void ContactsWindow::clearDisplay() {
    for (QLabel* label :
         {lblCompanyName, lblFirstName, lblLastName, lblAddress1, lblAddress2, lblCity, lblState,
          lblCountry, lblZip, lblPhoneNumber, lblFaxNumber, lblEmail, lblWebsite}) {
        label->clear();
    }
    txtNotes->clear();
}

// A contact another user deleted meanwhile: the user is told and sees the list as it is now.
void ContactsWindow::recordDeleted() {
    const MessageText deleted = RecordDeletedMessage();
    state_.messages.warning(deleted.text, deleted.title);
    // After the warning the whole list is read again, so the vanished contact leaves it.
    showListAsStored();
}

void ContactsWindow::showListAsStored() {
    std::vector<ContactLine> lines;
    // The read comes first, and the list is cleared and refilled only on success, so a refused
    // read leaves the list and details as they were.
    if (!readBeside([&lines](Database& db) { lines = loadContactLines(db); })) {
        return;
    }
    clearDisplay();
    showContactList(lines);
    if (lstContacts->count() > 0) {
        {
            const QSignalBlocker blocker(lstContacts);
            lstContacts->setCurrentRow(0);
        }
        // Unlike loaded, this shows the first contact through readBeside.
        contactSelected();
    }
}

void ContactsWindow::contactSelected() {
    showSelectedContact(false);
}

void ContactsWindow::showSelectedContact(bool isOpening) {
    const QListWidgetItem* item = lstContacts->currentItem();
    // With no current item nothing is shown, and contactNumber keeps its value.
    if (!item) {
        return;
    }
    const qint64 number = item->data(Qt::UserRole).toLongLong();
    std::optional<CompanyRecord> contact;
    QString countryName;
    const auto read = [&contact, &countryName, number](Database& db) {
        contact = LoadContact(db, number);
        if (contact) {
            countryName = contactCountryName(db, contact->countryNumber);
        }
    };
    // At opening the read goes through readOpening. Later reads go through readBeside, whose
    // second argument runs when the read is refused and puts the list back on the row of the
    // contact still shown; contactNumber still holds that contact, because it is set only after a
    // successful read.
    if (isOpening) {
        if (!readOpening(read)) {
            return;
        }
    } else if (!readBeside(read, [this] {
                   // The list stays on the contact whose details the window shows.
                   const QSignalBlocker blocker(lstContacts);
                   lstContacts->setCurrentRow(rowOf(state_.keys.contactNumber));
               })) {
        return;
    }
    // Set even when the contact is gone, before recordDeleted rereads the list.
    state_.keys.contactNumber = number;
    if (!contact) {
        recordDeleted();
        return;
    }
    lblCompanyName->setText(contact->companyName);
    lblFirstName->setText(contact->firstName);
    lblLastName->setText(contact->lastName);
    lblAddress1->setText(contact->address1);
    lblAddress2->setText(contact->address2);
    lblCity->setText(contact->city);
    lblState->setText(contact->state);
    lblZip->setText(contact->zip);
    lblPhoneNumber->setText(contact->phoneNumber);
    lblFaxNumber->setText(contact->faxNumber);
    lblEmail->setText(contact->email);
    lblWebsite->setText(contact->webSite);
    // The notes go through showStoredText rather than straight into the box; the country name
    // comes from the same read, by the contact's country number.
    showStoredText(txtNotes, contact->notes, QStringLiteral("Contact Notes"), state_.messages);
    lblCountry->setText(countryName);
}

// A linear search by stored number; -1 when no item carries it, and setCurrentRow(-1) then leaves
// no row selected.
int ContactsWindow::rowOf(qint64 number) const {
    for (int row = 0; row < lstContacts->count(); ++row) {
        if (lstContacts->item(row)->data(Qt::UserRole).toLongLong() == number) {
            return row;
        }
    }
    return -1;
}

// Reads the contact's line afresh, puts it in place of the line at `replaced` (or adds it where
// that is -1) and selects it, which shows its detail.
void ContactsWindow::selectContact(qint64 number, int replaced) {
    std::optional<QString> line;
    // Reads only this contact's line, not the whole list.
    if (!readBeside([&line, number](Database& db) { line = contactLine(db, number); })) {
        return;
    }
    if (!line) {
        recordDeleted();
        return;
    }
    auto* item = new TextListItem(*line);
    item->setData(Qt::UserRole, number);
    {
        const QSignalBlocker blocker(lstContacts);
        if (replaced >= 0) {
            // The old item is removed and a fresh one added rather than edited, so sorting puts a
            // renamed contact in its new place.
            delete lstContacts->takeItem(replaced);
        }
        lstContacts->addItem(item);
        // The item is made current under the blocker, and contactSelected then reads its detail
        // once.
        lstContacts->setCurrentItem(item);
    }
    contactSelected();
}

bool ContactsWindow::isContactChosen(const QString& emptyTitle) {
    // An empty list and a list with no selection get different messages.
    if (lstContacts->count() == 0) {
        state_.messages.warning(kNoContacts, emptyTitle);
        return false;
    }
    if (!lstContacts->currentItem()) {
        state_.messages.warning(QStringLiteral("Select Vendor or Contact first."),
                                QStringLiteral("No Vendor or Contact Selected"));
        return false;
    }
    return true;
}

void ContactsWindow::addClicked() {
    // The edit mode, the cancel flag and the contact number pass to and from CompanyDialog through
    // state_.keys; afterwards selectContact takes contactNumber as the contact the dialog stored.
    state_.keys.editMode = EditMode::Add;
    CompanyDialog dialog(state_, CompanyFormMode::AddContact, this);
    // When the dialog cannot be prepared, nothing is shown.
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        selectContact(state_.keys.contactNumber, -1);
    }
}

void ContactsWindow::changeClicked() {
    if (!isContactChosen(QStringLiteral("No Vendor or Contact to Change"))) {
        return;
    }
    state_.keys.editMode = EditMode::Change;
    CompanyDialog dialog(state_, CompanyFormMode::ChangeContact, this);
    if (!dialog.load()) {
        // A contact that was deleted before the dialog opened or while it was open sends the
        // window back to the list as stored.
        if (dialog.isRecordGone()) {
            showListAsStored();
        }
        return;
    }
    RunModal(state_, dialog);
    if (dialog.isRecordGone()) {
        showListAsStored();
        return;
    }
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // The current row's line is replaced by the rewritten one, and sorting may move it.
    selectContact(state_.keys.contactNumber, lstContacts->currentRow());
}

void ContactsWindow::deleteClicked() {
    if (!isContactChosen(QStringLiteral("No Vendor or Contact to Delete"))) {
        return;
    }
    if (!state_.messages.question(
            QStringLiteral("Are you sure you want to delete the Vendor/Contact?"),
            QStringLiteral("Delete Vendor/Contact?"))) {
        return;
    }
    // Deletes state_.keys.contactNumber, the contact shown, which the current row holds; false
    // means no row was deleted.
    if (!deleteContact(state_.company(), state_.keys.contactNumber)) {
        recordDeleted();
        return;
    }
    const int position = lstContacts->currentRow();
    {
        const QSignalBlocker blocker(lstContacts);
        delete lstContacts->takeItem(position);
    }
    if (lstContacts->count() == 0) {
        clearDisplay();
        return;
    }
    {
        const QSignalBlocker blocker(lstContacts);
        // Keeps the place: the row that moved up into the deleted one's place, or the new last
        // row. Deleting row 4 of rows 0 to 4 leaves four rows, so min(4, 3) selects row 3.
        lstContacts->setCurrentRow(std::min(position, lstContacts->count() - 1));
    }
    contactSelected();
}

void ContactsWindow::emailClicked() {
    if (!isContactChosen(QStringLiteral("No Vendor or Contact to Email"))) {
        return;
    }
    const QString address = lblEmail->text();
    // With no address the user is asked first; going on still opens the mail program with an empty
    // mailto link.
    if (address.isEmpty() && !state_.messages.question(QStringLiteral("Continue anyway?"),
                                                       QStringLiteral("No Email Address"))) {
        return;
    }
    OpenWebPage(state_, mailtoLink(address));
}

void ContactsWindow::closeClicked() {
    // Once this window is closed, the home screen is shown again.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
