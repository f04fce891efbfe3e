#pragma once

#include "settings/CompanyRecord.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AddressBlockControls;
class AppState;

// frmCompany: the user's own company (Company row 1) or one vendor or contact, by its mode. A
// changed contact is keys.contactNumber; after a new contact is saved keys.contactNumber holds
// its number. keys.isDialogCancelled is true unless OK saved.
class CompanyDialog : public QDialog {
    Q_OBJECT
public:
    CompanyDialog(AppState& state, CompanyFormMode mode, QWidget* parent);

    // Fills the lists and the fields, read beside the window. False when the dialog must not
    // show, the user told why: the contact to change was deleted by another user (isRecordGone),
    // or the read was refused.
    bool load();
    // True when the contact was found deleted by another user, as the dialog loaded or as OK
    // saved (the dialog then closed without saving): the user has been told.
    bool isRecordGone() const { return isRecordGone_; }

private:
    QLabel* caption(const char* name, const char* text);
    void showRecord(const CompanyRecord& record, qint32 wantedCountry);
    CompanyRecord typedRecord() const;
    void okClicked();

    AppState& state_;
    CompanyFormMode mode_;
    AddressBlockControls* address_;
    QWidgetList captions_;
    bool isRecordGone_ = false;

    QLineEdit* txtCompanyName;
    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtPhoneNumber;
    QLineEdit* txtFaxNumber;
    QLineEdit* txtEmail;
    QLineEdit* txtWebSite;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
