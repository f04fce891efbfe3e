#pragma once

#include "products/CatalogueEditing.h"
#include "products/CatalogueQueries.h"
#include "products/ItemEditing.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ovra {

class AppState;

// frmUpdateItem. Change (EditMode::Change) edits CurrentItemNumber and closes on OK. Add adds
// items to the style CurrentStyleNumber of the line CurrentLineNumber and stays open, listing the
// items added in the order of their right-aligned numbers; for each of them it records or removes
// the beginning inventory, or deletes it again. Beside the item it maintains the colour and size
// lists. The caller clears IsDialogCancelled first; afterwards it is set when there is nothing to
// reload, and CurrentItemNumber is the item handled last.
class ItemDialog final : public QDialog {
    Q_OBJECT
public:
    ItemDialog(AppState& state, QWidget* parent);

    // Reads what the dialog shows beside the window. False when it is not to show: the read was
    // refused (the user was told), the program ended meanwhile, or the item to change has gone
    // (isRowMissing; the caller tells).
    bool load();

    // The item to change was deleted by another user before the dialog opened or was saved.
    bool isRowMissing() const { return isRowMissing_; }

    void reject() override;

private:
    void showColors(std::vector<ColorEntry> colors);
    void showSizes(std::vector<SizeEntry> sizes);
    void selectKey(QListWidget* list, qint64 key);
    void displayItemsAdded();
    ItemEntry typedEntry() const;
    bool goesOnAfterQuestion(ItemCheck check, ItemEntry& entry);
    void finishSave(const ItemSaveResult& result, const QString& typedNumber);
    void okClicked();
    void addedItem(const QString& number, qint64 itemNumber);

    void addEntry(ColorSizeKind kind);
    void changeEntry(ColorSizeKind kind);
    void deleteEntry(ColorSizeKind kind);
    bool refuseEntry(ColorSizeKind kind, const QString& verb);
    // Reads the colour or size list again beside the window; refused, the list shown stays.
    void reload(ColorSizeKind kind, qint64 key);
    void orderSizes();

    void inventoryClicked();
    void deleteInventoryClicked();
    void deleteItemClicked();
    void removeAddedRow(int row);

    QListWidget* listOf(ColorSizeKind kind) const;
    QString titleOf(ColorSizeKind kind) const;
    qint64& keyOf(ColorSizeKind kind);

    AppState& state_;
    bool isAdding_;
    bool isRowMissing_ = false;
    qint64 loadedStyleNumber_ = 0;
    qint64 loadedColorNumber_ = 0;
    qint64 loadedSizeNumber_ = 0;
    std::vector<ColorEntry> colors_;   // one per row of lstColors after the N/A entry
    std::vector<SizeEntry> sizes_;     // one per row of lstSizes after the N/A entry
    std::vector<QString> sortNumbers_; // lstSort: the added numbers right-aligned, in list order

    QLabel* lblLineTitle;
    QLabel* lblLine;
    QLabel* lblStyleTitle;
    QLabel* lblStyle;
    QLabel* lblProductNumber;
    QLineEdit* txtItemNumber;
    QCheckBox* chkTaxable;
    QGroupBox* fraPrice;
    QLabel* lblRetailPrice;
    QLineEdit* txtRetailPrice;
    QLabel* lblWholesalePrice;
    QLineEdit* txtWholesalePrice;
    QGroupBox* fraStatus;
    QRadioButton* optStatus_0;
    QRadioButton* optStatus_1;
    QLabel* lblColor;
    QListWidget* lstColors;
    QPushButton* cmdAddColor;
    QPushButton* cmdChangeColor;
    QPushButton* cmdDeleteColor;
    QLabel* lblSize;
    QListWidget* lstSizes;
    QPushButton* cmdAddSize;
    QPushButton* cmdChangeSize;
    QPushButton* cmdDeleteSize;
    QPushButton* cmdOrderSizes;
    QWidget* addedItems_; // the right-hand part, shown in add mode only
    QLabel* lblItemsAdded;
    QLabel* lblItemNumberHeader;
    QLabel* lblColorHeader;
    QLabel* lblSizeHeader;
    QLabel* lblInventoryHeader;
    QListWidget* lstItems;
    QPushButton* cmdUpdate;
    QPushButton* cmdDeleteItem;
    QPushButton* cmdDeleteInventory;
    QPushButton* cmdInventory;
    QPushButton* cmdCancel;
};

} // namespace ovra
