/*
 * Shows the catalogue in three linked lists: lines, the styles of the selected line, and the items
 * of the selected style. Each level has add, change and delete actions. Clicks on the line and
 * style lists go to a CatalogueCascade, which is given this window as its CatalogueLevels, so the
 * overrides here (loadStyles, loadItems, clearItems, the chosen hooks) serve that cascade.
 * Selection keys live in state_.keys, which the line/style and item dialogs read and write. Each
 * action therefore sets editMode, the key and isDialogCancelled before a dialog and reselects from
 * the keys afterwards. Reads run beside the window, and QPointer guards check the window still
 * exists after any call that may let it close.
 */
#include "products/ui/ProductsWindow.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/ChildWindowHost.h"
#include "core/ui/DialogControls.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueEditing.h"
#include "products/CatalogueQueries.h"
#include "products/CatalogueRows.h"
#include "products/ui/CatalogueLists.h"
#include "products/ui/CatalogueMessages.h"
#include "products/ui/ItemDialog.h"
#include "products/ui/KeyedListModel.h"
#include "products/ui/LineStyleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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

// Minimum width of the line and style lists, in average character widths of their font.
constexpr int kListWidth = 30; // characters of the line and style lists
// Length passed to makeItemList for the item list's rows.
constexpr int kItemRowLength = 65;

// The item list's rows in the sort's order, made beside the window.
std::vector<KeyedListModel::Entry> productEntries(Database& db, ItemScope scope,
                                                  bool includeInactive, ProductItemSort sort) {
    // Each entry pairs the item number, used later by keyAt and rowOfKey, with its display text.
    std::vector<KeyedListModel::Entry> entries;
    forEachProductItem(db, scope, includeInactive, sort, [&entries](const ItemListRow& row) {
        entries.push_back({row.itemNumber, productsRowText(row)});
    });
    return entries;
}

} // namespace

// Builds and lays out the widgets and connects every handler, but reads nothing; the lists are
// filled in loaded().
ProductsWindow::ProductsWindow(AppState& state, ChildWindowHost& host)
    : ChildWindow(state, host, WindowId::Products, Placement::Centred) {
    setObjectName(QStringLiteral("frmProducts"));
    setWindowTitle(QStringLiteral("Products and Services"));

    lblLines = makeBoldLabel(QStringLiteral("lblLines"), this, QStringLiteral("Lines"));
    lstLines = makeNamed<QListWidget>(QStringLiteral("lstLines"), this);
    cmdAddLine = makeNamed<QPushButton>(QStringLiteral("cmdAddLine"), this, QStringLiteral("Add"));
    cmdChangeLine =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeLine"), this, QStringLiteral("Change"));
    cmdDeleteLine =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteLine"), this, QStringLiteral("Delete"));
    lblStyles = makeBoldLabel(QStringLiteral("lblStyles"), this, QStringLiteral("Styles"));
    lstStyles = makeNamed<QListWidget>(QStringLiteral("lstStyles"), this);
    cmdAddStyle =
        makeNamed<QPushButton>(QStringLiteral("cmdAddStyle"), this, QStringLiteral("Add"));
    cmdChangeStyle =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeStyle"), this, QStringLiteral("Change"));
    cmdDeleteStyle =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteStyle"), this, QStringLiteral("Delete"));
    // A 30-character minimum keeps short line and style names from collapsing the left column.
    for (QListWidget* list : {lstLines, lstStyles}) {
        list->setMinimumWidth(list->fontMetrics().averageCharWidth() * kListWidth);
    }

    lblItems = makeBoldLabel(QStringLiteral("lblItems"), this, QStringLiteral("Items"));
    items_ = new KeyedListModel(this);
    lstItems = makeItemList(this, items_, kItemRowLength, 24);
    // The cascade takes the private CatalogueLevels base; the conversion is only reachable inside
    // the class, hence the named reference.
    CatalogueLevels& levels = *this;
    cascade_ = std::make_unique<CatalogueCascade>(state_, lstLines, lstStyles, lstItems, *items_,
                                                  StyleOfChosenLine::LastChosen, levels);
    lblItemNumber =
        columnHeading(QStringLiteral("lblItemNumber"), this, QStringLiteral("Item Number"), 21);
    lblColor = colorHeading(QStringLiteral("lblColor"), this, QStringLiteral("Color"), 5);
    lblSize = columnHeading(QStringLiteral("lblSize"), this, QStringLiteral("Size"), 11);
    lblWholesale = columnHeading(QStringLiteral("lblWholesale"), this, QStringLiteral("Wholesale"),
                                 12, Qt::AlignRight);
    // "Tax" is wider than its column of three: it takes one of the retail column's blanks.
    lblRetail = columnHeading(QStringLiteral("lblRetail"), this, QStringLiteral("Retail"), 11,
                              Qt::AlignRight);
    lblTax =
        columnHeading(QStringLiteral("lblTax"), this, QStringLiteral("Tax"), 4, Qt::AlignRight);
    lblSort = makeBoldLabel(QStringLiteral("lblSort"), this, QStringLiteral("Sort"));
    cmbSortItem = makeNamed<QComboBox>(QStringLiteral("cmbSortItem"), this);
    cmdAddItem = makeNamed<QPushButton>(QStringLiteral("cmdAddItem"), this, QStringLiteral("&Add"));
    cmdChangeItem =
        makeNamed<QPushButton>(QStringLiteral("cmdChangeItem"), this, QStringLiteral("&Change"));
    cmdDeleteItem =
        makeNamed<QPushButton>(QStringLiteral("cmdDeleteItem"), this, QStringLiteral("&Delete"));
    lblStyle = makeBoldLabel(QStringLiteral("lblStyle"), this, QStringLiteral("Style:"));
    lblStyle->setAlignment(Qt::AlignCenter);
    chkInactive = makeNamed<QCheckBox>(QStringLiteral("chkInactive"), this,
                                       QStringLiteral("Show Inactive Lines, Styles and Items *"));
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    // Escape presses Close, so it goes through closeClicked and returns to the home screen.
    setEscapeButton(cmdClose);

    const auto buttonRow = [](std::initializer_list<QWidget*> widgets) {
        auto* row = new QHBoxLayout;
        for (QWidget* widget : widgets) {
            row->addWidget(widget);
        }
        return row;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(lblLines);
    left->addWidget(lstLines, 1);
    left->addLayout(buttonRow({cmdAddLine, cmdChangeLine, cmdDeleteLine}));
    left->addWidget(lblStyles);
    left->addWidget(lstStyles, 1);
    left->addLayout(buttonRow({cmdAddStyle, cmdChangeStyle, cmdDeleteStyle}));
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    // Indents the headings by the list's frame plus two pixels so they sit over the row text
    // rather than the frame.
    headings->addSpacing(lstItems->frameWidth() + 2);
    for (QLabel* heading : {lblItemNumber, lblColor, lblSize, lblWholesale, lblRetail, lblTax}) {
        headings->addWidget(heading);
    }
    headings->addStretch();
    auto* sortRow = buttonRow({lblSort, cmbSortItem});
    sortRow->addStretch();
    sortRow->addWidget(cmdAddItem);
    sortRow->addWidget(cmdChangeItem);
    sortRow->addWidget(cmdDeleteItem);
    auto* bottom = buttonRow({chkInactive});
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* right = new QVBoxLayout;
    right->addWidget(lblItems);
    right->addLayout(headings);
    right->addWidget(lstItems, 1);
    right->addLayout(sortRow);
    right->addWidget(lblStyle);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Every handler is wrapped with reportingErrors, given this window and state_.messages.
    onEntryChosen(lstLines,
                  reportingErrors(this, state_.messages, [this] { cascade_->lineClicked(); }));
    onEntryChosen(lstStyles,
                  reportingErrors(this, state_.messages, [this] { cascade_->styleClicked(); }));
    // Items are a model view, so the single-click action follows selection changes; blockers
    // elsewhere silence it while rows are replaced.
    onSelectionChanged(lstItems, reportingErrors(this, state_.messages, [this] { itemClicked(); }));
    // The Click may list items beside the window, which may be closed meanwhile.
    const auto lineTwice = [this] {
        const QPointer<ProductsWindow> self(this);
        cascade_->lineClicked();
        if (self) {
            changeLine();
        }
    };
    const auto styleTwice = [this] {
        const QPointer<ProductsWindow> self(this);
        cascade_->styleClicked();
        if (self) {
            changeStyle();
        }
    };
    const auto itemTwice = [this] {
        const QPointer<ProductsWindow> self(this);
        itemClicked();
        if (self) {
            changeItem();
        }
    };
    connect(lstLines, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, lineTwice));
    connect(lstStyles, &QListWidget::itemDoubleClicked, this,
            reportingErrors(this, state_.messages, styleTwice));
    connect(lstItems, &QListView::doubleClicked, this,
            reportingErrors(this, state_.messages, itemTwice));
    // Enter on a list does the same as a double-click on it.
    onEnterKey(lstLines, reportingErrors(this, state_.messages, lineTwice));
    onEnterKey(lstStyles, reportingErrors(this, state_.messages, styleTwice));
    onEnterKey(lstItems, reportingErrors(this, state_.messages, itemTwice));
    connect(cmdAddLine, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addLine(); }));
    connect(cmdChangeLine, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeLine(); }));
    connect(cmdDeleteLine, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteLine(); }));
    connect(cmdAddStyle, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addStyle(); }));
    connect(cmdChangeStyle, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeStyle(); }));
    connect(cmdDeleteStyle, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteStyle(); }));
    connect(cmdAddItem, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { addItem(); }));
    connect(cmdChangeItem, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { changeItem(); }));
    connect(cmdDeleteItem, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { deleteItem(); }));
    // Every index change re-sorts, including the one made while loaded() fills the combo, which is
    // why that fill is signal-blocked.
    connect(cmbSortItem, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, [this] { sortClicked(); }));
    connect(chkInactive, &QCheckBox::clicked, this,
            reportingErrors(this, state_.messages, [this] { inactiveClicked(); }));
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeClicked(); }));

    // Only Add Line and Close start enabled; the others wait until a selection enables them.
    for (QPushButton* button : {cmdChangeLine, cmdDeleteLine, cmdAddStyle, cmdChangeStyle,
                                cmdDeleteStyle, cmdAddItem, cmdChangeItem, cmdDeleteItem}) {
        button->setEnabled(false);
    }
}

void ProductsWindow::loaded() {
    // Options are reloaded first, so the titles used below reflect the current settings.
    reloadWindowOptions(state_, {OptionTable::String});
    SetColors(state_.options, *this,
              {lblItemNumber, lblColor, lblSize, lblWholesale, lblRetail, lblTax, chkInactive},
              {lblLines, lblStyles, lblItems, lblSort, lblStyle});
    const OptionValues& options = state_.options;
    // Plurals are formed by appending "s" to the configured line and style titles.
    lblLines->setText(lineTitle() + QStringLiteral("s"));
    lblStyles->setText(styleTitle() + QStringLiteral("s"));
    lblColor->setText(options.colorCategoryTitle);
    lblSize->setText(options.sizeCategoryTitle);
    chkInactive->setText(
        QStringLiteral("Show Inactive %1s, %2s and Items *").arg(lineTitle(), styleTitle()));
    {
        // Blocks currentIndexChanged so adding the sort entries does not run sortClicked before
        // any line is loaded.
        const QSignalBlocker loading(cmbSortItem);
        // The order here is the ProductItemSort order: loadItems casts the combo's index straight
        // to that enum.
        cmbSortItem->addItems({QStringLiteral("Item Number"), options.colorCategoryTitle,
                               options.sizeCategoryTitle, QStringLiteral("Wholesale"),
                               QStringLiteral("Retail")});
        cmbSortItem->setCurrentIndex(0);
    }
    // One busy scope covers the lines read and the cascaded selections below.
    const BusyScope busy(state_);
    if (!loadLines()) {
        return;
    }
    const QPointer<ProductsWindow> self(this);
    // Row 0 is "ALL LINES": with three lines the count is 4 and row 1, the first real line, is
    // chosen; with none the count is 1 and row 0 is chosen.
    cascade_->selectLine(lstLines->count() > 1 ? 1 : 0);
    // Selecting a line may run reads beside the window, so later steps run only if it still
    // exists.
    if (self && lstStyles->count() > 0) {
        cascade_->selectStyle(0);
    }
    if (self && items_->size() > 0) {
        cascade_->selectItem(0);
    }
}

QString ProductsWindow::lineTitle() const {
    return state_.options.lineCategoryTitle;
}

QString ProductsWindow::styleTitle() const {
    return state_.options.styleCategoryTitle;
}

bool ProductsWindow::loadLines() {
    // A list that cannot be read shows nothing of what it showed before.
    showLines(lstLines, {});
    // With the list emptied this disables Change and Delete Line until the new list is shown.
    lineButtonsEnabled();
    const bool includeInactive = chkInactive->isChecked();
    std::vector<CatalogueEntry> listed;
    // The lambda runs against the company database; false means the read was refused or the window
    // closed, and the list stays empty.
    if (!readCompanyForWindow(state_, *this, [&listed, includeInactive](Database& db) {
            listed = lines(db, includeInactive);
        })) {
        return false;
    }
    showLines(lstLines, listed);
    lineButtonsEnabled();
    return true;
}

bool ProductsWindow::loadStyles() {
    // Emptied first so a failed read or "ALL LINES" never shows the previous line's styles.
    showStyles(lstStyles, {});
    styleButtonsEnabled();
    const qint64 line = state_.keys.lineNumber;
    // Key 0 (no line or "ALL LINES") has no styles to read; the empty list counts as success.
    if (line == 0) {
        return true;
    }
    const bool includeInactive = chkInactive->isChecked();
    std::vector<CatalogueEntry> listed;
    if (!readCompanyForWindow(state_, *this, [&listed, line, includeInactive](Database& db) {
            listed = styles(db, line, includeInactive);
        })) {
        return false;
    }
    showStyles(lstStyles, listed);
    styleButtonsEnabled();
    return true;
}

bool ProductsWindow::loadItems() {
    const BusyScope busy(state_);
    // A list that cannot be read leaves the list empty, never the items of the previous choice;
    // the emptied list is what shows while they are read.
    clearItems();
    // The scope comes from the current line and style keys, so callers must set those keys before
    // loading.
    const ItemScope scope = ItemScope::selected(state_.keys.lineNumber, state_.keys.styleNumber);
    const bool includeInactive = chkInactive->isChecked();
    const int sort = cmbSortItem->currentIndex();
    // A combo index of -1 (no entry current) falls back to item-number order.
    const ProductItemSort order = sort < 0 ? ProductItemSort::ItemNumber : ProductItemSort(sort);
    std::vector<KeyedListModel::Entry> entries;
    if (!readCompanyForWindow(state_, *this,
                              [&entries, scope, includeInactive, order](Database& db) {
                                  entries = productEntries(db, scope, includeInactive, order);
                              })) {
        letGoOfEntries(std::move(entries));
        return false;
    }
    // Blocks selection signals so replacing the rows does not run itemClicked against rows that
    // are being swapped.
    const QSignalBlocker blocker(lstItems->selectionModel());
    items_->setEntries(std::move(entries));
    itemButtonsEnabled();
    return true;
}

bool ProductsWindow::isRealLineSelected() const {
    // Row 0 is "ALL LINES", so only rows above 0 are real lines; no selection also fails the test.
    return selectedRow(lstLines) > 0;
}

int ProductsWindow::itemRow() const {
    return selectedRow(lstItems);
}

void ProductsWindow::lineButtonsEnabled() {
    const bool real = isRealLineSelected();
    cmdChangeLine->setEnabled(real);
    cmdDeleteLine->setEnabled(real);
}

void ProductsWindow::styleButtonsEnabled() {
    // Add Style needs a real line; Change and Delete Style only need a selected style.
    cmdAddStyle->setEnabled(isRealLineSelected());
    const bool style = hasSelection(lstStyles);
    cmdChangeStyle->setEnabled(style);
    cmdDeleteStyle->setEnabled(style);
}

void ProductsWindow::itemButtonsEnabled() {
    const bool real = isRealLineSelected();
    // Add Style is refreshed here too, since the item level changes whenever the line does.
    cmdAddStyle->setEnabled(real);
    cmdAddItem->setEnabled(real);
    const bool item = itemRow() >= 0;
    cmdChangeItem->setEnabled(item);
    cmdDeleteItem->setEnabled(item);
}

void ProductsWindow::lineChosen() {
    // A new line invalidates the shown item description and the item it belongs to.
    lblStyle->clear();
    describedItem_ = 0;
    lineButtonsEnabled();
}

void ProductsWindow::styleChosen() {
    styleButtonsEnabled();
}

void ProductsWindow::clearItems() {
    const QSignalBlocker blocker(lstItems->selectionModel());
    items_->setEntries({});
    itemButtonsEnabled();
}

void ProductsWindow::itemClicked() {
    const int row = itemRow();
    // No selected row, or a row keyed 0, clears the current item key and skips the read.
    const qint64 itemNumber = row < 0 ? 0 : items_->keyAt(row);
    if (itemNumber == 0) {
        state_.keys.itemNumber = 0;
        itemButtonsEnabled();
        return;
    }
    QString description;
    // Refused, the list stays on the item whose description the window shows.
    if (!readBeside([&description,
                     itemNumber](Database& db) { description = itemDescription(db, itemNumber); },
                    [this] {
                        // On refusal the selection moves back to the described item, without
                        // firing itemClicked again.
                        selectRowQuietly(lstItems, items_->rowOfKey(describedItem_));
                        itemButtonsEnabled();
                    })) {
        return;
    }
    // Keys change only after a successful read, so a refused read leaves the previous item
    // current.
    state_.keys.itemNumber = itemNumber;
    describedItem_ = itemNumber;
    itemButtonsEnabled();
    lblStyle->setText(description);
}

// The line of the key, else the first real line, else "ALL LINES".
void ProductsWindow::selectLineOrFirst(qint64 key) {
    // Falls back the same way loaded() does: first real line, else row 0.
    if (!cascade_->selectLineByKey(key)) {
        cascade_->selectLine(lstLines->count() > 1 ? 1 : 0);
    }
}

void ProductsWindow::reloadAfterRowGone() {
    // Reselects the current line key if it is still listed, else the first line.
    if (loadLines()) {
        selectLineOrFirst(state_.keys.lineNumber);
    }
}

template <typename Dialog> bool ProductsWindow::savedBy(Dialog& dialog) {
    // A false load means the dialog is not shown; only a missing row needs the warning and reload
    // here, as other refusals were already told.
    if (!dialog.load()) {
        if (dialog.isRowMissing()) {
            warnRowDeleted(state_);
            reloadAfterRowGone();
        }
        return false;
    }
    RunModal(state_, dialog);
    // The row may vanish while the dialog is open; the lists are reloaded without a second warning
    // here.
    if (dialog.isRowMissing()) {
        reloadAfterRowGone();
        return false;
    }
    // Saved means not cancelled, which relies on the caller clearing isDialogCancelled before
    // building the dialog.
    return !state_.keys.isDialogCancelled;
}

bool ProductsWindow::runLineDialog() {
    state_.keys.isDialogCancelled = false;
    LineStyleDialog dialog(state_, LineStyleKind::Line, this);
    return savedBy(dialog);
}

void ProductsWindow::addLine() {
    state_.keys.editMode = EditMode::Add;
    // A saved add leaves the new line's key in lineNumber, so reloading and selecting by it shows
    // the new line.
    if (runLineDialog() && loadLines()) {
        selectLineOrFirst(state_.keys.lineNumber);
    }
}

void ProductsWindow::changeLine() {
    if (!isRealLineSelected()) {
        return warnSelectFirst(state_, lineTitle());
    }
    // The dialog reads which line to change from lineNumber, so it is set from the list before the
    // dialog runs.
    state_.keys.lineNumber = selectedKey(lstLines);
    state_.keys.editMode = EditMode::Change;
    if (runLineDialog() && loadLines()) {
        selectLineOrFirst(state_.keys.lineNumber);
    }
}

void ProductsWindow::deleteLine() {
    if (!isRealLineSelected()) {
        return warnSelectFirst(state_, lineTitle());
    }
    const qint64 key = selectedKey(lstLines);
    const auto refuse = [this] {
        state_.messages.warning(
            QStringLiteral("Cannot delete %1 with %2s.\n\nDelete %2s first or make %1 Inactive")
                .arg(lineTitle(), styleTitle()),
            QStringLiteral("Cannot Delete %1").arg(lineTitle()));
    };
    // Only Gone and Deleted change the window; any other result, including no value, leaves the
    // lists as they are.
    const std::optional<DeleteOutcome> outcome =
        deleteAfterAsking(state_, CatalogueRow::Line, key, lineTitle(), refuse);
    if (outcome == DeleteOutcome::Gone) {
        return reloadAfterRowGone();
    }
    if (outcome == DeleteOutcome::Deleted) {
        const QPointer<ProductsWindow> self(this);
        // removeRowQuietly drops the row without selection signals and gives the row to select
        // next, which the cascade then selects.
        cascade_->selectLine(removeRowQuietly(lstLines, selectedRow(lstLines)));
        if (self) {
            lineButtonsEnabled();
        }
    }
}

// lineBefore is the line key before the dialog; a saved style leaves its own line in lineNumber,
// so a difference means it moved.
void ProductsWindow::afterStyleDialog(qint64 lineBefore, qint64 styleKey) {
    if (state_.keys.lineNumber == lineBefore) {
        if (!loadStyles()) {
            return;
        }
    } else {
        // The style was saved under another line.
        if (!loadLines()) {
            return;
        }
        const QPointer<ProductsWindow> self(this);
        selectLineOrFirst(state_.keys.lineNumber);
        if (!self) {
            return;
        }
    }
    // Falls back to the first style when the saved key is not listed, such as when it is now
    // inactive and inactive rows are hidden.
    if (!cascade_->selectStyleByKey(styleKey) && lstStyles->count() > 0) {
        cascade_->selectStyle(0);
    }
}

void ProductsWindow::addStyle() {
    // Key 0 means no real line is current, so there is no line to hold a style; this returns
    // without a message.
    if (state_.keys.lineNumber == 0) {
        return;
    }
    const qint64 lineBefore = state_.keys.lineNumber;
    state_.keys.editMode = EditMode::Add;
    state_.keys.isDialogCancelled = false;
    LineStyleDialog dialog(state_, LineStyleKind::Style, this);
    if (savedBy(dialog)) {
        afterStyleDialog(lineBefore, state_.keys.styleNumber);
    }
}

void ProductsWindow::changeStyle() {
    if (state_.keys.lineNumber == 0) {
        return;
    }
    if (!hasSelection(lstStyles)) {
        return warnSelectFirst(state_, styleTitle());
    }
    const qint64 lineBefore = state_.keys.lineNumber;
    // The key is taken before the dialog, because after it styleNumber may hold whatever the
    // dialog left.
    const qint64 styleKey = selectedKey(lstStyles);
    state_.keys.styleNumber = styleKey;
    state_.keys.editMode = EditMode::Change;
    state_.keys.isDialogCancelled = false;
    LineStyleDialog dialog(state_, LineStyleKind::Style, this);
    if (savedBy(dialog)) {
        afterStyleDialog(lineBefore, styleKey);
    }
}

void ProductsWindow::deleteStyle() {
    if (!hasSelection(lstStyles)) {
        return warnSelectFirst(state_, styleTitle());
    }
    const qint64 key = selectedKey(lstStyles);
    const auto refuse = [this] {
        state_.messages.warning(
            QStringLiteral("Cannot delete %1 with Items.\n\nDelete Items first or make %1 Inactive")
                .arg(styleTitle()),
            QStringLiteral("Cannot Delete %1").arg(styleTitle()));
    };
    const std::optional<DeleteOutcome> outcome =
        deleteAfterAsking(state_, CatalogueRow::Style, key, styleTitle(), refuse);
    if (outcome == DeleteOutcome::Gone) {
        return reloadAfterRowGone();
    }
    if (outcome == DeleteOutcome::Deleted) {
        // Taken before the QPointer guard; a negative row means no styles remain and nothing is
        // selected.
        const int next = removeRowQuietly(lstStyles, selectedRow(lstStyles));
        const QPointer<ProductsWindow> self(this);
        if (next >= 0) {
            cascade_->selectStyle(next);
        }
        if (self) {
            styleButtonsEnabled();
        }
    }
}

bool ProductsWindow::runItemDialog() {
    state_.keys.isDialogCancelled = false;
    ItemDialog dialog(state_, this);
    return savedBy(dialog);
}

void ProductsWindow::addItem() {
    if (!hasSelection(lstLines)) {
        return warnSelectFirst(state_, lineTitle());
    }
    if (!hasSelection(lstStyles)) {
        return warnSelectFirst(state_, styleTitle());
    }
    state_.keys.editMode = EditMode::Add;
    // A saved add leaves the new item's number in itemNumber, which the reselect below relies on.
    if (!runItemDialog() || !loadItems()) {
        return;
    }
    const QPointer<ProductsWindow> self(this);
    if (!cascade_->selectItemByKey(state_.keys.itemNumber) && items_->size() > 0) {
        cascade_->selectItem(0);
    }
    if (self) {
        itemButtonsEnabled();
    }
}

void ProductsWindow::changeItem() {
    const int row = itemRow();
    if (row < 0) {
        return warnSelectFirst(state_, QStringLiteral("Item"));
    }
    state_.keys.itemNumber = items_->keyAt(row);
    // Under "ALL LINES" the dialog needs the item's own line and style.
    const bool keysFromItem = selectedRow(lstLines) == 0;
    if (keysFromItem) {
        std::optional<ItemRecord> item;
        if (!readCompanyForWindow(state_, *this,
                                  [&item, number = state_.keys.itemNumber](Database& db) {
                                      item = readItem(db, number);
                                  })) {
            return;
        }
        // No record means the item was deleted by another user since the list was read.
        if (!item) {
            warnRowDeleted(state_);
            return reloadAfterRowGone();
        }
        state_.keys.lineNumber = item->lineNumber;
        state_.keys.styleNumber = item->styleNumber;
    }
    state_.keys.editMode = EditMode::Change;
    const bool saved = runItemDialog();
    // Reset whether or not the dialog saved, so the window stays on "ALL LINES" with its 0 keys.
    if (keysFromItem) {
        state_.keys.lineNumber = 0;
        state_.keys.styleNumber = 0;
    }
    if (!saved || !loadItems()) {
        return;
    }
    if (!cascade_->selectItemByKey(state_.keys.itemNumber) && items_->size() > 0) {
        cascade_->selectItem(0);
    }
}

void ProductsWindow::deleteItem() {
    const int row = itemRow();
    if (row < 0) {
        return warnSelectFirst(state_, QStringLiteral("Item"));
    }
    const qint64 key = items_->keyAt(row);
    const std::optional<DeleteOutcome> outcome =
        deleteAfterAsking(state_, CatalogueRow::Item, key, QStringLiteral("Item"),
                          [this] { warnItemOnOrder(state_); });
    if (outcome == DeleteOutcome::Gone) {
        return reloadAfterRowGone();
    }
    if (outcome == DeleteOutcome::Deleted) {
        {
            const QSignalBlocker blocker(lstItems->selectionModel());
            // Removed under the blocker so the shifted selection does not fire itemClicked.
            items_->removeEntry(row);
        }
        // The next row is worked out from the removed row and the remaining count; a negative
        // result selects nothing.
        const int next = rowAfterRemoval(row, items_->size());
        const QPointer<ProductsWindow> self(this);
        if (next >= 0) {
            cascade_->selectItem(next);
        }
        if (self) {
            itemButtonsEnabled();
        }
    }
}

void ProductsWindow::sortClicked() {
    const BusyScope busy(state_);
    const int row = itemRow();
    // With no row selected the key keeps its earlier value, which is what gets reselected after
    // sorting.
    if (row >= 0) {
        state_.keys.itemNumber = items_->keyAt(row);
    }
    if (!loadItems()) {
        return;
    }
    if (state_.keys.itemNumber > 0) {
        cascade_->selectItemByKey(state_.keys.itemNumber);
    }
}

void ProductsWindow::inactiveClicked() {
    const BusyScope busy(state_);
    // Toggling inactive rows can hide the current line; selectLineOrFirst then falls back to the
    // first line.
    if (loadLines()) {
        selectLineOrFirst(state_.keys.lineNumber);
    }
}

void ProductsWindow::closeClicked() {
    // The window is closed before the host shows the home screen.
    closeWindow();
    host_.showHomeScreen();
}

} // namespace ovra
