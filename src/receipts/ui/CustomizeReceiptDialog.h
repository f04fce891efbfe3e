#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmCustomizeReceipt: the paid line, invoice terms and special notes of the order keys.orderNumber
// alone. The boxes show the order's own texts, never the defaults: an empty box stands for the
// default. OK stores them (or removes the order's row when all are blank) and clears
// keys.isDialogCancelled; Cancel writes nothing.
class CustomizeReceiptDialog : public QDialog {
    Q_OBJECT
public:
    CustomizeReceiptDialog(AppState& state, QWidget* parent);

    // Shows the order's own texts, read beside the window. False when the read was refused (the
    // user has been told): the dialog must not show.
    bool load();

private:
    void okClicked();

    AppState& state_;
    QLineEdit* txtPaidLine;
    QLineEdit* txtInvoiceTerms;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
