/*
 * Shows the catalogue as lines, styles and items, with each item's inventory count, and lists the
 * transactions of the selected item. From here the user switches tracking on or off and adds,
 * changes or deletes transactions. A CatalogueCascade handles the selection down from line to
 * style to item; it is given this window as its CatalogueLevels. Selecting an item runs
 * itemClicked, which lists that item's transactions, and selecting a transaction runs displayCost.
 * Each read runs through readCompanyForWindow or readBeside. A row found missing leads to
 * reloadAfterRowGone, which warns and relists. state_.keys carries the current item, transaction
 * and edit mode between this window and InventoryTransactionDialog, and listedItem_ records whose
 * transactions are shown.
 */
#include "products/ui/InventoryWindow.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/InventoryItems.h"
#include "products/InventoryLedger.h"
#include "products/InventoryTransactionRows.h"
#include "products/ui/CatalogueLists.h"
#include "products/ui/CatalogueMessages.h"
#include "products/ui/InventoryTransactionDialog.h"
#include "products/ui/KeyedListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ovra {

namespace {

constexpr int kListWidth = 30;         // characters of the line and style lists
constexpr int kItemRowLength = 69;     // the item row with its inventory column
constexpr int kTransactionLength = 80; // a date with its time, 49 and 10
// Heading widths in characters. With the item number hidden, the style heading takes both columns:
// 21 + 23 = 44.
constexpr int kNumberHeading = 21;
constexpr int kStyleHeading = 23;
constexpr int kStyleAloneHeading = 44;
// The index passed to saveOption in the Number option table when Show Item Number changes.
constexpr int kShowItemNumberOption = 6;

void warnNotTracked(AppState& state) {
    state.messages.warning(QStringLiteral("Click Track Inventory to change status."),
                           QStringLiteral("Item Not Set to Track Inventory"));
}

void warnNoTransaction(AppState& state) {
    state.messages.warning(QStringLiteral("Select Inventory Transaction."),
                           QStringLiteral("No Inventory Transaction Selected"));
}

// The item list's rows in the sort's order, made beside the window.
std::vector<KeyedListModel::Entry> inventoryEntries(Database& db, ItemScope scope,
                                                    InventoryItemSort sort, bool showItemNumber) {
    // Each entry keeps the item number beside its text, so a row maps back to its item whatever
    // the sort.
    const std::vector<InventoryItemRow> rows = inventoryItems(db, scope, sort);
    std::vector<KeyedListModel::Entry> entries;
    entries.reserve(rows.size());
    for (const InventoryItemRow& row : rows) {
        entries.push_back({row.itemNumber, inventoryItemRowText(row, showItemNumber)});
    }
    return entries;
}

} // namespace

InventoryWindow::InventoryWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Inventory, Placement::Centred) {
    setObjectName(QStringLiteral("frmInventory"));
    setWindowTitle(QStringLiteral("Update Inventory"));

    lblLines = makeBoldLabel(QStringLiteral("lblLines"), this, QStringLiteral("Lines"));
    lstLines = makeNamed<QListWidget>(QStringLiteral("lstLines"), this);
    lblStyles = makeBoldLabel(QStringLiteral("lblStyles"), this, QStringLiteral("Styles"));
    lstStyles = makeNamed<QListWidget>(QStringLiteral("lstStyles"), this);
    for (QListWidget* list : {lstLines, lstStyles}) {
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * kListWidth);
    }

    lblItems = makeBoldLabel(QStringLiteral("lblItems"), this, QStringLiteral("Items"));
    lblItemNumber = columnHeading(QStringLiteral("lblItemNumber"), this,
                                  QStringLiteral("Item Number"), kNumberHeading);
    lblStyle =
        columnHeading(QStringLiteral("lblStyle"), this, QStringLiteral("Style"), kStyleHeading);
    // "Color" is wider than its column of four: it takes one of the size column's blanks.
    lblColor = colorHeading(QStringLiteral("lblColor"), this, QStringLiteral("Color"), 5);
    lblSize = columnHeading(QStringLiteral("lblSize"), this, QStringLiteral("Size"), 9);
    lblInventory = columnHeading(QStringLiteral("lblInventory"), this, QStringLiteral("Inventory"),
                                 10, Qt::AlignRight);
    items_ = new KeyedListModel(this);
    lstItems = makeItemList(this, items_, kItemRowLength, 16);
    CatalogueLevels& levels = *this;
    cascade_ = std::make_unique<CatalogueCascade>(state_, lstLines, lstStyles, lstItems, *items_,
                                                  StyleOfChosenLine::First, levels);
    lblSort = makeBoldLabel(QStringLiteral("lblSort"), this, QStringLiteral("Sort"));
    cmbSortItem = makeNamed<QComboBox>(QStringLiteral("cmbSortItem"), this);
    cmdTrackInventory = makeNamed<QPushButton>(QStringLiteral("cmdTrackInventory"), this,
                                               QStringLiteral("&Track Inventory"));
    cmdDoNotTrack = makeNamed<QPushButton>(QStringLiteral("cmdDoNotTrack"), this,
                                           QStringLiteral("Do &Not Track"));
    chkShowItemNumber = makeNamed<QCheckBox>(QStringLiteral("chkShowItemNumber"), this,
                                             QStringLiteral("Show Item Number"));

    lblInventoryTransactions =
        makeBoldLabel(QStringLiteral("lblInventoryTransactions"), this,
                      QStringLiteral("Inventory Transactions for Selected Item"));
    lstTransactions = makeNamed<QListWidget>(QStringLiteral("lstTransactions"), this);
    lstTransactions->setFont(FixedPitchFont());
    setFixedPitchListSize(lstTransactions, kTransactionLength, 8);
    cmdAdd = makeNamed<QPushButton>(QStringLiteral("cmdAdd"), this, QStringLiteral("&Add"));
    cmdChange =
        makeNamed<QPushButton>(QStringLiteral("cmdChange"), this, QStringLiteral("&Change"));
    cmdDelete =
        makeNamed<QPushButton>(QStringLiteral("cmdDelete"), this, QStringLiteral("&Delete"));
    lblCost = makeNamed<QLabel>(QStringLiteral("lblCost"), this);
    lblCost->setAlignment(Qt::AlignCenter);
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    setEscapeButton(cmdClose);

    auto* left = new QVBoxLayout;
    left->addWidget(lblLines);
    left->addWidget(lstLines, 1);
    left->addWidget(lblStyles);
    left->addWidget(lstStyles, 1);
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    // The headings are indented by the list's frame plus two pixels so they line up over the row
    // text.
    headings->addSpacing(lstItems->frameWidth() + 2);
    for (QLabel* heading : {lblItemNumber, lblStyle, lblColor, lblSize, lblInventory}) {
        headings->addWidget(heading);
    }
    headings->addStretch();
    auto* itemCommands =
        makeSplitRow({lblSort, cmbSortItem}, {cmdTrackInventory, cmdDoNotTrack, chkShowItemNumber});
    auto* transactionCommands = new QHBoxLayout;
    transactionCommands->addWidget(cmdAdd);
    transactionCommands->addWidget(cmdChange);
    transactionCommands->addWidget(cmdDelete);
    transactionCommands->addWidget(lblCost, 1);
    transactionCommands->addWidget(cmdClose);
    auto* right = new QVBoxLayout;
    right->addWidget(lblItems);
    right->addLayout(headings);
    right->addWidget(lstItems, 2);
    right->addLayout(itemCommands);
    right->addWidget(lblInventoryTransactions);
    right->addWidget(lstTransactions, 1);
    right->addLayout(transactionCommands);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    onEntryChosen(lstLines,
                  reportingErrors(this, state_.messages, [this] { cascade_->lineClicked(); }));
    onEntryChosen(lstStyles,
                  reportingErrors(this, state_.messages, [this] { cascade_->styleClicked(); }));
    // Each change of item selection lists that item's transactions. A change of transaction
    // selection only refreshes the cost label.
    onSelectionChanged(lstItems, reportingErrors(this, state_.messages, [this] { itemClicked(); }));
    onSelectionChanged(lstTransactions,
                       reportingErrors(this, state_.messages, [this] { displayCost(); }));
    connect(lstLines, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, [this] { cascade_->lineClicked(); }));
    connect(lstStyles, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, [this] { cascade_->styleClicked(); }));
    // A double-click or Enter on a transaction opens the same Change path as the button.
    connect(lstTransactions, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    onEnterKey(lstTransactions,
               reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    // Each sort change rereads the items. loaded() blocks this signal while it fills the combo, so
    // no reload runs before the lines are loaded.
    connect(cmbSortItem, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, [this] { sortClicked(); }));
    connect(chkShowItemNumber, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, [this] { showItemNumberClicked(); }));
    connect(cmdTrackInventory, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { trackClicked(true); }));
    connect(cmdDoNotTrack, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { trackClicked(false); }));
    connect(cmdAdd, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addClicked(); }));
    connect(cmdChange, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeClicked(); }));
    connect(cmdDelete, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteClicked(); }));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeClicked(); }));
}

void InventoryWindow::loaded() {
    // The string options are reloaded first, because the labels, headings and sort names below all
    // take the category titles.
    reloadWindowOptions(state_, {OptionTable::String});
    SetColors(state_.options, *this,
              {lblItemNumber, lblStyle, lblColor, lblSize, chkShowItemNumber, lblCost},
              {lblLines, lblStyles, lblItems, lblInventory, lblSort, lblInventoryTransactions});
    const OptionValues& options = state_.options;
    lblLines->setText(options.lineCategoryTitle + QStringLiteral("s"));
    lblStyles->setText(options.styleCategoryTitle + QStringLiteral("s"));
    lblStyle->setText(options.styleCategoryTitle);
    lblColor->setText(options.colorCategoryTitle);
    lblSize->setText(options.sizeCategoryTitle);
    lblCost->clear();
    {
        const QSignalBlocker muted(chkShowItemNumber);
        chkShowItemNumber->setChecked(options.isShowItemNumber);
    }
    setItemNumberHeading();
    {
        const QSignalBlocker muted(cmbSortItem);
        // The entries follow InventoryItemSort: loadItems casts the current index to that enum,
        // and isSortedByInventory compares the index against it.
        cmbSortItem->addItems({QStringLiteral("Item Number"), options.styleCategoryTitle,
                               options.colorCategoryTitle, options.sizeCategoryTitle,
                               QStringLiteral("Inventory")});
        cmbSortItem->setCurrentIndex(0);
    }
    if (loadLines()) {
        // The second line is chosen when more than one is listed, else the first. For example,
        // three lines select row 1, and one line selects row 0.
        cascade_->selectLine(lstLines->count() > 1 ? 1 : 0);
    }
}

void InventoryWindow::setItemNumberHeading() {
    const bool shown = state_.options.isShowItemNumber;
    lblItemNumber->setVisible(shown);
    // The style heading widens over the hidden item number column.
    setColumnWidth(lblStyle, shown ? kStyleHeading : kStyleAloneHeading);
}

bool InventoryWindow::loadLines() {
    // A list that cannot be read shows nothing of what it showed before.
    showLines(lstLines, {});
    std::vector<CatalogueEntry> active;
    if (!readCompanyForWindow(state_, *this,
                              [&active](Database& db) { active = lines(db, false); })) {
        return false;
    }
    showLines(lstLines, active);
    return true;
}

bool InventoryWindow::loadStyles() {
    showStyles(lstStyles, {});
    const qint64 line = state_.keys.lineNumber;
    // With no line chosen (key 0), the emptied style list counts as success rather than a failed
    // read.
    if (line == 0) {
        return true;
    }
    std::vector<CatalogueEntry> active;
    if (!readCompanyForWindow(
            state_, *this, [&active, line](Database& db) { active = styles(db, line, false); })) {
        return false;
    }
    showStyles(lstStyles, active);
    return true;
}

void InventoryWindow::clearItems() {
    {
        // Emptying the model with its selection signals blocked means itemClicked does not run;
        // the transactions are cleared directly instead.
        const QSignalBlocker muted(lstItems->selectionModel());
        items_->setEntries({});
    }
    clearTransactions();
}

bool InventoryWindow::loadItems() {
    const BusyScope busy(state_);
    // The emptied list is what shows while the items are read, and stays when they cannot be.
    clearItems();
    const ItemScope scope = ItemScope::selected(state_.keys.lineNumber, state_.keys.styleNumber);
    const int sort = cmbSortItem->currentIndex();
    // A combo with no current entry (index -1) sorts by item number.
    const InventoryItemSort order =
        sort < 0 ? InventoryItemSort::ItemNumber : InventoryItemSort(sort);
    const bool showItemNumber = state_.options.isShowItemNumber;
    std::vector<KeyedListModel::Entry> entries;
    // The read gets copies of scope, sort and flag, not the window.
    if (!readCompanyForWindow(state_, *this,
                              [&entries, scope, order, showItemNumber](Database& db) {
                                  entries = inventoryEntries(db, scope, order, showItemNumber);
                              })) {
        letGoOfEntries(std::move(entries));
        return false;
    }
    // The model is filled quietly; each caller chooses which row, if any, to select.
    const QSignalBlocker muted(lstItems->selectionModel());
    items_->setEntries(std::move(entries));
    return true;
}

void InventoryWindow::clearTransactions() {
    {
        const QSignalBlocker muted(lstTransactions);
        lstTransactions->clear();
    }
    lblCost->clear();
    // A listedItem_ of 0 means no item's transactions are shown.
    listedItem_ = 0;
}

void InventoryWindow::loadTransactions() {
    const int row = itemRow();
    if (row < 0) {
        clearTransactions();
        return;
    }
    const qint64 itemNumber = items_->keyAt(row);
    std::optional<ItemRecord> item;
    std::vector<InventoryTranRow> rows;
    // Refused, the list stays on the item whose transactions the window lists.
    if (!readBeside(
            [&item, &rows, itemNumber](Database& db) {
                item = readItem(db, itemNumber);
                if (item && item->trackInventory) {
                    rows = itemTransactions(db, itemNumber);
                }
            },
            [this] { selectRowQuietly(lstItems, items_->rowOfKey(listedItem_)); })) {
        return;
    }
    // The current item key moves only after a successful read.
    state_.keys.itemNumber = itemNumber;
    clearTransactions();
    // A deleted item leaves the transactions cleared, warns and relists.
    if (!item) {
        return reloadAfterRowGone();
    }
    listedItem_ = itemNumber;
    const QSignalBlocker muted(lstTransactions);
    for (const InventoryTranRow& transaction : rows) {
        addEntry(lstTransactions, inventoryTransactionRowText(transaction),
                 transaction.transactionNumber);
    }
}

int InventoryWindow::itemRow() const {
    return selectedRow(lstItems);
}

int InventoryWindow::transactionRow() const {
    return selectedRow(lstTransactions);
}

bool InventoryWindow::isSortedByInventory() const {
    return cmbSortItem->currentIndex() == int(InventoryItemSort::Inventory);
}

void InventoryWindow::itemClicked() {
    // self is checked because the window can be gone by the time loadTransactions returns. When it
    // is not, the first transaction is selected and its cost shown.
    const QPointer<InventoryWindow> self(this);
    loadTransactions();
    if (self && lstTransactions->count() > 0) {
        selectTransaction(0);
    }
}

void InventoryWindow::displayCost() {
    // Cleared first, so no selection or a refused read leaves no stale cost. The cost comes from a
    // fresh ledger read, not from the row text.
    lblCost->clear();
    const int row = transactionRow();
    if (row < 0) {
        return;
    }
    const qint64 key = transactionKeyAt(row);
    std::optional<InventoryTransaction> transaction;
    if (!readCompanyForWindow(state_, *this, [&transaction, key](Database& db) {
            transaction = InventoryLedger(db).readTransaction(key);
        })) {
        return;
    }
    if (!transaction) {
        return reloadAfterRowGone();
    }
    lblCost->setText(transactionCostText(state_.options.currencySymbol, transaction->entry.cost));
}

void InventoryWindow::selectTransaction(int row) {
    selectRowQuietly(lstTransactions, row);
    displayCost();
}

bool InventoryWindow::listTransactionsSelecting(qint64 transactionNumber) {
    // Returns false when the window has gone, either after listing or after selecting. On true,
    // the given transaction is looked up in the new list.
    const QPointer<InventoryWindow> self(this);
    loadTransactions();
    if (!self) {
        return false;
    }
    selectTransaction(transactionRowOfKey(transactionNumber));
    return !self.isNull();
}

void InventoryWindow::reloadAfterRowGone() {
    warnRowDeleted(state_);
    relist();
}

// The items again, the same item selected when it is still there, else the first.
void InventoryWindow::relist() {
    // The key is taken before loadItems empties the list.
    const qint64 itemNumber = state_.keys.itemNumber;
    if (!loadItems()) {
        return;
    }
    const int row = items_->rowOfKey(itemNumber);
    // A vanished item falls back to row 0 while any rows remain. For example, row -1 with three
    // items selects row 0, and an empty list selects nothing.
    if (row >= 0 || items_->size() > 0) {
        cascade_->selectItem(std::max(row, 0));
    }
}

void InventoryWindow::showItemNumberClicked() {
    const BusyScope busy(state_);
    const int row = itemRow();
    // The option is saved before the list is rebuilt, and the same position is then reselected
    // quietly.
    state_.options.isShowItemNumber = chkShowItemNumber->isChecked();
    OptionsStore(state_).saveOption(OptionTable::Number, kShowItemNumberOption);
    setItemNumberHeading();
    if (!loadItems()) {
        return;
    }
    if (row >= 0 && row < items_->size()) {
        selectRowQuietly(lstItems, row);
    }
}

void InventoryWindow::sortClicked() {
    if (items_->size() == 0) {
        return;
    }
    const BusyScope busy(state_);
    const int row = itemRow();
    if (row >= 0) {
        // The selected item's key is kept so it can be found again in the new order. With nothing
        // selected, the last current item is looked for instead, but only when positive.
        state_.keys.itemNumber = items_->keyAt(row);
    }
    if (!loadItems()) {
        return;
    }
    if (state_.keys.itemNumber > 0) {
        const int found = items_->rowOfKey(state_.keys.itemNumber);
        if (found >= 0) {
            cascade_->selectItem(found);
        }
    }
}

void InventoryWindow::trackClicked(bool track) {
    const int row = itemRow();
    if (row < 0) {
        return state_.messages.warning(QStringLiteral("Must select item."),
                                       QStringLiteral("No Item Selected"));
    }
    state_.keys.itemNumber = items_->keyAt(row);
    std::optional<ItemRecord> item;
    if (!readCompanyForWindow(state_, *this,
                              [&item, number = state_.keys.itemNumber](Database& db) {
                                  item = readItem(db, number);
                              })) {
        return;
    }
    if (!item) {
        return reloadAfterRowGone();
    }
    // A button that matches the item's current state only warns and writes nothing.
    if (item->trackInventory == track) {
        return state_.messages.warning(
            track ? QStringLiteral("Item already set to track inventory.")
                  : QStringLiteral("Item already set to not track inventory."),
            QStringLiteral("Item Already Set"));
    }
    // The count and the transactions stay as they are, to come back with the tracking.
    InventoryLedger(state_.company()).setTracking(state_.keys.itemNumber, track);
    // Unless the list is sorted by inventory, the row text is patched in place with the count
    // column. Under that sort the row may move, so the list is reread and the item found again by
    // key.
    if (!isSortedByInventory()) {
        items_->replaceText(row, withInventoryCount(items_->textAt(row), track, item->inventory));
        cascade_->selectItem(row);
        return;
    }
    if (!loadItems()) {
        return;
    }
    const int found = items_->rowOfKey(state_.keys.itemNumber);
    if (found >= 0) {
        cascade_->selectItem(found);
    }
}

// Returns the saved quantity only after a save; a refused load, a missing row or Cancel give
// nullopt. A row found missing by load is announced here, while one found missing during the save
// was announced by the dialog.
std::optional<qint64> InventoryWindow::runTransactionDialog(const QString& heading) {
    InventoryTransactionDialog dialog(state_, heading, this);
    if (!dialog.load()) {
        if (dialog.isRowMissing()) {
            reloadAfterRowGone();
        }
        return std::nullopt;
    }
    RunModal(state_, dialog);
    if (dialog.isRowMissing()) {
        // The dialog has told the user already.
        relist();
        return std::nullopt;
    }
    if (state_.keys.isDialogCancelled) {
        return std::nullopt;
    }
    return dialog.savedQuantity();
}

// Add, Change and Delete refuse an item that does not track its inventory; nothing when it is
// gone (the user was told, the list reloaded) or the window is not to go on.
std::optional<ItemRecord>
InventoryWindow::trackedItem(int row, const std::function<void(Database&)>& alsoRead) {
    // The current item key is set before the read, for the dialog and the steps that follow.
    state_.keys.itemNumber = items_->keyAt(row);
    std::optional<ItemRecord> item;
    if (!readCompanyForWindow(state_, *this,
                              [&item, &alsoRead, number = state_.keys.itemNumber](Database& db) {
                                  item = readItem(db, number);
                                  // alsoRead runs in the same read, and only when the item exists.
                                  if (item && alsoRead) {
                                      alsoRead(db);
                                  }
                              })) {
        return std::nullopt;
    }
    // A missing item relists and returns the empty optional. An existing but untracked item warns
    // and returns nothing.
    if (!item) {
        reloadAfterRowGone();
    } else if (!item->trackInventory) {
        warnNotTracked(state_);
        return std::nullopt;
    }
    return item;
}

void InventoryWindow::addClicked() {
    // Set before the dialog is built, because the dialog fixes add or change from editMode in its
    // constructor.
    state_.keys.editMode = EditMode::Add;
    const int row = itemRow();
    if (row < 0) {
        return state_.messages.warning(QStringLiteral("Select Item."),
                                       QStringLiteral("No Item Selected"));
    }
    const QString heading = inventoryItemHeading(items_->textAt(row));
    // Stops on an untracked or missing item, or when the dialog did not save.
    if (!trackedItem(row) || !runTransactionDialog(heading)) {
        return;
    }
    // The dialog left the new row's key in transactionNumber. That row is selected, and then the
    // item's count is redrawn.
    if (listTransactionsSelecting(state_.keys.transactionNumber)) {
        updateItemLineInventory();
    }
}

void InventoryWindow::changeClicked() {
    state_.keys.editMode = EditMode::Change;
    const int row = itemRow();
    const int transaction = transactionRow();
    if (row < 0 || transaction < 0) {
        return warnNoTransaction(state_);
    }
    state_.keys.transactionNumber = transactionKeyAt(transaction);
    const QString heading = inventoryItemHeading(items_->textAt(row));
    std::optional<InventoryTransaction> old;
    // The old row is read together with the item, so its quantity can be compared once the dialog
    // has saved.
    if (!trackedItem(row, [&old, number = state_.keys.transactionNumber](Database& db) {
            old = InventoryLedger(db).readTransaction(number);
        })) {
        return;
    }
    if (!old) {
        return reloadAfterRowGone();
    }
    const std::optional<qint64> saved = runTransactionDialog(heading);
    if (!saved || !listTransactionsSelecting(state_.keys.transactionNumber)) {
        return;
    }
    // The dialog saved the count with the row; a change of date, description or cost alone
    // leaves the item's row and the selection as they are.
    if (*saved != old->entry.quantity) {
        updateItemLineInventory();
    }
}

void InventoryWindow::deleteClicked() {
    state_.keys.editMode = EditMode::Delete;
    const int row = itemRow();
    if (row < 0) {
        return warnNoTransaction(state_);
    }
    const int transaction = transactionRow();
    const std::optional<qint64> key =
        transaction < 0 ? std::nullopt : std::optional(transactionKeyAt(transaction));
    // Read before the question, as the delete reads it: a damaged quantity (or cost) is named
    // and the delete refused without first asking whether to do it.
    std::optional<InventoryTransaction> stored;
    if (!trackedItem(row, [&stored, key](Database& db) {
            if (key) {
                stored = InventoryLedger(db).readTransaction(*key);
            }
        })) {
        return;
    }
    // The item check runs even when no transaction is selected, so an untracked item gets its own
    // warning first.
    if (!key) {
        return warnNoTransaction(state_);
    }
    state_.keys.transactionNumber = *key;
    if (!stored) {
        return reloadAfterRowGone();
    }
    // Asked only once the item and the stored row are both known to exist.
    if (!confirmDelete(state_, QStringLiteral("Inventory Transaction"))) {
        return;
    }
    // A false result means the row vanished between the read and the delete.
    if (!InventoryLedger(state_.company()).deleteTransaction(state_.keys.transactionNumber)) {
        return reloadAfterRowGone();
    }
    // removeRowQuietly returns the row to select next, and selectTransaction then shows that row's
    // cost.
    const int next = removeRowQuietly(lstTransactions, transaction);
    lblCost->clear();
    const QPointer<InventoryWindow> self(this);
    selectTransaction(next);
    // The count line is redrawn only if selecting the next row did not end the window.
    if (self) {
        updateItemLineInventory();
    }
}

// Redraws the item's row with the count the ledger saved, or lists the items again to keep the
// order by count.
void InventoryWindow::updateItemLineInventory() {
    std::optional<ItemRecord> item;
    if (!readCompanyForWindow(state_, *this,
                              [&item, number = state_.keys.itemNumber](Database& db) {
                                  item = readItem(db, number);
                              })) {
        return;
    }
    if (!item) {
        return reloadAfterRowGone();
    }
    if (!isSortedByInventory()) {
        // The count is read back from the item, so the row shows what the ledger saved rather than
        // a sum made here.
        const int row = itemRow();
        if (row >= 0) {
            items_->replaceText(row, withInventoryCount(items_->textAt(row), item->trackInventory,
                                                        item->inventory));
            selectRowQuietly(lstItems, row);
        }
        return;
    }
    if (!loadItems()) {
        return;
    }
    const int found = items_->rowOfKey(state_.keys.itemNumber);
    if (found >= 0) {
        cascade_->selectItem(found);
    }
}

qint64 InventoryWindow::transactionKeyAt(int row) const {
    // Each transaction row keeps its key under Qt::UserRole, and row must be a listed row.
    return lstTransactions->item(row)->data(Qt::UserRole).toLongLong();
}

int InventoryWindow::transactionRowOfKey(qint64 key) const {
    return rowOfKey(lstTransactions, key);
}

void InventoryWindow::closeClicked() {
    // The window is closed before the home screen is shown.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
