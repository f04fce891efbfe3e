#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmEmailAddress: one address of a list ("Update Email Address"), or a list's new name
// ("Rename Email List"), which OK gives the list file at once. IsDialogCancelled stays set
// unless OK accepted; a rename that only changes letter case changes nothing.
class EmailAddressDialog final : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Address, ListName };

    // folder and listNames (the lists shown) serve a rename.
    EmailAddressDialog(AppState& state, Mode mode, const QString& text, const QString& folder,
                       const QStringList& listNames, QWidget* parent);

    // EmailEditText after OK: the text entered, trimmed.
    QString text() const { return text_; }

private:
    void okClicked();
    bool isAccepted(const QString& text);
    void refuse(const QString& message, const QString& title);

    AppState& state_;
    Mode mode_;
    QString oldListName_;
    QString folder_;
    QStringList listNames_;
    QString text_;
    QLabel* lblText;
    QLineEdit* txtEmailAddress;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
