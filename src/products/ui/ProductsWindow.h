#pragma once

#include "core/ui/ChildWindow.h"
#include "products/ui/CatalogueCascade.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;

namespace ovra {

class KeyedListModel;

// frmProducts, child window 9: the catalogue's lines, the styles of the selected line and the
// items of the selected style ("ALL LINES": every item), with Add, Change and Delete for each
// level through the line and style dialog and the item dialog. The selection keys are
// CurrentLineNumber, CurrentStyleNumber and CurrentItemNumber.
class ProductsWindow final : public ChildWindow, private CatalogueLevels {
    Q_OBJECT
public:
    ProductsWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;

private:
    // Read beside the window, as the styles and the items are: false when the window was closed
    // meanwhile.
    bool loadLines();
    void lineButtonsEnabled();
    void styleButtonsEnabled();
    void itemButtonsEnabled();

    // The levels of the cascade.
    void lineChosen() override;
    void styleChosen() override;
    bool loadStyles() override;
    bool loadItems() override;
    void clearItems() override;
    void itemClicked() override;
    void selectLineOrFirst(qint64 key);

    void addLine();
    void changeLine();
    void deleteLine();
    bool runLineDialog();
    void addStyle();
    void changeStyle();
    void deleteStyle();
    void afterStyleDialog(qint64 lineBefore, qint64 styleKey);
    void addItem();
    void changeItem();
    void deleteItem();
    bool runItemDialog();
    void sortClicked();
    void inactiveClicked();
    void closeClicked();
    void reloadAfterRowGone();
    // Runs a dialog on a catalogue row; true when it saved. A row another user deleted is told
    // and the lists are reloaded.
    template <typename Dialog> bool savedBy(Dialog& dialog);

    bool isRealLineSelected() const;
    int itemRow() const;
    QString lineTitle() const;
    QString styleTitle() const;

    KeyedListModel* items_;
    std::unique_ptr<CatalogueCascade> cascade_;
    qint64 describedItem_ = 0; // the item whose description lblStyle shows; 0 for none

    QLabel* lblLines;
    QListWidget* lstLines;
    QPushButton* cmdAddLine;
    QPushButton* cmdChangeLine;
    QPushButton* cmdDeleteLine;
    QLabel* lblStyles;
    QListWidget* lstStyles;
    QPushButton* cmdAddStyle;
    QPushButton* cmdChangeStyle;
    QPushButton* cmdDeleteStyle;
    QLabel* lblItems;
    QListView* lstItems;
    QLabel* lblItemNumber;
    QLabel* lblColor;
    QLabel* lblSize;
    QLabel* lblWholesale;
    QLabel* lblRetail;
    QLabel* lblTax;
    QLabel* lblSort;
    QComboBox* cmbSortItem;
    QPushButton* cmdAddItem;
    QPushButton* cmdChangeItem;
    QPushButton* cmdDeleteItem;
    QLabel* lblStyle;
    QCheckBox* chkInactive;
    QPushButton* cmdClose;
};

} // namespace ovra
