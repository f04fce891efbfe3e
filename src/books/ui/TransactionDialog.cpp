/*
 * Builds the dialog that adds or changes one income or expense transaction, its kind taken from
 * books.currentAccountType and keys.editMode at construction. load reads the transaction, the
 * account tree and, for expenses, the payees in one read beside the window, then fills the
 * controls; okClicked checks account, date, amount and payee in that order and saves. The vectors
 * accounts_ and payees_ hold one entry per row of lstAccounts and cmbPayee, so row indices pick
 * entries, and each change to a list changes its vector alike. The payee buttons open PayeeDialog
 * through the shared state and list the payees again afterwards.
 */
#include "books/ui/TransactionDialog.h"

#include "books/AccountTypes.h"
#include "books/TransactionEntry.h"
#include "books/ui/BookkeepingControls.h"
#include "books/ui/PayeeDialog.h"
#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NumberFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/ContextHelp.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FittingLabel.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "core/ui/StoredTextBox.h"
#include "core/ui/TypedLength.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Longest texts the date, amount and notes boxes accept.
constexpr int kDateLength = 20;
constexpr int kAmountLength = 10;
constexpr int kNotesLength = 50;
// Help context numbers for the income and expense dialogs, passed as they stand to setHelpContext.
constexpr int kIncomeHelp = 3190;
constexpr int kExpenseHelp = 3200;

void warn(AppState& state, const Refusal& refusal) {
    state.messages.warning(refusal.text, refusal.title);
}

// In change mode the transaction's own account and subaccount stay listed, marked, when they
// became inactive, so that a change never books the transaction elsewhere unasked.
bool isListed(const AccountTreeEntry& entry, bool isAccountActive,
              const std::optional<TransactionRecord>& changing) {
    // Own means the same number as the changing record's subaccount for a subaccount line, or as
    // its account for an account line; in add mode nothing is own. Example: an active subaccount
    // under an inactive account is hidden in add mode, since isAccountActive is false for it, but
    // stays listed when it is the transaction's own subaccount.
    const bool isOwn =
        changing && (entry.isSubaccount() ? entry.number == changing->subaccountNumber
                                          : entry.number == changing->accountNumber);
    return isOwn || (entry.isActive && isAccountActive);
}

} // namespace

// isAdding_ is fixed here from keys.editMode, so the caller sets the mode before constructing.
TransactionDialog::TransactionDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), isAdding_(state.keys.editMode == EditMode::Add) {
    setObjectName(QStringLiteral("frmUpdateTransaction"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblAccounts = makeBoldLabel(QStringLiteral("lblAccounts"), this, QString());
    lstAccounts = makeNamed<QListWidget>(QStringLiteral("lstAccounts"), this);
    lstAccounts->setFont(FixedPitchFont());
    lstAccounts->setMinimumSize(260, 280);
    lblTransactionDate = makeBoldLabel(QStringLiteral("lblTransactionDate"), this,
                                       QStringLiteral("Transaction Date:"));
    txtDate = makeLimitedBox(QStringLiteral("txtDate"), this, kDateLength);
    // Whole however long, drawn smaller rather than widen the dialog.
    lblStoredDate = makeNamed<FittingLabel>(QStringLiteral("lblStoredDate"), this);
    lblTypeDate = makeNamed<QLabel>(QStringLiteral("lblTypeDate"), this,
                                    QStringLiteral("not a date: type the transaction's date."));
    lblTypeDate->setWordWrap(true);
    // Shown by load only when the stored date is damaged.
    lblStoredDate->hide();
    lblTypeDate->hide();
    lblDisplayDate = makeNamed<QLabel>(QStringLiteral("lblDisplayDate"), this);
    cmdPrevious =
        makeNamed<QPushButton>(QStringLiteral("cmdPrevious"), this, QStringLiteral("< &Previous"));
    cmdNext = makeNamed<QPushButton>(QStringLiteral("cmdNext"), this, QStringLiteral("&Next >"));
    lblAmount = makeBoldLabel(QStringLiteral("lblAmount"), this, QStringLiteral("Amount:"));
    txtAmount = makeLimitedBox(QStringLiteral("txtAmount"), this, kAmountLength);
    lblPayee = makeBoldLabel(QStringLiteral("lblPayee"), this, QStringLiteral("Payee:"));
    cmbPayee = makeNamed<QComboBox>(QStringLiteral("cmbPayee"), this);
    cmbPayee->setFont(FixedPitchFont());
    cmdAddPayee =
        makeNamed<QPushButton>(QStringLiteral("cmdAddPayee"), this, QStringLiteral("&Add"));
    cmdChangePayee =
        makeNamed<QPushButton>(QStringLiteral("cmdChangePayee"), this, QStringLiteral("&Change"));
    cmdDeletePayee =
        makeNamed<QPushButton>(QStringLiteral("cmdDeletePayee"), this, QStringLiteral("&Delete"));
    chkInactive = makeNamed<QCheckBox>(QStringLiteral("chkInactive"), this,
                                       QStringLiteral("Show Inactive Payees"));
    lblNotes = makeBoldLabel(QStringLiteral("lblNotes"), this, QStringLiteral("Notes:"));
    txtNotes = makeNotesBox(QStringLiteral("txtNotes"), this);
    limitTextLength(txtNotes, kNotesLength);
    // Three lines of text plus 12 pixels of margin.
    txtNotes->setFixedHeight(txtNotes->fontMetrics().lineSpacing() * 3 + 12);
    lblOptional =
        makeNamed<QLabel>(QStringLiteral("lblOptional"), this, QStringLiteral("Optional"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* left = new QVBoxLayout;
    left->addWidget(lblAccounts);
    left->addWidget(lstAccounts, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(cmdPrevious);
    steps->addWidget(cmdNext);
    auto* payeeButtons = new QHBoxLayout;
    payeeButtons->addWidget(cmdAddPayee);
    payeeButtons->addWidget(cmdChangePayee);
    payeeButtons->addWidget(cmdDeletePayee);
    auto* okCancel = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* right = new QGridLayout;
    right->addWidget(lblTransactionDate, 0, 0);
    right->addWidget(txtDate, 0, 1);
    right->addWidget(lblStoredDate, 1, 1);
    right->addWidget(lblTypeDate, 2, 1);
    right->addWidget(lblDisplayDate, 3, 1);
    right->addLayout(steps, 4, 1);
    right->addWidget(lblAmount, 5, 0);
    right->addWidget(txtAmount, 5, 1);
    right->addWidget(lblPayee, 6, 0);
    right->addWidget(cmbPayee, 6, 1);
    right->addLayout(payeeButtons, 7, 1);
    right->addWidget(chkInactive, 8, 1);
    right->addWidget(lblNotes, 9, 0, Qt::AlignTop);
    right->addWidget(txtNotes, 9, 1);
    right->addWidget(lblOptional, 10, 0, Qt::AlignTop);
    // Row 11 takes the spare height so OK and Cancel sit at the bottom.
    right->setRowStretch(11, 1);
    right->addLayout(okCancel, 12, 0, 1, 2);
    right->setColumnMinimumWidth(1, 280);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtDate, txtAmount});
    // Each edit of the date refreshes the day name below it.
    connect(txtDate, &QLineEdit::textChanged, this, [this] { displayDate(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { stepDate(-1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { stepDate(1); });
    connect(cmbPayee, &QComboBox::currentIndexChanged, this, [this] { payeeSelected(); });
    connect(cmdAddPayee, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addPayeeClicked(); }));
    connect(cmdChangePayee, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changePayeeClicked(); }));
    connect(cmdDeletePayee, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deletePayeeClicked(); }));
    connect(chkInactive, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, [this] { showInactiveClicked(); }));
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only a successful okClicked clears this, so closing the dialog any other way, or a save that
    // finds the transaction deleted, leaves it true for the caller.
    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this,
              {lblDisplayDate, lblStoredDate, lblTypeDate, lblOptional, chkInactive},
              {lblTransactionDate, lblAmount, lblPayee, lblNotes, lblAccounts});
    const int type = state_.books.currentAccountType;
    // Any other type gets the generic title, no help context and the expense accounts caption.
    setWindowTitle(type == kIncomeType    ? QStringLiteral("Update Income Transaction")
                   : type == kExpenseType ? QStringLiteral("Update Expense Transaction")
                                          : QStringLiteral("Update Account Transaction"));
    lblAccounts->setText(type == kIncomeType ? QStringLiteral("Income Accounts and Subaccounts")
                                             : QStringLiteral("Expense Accounts and Subaccounts"));
    if (type == kIncomeType || type == kExpenseType) {
        setHelpContext(state_, *this, type == kIncomeType ? kIncomeHelp : kExpenseHelp);
    }
    // Income transactions have no payee, so every payee control is hidden; isExpense keeps load
    // and okClicked from reading or asking for one.
    if (type == kIncomeType) {
        for (QWidget* payeePart : std::initializer_list<QWidget*>{
                 lblPayee, cmbPayee, cmdAddPayee, cmdChangePayee, cmdDeletePayee, chkInactive}) {
            payeePart->hide();
        }
    }
}

bool TransactionDialog::load() {
    std::optional<TransactionRecord> changing;
    std::vector<AccountTreeEntry> accounts;
    std::optional<PayeeRow> payee;
    std::vector<PayeeRow> payees;
    // The read gets copies of the mode, type and numbers and writes only the four locals, which
    // are shown once it returns.
    if (readCompanyForOpening(state_, *this, windowTitle(),
                              [&changing, &accounts, &payee, &payees, isAdding = isAdding_,
                               isExpense = isExpense(), type = state_.books.currentAccountType,
                               number = state_.books.currentTransaction](Database& db) {
                                  if (!isAdding) {
                                      changing = ReadTransaction(db, number);
                                      // No such transaction: stop early and let the check after
                                      // the read report it missing.
                                      if (!changing) {
                                          return;
                                      }
                                  }
                                  accounts = LoadAccountTree(db, type, InactiveRows::Listed);
                                  // Only expense transactions have payees to read.
                                  if (!isExpense) {
                                      return;
                                  }
                                  if (changing) {
                                      payee = ReadPayee(db, changing->payeeNumber);
                                  }
                                  // An inactive payee of the transaction lists the inactive ones.
                                  payees = LoadPayees(db, payee && !payee->isActive);
                              }) != OpeningRead::Read) {
        return false;
    }
    // In change mode an empty record means the transaction was deleted; isRowMissing_ records it
    // and the dialog is not shown.
    if (!isAdding_ && !changing) {
        isRowMissing_ = true;
        return false;
    }
    showAccounts(accounts, changing);
    if (changing) {
        selectRowLine(*changing);
        // A damaged date is named beside the empty box, for the user to type the date it means.
        txtDate->setText(changing->date.isValid() ? FormatShortDate(changing->date) : QString());
        // "Stored as X," here and lblTypeDate's text beneath it read as one sentence.
        if (changing->damagedDate) {
            lblStoredDate->setText(QStringLiteral("Stored as ") + *changing->damagedDate +
                                   QLatin1Char(','));
            lblStoredDate->show();
            lblTypeDate->show();
        }
        showStoredAmount(txtAmount, changing->amount, FormatAmount(changing->amount));
        showStoredText(txtNotes, changing->notes, QStringLiteral("Transaction Notes"),
                       state_.messages);
        if (isExpense()) {
            {
                LoadingControls loading(state_);
                chkInactive->setChecked(payee && !payee->isActive);
            }
            showPayees(std::move(payees));
            selectPayee(changing->payeeNumber);
        }
    } else {
        // A new transaction starts on today's date.
        txtDate->setText(FormatShortDate(GetToday(state_.clock)));
        if (isExpense()) {
            showPayees(std::move(payees));
        }
    }
    // setText emits textChanged only when the text changes, as when a damaged date leaves the box
    // empty, so the day name is refreshed here as well.
    displayDate();
    return true;
}

bool TransactionDialog::isExpense() const {
    return state_.books.currentAccountType == kExpenseType;
}

void TransactionDialog::showAccounts(const std::vector<AccountTreeEntry>& entries,
                                     const std::optional<TransactionRecord>& changing) {
    lstAccounts->clear();
    accounts_.clear();
    // Carries the last account line's active flag to the subaccount lines after it, so this relies
    // on each account coming before its subaccounts in entries.
    bool isAccountActive = false;
    for (const AccountTreeEntry& entry : entries) {
        if (!entry.isSubaccount()) {
            isAccountActive = entry.isActive;
        }
        if (!isListed(entry, isAccountActive, changing)) {
            continue;
        }
        auto* item = new QListWidgetItem(AccountListLine(entry), lstAccounts);
        item->setData(Qt::UserRole, entry.number);
        // Pushed in step with the list items, so lstAccounts row i is accounts_[i].
        accounts_.push_back(entry);
    }
    // Preselects the account line for keys.accountNumber; with none, no row is current and OK
    // refuses until the user picks one. In change mode selectRowLine then moves to the
    // transaction's own line.
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        if (!accounts_[i].isSubaccount() && accounts_[i].number == state_.keys.accountNumber) {
            lstAccounts->setCurrentRow(int(i));
            return;
        }
    }
    lstAccounts->setCurrentRow(-1);
}

void TransactionDialog::selectRowLine(const TransactionRecord& record) {
    for (std::size_t i = 0; i < accounts_.size(); ++i) {
        const AccountTreeEntry& entry = accounts_[i];
        // Subaccount number 0 marks a transaction booked to the account itself. Example: account
        // 7, subaccount 3 matches only the subaccount line with accountNumber 7 and number 3; with
        // no match the row showAccounts chose stays current.
        const bool isLine = record.subaccountNumber == 0
                                ? !entry.isSubaccount() && entry.number == record.accountNumber
                                : entry.isSubaccount() &&
                                      entry.accountNumber == record.accountNumber &&
                                      entry.number == record.subaccountNumber;
        if (isLine) {
            lstAccounts->setCurrentRow(int(i));
            return;
        }
    }
}

void TransactionDialog::loadPayees() {
    std::vector<PayeeRow> payees;
    // The read takes the box's tick as it is now; when the call returns false the combo keeps its
    // rows.
    if (readCompanyForWindow(state_, *this,
                             [&payees, withInactive = chkInactive->isChecked()](Database& db) {
                                 payees = LoadPayees(db, withInactive);
                             })) {
        showPayees(std::move(payees));
    }
}

void TransactionDialog::showPayees(std::vector<PayeeRow> payees) {
    {
        // Signals are blocked so the clear and adds don't run payeeSelected; adding to an empty
        // combo makes the first item current, so the index is reset to none and payeeSelected runs
        // once on the final state.
        const QSignalBlocker quiet(cmbPayee);
        cmbPayee->clear();
        payees_ = std::move(payees);
        for (const PayeeRow& payee : payees_) {
            cmbPayee->addItem(PayeeLine(payee), payee.number);
        }
        cmbPayee->setCurrentIndex(-1);
    }
    payeeSelected();
}

void TransactionDialog::selectPayee(qint64 payeeNumber) {
    // A number not listed leaves the selection as it is, which after showPayees is none.
    const int index = cmbPayee->findData(payeeNumber);
    if (index >= 0) {
        cmbPayee->setCurrentIndex(index);
    }
}

std::optional<qint64> TransactionDialog::selectedPayee() const {
    // Index -1, nothing selected, gives no value rather than a number.
    if (cmbPayee->currentIndex() < 0) {
        return std::nullopt;
    }
    return cmbPayee->currentData().toLongLong();
}

// An inactive payee stays listed while it is selected.
void TransactionDialog::payeeSelected() {
    const int index = cmbPayee->currentIndex();
    // While an inactive payee is selected the box is disabled, so it cannot be unticked to hide
    // that payee; the index picks from payees_ because its rows match the combo's.
    chkInactive->setEnabled(index < 0 || payees_[std::size_t(index)].isActive);
}

void TransactionDialog::displayDate() {
    const auto date = ReadTransactionDate(txtDate->text());
    // Day name and long date for a readable date, otherwise an empty label.
    lblDisplayDate->setText(date ? GetDayName(*date) + QLatin1Char(' ') + FormatLongDate(*date)
                                 : QString());
}

void TransactionDialog::stepDate(int days) {
    // Steps one day from the typed date, -1 for Previous and +1 for Next; an unreadable date is
    // refused and focused instead of stepped.
    const auto date = ReadTransactionDate(txtDate->text());
    if (!date) {
        warn(state_, InvalidTransactionDateRefusal());
        txtDate->setFocus();
        return;
    }
    txtDate->setText(FormatShortDate(date->addDays(days)));
}

void TransactionDialog::addPayeeClicked() {
    // Set before constructing: PayeeDialog takes add or change from editMode there.
    state_.keys.editMode = EditMode::Add;
    PayeeDialog dialog(state_, this);
    if (!dialog.load()) {
        return;
    }
    RunModal(state_, dialog);
    // Still true when the payee dialog was cancelled, so only a saved payee lists the payees
    // again.
    if (!state_.keys.isDialogCancelled) {
        afterPayeeDialog();
    }
}

void TransactionDialog::changePayeeClicked() {
    // Set before constructing PayeeDialog, which reads the mode and currentPayeeNumber.
    state_.keys.editMode = EditMode::Change;
    const auto payee = selectedPayee();
    if (!payee) {
        state_.messages.warning(QStringLiteral("Select Payee first."),
                                QStringLiteral("No Payee Selected"));
        return;
    }
    state_.books.currentPayeeNumber = *payee;
    PayeeDialog dialog(state_, this);
    if (!dialog.load()) {
        // The payee went before the dialog opened: PayeeDialog leaves the warning to its caller,
        // so it is given here and the list is read again without it.
        if (dialog.isRowMissing()) {
            warn(state_, RecordDeletedRefusal());
            loadPayees();
        }
        return;
    }
    RunModal(state_, dialog);
    // Deleted before the save: PayeeDialog's okClicked already warned and rejected, so only the
    // list is read again.
    if (dialog.isRowMissing()) {
        loadPayees();
    } else if (!state_.keys.isDialogCancelled) {
        afterPayeeDialog();
    }
}

void TransactionDialog::afterPayeeDialog() {
    // currentPayeeNumber holds the saved payee's number, new or changed.
    const qint64 number = state_.books.currentPayeeNumber;
    // A payee saved inactive lists the inactive ones.
    std::optional<PayeeRow> payee;
    std::vector<PayeeRow> payees;
    if (!readCompanyForWindow(
            state_, *this,
            [&payee, &payees, number, withInactive = chkInactive->isChecked()](Database& db) {
                payee = ReadPayee(db, number);
                // Example: with Show Inactive unticked and the payee saved inactive, withInactive
                // is false but inactive payees are read too, and the box is ticked below to match.
                payees = LoadPayees(db, withInactive || (payee && !payee->isActive));
            })) {
        return;
    }
    if (payee && !payee->isActive) {
        LoadingControls loading(state_);
        chkInactive->setChecked(true);
    }
    showPayees(std::move(payees));
    // Selecting it runs payeeSelected, which disables the box for an inactive payee.
    selectPayee(number);
}

void TransactionDialog::deletePayeeClicked() {
    const auto payee = selectedPayee();
    if (!payee) {
        state_.messages.warning(QStringLiteral("Select Payee first."),
                                QStringLiteral("No Payee Selected"));
        return;
    }
    bool isInUse = false;
    // Checked before the question so a payee in use is refused without asking.
    if (!readCompanyForWindow(state_, *this, [&isInUse, number = *payee](Database& db) {
            isInUse = IsPayeeInUse(db, number);
        })) {
        return;
    }
    if (isInUse) {
        warn(state_, PayeeInUseRefusal());
        return;
    }
    if (!state_.messages.question(QStringLiteral("Are you sure you want to delete the Payee?\n\n") +
                                      cmbPayee->currentText(),
                                  QStringLiteral("Delete Payee?"))) {
        return;
    }
    // DeletePayee checks again, since the payee may have come into use while the question was
    // shown.
    if (DeletePayee(state_.company(), *payee) == PayeeDeletion::InUse) {
        warn(state_, PayeeInUseRefusal());
        return;
    }
    // The same index is removed from the combo and payees_ to keep their rows matched; signals are
    // blocked so payeeSelected does not run before payees_ matches, and it runs once after.
    const int index = cmbPayee->currentIndex();
    {
        const QSignalBlocker quiet(cmbPayee);
        cmbPayee->removeItem(index);
        cmbPayee->setCurrentIndex(-1);
    }
    payees_.erase(payees_.begin() + index);
    payeeSelected();
}

void TransactionDialog::showInactiveClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    // The selection is kept by number, 0 with none, and found again in the reloaded list.
    const qint64 number = selectedPayee().value_or(0);
    std::vector<PayeeRow> payees;
    // Refused, the box stays as the list shows it.
    if (!readCompanyForChoice(
            state_, *this,
            [&payees, withInactive = chkInactive->isChecked()](Database& db) {
                payees = LoadPayees(db, withInactive);
            },
            [this] {
                LoadingControls loading(state_);
                chkInactive->setChecked(!chkInactive->isChecked());
            })) {
        return;
    }
    showPayees(std::move(payees));
    selectPayee(number);
}

void TransactionDialog::okClicked() {
    const int row = lstAccounts->currentRow();
    // A row can be current while its item is unselected, so both are checked.
    if (row < 0 || !lstAccounts->currentItem()->isSelected()) {
        warn(state_, NoAccountSelectedRefusal());
        return;
    }
    const auto date = ReadTransactionDate(txtDate->text());
    if (!date) {
        warn(state_, InvalidTransactionDateRefusal());
        txtDate->setFocus();
        return;
    }
    // A date warning is shown but does not stop the save.
    if (const auto warning = TransactionDateWarning(*date, GetToday(state_.clock))) {
        warn(state_, *warning);
    }
    const auto amount = ReadTransactionAmount(
        readAmountBox(txtAmount, state_.options.currencySymbol, kCentDecimals));
    if (const auto* refusal = std::get_if<Refusal>(&amount)) {
        warn(state_, *refusal);
        txtAmount->setFocus();
        return;
    }
    const auto payee = selectedPayee();
    if (isExpense() && !payee) {
        warn(state_, NoPayeeSelectedRefusal());
        cmbPayee->setFocus();
        return;
    }

    const AccountTreeEntry& line = accounts_[std::size_t(row)];
    TransactionRecord record;
    record.accountType = state_.books.currentAccountType;
    record.accountNumber = line.accountNumber;
    // An account line books to the account itself with subaccount 0, the form selectRowLine looks
    // for.
    record.subaccountNumber = line.isSubaccount() ? line.number : 0;
    record.date = *date;
    record.amount = std::get<Currency>(amount);
    // Payee 0 whenever the type is not expense.
    record.payeeNumber = isExpense() ? *payee : 0;
    record.notes = boxText(txtNotes);
    // Key 0 asks for a new transaction; an empty result is reported as the changed transaction
    // having been deleted.
    const auto saved = SaveTransaction(state_.company(), record,
                                       isAdding_ ? StoredKey(0) : state_.books.currentTransaction);
    if (!saved) {
        warn(state_, RecordDeletedRefusal());
        isRowMissing_ = true;
        reject();
        return;
    }
    // The saved key, new or changed, is left for the caller in currentTransaction.
    state_.books.currentTransaction = *saved;
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
