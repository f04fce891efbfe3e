/*
 * Drives three cascading catalogue lists (lines, styles, items) and a sort box, all created in a
 * caller's window. Choosing a line reads its styles, choosing a style reads its items in the
 * current sort, and choosing an item emits itemPicked. Each read goes through
 * readCompanyForChoice, whose fallback quietly puts the list back on the row of shownLine_ or
 * shownStyle_ when the read is refused. Lists are emptied with signals blocked so the choice slots
 * do not run, and keys.lineNumber and keys.styleNumber change only after a successful read.
 * showItem replays all three choices from one read.
 */
#include "orders/ui/ItemPickerControls.h"

#include "core/AppState.h"
#include "core/LoadingControls.h"
#include "core/WaitForWindow.h"
#include "core/ui/FixedPitchFont.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/CatalogueRows.h"
#include "products/ui/CatalogueLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace ovra {

namespace {

// The key of a row, at the moment the row becomes current.
qint64 keyAt(const QListWidget* list, int row) {
    // Every row is added with its key in Qt::UserRole. The callers pass only rows of 0 or more,
    // since item(row) is dereferenced.
    return list->item(row)->data(Qt::UserRole).toLongLong();
}

// Empties a list without running its Click, as refilling it never did.
void emptySilently(QListWidget* list) {
    // The blocker restores the list's signals when it goes out of scope, after the clear.
    const QSignalBlocker blocker(list);
    list->clear();
}

PickerItemSort sortOf(int order) {
    // Maps the 1-based sort option to the query's sort: 2 is colour, 3 is size, and anything else,
    // including 1 or an out-of-range value, sorts by item number.
    switch (order) {
    case 2:
        return PickerItemSort::Color;
    case 3:
        return PickerItemSort::Size;
    default:
        return PickerItemSort::ItemNumber;
    }
}

} // namespace

ItemPickerControls::ItemPickerControls(AppState& state, int& sortOrder, QWidget* parent)
    : QObject(parent), state_(state), sortOrder_(sortOrder) {
    // The controls are children of the parent window, not of this object, so the caller can place
    // them and find them by name.
    lstLines = makeNamed<QListWidget>(QStringLiteral("lstLines"), parent);
    lstStyles = makeNamed<QListWidget>(QStringLiteral("lstStyles"), parent);
    lstItems = makeNamed<QListWidget>(QStringLiteral("lstItems"), parent);
    lstItems->setFont(FixedPitchFont());
    cmbSortBy = makeNamed<QComboBox>(QStringLiteral("cmbSortBy"), parent);
    // All four change signals go through reportingErrors with the app's messages.
    connect(lstLines, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, &ItemPickerControls::lineChosen));
    connect(lstStyles, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, &ItemPickerControls::styleChosen));
    connect(lstItems, &QListWidget::currentRowChanged, this,
            reportingErrors(this, state_.messages, &ItemPickerControls::itemChosen));
    connect(cmbSortBy, &QComboBox::currentIndexChanged, this,
            reportingErrors(this, state_.messages, &ItemPickerControls::sortChosen));
}

QGridLayout* ItemPickerControls::layOut(QWidget* lineCaption, QWidget* styleCaption,
                                        QWidget* itemCaption, QLayout* itemHeadings,
                                        QWidget* sortCaption) const {
    auto* sort = new QHBoxLayout;
    sort->addWidget(sortCaption);
    sort->addWidget(cmbSortBy);
    sort->addStretch();
    // Row 0 holds the captions and row 1 holds only the item headings, in column 2. Row 2 holds
    // the three lists and row 3 the sort box under the items; only the item column stretches.
    auto* grid = new QGridLayout;
    grid->addWidget(lineCaption, 0, 0);
    grid->addWidget(lstLines, 2, 0);
    grid->addWidget(styleCaption, 0, 1);
    grid->addWidget(lstStyles, 2, 1);
    grid->addWidget(itemCaption, 0, 2);
    grid->addLayout(itemHeadings, 1, 2);
    grid->addWidget(lstItems, 2, 2);
    grid->addLayout(sort, 3, 2);
    grid->setColumnStretch(2, 1);
    return grid;
}

void ItemPickerControls::fillSortBox() {
    // sortChosen returns early while state_.windows.isLoadingControls is set. LoadingControls is
    // held here so that clearing the box and setting its index do not start a re-read.
    const LoadingControls loading(state_);
    cmbSortBy->clear();
    cmbSortBy->addItems({QStringLiteral("Item Num"), state_.options.colorCategoryTitle,
                         state_.options.sizeCategoryTitle});
    // sortOrder_ is 1-based and the box is 0-based: order 2 (colour) selects index 1.
    cmbSortBy->setCurrentIndex(sortOrder_ - 1);
}

bool ItemPickerControls::loadLines() {
    std::vector<CatalogueEntry> active;
    if (!readCompanyForWindow(state_, *this,
                              [&active](Database& db) { active = lines(db, false); })) {
        // A read that does not go through leaves every list untouched.
        return false;
    }
    showLines(active);
    return true;
}

void ItemPickerControls::showLines(const std::vector<CatalogueEntry>& lines) {
    emptySilently(lstLines);
    for (const CatalogueEntry& line : lines) {
        addEntry(lstLines, line);
    }
}

void ItemPickerControls::clearStylesAndItems() {
    emptySilently(lstStyles);
    clearItems();
}

void ItemPickerControls::clearItems() {
    emptySilently(lstItems);
    emit itemsCleared();
}

void ItemPickerControls::showStyles(const std::vector<CatalogueEntry>& styles) {
    emptySilently(lstStyles);
    // An empty style list also empties the items, since no style is left to refill them. A
    // non-empty one leaves the items until a style is chosen.
    if (styles.empty()) {
        clearItems();
    }
    for (const CatalogueEntry& style : styles) {
        addEntry(lstStyles, style);
    }
}

void ItemPickerControls::showItems(const std::vector<ItemListRow>& items) {
    // clearItems emits itemsCleared before the refill, so listeners drop any earlier pick.
    clearItems();
    for (const ItemListRow& item : items) {
        addEntry(lstItems, pickerRowText(item), item.itemNumber);
    }
    // A lone item becomes current at once. That fires currentRowChanged and so itemChosen, which
    // emits itemPicked unless controls are loading.
    if (lstItems->count() == 1) {
        lstItems->setCurrentRow(0);
    }
}

void ItemPickerControls::lineChosen(int row) {
    // Row -1 comes from a list losing its current row, so nothing is read.
    if (row < 0) {
        return;
    }
    const qint64 line = keyAt(lstLines, row);
    std::vector<CatalogueEntry> found;
    // If the read is refused, the fallback quietly reselects the line whose styles are still
    // listed, so the two lists keep agreeing.
    if (!readCompanyForChoice(
            state_, *this, [&found, line](Database& db) { found = styles(db, line, false); },
            [this] { selectRowQuietly(lstLines, rowOfKey(lstLines, shownLine_)); })) {
        return;
    }
    // The key and shownLine_ change only after the read has succeeded.
    state_.keys.lineNumber = line;
    shownLine_ = line;
    showStyles(found);
    // With itemsClearedWithLine_ off, the previous style's items stay listed until a style is
    // chosen, unless showStyles emptied them because the line has no styles.
    if (itemsClearedWithLine_) {
        clearItems();
    }
}

void ItemPickerControls::styleChosen(int row) {
    if (row < 0) {
        // With no style current the key goes back to 0, and sortChosen then passes that value to
        // its read.
        state_.keys.styleNumber = 0;
        return;
    }
    const qint64 style = keyAt(lstStyles, row);
    std::vector<ItemListRow> found;
    if (!readCompanyForChoice(
            state_, *this,
            [&found, style, sort = sortOf(sortOrder_)](Database& db) {
                found = pickerItems(db, style, sort);
            },
            [this] { selectRowQuietly(lstStyles, rowOfKey(lstStyles, shownStyle_)); })) {
        return;
    }
    state_.keys.styleNumber = style;
    shownStyle_ = style;
    showItems(found);
}

void ItemPickerControls::itemChosen(int row) {
    // Rows made current by code while controls are loading are not reported as picks.
    if (row < 0 || state_.windows.isLoadingControls) {
        return;
    }
    emit itemPicked(keyAt(lstItems, row));
}

void ItemPickerControls::sortChosen(int index) {
    if (state_.windows.isLoadingControls || index < 0) {
        return;
    }
    std::vector<ItemListRow> found;
    if (!readCompanyForChoice(
            state_, *this,
            [&found, style = state_.keys.styleNumber, sort = sortOf(index + 1)](Database& db) {
                found = pickerItems(db, style, sort);
            },
            [this] {
                const LoadingControls loading(state_);
                cmbSortBy->setCurrentIndex(sortOrder_ - 1);
            })) {
        return;
    }
    // sortOrder_ changes only after a successful read. The picked item is noted before the refill
    // and then made current again under LoadingControls, so re-sorting does not report it as a new
    // pick.
    sortOrder_ = index + 1;
    const std::optional<qint64> picked = selectedItem();
    showItems(found);
    if (picked) {
        const int row = rowOfKey(lstItems, *picked);
        if (row >= 0) {
            const LoadingControls loading(state_);
            lstItems->setCurrentRow(row);
        }
    }
}

bool ItemPickerControls::showItem(qint64 lineNumber, qint64 styleNumber, qint64 itemNumber) {
    std::vector<CatalogueEntry> activeLines;
    std::vector<CatalogueEntry> activeStyles;
    std::vector<ItemListRow> items;
    // Only the levels the item's own are listed under are read.
    if (!readCompanyForWindow(
            state_, *this,
            [&activeLines, &activeStyles, &items, lineNumber, styleNumber,
             sort = sortOf(sortOrder_)](Database& db) {
                // Whether a key appears among the rows just read.
                const auto listed = [](const std::vector<CatalogueEntry>& rows, qint64 key) {
                    return std::any_of(rows.begin(), rows.end(),
                                       [key](const CatalogueEntry& row) { return row.key == key; });
                };
                activeLines = lines(db, false);
                if (!listed(activeLines, lineNumber)) {
                    return;
                }
                activeStyles = styles(db, lineNumber, false);
                if (listed(activeStyles, styleNumber)) {
                    items = pickerItems(db, styleNumber, sort);
                }
            })) {
        return false;
    }
    // The levels are shown from the top, each selected quietly so lineChosen and styleChosen do
    // not read again. The first level missing from its list empties the levels below it and
    // returns false.
    showLines(activeLines);
    const int lineRow = rowOfKey(lstLines, lineNumber);
    if (lineRow < 0) {
        clearStylesAndItems();
        return false;
    }
    selectRowQuietly(lstLines, lineRow);
    state_.keys.lineNumber = lineNumber;
    shownLine_ = lineNumber;
    showStyles(activeStyles);
    const int styleRow = rowOfKey(lstStyles, styleNumber);
    if (styleRow < 0) {
        clearItems();
        return false;
    }
    selectRowQuietly(lstStyles, styleRow);
    state_.keys.styleNumber = styleNumber;
    shownStyle_ = styleNumber;
    // showItems may already make a lone item current, which emits itemPicked; the check below then
    // skips a second pick.
    showItems(items);
    const int itemRow = rowOfKey(lstItems, itemNumber);
    if (itemRow < 0) {
        return false;
    }
    if (lstItems->currentRow() == itemRow) {
        // Picked already as the style's only item.
        return true;
    }
    // Making the row current fires itemChosen, so the pick is reported the way a click would be.
    lstItems->setCurrentRow(itemRow);
    return true;
}

void ItemPickerControls::selectItemQuietly(std::optional<qint64> itemNumber) {
    // No item number puts the selection on row -1, which leaves no row selected.
    selectRowQuietly(lstItems, itemNumber ? rowOfKey(lstItems, *itemNumber) : -1);
}

std::optional<qint64> ItemPickerControls::selectedItem() const {
    // Needs a selected row, not just a current one, before it reads the key.
    if (!hasSelection(lstItems)) {
        return std::nullopt;
    }
    return selectedKey(lstItems);
}

} // namespace ovra
