#pragma once

#include <QtGlobal>

class QListView;
class QListWidget;

namespace ovra {

class AppState;
class KeyedListModel;

// Which style a chosen line starts on.
enum class StyleOfChosenLine {
    // The style chosen last, found by its key in the new list; the first when the line has none
    // of that key.
    LastChosen,
    First,
};

// What a catalogue window does at each level as the cascade walks down.
class CatalogueLevels {
public:
    virtual ~CatalogueLevels() = default;
    // The window's own work once keys.lineNumber or keys.styleNumber is taken, before the level
    // below is listed.
    virtual void lineChosen() {}
    virtual void styleChosen() {}
    // The styles of keys.lineNumber; the items of keys.lineNumber and keys.styleNumber. Both
    // listed without selecting any, read beside the window, which may be closed meanwhile: false
    // then, and nothing of the window (the cascade included) is left to touch.
    virtual bool loadStyles() = 0;
    virtual bool loadItems() = 0;
    // A line without styles: its item list emptied.
    virtual void clearItems() = 0;
    // The selected item row, or none.
    virtual void itemClicked() = 0;
};

// The line, style and item lists of a catalogue window walked down as a user does. Choosing a
// line lists its styles and chooses one of them (which one is the window's choice), or under
// "ALL LINES" lists every item; choosing a style lists its items and selects the first.
// keys.lineNumber and keys.styleNumber follow the choices. The program is busy until the choice's
// item is selected; a window closed while its lists were read is left as it is.
class CatalogueCascade {
public:
    CatalogueCascade(AppState& state, QListWidget* lines, QListWidget* styles, QListView* items,
                     const KeyedListModel& itemRows, StyleOfChosenLine styleOfChosenLine,
                     CatalogueLevels& levels);

    // The lists' Click: what follows from the row now selected.
    void lineClicked();
    void styleClicked();
    // Selects the row, quietly, and runs its Click.
    void selectLine(int row);
    void selectStyle(int row);
    void selectItem(int row);
    // The same by a row's key; false, and nothing selected, when no row carries it.
    bool selectLineByKey(qint64 key);
    bool selectStyleByKey(qint64 key);
    bool selectItemByKey(qint64 key);

private:
    AppState& state_;
    QListWidget* lines_;
    QListWidget* styles_;
    QListView* items_;
    const KeyedListModel& itemRows_;
    StyleOfChosenLine styleOfChosenLine_;
    CatalogueLevels& levels_;
};

} // namespace ovra
