/*
 * Builds the Update Account dialog and moves one account or subaccount between its form and the
 * database. The constructor lays out the controls and titles them by the current account type.
 * load, which runs before the dialog is shown, reads the accounts a subaccount may go under and,
 * for a change, the row, then fills the form through showRow. okClicked gathers the form into an
 * AccountEdit for SaveAccount and, when the save succeeds, writes the saved row's level and
 * numbers into the shared state and accepts. The keys' isDialogCancelled flag tells the caller
 * whether anything was saved.
 */
#include "books/ui/AccountDialog.h"

#include "books/AccountSave.h"
#include "books/AccountTree.h"
#include "books/AccountTypes.h"
#include "books/ui/BookkeepingControls.h"
#include "core/AppState.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TypedLength.h"
#include "platform/DatabaseErrorReport.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The most characters the name and notes boxes take.
constexpr int kNameLength = 30;
constexpr int kNotesLength = 100;

} // namespace

AccountDialog::AccountDialog(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmUpdateAccount"));
    setWindowTitle(QStringLiteral("Update Account"));
    // With CustomizeWindowHint and only the title hint, the title bar has no close, minimize or
    // maximize buttons, so the dialog is left by OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblTitle = makeBoldLabel(QStringLiteral("lblTitle"), this, QString());
    lblTitle->setAlignment(Qt::AlignCenter);
    lblName = makeBoldLabel(QStringLiteral("lblName"), this, QStringLiteral("Account Name:"));
    txtAccountName = makeLimitedBox(QStringLiteral("txtAccountName"), this, kNameLength);
    chkSubAccountOf = makeNamed<QCheckBox>(QStringLiteral("chkSubAccountOf"), this,
                                           QStringLiteral("Subaccount Of"));
    chkSubAccountOf->setFont(lblName->font());
    cmbAccounts = makeNamed<QComboBox>(QStringLiteral("cmbAccounts"), this);
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this, QStringLiteral("Notes:"));
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    // QPlainTextEdit has no length limit of its own, so the notes box gets one here.
    limitTextLength(txtNotes, kNotesLength);
    const OptionFrame status = makeStatusFrame(this);
    fraStatus = status.frame;
    optStatus_0 = status.first;
    optStatus_1 = status.second;
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* form = new QGridLayout;
    form->addWidget(lblName, 0, 0);
    form->addWidget(txtAccountName, 0, 1);
    form->addWidget(chkSubAccountOf, 1, 0);
    form->addWidget(cmbAccounts, 1, 1);
    form->addWidget(lblNotes, 2, 0, Qt::AlignTop);
    form->addWidget(txtNotes, 2, 1);
    form->setColumnMinimumWidth(1, 260);
    auto* buttons = makeSplitRow({fraStatus}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The notes box is four text lines tall, plus 12 pixels.
    txtNotes->setFixedHeight(txtNotes->fontMetrics().lineSpacing() * 4 + 12);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtAccountName});
    connect(chkSubAccountOf, &QCheckBox::clicked, this, [this] { subaccountOfClicked(); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The flag is set as the dialog is built and is cleared only by a successful save, so Cancel
    // or any other way out leaves it true for the caller.
    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this, {optStatus_0, optStatus_1},
              {lblTitle, lblName, lblNotes, chkSubAccountOf, fraStatus});
    // A type that is neither income nor expense leaves the title blank.
    const int type = state_.books.currentAccountType;
    lblTitle->setText(type == kIncomeType    ? QStringLiteral("Other Income Account")
                      : type == kExpenseType ? QStringLiteral("Expense Account")
                                             : QString());
}

bool AccountDialog::load() {
    const bool isAdding = state_.keys.editMode == EditMode::Add;
    const bool isSubaccount = state_.books.accountLevel == AccountLevel::Subaccount;
    std::vector<AccountTreeEntry> parents;
    std::optional<AccountRecord> row;
    // One read fills both the parents and, for a change, the row. Any outcome other than Read
    // means the dialog must not open.
    if (readCompanyForOpening(
            state_, *this, windowTitle(),
            [&parents, &row, isAdding, isSubaccount, type = state_.books.currentAccountType,
             number = isSubaccount ? state_.keys.subaccountNumber
                                   : state_.keys.accountNumber](Database& db) {
                parents = LoadParentAccounts(db, type);
                if (!isAdding) {
                    row = isSubaccount ? ReadSubaccount(db, number) : ReadAccount(db, number);
                }
            }) != OpeningRead::Read) {
        return false;
    }
    cmbAccounts->clear();
    for (const AccountTreeEntry& account : parents) {
        cmbAccounts->addItem(account.description, account.number);
    }
    // No parent is chosen at first, and the box stays disabled until "Subaccount Of" is ticked.
    cmbAccounts->setCurrentIndex(-1);
    optStatus_0->setChecked(true);
    cmbAccounts->setEnabled(false);
    // Adding shows the empty form, with the first status button chosen.
    if (isAdding) {
        return true;
    }
    // A change whose row the read did not find sets isRowMissing_, so the caller can tell a
    // missing row from a refused read, which returns earlier.
    if (!row) {
        isRowMissing_ = true;
        return false;
    }
    showRow(*row, isSubaccount);
    return true;
}

void AccountDialog::showRow(const AccountRecord& row, bool isSubaccount) {
    txtAccountName->setText(row.description);
    if (isSubaccount) {
        chkSubAccountOf->setChecked(true);
        // setChecked does not emit clicked, so the handler is called here to enable the accounts
        // box and rename the label.
        subaccountOfClicked();
        // findData gives -1 when the parent is not among the listed accounts, and then no parent
        // is shown.
        cmbAccounts->setCurrentIndex(cmbAccounts->findData(row.accountNumber));
    }
    showStoredText(txtNotes, row.notes, QStringLiteral("Account Notes"), state_.messages);
    (row.isActive ? optStatus_0 : optStatus_1)->setChecked(true);
}

void AccountDialog::subaccountOfClicked() {
    const bool isSet = chkSubAccountOf->isChecked();
    cmbAccounts->setEnabled(isSet);
    lblName->setText(isSet ? QStringLiteral("Subaccount Name:") : QStringLiteral("Account Name:"));
}

void AccountDialog::okClicked() {
    AccountEdit edit;
    edit.isAdding = state_.keys.editMode == EditMode::Add;
    edit.accountType = state_.books.currentAccountType;
    edit.wasSubaccount = state_.books.accountLevel == AccountLevel::Subaccount;
    edit.accountNumber = state_.keys.accountNumber;
    edit.subaccountNumber = state_.keys.subaccountNumber;
    edit.isSubaccount = chkSubAccountOf->isChecked();
    // With no parent chosen (index -1), parentAccount is left as AccountEdit holds it.
    if (cmbAccounts->currentIndex() >= 0) {
        edit.parentAccount = cmbAccounts->currentData().toLongLong();
    }
    edit.name = txtAccountName->text();
    edit.notes = boxText(txtNotes);
    edit.isActive = optStatus_0->isChecked();

    // A save the database refuses has rolled back whole; the dialog stays open with the entries.
    AccountSaveResult result;
    if (!runReportingDatabaseErrors(state_.messages, QStringLiteral("Update Failed"),
                                    [&] { result = SaveAccount(state_.company(), edit); })) {
        return;
    }
    // The save's own refusals come back as a result, not as an error; focusName sends the focus to
    // the name box.
    if (result.refusal) {
        state_.messages.warning(result.refusal->text, result.refusal->title);
        if (result.focusName) {
            txtAccountName->setFocus();
        }
        return;
    }
    // The saved row becomes the current one so the window can select it. Its level can differ from
    // the level the dialog opened with, since an account can become a subaccount or the other way
    // round.
    state_.books.accountLevel = result.accountLevel;
    state_.keys.accountNumber = result.accountNumber;
    state_.keys.subaccountNumber = result.subaccountNumber;
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
