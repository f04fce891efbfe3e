#pragma once

#include "products/CatalogueQueries.h"

#include <QObject>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLayout;
class QListWidget;
class QWidget;

namespace ovra {

class AppState;

// The line, style and item pickers of the order dialog's line editor and of the quick item
// editor: lstLines, lstStyles and lstItems list the active rows of the catalogue, each choice
// loading the level below (keys.lineNumber and keys.styleNumber follow the choices), and
// cmbSortBy orders the items. The controls are made in the caller's window under those names;
// the caller lays them out and colours them. Each list is read beside the window (the window
// paints meanwhile); a choice whose read is refused is told under the window's title, and the
// lists stay on the choice they showed.
class ItemPickerControls : public QObject {
    Q_OBJECT
public:
    // sortOrder is the option that keeps the item order (1 item number, 2 colour, 3 size); the
    // sort box changes it, the caller stores it with the number options.
    ItemPickerControls(AppState& state, int& sortOrder, QWidget* parent);

    QListWidget* lstLines;
    QListWidget* lstStyles;
    QListWidget* lstItems; // 39-character rows in the fixed-pitch font
    QComboBox* cmbSortBy;

    // Whether choosing a line empties the item list at once (the line editor) or leaves it as it
    // is until a style is chosen (the quick item editor). At once unless told.
    void setItemsClearedWithLine(bool cleared) { itemsClearedWithLine_ = cleared; }

    // The three lists side by side under their captions, the item list's column headings over it
    // and the sort box, after its caption, under it.
    QGridLayout* layOut(QWidget* lineCaption, QWidget* styleCaption, QWidget* itemCaption,
                        QLayout* itemHeadings, QWidget* sortCaption) const;

    // The entries "Item Num" and the colour and size titles, the stored order selected silently.
    void fillSortBox();
    // The active lines by description; the styles and items are left as they are. False when the
    // window is not to go on (it was closed meanwhile).
    bool loadLines();
    void clearStylesAndItems();
    // Picks an item's line, style and item in turn, as the user would click them, from the three
    // lists read in one read. A level that is not listed (inactive) is not picked and the levels
    // below it are emptied. True when the item ended up picked.
    bool showItem(qint64 lineNumber, qint64 styleNumber, qint64 itemNumber);
    // The picked item, if any.
    std::optional<qint64> selectedItem() const;
    // Puts the item list's selection on the item (none: no row) without a pick.
    void selectItemQuietly(std::optional<qint64> itemNumber);

signals:
    // The user picked an item, or a chosen style's only active item was picked for them; never
    // while code selects silently (keys' isLoadingControls).
    void itemPicked(qint64 itemNumber);
    // The item list was emptied or refilled without a pick.
    void itemsCleared();

private:
    void showLines(const std::vector<CatalogueEntry>& lines);
    void showStyles(const std::vector<CatalogueEntry>& styles);
    // Fills the item list; a style's only item is picked.
    void showItems(const std::vector<ItemListRow>& items);
    void lineChosen(int row);
    void styleChosen(int row);
    void itemChosen(int row);
    void sortChosen(int index);
    void clearItems();

    AppState& state_;
    int& sortOrder_;
    bool itemsClearedWithLine_ = true;
    // The line whose styles, and the style whose items, the lists show; 0 for none.
    qint64 shownLine_ = 0;
    qint64 shownStyle_ = 0;
};

} // namespace ovra
