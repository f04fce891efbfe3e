#pragma once

#include "orders/OrderLockHolder.h"
#include "orders/OrderNotes.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmNotes, "Update Notes": the card notes or the shipping notes (keys.notesKind) of the order
// keys.orderNumber, read from its header and written back, trimmed, when OK is pressed.
// keys.isDialogCancelled is left alone.
class NotesDialog : public QDialog {
    Q_OBJECT
public:
    NotesDialog(AppState& state, QWidget* parent);

    // Reads the notes beside the window. False when the dialog is not to show: the read was
    // refused (the user was told) or the program ended meanwhile.
    bool load();

private:
    void okClicked();

    AppState& state_;
    qint64 orderNumber_;
    OrderNotesKind kind_;
    QLabel* lblNotes;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdClear;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the dialog with RunModal. The order dialog holds the order's lock (the default); a report
// window passes OrderLockHolder::Dialog. False when the order could not be opened or its notes
// read (the user was told).
bool ShowNotesDialog(AppState& state, QWidget* parent,
                     OrderLockHolder holder = OrderLockHolder::Caller);

} // namespace ovra
