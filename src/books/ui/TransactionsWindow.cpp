/*
 * Shows the income or expense transactions of one year or month in a fixed-pitch list, filtered by
 * an account or subaccount and, for a single load, by the criteria the search dialog leaves in the
 * bookkeeping state. The window and its dialogs share state through AppState: books holds the
 * account type, the period shown, the selected transaction, the search and the daily gross sales,
 * while keys holds the chosen account numbers, the edit mode and whether the last dialog was
 * cancelled. loaded must run first: it resets that state, fills the account box and turns on the
 * Year option, whose handler loads the first list. Every database read goes through readBeside,
 * and a refused read leaves what is shown unchanged. Add, Change and Delete work on the selected
 * line through TransactionDialog or DeleteTransaction, and Printable hands a copy of the list to
 * the report window.
 */
#include "books/ui/TransactionsWindow.h"

#include "books/AccountTypes.h"
#include "books/TransactionEntry.h"
#include "books/TransactionListModel.h"
#include "books/ui/BookkeepingControls.h"
#include "books/ui/TransactionDialog.h"
#include "books/ui/TransactionSearchDialog.h"
#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/DateFormatting.h"
#include "core/LoadingControls.h"
#include "core/OptionsStore.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/DatabaseError.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "schema/DamagedTransactionDates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Characters in one list line; the Amount heading ends at this column and the list is sized to one
// column more.
constexpr int kLineLength = 100;
// Lines visible in the list without scrolling; sets the list's fixed height.
constexpr int kShownLines = 22;

void warn(AppState& state, const QString& text, const QString& title) {
    state.messages.warning(text, title);
}

// CurrentTransactionNumber's marks: no line selected, and a gross-sales line's item data. A number
// another program kept otherwise than whole (4.5, 'T1') is neither.
const StoredKey kNoLine(0);
// Gross-sales lines carry a negative number, such as -7; a line numbered 12 is an ordinary
// transaction, and a key with no whole number is not a gross-sales line.
bool isGrossSalesLine(const StoredKey& transaction) {
    const std::optional<qint64> number = transaction.number();
    return number && *number < 0;
}

} // namespace

TransactionsWindow::TransactionsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Transactions, Placement::Centred),
      model_(new TransactionListModel(this)) {
    setObjectName(QStringLiteral("frmTransactions"));
    setWindowTitle(QStringLiteral("Account Transactions"));

    const OptionFrame types = makeAccountTypeFrame(this, true);
    fraAccountType = types.frame;
    optAccountType_0 = types.first;
    optAccountType_1 = types.second;
    fraTimeFrame =
        makeNamed<QGroupBox>(QStringLiteral("fraTimeFrame"), this, QStringLiteral("Time Frame"));
    cmdPrevious = makeNamed<QPushButton>(QStringLiteral("cmdPrevious"), fraTimeFrame,
                                         QStringLiteral("< &Previous"));
    lblDateSelection = makeNamed<QLabel>(QStringLiteral("lblDateSelection"), fraTimeFrame);
    lblDateSelection->setAlignment(Qt::AlignCenter);
    lblDateSelection->setMinimumWidth(220);
    cmdNext =
        makeNamed<QPushButton>(QStringLiteral("cmdNext"), fraTimeFrame, QStringLiteral("&Next >"));
    optTimeFrame_0 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optTimeFrame"), 0),
                                             fraTimeFrame, QStringLiteral("Year"));
    optTimeFrame_1 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optTimeFrame"), 1),
                                             fraTimeFrame, QStringLiteral("Month"));

    lstTransactions = makeRowList(QStringLiteral("lstTransactions"), this, model_);
    lstTransactions->setFont(FixedPitchFont());
    // Glyph advances are fractional: columns are placed by the width of their text before them.
    const QFontMetricsF metrics(lstTransactions->font());
    // Measures the whole run of zeros and rounds once, so fractional advances do not add up: with
    // a 7.2 px glyph, column 8 lies at 57.6, rounded to 58, where adding 7 px per glyph would give
    // 56.
    const auto columnX = [&metrics](int column) {
        return qRound(metrics.horizontalAdvance(QString(column, QLatin1Char('0'))));
    };
    const int frame = lstTransactions->frameWidth();
    // The left inset where line text starts: the frame, the style's focus-frame margin and one
    // more pixel. Headings use the same inset, so they line up with the text.
    const int textLeft =
        frame + lstTransactions->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // Wide enough for both insets, one column past kLineLength and the vertical scroll bar; tall
    // enough for kShownLines whole lines inside the frame.
    lstTransactions->setFixedSize(textLeft * 2 + columnX(kLineLength + 1) +
                                      lstTransactions->verticalScrollBar()->sizeHint().width(),
                                  qRound(metrics.height()) * kShownLines + 2 * frame);

    // Each heading stands over its column of the fixed-pitch lines.
    auto* headings = new QWidget(this);
    const auto heading = [&](const char* name, const char* caption, int column) {
        auto* label = makeNamed<QLabel>(QLatin1String(name), headings, QLatin1String(caption));
        label->move(textLeft + columnX(column), 0);
        return label;
    };
    lblDate = heading("lblDate", "Date", 0);
    lblPayee = heading("lblPayee", "Payee", 8);
    lblAccount = heading("lblAccount", "Account", 35);
    lblSubaccount = heading("lblSubaccount", "Subaccount", 62);
    // The Amount heading is right-aligned: it is sized to its text, then moved so that its right
    // edge falls on column kLineLength, where the amounts end.
    lblAmount = heading("lblAmount", "Amount", 0);
    lblAmount->setAlignment(Qt::AlignRight);
    lblAmount->adjustSize();
    lblAmount->move(textLeft + columnX(kLineLength) - lblAmount->width(), 0);
    // Keeps room for the longer captions that setPayeeNotesLabel gives this heading, since the
    // headings are placed by hand and not by a layout.
    lblPayee->setMinimumWidth(columnX(26));
    headings->setFixedHeight(lblDate->sizeHint().height());

    chkShowNotes =
        makeNamed<QCheckBox>(QStringLiteral("chkShowNotes"), this, QStringLiteral("Show Notes"));
    lblTotalAmount = makeNamed<QLabel>(QStringLiteral("lblTotalAmount"), this);
    lblTotalAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    cmdPrintableReport = makeNamed<QPushButton>(QStringLiteral("cmdPrintableReport"), this,
                                                QStringLiteral("Pr&intable"));
    lblAccounts =
        makeNamed<QLabel>(QStringLiteral("lblAccounts"), this, QStringLiteral("Accounts:"));
    cmbAccounts = makeNamed<QComboBox>(QStringLiteral("cmbAccounts"), this);
    cmbAccounts->setFont(FixedPitchFont());
    cmbAccounts->setMinimumWidth(columnX(40));
    cmdSearch =
        makeNamed<QPushButton>(QStringLiteral("cmdSearch"), this, QStringLiteral("&Search"));
    cmdAll = makeNamed<QPushButton>(QStringLiteral("cmdAll"), this, QStringLiteral("A&ll"));
    cmdAll->setToolTip(QStringLiteral("Show All Amounts"));
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    setEscapeButton(cmdClose);
    for (QWidget* bold : std::initializer_list<QWidget*>{fraTimeFrame, lblDateSelection,
                                                         lblTotalAmount, lblAccounts}) {
        setBold(bold, true);
    }
    for (QWidget* regular :
         std::initializer_list<QWidget*>{optTimeFrame_0, optTimeFrame_1, cmdPrevious, cmdNext}) {
        setBold(regular, false);
    }

    auto* timeLayout = new QGridLayout(fraTimeFrame);
    timeLayout->addWidget(cmdPrevious, 0, 0);
    timeLayout->addWidget(lblDateSelection, 0, 1, 1, 2);
    timeLayout->addWidget(cmdNext, 0, 3);
    timeLayout->addWidget(optTimeFrame_0, 1, 1, Qt::AlignCenter);
    timeLayout->addWidget(optTimeFrame_1, 1, 2, Qt::AlignCenter);
    auto* top = new QHBoxLayout;
    top->addWidget(fraAccountType);
    top->addWidget(fraTimeFrame);
    top->addStretch();
    auto* underList = makeSplitRow({chkShowNotes}, {lblTotalAmount});
    auto* accountBox = new QVBoxLayout;
    accountBox->addWidget(lblAccounts);
    accountBox->addWidget(cmbAccounts);
    auto* bottom = new QHBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdChange, cmdDelete, cmdPrintableReport}) {
        bottom->addWidget(button, 0, Qt::AlignBottom);
    }
    bottom->addStretch();
    bottom->addLayout(accountBox);
    for (QPushButton* button : {cmdSearch, cmdAll}) {
        bottom->addWidget(button, 0, Qt::AlignBottom);
    }
    bottom->addStretch();
    bottom->addWidget(cmdClose, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(headings);
    layout->addWidget(lstTransactions);
    layout->addLayout(underList);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each radio button acts only when it turns on, not when its partner turns off, and not while
    // options are set under LoadingControls; errors from the handler are reported by
    // reportingErrors.
    const auto whenClicked = [this](QRadioButton* option, auto handler) {
        connect(option, &QRadioButton::toggled, this,
                reportingErrors(this, state_.messages, [this, handler](bool on) {
                    if (on && !state_.windows.isLoadingControls) {
                        (this->*handler)();
                    }
                }));
    };
    whenClicked(optAccountType_0, &TransactionsWindow::accountTypeClicked);
    whenClicked(optAccountType_1, &TransactionsWindow::accountTypeClicked);
    whenClicked(optTimeFrame_0, &TransactionsWindow::loadTransactions);
    whenClicked(optTimeFrame_1, &TransactionsWindow::loadTransactions);
    // Changes made under LoadingControls or a QSignalBlocker do not reload the list; callers that
    // change the box that way set the account numbers themselves.
    connect(cmbAccounts, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, [this] {
                if (!state_.windows.isLoadingControls) {
                    accountsClicked();
                }
            }));
    connect(cmdPrevious, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { stepPeriod(false); }));
    connect(cmdNext, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { stepPeriod(true); }));
    // The heading is renamed before the reload, so that a report made afterwards copies the new
    // caption.
    connect(chkShowNotes, &QCheckBox::clicked, this, reportingErrors(this, state_.messages, [this] {
                setPayeeNotesLabel();
                loadTransactions();
            }));
    // Keeps books.currentTransaction in step with the list's selection, including selections made
    // by code through selectLine.
    connect(lstTransactions->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { listClicked(); });
    connect(lstTransactions, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    onEnterKey(lstTransactions,
               reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdAdd, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addClicked(); }));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteClicked(); }));
    connect(cmdSearch, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { searchClicked(); }));
    connect(cmdAll, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { allClicked(); }));
    connect(cmdPrintableReport, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { printableClicked(); }));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeClicked(); }));
}

// Opens the window on the current year and month, with no search, no account chosen and no
// selected line, then loads the list by turning on the Year option.
void TransactionsWindow::loaded() {
    reloadWindowOptions(state_, {OptionTable::Number});
    SetColors(state_.options, *this,
              {optAccountType_0, optAccountType_1, optTimeFrame_0, optTimeFrame_1, chkShowNotes,
               lblDate, lblPayee, lblAccount, lblSubaccount, lblAmount},
              {fraAccountType, fraTimeFrame, lblDateSelection, lblAccounts, lblTotalAmount});
    BookkeepingState& books = state_.books;
    books.search.isActive = false;
    books.search.payeeNumber = 0;
    books.currentTransaction = kNoLine;
    const QDate today = GetToday(state_.clock);
    books.transactionYear = today.year();
    books.transactionMonth = today.month();
    {
        LoadingControls loading(state_);
        (books.currentAccountType == kIncomeType ? optAccountType_1 : optAccountType_0)
            ->setChecked(true);
        // On a refused read the window stays without a list; the later steps do not run.
        if (!loadCmbAccounts()) {
            return;
        }
        // The box shows every account, so no account is chosen.
        state_.keys.accountNumber = 0;
        state_.keys.subaccountNumber = 0;
    }
    setPayeeNotesLabel();
    // Turning on the Year option loads the list beside the window, and the window may be closed or
    // unloaded during that read; the guarded pointer tells whether it still stands afterwards.
    const QPointer<TransactionsWindow> standing(this);
    optTimeFrame_0->setChecked(true);
    if (!standing || !standing->isLoaded()) {
        return;
    }
    // A transaction whose date is damaged lies in no period: it heads every period's list, and is
    // named once, as the window opens, with where it is listed.
    std::optional<DamagedTransactionDate> damaged;
    // Runs once per opening, after the first list is shown, so the warning can say where the
    // damaged transaction is listed.
    if (!readBeside(
            [&damaged, fromOrders = state_.options.isGrossSalesFromOrderEntry](Database& db) {
                damaged = firstListedDamagedTransactionDate(db, fromOrders);
            })) {
        return;
    }
    if (damaged) {
        warn(state_, damagedTransactionDateToMendText(*damaged),
             QLatin1String(kDamagedValuesTitle));
    }
}

void TransactionsWindow::unloading() {
    // The model gives up its list, which is then handed to letGoOfTransactionList.
    letGoOfTransactionList(model_->takeList());
}

// Month 0 stands for the whole year: in Year mode with 2024 kept this is {2024, 0}, and in Month
// mode with March kept it is {2024, 3}.
TransactionPeriod TransactionsWindow::period() const {
    return {state_.books.transactionYear,
            optTimeFrame_0->isChecked() ? 0 : state_.books.transactionMonth};
}

bool TransactionsWindow::loadCmbAccounts() {
    std::vector<AccountTreeEntry> entries;
    // Inactive accounts are left out of the box.
    if (!readBeside([&entries, type = state_.books.currentAccountType](Database& db) {
            entries = LoadAccountTree(db, type, InactiveRows::LeftOut);
        })) {
        // On refusal the box and accountEntries_ keep their previous contents.
        return false;
    }
    // Blocks the box's signals so that clearing and refilling it does not reload the list through
    // accountsClicked.
    const QSignalBlocker quiet(cmbAccounts);
    cmbAccounts->clear();
    cmbAccounts->addItem(state_.books.currentAccountType == kIncomeType
                             ? QStringLiteral("All Income Accounts")
                             : QStringLiteral("All Expense Accounts"),
                         0);
    accountEntries_ = std::move(entries);
    for (const AccountTreeEntry& entry : accountEntries_) {
        cmbAccounts->addItem(AccountFilterLine(entry), entry.number);
    }
    cmbAccounts->setCurrentIndex(0);
    return true;
}

void TransactionsWindow::setAccountNumbersFromBox() {
    const int index = cmbAccounts->currentIndex();
    // Index 0 ("All ... Accounts") and an empty box (-1) both mean no account filter.
    if (index < 1) {
        state_.keys.accountNumber = 0;
        state_.keys.subaccountNumber = 0;
        return;
    }
    const AccountTreeEntry& entry = accountEntries_[std::size_t(index - 1)];
    state_.keys.accountNumber = entry.accountNumber;
    state_.keys.subaccountNumber = entry.isSubaccount() ? entry.number : 0;
}

void TransactionsWindow::accountsClicked() {
    setAccountNumbersFromBox();
    loadTransactions();
}

void TransactionsWindow::accountTypeClicked() {
    // The first option is expenses and the second is income; the account list is read again for
    // the new type.
    state_.books.currentAccountType = optAccountType_0->isChecked() ? kExpenseType : kIncomeType;
    setPayeeNotesLabel();
    // loadCmbAccounts leaves the box on "All", so accountsClicked clears the account numbers and
    // reloads the list. On a refused read the old accounts and list stay.
    if (loadCmbAccounts()) {
        accountsClicked();
    }
}

void TransactionsWindow::stepPeriod(bool forward) {
    const TransactionPeriod shown = period();
    const TransactionPeriod next = forward ? shown.next() : shown.previous();
    state_.books.transactionYear = next.year;
    // A year step keeps the remembered month: in Year mode 2024 steps to 2025, and switching to
    // Month mode then shows that month of 2025.
    if (!next.isYear()) {
        state_.books.transactionMonth = next.month;
    }
    loadTransactions();
}

void TransactionsWindow::setPayeeNotesLabel() {
    lblPayee->setText(state_.books.currentAccountType == kIncomeType ? QStringLiteral("Notes")
                      : chkShowNotes->isChecked()                    ? QStringLiteral("Payee/Notes")
                                                                     : QStringLiteral("Payee"));
}

// Builds the request from the shown period, the account box, the options and any pending search,
// reads the list beside the window and shows it. Returns false when the read is refused, leaving
// the shown list as it was.
bool TransactionsWindow::loadTransactions() {
    BusyScope busy(state_);
    BookkeepingState& books = state_.books;
    TransactionListRequest request;
    request.accountType = books.currentAccountType;
    request.period = period();
    // Filters by account only when the selected box line carries a positive number; the "All" line
    // carries 0.
    if (cmbAccounts->currentData().toLongLong() > 0) {
        request.accountNumber = state_.keys.accountNumber;
        request.subaccountNumber = state_.keys.subaccountNumber;
    }
    request.showNotes = chkShowNotes->isChecked();
    request.isGrossSalesFromOrderEntry = state_.options.isGrossSalesFromOrderEntry;
    request.isGrossSalesByPaidDate = state_.options.isGrossSalesByPaidDate;
    // A search applies to one load only: the flag is cleared before the read, so the next period
    // step or refresh shows the unfiltered list.
    if (books.search.isActive) {
        books.search.isActive = false;
        request.search = books.search;
    }
    // A busy year's list is a quarter of a million lines: they are read beside the window, which
    // shows them once they are all read.
    TransactionList list;
    // If the read throws, the list is emptied so that no stale lines are shown, and the error is
    // rethrown for reportingErrors to report.
    try {
        if (!readBeside(
                [&list, &request](Database& db) { list = LoadTransactionList(db, request); })) {
            return false;
        }
    } catch (...) {
        showNoTransactions();
        throw;
    }
    showTransactions(std::move(list), request.period);
    cmdPrintableReport->setEnabled(true);
    return true;
}

// Clears the list and everything derived from it, and disables Printable until a list is loaded
// again.
void TransactionsWindow::showNoTransactions() {
    model_->setList({});
    state_.books.dailyGrossSales.clear();
    state_.books.currentTransaction = kNoLine;
    lblTotalAmount->clear();
    lblDateSelection->clear();
    cmdPrintableReport->setEnabled(false);
}

void TransactionsWindow::showTransactions(TransactionList list, const TransactionPeriod& shown) {
    model_->setList(std::move(list));
    // Copies the daily gross sales into the bookkeeping state, where other code can read them
    // after the window's list changes.
    state_.books.dailyGrossSales = model_->list().dailyGrossSales;
    displayTotal();
    lblDateSelection->setText(shown.caption());
    cmdNext->setVisible(true);
    cmdPrevious->setVisible(true);

    const TransactionList& listed = model_->list();
    // With no lines, the selection and currentTransaction are left untouched.
    if (listed.lines.empty()) {
        return;
    }
    StoredKey& selected = state_.books.currentTransaction;
    // The kept transaction stays selected if it is still listed; otherwise the last entry row is
    // selected, and through the selection signal listClicked records that line.
    int row = selected != kNoLine ? listed.rowOf(selected) : -1;
    if (row < 0) {
        selected = kNoLine;
        row = listed.lastEntryRow();
    }
    selectLine(row);
}

void TransactionsWindow::displayTotal() {
    lblTotalAmount->setText(
        TransactionTotalText(model_->list().total, state_.options.currencySymbol));
}

void TransactionsWindow::selectLine(int row) {
    const QModelIndex index = model_->index(row);
    lstTransactions->setCurrentIndex(index);
    lstTransactions->scrollTo(index);
}

// Returns the first selected row, or -1 when nothing is selected.
int TransactionsWindow::selectedRow() const {
    const QModelIndexList selected = lstTransactions->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TransactionsWindow::listClicked() {
    const int row = selectedRow();
    // Records the selected line's item data, which for a gross-sales line is a negative number;
    // with no selection, kNoLine.
    state_.books.currentTransaction = row < 0 ? kNoLine : model_->line(row).itemData;
}

// Runs the add or change dialog set up by editMode, then reloads the list if the dialog saved or
// if it found the transaction deleted by another user.
void TransactionsWindow::runTransactionDialog() {
    // The dialog is gone before the list is read again: the window may close during that read.
    bool isRowMissing = false;
    {
        TransactionDialog dialog(state_, this);
        if (dialog.load()) {
            RunModal(state_, dialog);
        } else if (dialog.isRowMissing()) {
            // A row missing when the dialog loads is reported here and not by the dialog.
            const Refusal gone = RecordDeletedRefusal();
            warn(state_, gone.text, gone.title);
        }
        // Copied out before the dialog is destroyed at the end of this scope.
        isRowMissing = dialog.isRowMissing();
    }
    if (!state_.keys.isDialogCancelled || isRowMissing) {
        loadTransactions();
    }
}

void TransactionsWindow::addClicked() {
    state_.keys.editMode = EditMode::Add;
    runTransactionDialog();
}

void TransactionsWindow::changeClicked() {
    // Set before the checks; it stays Change even when the dialog does not open.
    state_.keys.editMode = EditMode::Change;
    // With no selection, only an empty list earns a warning; otherwise nothing happens.
    if (selectedRow() < 0) {
        if (model_->rowCount() == 0) {
            warn(state_, QStringLiteral("There are no transactions to change."),
                 QStringLiteral("No Transactions to Change"));
        }
        return;
    }
    if (state_.books.currentTransaction == kNoLine) {
        warn(state_, QStringLiteral("Select transaction line first."),
             QStringLiteral("No Transaction Line Selected"));
        return;
    }
    // Gross-sales lines come from order entry and cannot be changed here.
    if (isGrossSalesLine(state_.books.currentTransaction)) {
        warn(state_, QStringLiteral("Cannot change Gross Sales from Order Entry."),
             QStringLiteral("Change Not Allowed"));
        return;
    }
    runTransactionDialog();
}

void TransactionsWindow::deleteClicked() {
    if (selectedRow() < 0) {
        if (model_->rowCount() == 0) {
            warn(state_, QStringLiteral("There are no transactions to delete."),
                 QStringLiteral("No Transactions to Delete"));
        }
        return;
    }
    // Copied, since the list reload and selection changes below rewrite currentTransaction.
    const StoredKey number = state_.books.currentTransaction;
    if (number == kNoLine) {
        warn(state_, QStringLiteral("Select transaction line first."),
             QStringLiteral("No Transaction Line Selected"));
        return;
    }
    if (isGrossSalesLine(number)) {
        warn(state_, QStringLiteral("Cannot delete Gross Sales from Order Entry."),
             QStringLiteral("Delete Not Allowed"));
        return;
    }
    if (!state_.messages.question(
            QStringLiteral("Are you sure you want to delete the transaction?"),
            QStringLiteral("Delete Transaction?"))) {
        return;
    }
    // An empty result means the transaction was already gone; the user is told and the list is
    // read again to drop it.
    const auto amount = DeleteTransaction(state_.company(), number);
    if (!amount) {
        const Refusal gone = RecordDeletedRefusal();
        warn(state_, gone.text, gone.title);
        loadTransactions();
        return;
    }
    // Both lines of the transaction go, whichever of them was selected.
    const int row = model_->removeTransaction(number, *amount);
    displayTotal();
    const int count = model_->rowCount();
    // The next selection keeps its place, clamped to the last row: if row 11 is returned and 10
    // rows remain, row 9 is selected.
    if (row >= 0 && count > 0) {
        selectLine(std::min(row, count - 1));
    }
}

// Runs the search dialog with a copy of the account box and, for expenses, a payee list read
// beside the window with the kept Show Inactive Payees choice. When the dialog is accepted, the
// window's controls are brought into line with the criteria and one filtered list is loaded.
void TransactionsWindow::searchClicked() {
    SearchWindowView view;
    view.isYearShown = optTimeFrame_0->isChecked();
    for (int i = 0; i < cmbAccounts->count(); ++i) {
        view.accountEntries << cmbAccounts->itemText(i);
    }
    view.selectedAccount = cmbAccounts->currentIndex();
    std::vector<PayeeRow> payees;
    // A refused payee read means the dialog is not shown.
    if (state_.books.currentAccountType == kExpenseType &&
        !readBeside([&payees, inactive = state_.books.search.showInactivePayees](Database& db) {
            payees = LoadPayees(db, inactive);
        })) {
        return;
    }
    {
        TransactionSearchDialog dialog(state_, view, std::move(payees), this);
        RunModal(state_, dialog);
    }
    if (state_.keys.isDialogCancelled) {
        return;
    }
    BookkeepingState& books = state_.books;
    {
        // Under LoadingControls, these option and box changes do not each trigger a reload; the
        // single load below uses them all.
        LoadingControls loading(state_);
        if (books.search.isByMonth && optTimeFrame_0->isChecked()) {
            optTimeFrame_1->setChecked(true);
        } else if (!books.search.isByMonth && optTimeFrame_1->isChecked()) {
            optTimeFrame_0->setChecked(true);
        }
        if (cmbAccounts->currentIndex() != books.search.accountIndex) {
            cmbAccounts->setCurrentIndex(books.search.accountIndex);
            // The box's signal handler is held back, so the account numbers are set from the new
            // line here.
            setAccountNumbersFromBox();
        }
    }
    // Read and cleared by the next loadTransactions, which therefore is the only filtered load.
    books.search.isActive = true;
    loadTransactions();
}

// Drops the account filter and any search and reloads the same period.
void TransactionsWindow::allClicked() {
    {
        LoadingControls loading(state_);
        cmbAccounts->setCurrentIndex(0);
        state_.keys.accountNumber = 0;
        state_.keys.subaccountNumber = 0;
    }
    loadTransactions();
}

void TransactionsWindow::printableClicked() {
    // Does nothing while busy or when the host has no report window to open.
    if (state_.isBusy() || !host_.hasWindow(WindowId::CRAccountTran)) {
        return;
    }
    state_.keys.reportKind = ReportKind::AccountTransactions;
    BusyScope busy(state_);
    // Captures the captions and account box now, as they stand beside the list.
    TransactionListSnapshot shown = snapshot();
    // A busy year's list is a quarter of a million lines: their rows are made beside the window,
    // as the report's fill reads, from the list as it stands while the window waits for them.
    if (!readBeside([&rows = shown.rows, list = model_->sharedList()](Database&) {
            rows = TransactionListRows(*list);
        })) {
        return;
    }
    // The report window reads this copy, not the list shown here.
    state_.books.printableList = std::move(shown);
    host_.openWindow(WindowId::CRAccountTran);
}

// Copies the account type, the account box lines and choice, and the date and payee captions for
// the report.
TransactionListSnapshot TransactionsWindow::snapshot() const {
    TransactionListSnapshot shown;
    shown.accountType = state_.books.currentAccountType;
    for (int i = 0; i < cmbAccounts->count(); ++i) {
        shown.accountEntries << cmbAccounts->itemText(i);
    }
    shown.selectedAccountIndex = cmbAccounts->currentIndex();
    shown.dateSelectionCaption = lblDateSelection->text();
    shown.payeeCaption = lblPayee->text();
    return shown;
}

void TransactionsWindow::closeClicked() {
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
