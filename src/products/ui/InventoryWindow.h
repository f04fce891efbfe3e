#pragma once

#include "core/ui/ChildWindow.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueCascade.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;

namespace ovra {

class KeyedListModel;

// frmInventory, child window 13: the catalogue walked down by line, style and item, the item's
// inventory tracking switched on and off, and the inventory transactions of a tracked item added,
// changed and deleted. Each transaction is saved with its item's count in one database
// transaction; afterwards only the item's own row is redrawn, unless the list is sorted by count.
class InventoryWindow final : public ChildWindow, private CatalogueLevels {
    Q_OBJECT
public:
    InventoryWindow(AppState& state, ChildWindowHost& host);

protected:
    void loaded() override;

private:
    // Read beside the window, as the styles and the items are: false when the window was closed
    // meanwhile.
    bool loadLines();
    void setItemNumberHeading();

    // The levels of the cascade.
    bool loadStyles() override;
    bool loadItems() override;
    void clearItems() override;
    void itemClicked() override;

    // The selected item's transactions and the selected one's cost, each read afresh beside the
    // window; a refused read of another item's keeps the item and the transactions shown. One
    // that finds the item or the transaction deleted meanwhile lists the items again
    // (reloadAfterRowGone): the window may be gone by the time it returns.
    void loadTransactions();
    void clearTransactions();
    void displayCost();
    void selectTransaction(int row);
    // The item's transactions listed again with the one of the number selected; false when the
    // window was closed meanwhile.
    bool listTransactionsSelecting(qint64 transactionNumber);

    void showItemNumberClicked();
    void sortClicked();
    void trackClicked(bool track);
    void addClicked();
    void changeClicked();
    void deleteClicked();
    // The quantity the transaction dialog saved; nothing when it was cancelled or the row gone.
    std::optional<qint64> runTransactionDialog(const QString& heading);
    // The item read beside the window with what else the command reads first.
    std::optional<ItemRecord> trackedItem(int row,
                                          const std::function<void(Database&)>& alsoRead = {});
    void updateItemLineInventory();
    void closeClicked();

    int itemRow() const;
    int transactionRow() const;
    qint64 transactionKeyAt(int row) const;
    int transactionRowOfKey(qint64 key) const;
    bool isSortedByInventory() const;
    // Another user deleted the item or transaction meanwhile: says so and lists afresh.
    void reloadAfterRowGone();
    void relist();

    KeyedListModel* items_;
    std::unique_ptr<CatalogueCascade> cascade_;
    qint64 listedItem_ = 0; // the item whose transactions lstTransactions lists; 0 for none

    QLabel* lblLines;
    QListWidget* lstLines;
    QLabel* lblStyles;
    QListWidget* lstStyles;
    QLabel* lblItems;
    QLabel* lblItemNumber;
    QLabel* lblStyle;
    QLabel* lblColor;
    QLabel* lblSize;
    QLabel* lblInventory;
    QListView* lstItems;
    QLabel* lblSort;
    QComboBox* cmbSortItem;
    QPushButton* cmdTrackInventory;
    QPushButton* cmdDoNotTrack;
    QCheckBox* chkShowItemNumber;
    QLabel* lblInventoryTransactions;
    QListWidget* lstTransactions;
    QPushButton* cmdAdd;
    QPushButton* cmdChange;
    QPushButton* cmdDelete;
    QLabel* lblCost;
    QPushButton* cmdClose;
};

} // namespace ovra
