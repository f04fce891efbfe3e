#pragma once

#include "core/ui/ChildWindow.h"
#include "mailing/ContactList.h"

#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

// frmContact, "Vendors and Contacts": the contacts by their line, the selected one's details
// read-only, Add and Change through the company and contact dialog, Delete after a question,
// and Email through the mail program.
class ContactsWindow final : public ChildWindow {
    Q_OBJECT
public:
    ContactsWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;

private:
    void showContactList(const std::vector<ContactLine>& lines);
    void clearDisplay();
    void contactSelected();
    // Reads the selected contact's details beside the window and shows them. Refused at the
    // window's opening, the window closes; afterwards the list goes back to the contact shown.
    void showSelectedContact(bool isOpening);
    int rowOf(qint64 number) const;
    void selectContact(qint64 number, int replaced);
    bool isContactChosen(const QString& emptyTitle);
    void recordDeleted();
    void showListAsStored();
    void addClicked();
    void changeClicked();
    void deleteClicked();
    void emailClicked();
    void closeClicked();

    QLabel* lblContacts;
    QListWidget* lstContacts;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QPushButton* cmdEmail;
    QLabel* lblCompanyName;
    QLabel* lblFirstName;
    QLabel* lblLastName;
    QLabel* lblAddress1;
    QLabel* lblAddress2;
    QLabel* lblCity;
    QLabel* lblState;
    QLabel* lblCountry;
    QLabel* lblZip;
    QLabel* lblPhoneNumber;
    QLabel* lblFaxNumber;
    QLabel* lblEmail;
    QLabel* lblWebsite;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdClose;
};

} // namespace ovra
