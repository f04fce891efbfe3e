/*
 * Child window that lists the e-mail list files in the installation's list folder and the
 * addresses of the selected one. It lets the user add, rename and delete lists, and add, change
 * and delete addresses. Selecting a list sets state_.mailing.emailListFileName, from which
 * listPath builds the file path. loadEmails reads and sorts that file beside the window into
 * addresses_, the copy that emails_ shows. Address edits ask mayChangeList first, then change
 * addresses_, sort it again and rewrite the whole file. Dialogs report through
 * state_.keys.isDialogCancelled, checked after RunModal, and isUnloaded_ ends waits beside the
 * window once the window unloads.
 */
#include "mailing/ui/EmailListsWindow.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/WaitForWindow.h"
#include "core/WaitingBesideWindow.h"
#include "core/WebPage.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "mailing/EmailListFiles.h"
#include "mailing/MailingHelp.h"
#include "mailing/ui/EmailAddressDialog.h"
#include "mailing/ui/EmailListBuilderDialog.h"
#include "platform/ListRelease.h"
#include "platform/TextComparison.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ovra {

namespace {

const QString kNoListTitle = QStringLiteral("No Email List Selected");
const QString kNoListText = QStringLiteral("Must select Email List first.");

// Equal addresses keep their order, because the sort is stable.
void sortAddresses(QStringList& addresses) {
    std::stable_sort(addresses.begin(), addresses.end(), textSortsBefore);
}

} // namespace

EmailListsWindow::EmailListsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::EmailLists, Placement::Centred),
      folder_(emailListFolder(state.paths.installPath)) {
    setObjectName(QStringLiteral("frmEmailLists"));
    setWindowTitle(QStringLiteral("Email Lists"));
    setHelpContext(state_, *this, kEmailListsHelp);

    lblEmailLists =
        makeBoldLabel(QStringLiteral("lblEmailLists"), this, QStringLiteral("Email Lists"));
    fileEmailLists = makeNamed<QListWidget>(QStringLiteral("fileEmailLists"), this);
    cmdAddEmailList =
        makeNamed<QPushButton>(QStringLiteral("cmdAddEmailList"), this, QStringLiteral("&Add"));
    cmdRename =
        makeNamed<QPushButton>(QStringLiteral("cmdRename"), this, QStringLiteral("&Rename"));
    cmdDeleteEmailList = makeNamed<QPushButton>(QStringLiteral("cmdDeleteEmailList"), this,
                                                QStringLiteral("&Delete"));
    cmdEmail =
        makeNamed<QPushButton>(QStringLiteral("cmdEmail"), this, QStringLiteral("&Send Email"));
    cmdClipboard = makeNamed<QPushButton>(QStringLiteral("cmdClipboard"), this,
                                          QStringLiteral("&Copy to ClipBoard"));
    lblEmailCount =
        makeBoldLabel(QStringLiteral("lblEmailCount"), this, QStringLiteral("0 Emails"));
    emails_ = new QStringListModel(this);
    lstEmails = makeRowList(QStringLiteral("lstEmails"), this, emails_);
    cmdAddEmail =
        makeNamed<QPushButton>(QStringLiteral("cmdAddEmail"), this, QStringLiteral("Add"));
    cmdChangeEmail =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeEmail"), this, QStringLiteral("Change"));
    cmdDeleteEmail =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteEmail"), this, QStringLiteral("Delete"));
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    setEscapeButton(cmdClose);
    lblDataPath =
        makeNamed<QLabel>(QStringLiteral("lblDataPath"), this, QStringLiteral("Data Path"));
    for (QLabel* heading : {lblEmailLists, lblEmailCount}) {
        heading->setAlignment(Qt::AlignCenter);
    }
    fileEmailLists->setMinimumSize(220, 300);
    lstEmails->setMinimumSize(300, 300);

    auto* grid = new QGridLayout;
    grid->addWidget(lblEmailLists, 0, 0);
    grid->addWidget(fileEmailLists, 1, 0);
    // Three buttons above, two below, each of the two as wide as one and a half of the three:
    // "Copy to ClipBoard" has room for its caption.
    auto* listButtons = new QGridLayout;
    listButtons->addWidget(cmdAddEmailList, 0, 0, 1, 2);
    listButtons->addWidget(cmdRename, 0, 2, 1, 2);
    listButtons->addWidget(cmdDeleteEmailList, 0, 4, 1, 2);
    listButtons->addWidget(cmdEmail, 1, 0, 1, 3);
    listButtons->addWidget(cmdClipboard, 1, 3, 1, 3);
    grid->addLayout(listButtons, 2, 0);
    grid->addWidget(lblEmailCount, 0, 1);
    grid->addWidget(lstEmails, 1, 1);
    auto* emailButtons = new QHBoxLayout;
    for (QPushButton* button : {cmdAddEmail, cmdChangeEmail, cmdDeleteEmail}) {
        emailButtons->addWidget(button);
    }
    emailButtons->addStretch();
    emailButtons->addWidget(cmdClose);
    grid->addLayout(emailButtons, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(lblDataPath);

    SetColors(state_.options, *this, {lblDataPath}, {lblEmailLists, lblEmailCount});
    // A row of -1, when no entry is current, loads nothing.
    connect(fileEmailLists, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            listSelected();
        }
    });
    connect(lstEmails, &QListView::doubleClicked, this, &EmailListsWindow::changeEmailClicked);
    // Enter in the address list changes the current address, as a double-click does.
    onEnterKey(lstEmails, [this] { changeEmailClicked(); });
    connect(cmdAddEmailList, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &EmailListsWindow::addListClicked));
    connect(cmdRename, &QPushButton::clicked, this, &EmailListsWindow::renameClicked);
    connect(cmdDeleteEmailList, &QPushButton::clicked, this, &EmailListsWindow::deleteListClicked);
    connect(cmdEmail, &QPushButton::clicked, this, &EmailListsWindow::sendClicked);
    connect(cmdClipboard, &QPushButton::clicked, this, &EmailListsWindow::clipboardClicked);
    connect(cmdAddEmail, &QPushButton::clicked, this, &EmailListsWindow::addEmailClicked);
    connect(cmdChangeEmail, &QPushButton::clicked, this, &EmailListsWindow::changeEmailClicked);
    connect(cmdDeleteEmail, &QPushButton::clicked, this, &EmailListsWindow::deleteEmailClicked);
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &EmailListsWindow::closeClicked));
}

// The folder belongs to the installation, but a fresh one lacks it: it is made here.
void EmailListsWindow::loaded() {
    lblDataPath->setText(folder_);
    if (const std::optional<QString> failure = makeEmailListFolder(folder_)) {
        tellFailure(*failure);
    }
    loadEmailList();
}

void EmailListsWindow::unloading() {
    isUnloaded_ = true;
}

QString EmailListsWindow::listPath() const {
    // The list name is appended to folder_ as it stands.
    return folder_ + state_.mailing.emailListFileName;
}

void EmailListsWindow::tellFailure(const QString& reason) {
    const MessageText message = invalidListFileMessage(reason);
    state_.messages.warning(message.text, message.title);
}

bool EmailListsWindow::isListSelected() {
    // Only warns; each caller stops when this returns false.
    if (fileEmailLists->currentRow() < 0) {
        state_.messages.warning(kNoListText, kNoListTitle);
        return false;
    }
    return true;
}

int EmailListsWindow::selectedEmailRow() {
    const int row = lstEmails->currentIndex().row();
    // Returns -1 after the warning, and callers test for a negative row.
    if (row < 0) {
        state_.messages.warning(QStringLiteral("Must select Email first."),
                                QStringLiteral("No Email Selected"));
    }
    return row;
}

void EmailListsWindow::loadEmailList() {
    // With no name and row 0, the first list is selected, or none when the folder holds no lists.
    showLists(QString(), Qt::CaseSensitive, 0);
}

// Refills the list of lists and selects the entry of the name, else the one at the row (or the
// last one).
void EmailListsWindow::showLists(const QString& selection, Qt::CaseSensitivity matching, int row) {
    // Signals are blocked while the list is cleared and refilled, so currentRowChanged does not
    // load each passing row; listSelected runs once at the end.
    const QSignalBlocker blocker(fileEmailLists);
    fileEmailLists->clear();
    const QStringList names = emailListNames(folder_);
    fileEmailLists->addItems(names);
    // The row is clamped to the last entry: with 3 lists, row 5 becomes 2, and with none it
    // becomes -1. A name that matches overrides it.
    row = std::min(row, int(names.size()) - 1);
    for (int i = 0; i < names.size(); ++i) {
        // An empty name matches nothing. The caller picks case matching: adding ignores case, and
        // renaming and reloading do not.
        if (!selection.isEmpty() && names[i].compare(selection, matching) == 0) {
            row = i;
            break;
        }
    }
    fileEmailLists->setCurrentRow(row);
    if (row >= 0) {
        listSelected();
    }
}

void EmailListsWindow::listSelected() {
    state_.mailing.emailListFileName = fileEmailLists->currentItem()->text();
    if (!loadEmails()) {
        return;
    }
    // showEmails(-1) selected nothing, so the first address is made current here when there is
    // one.
    if (!addresses_.isEmpty()) {
        lstEmails->setCurrentIndex(emails_->index(0));
    }
}

// A list of tens of thousands of addresses is read and sorted beside the window; the addresses it
// replaces are let go of between the window's events.
bool EmailListsWindow::loadEmails() {
    EmailListContent list;
    // The predicate ends the wait once unloading sets isUnloaded_; a false result then leaves the
    // shown addresses as they were.
    if (!waitForWindow(
            *this, [this] { return !isUnloaded_; },
            [this, &list, path = listPath()] {
                return workBesideWindow(state_, [&list, &path] {
                    list = readEmailList(path);
                    sortAddresses(list.addresses);
                });
            })) {
        return false;
    }
    // A read failure is reported, yet the addresses the read returned still replace addresses_
    // below.
    if (!list.failure.isEmpty()) {
        tellFailure(list.failure);
    }
    // The old addresses are taken out first, so the model shows the new ones before the old are
    // released in slices.
    QStringList replaced = std::exchange(addresses_, std::move(list.addresses));
    // The file size is kept for the clipboard size warning.
    listFileSize_ = list.fileSize;
    showEmails(-1);
    releaseListInSlices(std::move(replaced));
    displayEmailCount();
    return true;
}

void EmailListsWindow::showEmails(int selection) {
    emails_->setStringList(addresses_);
    if (selection >= 0 && selection < addresses_.size()) {
        lstEmails->setCurrentIndex(emails_->index(selection));
    }
}

void EmailListsWindow::displayEmailCount() {
    lblEmailCount->setText(
        addresses_.size() == 1
            ? QStringLiteral("1 Email for Selected List")
            : QStringLiteral("%1 Emails for Selected List").arg(addresses_.size()));
}

void EmailListsWindow::updateEmailListFile() {
    displayEmailCount();
    BusyScope busy(state_);
    // The whole list is written again; on failure addresses_ keeps the change and the file does
    // not.
    if (const std::optional<QString> failure = writeEmailList(listPath(), addresses_)) {
        tellFailure(*failure);
    }
}

void EmailListsWindow::addListClicked() {
    // The builder gets the current file names, so it can ask before replacing one.
    EmailListBuilderDialog dialog(state_, emailListNames(folder_), this);
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        // Matched ignoring case, since the builder keeps the name as typed.
        showLists(state_.mailing.emailListFileName, Qt::CaseInsensitive, 0);
    }
}

void EmailListsWindow::renameClicked() {
    if (!isListSelected()) {
        return;
    }
    QStringList names;
    for (int i = 0; i < fileEmailLists->count(); ++i) {
        names << fileEmailLists->item(i)->text();
    }
    EmailAddressDialog dialog(state_, EmailAddressDialog::Mode::ListName,
                              fileEmailLists->currentItem()->text(), folder_, names, this);
    RunModal(state_, dialog);
    if (!state_.keys.isDialogCancelled) {
        // dialog.text() is the trimmed new name, matched exactly.
        showLists(dialog.text(), Qt::CaseSensitive, 0);
    }
}

void EmailListsWindow::deleteListClicked() {
    // The checks run in order (a list selected, the file free for deletion, then the user's
    // answer), and the first that fails stops the rest.
    if (!isListSelected() || !mayChangeList(OthersFileUse::Delete) ||
        !state_.messages.question(QStringLiteral("Are you sure you want to delete the Email List?"),
                                  QStringLiteral("Delete Email List?"))) {
        return;
    }
    // The row is kept so that after deletion the selection stays in place, or moves to the new
    // last list when the last was deleted.
    const int position = fileEmailLists->currentRow();
    if (const std::optional<QString> failure =
            deleteEmailList(folder_, state_.mailing.emailListFileName)) {
        tellFailure(*failure);
    }
    // The lists are refilled even when the deletion failed.
    showLists(QString(), Qt::CaseSensitive, position);
    // With no list left, listSelected never runs, so the shown addresses are cleared here.
    if (fileEmailLists->count() == 0) {
        addresses_.clear();
        showEmails(-1);
        displayEmailCount();
    }
}

void EmailListsWindow::sendClicked() {
    if (!isListSelected()) {
        return;
    }
    BusyScope busy(state_);
    // The file is read again on the window thread under BusyScope, so the addresses sent are the
    // file's, not addresses_.
    const EmailListContent list = readEmailList(listPath());
    if (!list.failure.isEmpty()) {
        tellFailure(list.failure);
        return;
    }
    OpenWebPage(state_, bccMailtoLink(list.addresses), WebTargetKind::EmailList);
}

// The list goes on the clipboard before the user is told it is there; a list that cannot be
// read is reported and nothing is said to be copied.
void EmailListsWindow::clipboardClicked() {
    if (!isListSelected()) {
        return;
    }
    // The size recorded at the last load decides the warning; the warning does not stop the copy.
    if (const std::optional<MessageText> warning = clipboardSizeWarning(listFileSize_)) {
        state_.messages.warning(warning->text, warning->title);
    }
    // The list is read again and joined beside the window; the clipboard is the window thread's.
    QString failure;
    QString joined;
    if (!waitForWindow(
            *this, [this] { return !isUnloaded_; },
            [this, &failure, &joined, path = listPath()] {
                return workBesideWindow(state_, [&failure, &joined, &path] {
                    const EmailListContent list = readEmailList(path);
                    failure = list.failure;
                    if (failure.isEmpty()) {
                        joined = QString::fromUtf8(joinEmailList(list.addresses));
                    }
                });
            })) {
        return;
    }
    if (!failure.isEmpty()) {
        tellFailure(failure);
        return;
    }
    {
        BusyScope busy(state_);
        QClipboard* clipboard = QApplication::clipboard();
        // The clipboard is cleared before the new text is set.
        clipboard->clear();
        clipboard->setText(joined);
    }
    state_.messages.warning(
        QStringLiteral("The email list has been copied to the Clipboard.\n\nUse Right-Click and "
                       "then Paste or select Paste from the Edit Menu to paste the list where you "
                       "want."),
        QStringLiteral("Email List Copied to Clipboard"));
    // After copying, a mail link with no addresses is opened.
    OpenWebPage(state_, bccMailtoLink({}), WebTargetKind::EmailList);
}

// Asked before the list changes in the window, so a refused list stays as its file holds it.
bool EmailListsWindow::mayChangeList(OthersFileUse use) {
    // Reports the refusal in the same form as a file failure.
    if (const std::optional<QString> refusal = listFileRefusal(
            folder_, state_.mailing.emailListFileName, state_.paths.dataPath, use)) {
        tellFailure(*refusal);
        return false;
    }
    return true;
}

void EmailListsWindow::addEmailClicked() {
    // Address edits call mayChangeList in its default file use.
    if (!isListSelected() || !mayChangeList()) {
        return;
    }
    EmailAddressDialog dialog(state_, EmailAddressDialog::Mode::Address, QString(), folder_, {},
                              this);
    RunModal(state_, dialog);
    if (state_.keys.isDialogCancelled) {
        return;
    }
    placeEmail(dialog.text());
}

void EmailListsWindow::changeEmailClicked() {
    const int row = selectedEmailRow();
    if (row < 0 || !mayChangeList()) {
        return;
    }
    EmailAddressDialog dialog(state_, EmailAddressDialog::Mode::Address, addresses_.at(row),
                              folder_, {}, this);
    RunModal(state_, dialog);
    if (state_.keys.isDialogCancelled) {
        return;
    }
    // The old address is removed only after the dialog is accepted; placeEmail adds the new one in
    // sorted place.
    addresses_.removeAt(row);
    placeEmail(dialog.text());
}

void EmailListsWindow::placeEmail(const QString& address) {
    addresses_ << address;
    sortAddresses(addresses_);
    // indexOf finds the first equal entry, so with a duplicate the earlier copy is selected.
    showEmails(int(addresses_.indexOf(address)));
    updateEmailListFile();
}

void EmailListsWindow::deleteEmailClicked() {
    const int row = selectedEmailRow();
    if (row < 0 || !mayChangeList()) {
        return;
    }
    if (!state_.messages.question(
            QStringLiteral("Are you sure you want to delete the email from the list?"),
            QStringLiteral("Delete Email?"))) {
        return;
    }
    addresses_.removeAt(row);
    // The selection stays on the same row or moves to the new last one: removing row 4 of 5
    // selects row 3, and removing the only address selects nothing.
    showEmails(std::min(row, int(addresses_.size()) - 1));
    updateEmailListFile();
}

void EmailListsWindow::closeClicked() {
    // The window is closed before the home screen is shown.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
