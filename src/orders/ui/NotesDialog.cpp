/*
 * Edits one kind of notes for an order in a modal dialog. The constructor copies the order number
 * and notes kind from the current keys. load reads the stored notes beside the window and fills
 * the box, and okClicked saves the box text and accepts. ShowNotesDialog builds, loads and runs
 * the dialog inside showUnderOrderLock, and returns true only when both the lock step and the load
 * succeeded.
 */
#include "orders/ui/NotesDialog.h"

#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/StoredTextBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

NotesDialog::NotesDialog(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      orderNumber_(state.keys.orderNumber), kind_(state.keys.notesKind) {
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(QStringLiteral("Update Notes"));

    // The caption depends on which kind of notes is being edited.
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this, orderNotesCaption(kind_));
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblNotes->setBuddy(txtNotes);
    cmdClear = makeNamed<QPushButton>(QStringLiteral("cmdClear"), this, QStringLiteral("&Clear"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* buttons = makeSplitRow({cmdClear}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotes);
    layout->addWidget(txtNotes);
    layout->addLayout(buttons);

    SetColors(state_.options, *this, {}, {lblNotes});
    // Clear only empties the box; nothing is stored until OK.
    connect(cmdClear, &QPushButton::clicked, txtNotes, &QPlainTextEdit::clear);
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &NotesDialog::okClicked));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtNotes->setFocus();
}

bool NotesDialog::load() {
    QString notes;
    // Any outcome other than OpeningRead::Read keeps the dialog from showing.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&notes, order = orderNumber_, kind = kind_](Database& db) {
                                  notes = readOrderNotes(db, order, kind);
                              }) != OpeningRead::Read) {
        return false;
    }
    showStoredText(txtNotes, notes, QStringLiteral("Notes"), state_.messages);
    return true;
}

void NotesDialog::okClicked() {
    // If saveOrderNotes throws, accept is not reached and the dialog stays open with the typed
    // text.
    saveOrderNotes(state_.company(), orderNumber_, kind_, boxText(txtNotes));
    accept();
}

bool ShowNotesDialog(AppState& state, QWidget* parent, OrderLockHolder holder) {
    // Starts false, so a callback that never runs or a failed load returns false.
    bool isShown = false;
    return showUnderOrderLock(state, holder,
                              [&state, &isShown, parent] {
                                  NotesDialog dialog(state, parent);
                                  isShown = dialog.load();
                                  if (isShown) {
                                      RunModal(state, dialog);
                                  }
                              }) &&
           isShown;
}

} // namespace ovra
