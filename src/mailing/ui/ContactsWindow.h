#pragma once

#include "core/ui/ChildWindow.h"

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
    void loadContactList();
    void clearDisplay();
    void contactSelected();
    void selectContact(qint64 number);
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
