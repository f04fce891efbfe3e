/*
 * Walks a catalogue window's line, style and item lists from the top down, as a user would. A line
 * click records its key, asks the window to list that line's styles and then picks a style, whose
 * click lists its items and selects the first. Each click holds a BusyScope on the program state
 * for its whole run. A false from loadStyles or loadItems ends the walk at once without touching
 * any member.
 */
#include "products/ui/CatalogueCascade.h"

#include "core/AppState.h"
#include "core/BusyScope.h"
#include "products/ui/CatalogueLists.h"
#include "products/ui/KeyedListModel.h"

#include <QListView>
#include <QListWidget>

namespace ovra {

CatalogueCascade::CatalogueCascade(AppState& state, QListWidget* lines, QListWidget* styles,
                                   QListView* items, const KeyedListModel& itemRows,
                                   StyleOfChosenLine styleOfChosenLine, CatalogueLevels& levels)
    : state_(state), lines_(lines), styles_(styles), items_(items), itemRows_(itemRows),
      styleOfChosenLine_(styleOfChosenLine), levels_(levels) {}

void CatalogueCascade::lineClicked() {
    const BusyScope busy(state_);
    CurrentKeys& keys = state_.keys;
    keys.lineNumber = selectedKey(lines_);
    levels_.lineChosen();
    if (!levels_.loadStyles()) {
        return;
    }
    // Key 0 is the ALL LINES row, so items are listed straight away without choosing a style.
    if (keys.lineNumber == 0) {
        if (levels_.loadItems() && itemRows_.size() > 0) {
            selectItem(0);
        }
    } else if (styles_->count() == 0) {
        levels_.clearItems();
        keys.itemNumber = 0;
    } else if (styleOfChosenLine_ == StyleOfChosenLine::First ||
               !selectStyleByKey(keys.styleNumber)) {
        selectStyle(0);
    }
}

void CatalogueCascade::styleClicked() {
    const BusyScope busy(state_);
    state_.keys.styleNumber = selectedKey(styles_);
    levels_.styleChosen();
    // Items are listed with none selected, so the first one is selected to finish the walk.
    if (levels_.loadItems() && itemRows_.size() > 0) {
        selectItem(0);
    }
}

void CatalogueCascade::selectLine(int row) {
    // The row is selected with signals blocked and the click is then run directly, so the click
    // work runs exactly once.
    selectRowQuietly(lines_, row);
    lineClicked();
}

void CatalogueCascade::selectStyle(int row) {
    selectRowQuietly(styles_, row);
    styleClicked();
}

void CatalogueCascade::selectItem(int row) {
    selectRowQuietly(items_, row);
    levels_.itemClicked();
}

bool CatalogueCascade::selectLineByKey(qint64 key) {
    const int row = rowOfKey(lines_, key);
    if (row >= 0) {
        selectLine(row);
    }
    return row >= 0;
}

bool CatalogueCascade::selectStyleByKey(qint64 key) {
    const int row = rowOfKey(styles_, key);
    if (row >= 0) {
        selectStyle(row);
    }
    return row >= 0;
}

bool CatalogueCascade::selectItemByKey(qint64 key) {
    const int row = itemRows_.rowOfKey(key);
    if (row >= 0) {
        selectItem(row);
    }
    return row >= 0;
}

} // namespace ovra
