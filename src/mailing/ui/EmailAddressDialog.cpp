/*
 * Edits one text in one of two modes: an e-mail address for a list, or a new name for a list file.
 * The constructor sets state_.keys.isDialogCancelled at once, and only okClicked clears it. It
 * does so after the text is trimmed, found non-empty and passed by isAccepted. In address mode
 * isAccepted only consults emailAddressRefusal and writes nothing; the caller stores the address.
 * In list-name mode it checks the names, refuses a name already shown and then renames the file
 * itself, so the rename is done before the dialog closes. Every refusal goes through refuse, which
 * warns and returns focus to the box.
 */
#include "mailing/ui/EmailAddressDialog.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "mailing/EmailListFiles.h"
#include "mailing/MailingHelp.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

EmailAddressDialog::EmailAddressDialog(AppState& state, Mode mode, const QString& text,
                                       const QString& folder, const QStringList& listNames,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      mode_(mode), oldListName_(mode == Mode::ListName ? text : QString()), folder_(folder),
      listNames_(listNames) {
    setObjectName(QStringLiteral("frmEmailAddress"));
    const bool isAddress = mode == Mode::Address;
    setWindowTitle(isAddress ? QStringLiteral("Update Email Address")
                             : QStringLiteral("Rename Email List"));
    setHelpContext(state_, *this, isAddress ? kEmailAddressHelp : kEmailListNameHelp);
    // Set first, so Cancel, Escape and the close box all leave it set: Cancel goes straight to
    // QDialog::reject, which does not touch it.
    state_.keys.isDialogCancelled = true;

    lblText = makeBoldLabel(QStringLiteral("lblText"), this,
                            isAddress ? QStringLiteral("Email Address:")
                                      : QStringLiteral("Email List Name:"));
    txtEmailAddress =
        makeLimitedBox(QStringLiteral("txtEmailAddress"), this, kLongestEmailListName);
    txtEmailAddress->setMinimumWidth(txtEmailAddress->fontMetrics().averageCharWidth() * 50);
    lblText->setBuddy(txtEmailAddress);
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(txtEmailAddress);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetColors(state_.options, *this, {}, {lblText});
    selectTextOnFocus({txtEmailAddress});
    connect(cmdOK, &QPushButton::clicked, this, &EmailAddressDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtEmailAddress->setText(text);
}

void EmailAddressDialog::refuse(const QString& message, const QString& title) {
    state_.messages.warning(message, title);
    txtEmailAddress->setFocus();
}

bool EmailAddressDialog::isAccepted(const QString& text) {
    if (mode_ == Mode::Address) {
        // The refusal supplies both the message text and the title shown.
        if (const std::optional<MessageText> refusal = emailAddressRefusal(text)) {
            refuse(refusal->text, refusal->title);
            return false;
        }
        return true;
    }
    // The new name is checked in the default file use first; the old name is checked for renaming
    // only when the new one passed, so at most one refusal is reported.
    std::optional<QString> refusal = listFileRefusal(folder_, text, state_.paths.dataPath);
    if (!refusal) {
        refusal =
            listFileRefusal(folder_, oldListName_, state_.paths.dataPath, OthersFileUse::Rename);
    }
    if (refusal) {
        const MessageText message = invalidListFileMessage(*refusal);
        refuse(message.text, message.title);
        return false;
    }
    // The old name is itself among listNames_, but okClicked has already closed the dialog for a
    // text matching it, so only another list can match here.
    for (const QString& name : listNames_) {
        if (isSameName(name, text)) {
            refuse(QStringLiteral("Select another file name for the email list."),
                   QStringLiteral("File Already Exists"));
            return false;
        }
    }
    // renameEmailList returns a reason only on failure; the dialog then stays open, so the user
    // can try another name.
    if (const std::optional<QString> failure = renameEmailList(folder_, oldListName_, text)) {
        const MessageText message = invalidListFileMessage(*failure);
        refuse(message.text, message.title);
        return false;
    }
    return true;
}

void EmailAddressDialog::okClicked() {
    const QString text = TrimBlanks(txtEmailAddress->text());
    if (text.isEmpty()) {
        if (mode_ == Mode::Address) {
            refuse(QStringLiteral("Enter Email Address."), QStringLiteral("No Email Address"));
        } else {
            refuse(QStringLiteral("Enter Email List Name."), QStringLiteral("No Email List Name"));
        }
        return;
    }
    // reject() leaves isDialogCancelled set, so the caller reloads nothing and the file keeps its
    // name.
    if (mode_ == Mode::ListName && isSameName(text, oldListName_)) {
        reject();
        return;
    }
    if (!isAccepted(text)) {
        return;
    }
    // text_ is set only here, so text() is empty after any cancel.
    text_ = text;
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
