/*
 * Builds the search form for the transactions window from the search criteria kept in the
 * bookkeeping state and from a copy of the window's account box, and writes the checked criteria
 * back into that state when OK is pressed. The constructor marks the dialog cancelled in the
 * shared keys, and only okClicked clears that mark, so after the modal run the window can tell
 * whether to load a filtered list. Payees are listed only for expense accounts. The window hands
 * in the first payee list, and ticking or clearing Show Inactive Payees reads a new list beside
 * the window, keeping the chosen payee when it is still listed.
 */
#include "books/ui/TransactionSearchDialog.h"

#include "books/AccountTypes.h"
#include "books/Payees.h"
#include "books/TransactionSearch.h"
#include "books/ui/BookkeepingControls.h"
#include "core/AppState.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/NumberFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/AmountBox.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// The year box runs from the current year down to this year, newest first; with today in 2024 that
// is 34 entries.
constexpr int kFirstListedYear = 1991;
// Each amount box takes at most this many characters.
constexpr int kAmountLength = 10;
// Picture used to show the stored amounts in the two amount boxes when the dialog opens.
const QString kAmountPicture = QStringLiteral("########0.00");

} // namespace

TransactionSearchDialog::TransactionSearchDialog(AppState& state, const SearchWindowView& window,
                                                 std::vector<PayeeRow> payees, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmSearchTrans"));
    setWindowTitle(QStringLiteral("Search Transactions"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblMonth = makeBoldLabel(QStringLiteral("lblMonth"), this, QStringLiteral("Month:"));
    cmbMonths = makeNamed<QComboBox>(QStringLiteral("cmbMonths"), this);
    lblYear = makeBoldLabel(QStringLiteral("lblYear"), this, QStringLiteral("Year:"));
    cmbYears = makeNamed<QComboBox>(QStringLiteral("cmbYears"), this);
    lblAccounts = makeBoldLabel(QStringLiteral("lblAccounts"), this, QStringLiteral("Accounts:"));
    cmbAccounts = makeNamed<QComboBox>(QStringLiteral("cmbAccounts"), this);
    cmbAccounts->setFont(FixedPitchFont());
    lblPayees = makeBoldLabel(QStringLiteral("lblPayees"), this, QStringLiteral("Payees:"));
    cmbPayees = makeNamed<QComboBox>(QStringLiteral("cmbPayees"), this);
    cmbPayees->setFont(FixedPitchFont());
    chkInactive = makeNamed<QCheckBox>(QStringLiteral("chkInactive"), this,
                                       QStringLiteral("Show Inactive Payees"));
    fraAmount = makeNamed<QGroupBox>(QStringLiteral("fraAmount"), this, QStringLiteral("Amount"));
    fraAmount->setFont(lblMonth->font());
    const QStringList modes{QStringLiteral("All"), QStringLiteral("Exact Amount"),
                            QStringLiteral("Amount Range")};
    for (int i = 0; i < 3; ++i) {
        optMode[std::size_t(i)] =
            makeNamed<QRadioButton>(indexedName(QStringLiteral("optMode"), i), fraAmount, modes[i]);
    }
    for (int i = 0; i < 2; ++i) {
        txtAmount[std::size_t(i)] =
            makeLimitedBox(indexedName(QStringLiteral("txtAmount"), i), fraAmount, kAmountLength);
    }
    lblTo = makeNamed<QLabel>(QStringLiteral("lblTo"), fraAmount, QStringLiteral("to"));
    for (QWidget* regular : std::initializer_list<QWidget*>{optMode[0], optMode[1], optMode[2],
                                                            txtAmount[0], txtAmount[1], lblTo}) {
        QFont font = regular->font();
        font.setBold(false);
        regular->setFont(font);
    }
    cmdAll = makeNamed<QPushButton>(QStringLiteral("cmdAll"), this, QStringLiteral("&All"));
    cmdAll->setToolTip(QStringLiteral("All Transactions for Current Year"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));

    auto* amounts = new QGridLayout(fraAmount);
    for (int i = 0; i < 3; ++i) {
        amounts->addWidget(optMode[std::size_t(i)], 0, i);
    }
    amounts->addWidget(txtAmount[0], 1, 0);
    amounts->addWidget(lblTo, 1, 1, Qt::AlignCenter);
    amounts->addWidget(txtAmount[1], 1, 2);
    auto* form = new QGridLayout;
    form->addWidget(lblMonth, 0, 0);
    form->addWidget(cmbMonths, 0, 1);
    form->addWidget(lblYear, 0, 2);
    form->addWidget(cmbYears, 0, 3);
    form->addWidget(lblAccounts, 1, 0);
    form->addWidget(cmbAccounts, 1, 1, 1, 3);
    form->addWidget(lblPayees, 2, 0);
    form->addWidget(cmbPayees, 2, 1, 1, 3);
    form->addWidget(chkInactive, 3, 1, 1, 3);
    form->addWidget(fraAmount, 4, 0, 1, 4);
    auto* buttons = makeSplitRow({cmdAll}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    selectTextOnFocus({txtAmount[0], txtAmount[1]});
    for (QRadioButton* option : optMode) {
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A radio button emits toggled both when it turns off and when it turns on, so only
            // the one turned on acts, and not while options are being set under LoadingControls.
            if (on && !state_.windows.isLoadingControls) {
                setAmountFields();
            }
        });
    }
    connect(chkInactive, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, [this] { showInactiveClicked(); }));
    connect(cmdAll, &QPushButton::clicked, this, [this] { allClicked(); });
    connect(cmdOK, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { okClicked(); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Stays set unless okClicked accepts, so closing by Cancel or from the title bar reads as
    // cancelled to the caller.
    state_.keys.isDialogCancelled = true;
    SetColors(state_.options, *this, {chkInactive, optMode[0], optMode[1], optMode[2], lblTo},
              {lblMonth, lblYear, lblAccounts, lblPayees, fraAmount});
    const BookkeepingState& books = state_.books;
    cmbMonths->addItem(QStringLiteral("All"));
    for (int month = 1; month <= 12; ++month) {
        cmbMonths->addItem(GetMonthName(month, QStringLiteral("S")));
    }
    // The month box index equals the month number because "All" sits at index 0, so March is index
    // 3; a window showing a whole year starts on "All".
    cmbMonths->setCurrentIndex(window.isYearShown ? 0 : books.transactionMonth);
    for (int year = GetToday(state_.clock).year(); year >= kFirstListedYear; --year) {
        cmbYears->addItem(QString::number(year), year);
    }
    // When the kept year is not listed (before kFirstListedYear or after today), findData gives -1
    // and the box has no selection; okClicked then leaves the form's year unset.
    cmbYears->setCurrentIndex(cmbYears->findData(books.transactionYear));
    cmbAccounts->addItems(window.accountEntries);
    cmbAccounts->setCurrentIndex(window.selectedAccount);
    // The payee controls are filled only for expense accounts, under LoadingControls while the
    // kept tick is restored.
    if (isExpense()) {
        {
            LoadingControls loading(state_);
            chkInactive->setChecked(books.search.showInactivePayees);
        }
        showPayees(payees);
        selectPayee(books.search.payeeNumber);
    } else {
        // Income searches have no payee: the payee box stays empty and disabled, which allClicked
        // and okClicked allow for by checking its count and current index.
        cmbPayees->setEnabled(false);
        chkInactive->setEnabled(false);
    }
    {
        LoadingControls loading(state_);
        // The clamp maps a stored mode outside 0..2 onto the nearest option, so 5 becomes Amount
        // Range. The loading scope keeps the toggled handler quiet here; setAmountFields runs once
        // at the end instead, after both amounts are shown.
        optMode[std::size_t(std::clamp(books.search.amountMode, 0, 2))]->setChecked(true);
    }
    showStoredAmount(txtAmount[0], books.search.amountFrom,
                     FormatPicture(books.search.amountFrom, kAmountPicture));
    showStoredAmount(txtAmount[1], books.search.amountTo,
                     FormatPicture(books.search.amountTo, kAmountPicture));
    setAmountFields();
}

bool TransactionSearchDialog::isExpense() const {
    return state_.books.currentAccountType == kExpenseType;
}

void TransactionSearchDialog::showPayees(const std::vector<PayeeRow>& payees) {
    cmbPayees->clear();
    cmbPayees->addItem(QStringLiteral("All Payees"), 0);
    for (const PayeeRow& payee : payees) {
        cmbPayees->addItem(PayeeLine(payee), payee.number);
    }
}

void TransactionSearchDialog::selectPayee(qint64 payeeNumber) {
    // A payee no longer listed, for instance an inactive one after the box is cleared, makes
    // findData return -1, so the choice falls back to "All Payees".
    cmbPayees->setCurrentIndex(std::max(0, cmbPayees->findData(payeeNumber)));
}

// All (mode 0) hides both boxes and "to"; Exact Amount shows only the first box; Amount Range
// shows both boxes and "to".
void TransactionSearchDialog::setAmountFields() {
    const bool isExact = optMode[1]->isChecked();
    const bool isRange = optMode[2]->isChecked();
    txtAmount[0]->setVisible(isExact || isRange);
    lblTo->setVisible(isRange);
    txtAmount[1]->setVisible(isRange);
}

void TransactionSearchDialog::showInactiveClicked() {
    if (state_.windows.isLoadingControls) {
        return;
    }
    // Taken before the list is rebuilt, since clearing the box loses the current item.
    const qint64 remembered = cmbPayees->currentData().toLongLong();
    // Kept in the search state so that the window's next read of payees for this dialog uses the
    // same choice.
    state_.books.search.showInactivePayees = chkInactive->isChecked();
    std::vector<PayeeRow> payees;
    if (!readCompanyForWindow(state_, *this,
                              [&payees, inactive = chkInactive->isChecked()](Database& db) {
                                  payees = LoadPayees(db, inactive);
                              })) {
        // On a refused read the payee list shown stays as it was.
        return;
    }
    showPayees(payees);
    selectPayee(remembered);
}

void TransactionSearchDialog::allClicked() {
    cmbMonths->setCurrentIndex(0);
    // Index 0 of the year box is the current year, as the button's tooltip says.
    cmbYears->setCurrentIndex(0);
    cmbAccounts->setCurrentIndex(0);
    if (cmbPayees->count() > 0) {
        cmbPayees->setCurrentIndex(0);
    }
    // Not under LoadingControls, so the toggled handler runs and hides the amount boxes.
    optMode[0]->setChecked(true);
}

void TransactionSearchDialog::okClicked() {
    TransactionSearchForm form;
    if (cmbYears->currentIndex() >= 0) {
        form.year = cmbYears->currentData().toInt();
    }
    // Index 0 ("All") gives month 0, meaning the whole year; an empty selection also gives 0.
    form.month = std::max(0, cmbMonths->currentIndex());
    form.accountIndex = cmbAccounts->currentIndex();
    form.amountMode = optMode[1]->isChecked() ? 1 : optMode[2]->isChecked() ? 2 : 0;
    // Both amounts are read whatever the mode; CheckTransactionSearch decides which of them
    // matter.
    form.amountFrom = readAmountBox(txtAmount[0], state_.options.currencySymbol, kCentDecimals);
    form.amountTo = readAmountBox(txtAmount[1], state_.options.currencySymbol, kCentDecimals);
    if (cmbPayees->currentIndex() >= 0) {
        form.payeeNumber = cmbPayees->currentData().toLongLong();
    }
    // A refusal names the field at fault; focus moves to the matching amount box, except for a
    // year refusal, which has no text box to focus.
    if (const auto refusal = CheckTransactionSearch(form)) {
        state_.messages.warning(refusal->refusal.text, refusal->refusal.title);
        if (refusal->field != SearchField::Year) {
            txtAmount[refusal->field == SearchField::AmountFrom ? 0 : 1]->setFocus();
        }
        return;
    }
    // Writes the accepted criteria into the bookkeeping state; clearing isDialogCancelled then
    // tells the window to load with them.
    AcceptTransactionSearch(form, state_.books);
    state_.keys.isDialogCancelled = false;
    accept();
}

} // namespace ovra
