#pragma once

#include "core/Percentage.h"
#include "core/WindowModes.h"
#include "orders/OrderLineRules.h"
#include "orders/OrderRecord.h"
#include "orders/OrderStore.h"
#include "products/CatalogueQueries.h"

#include <QGroupBox>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;
class ItemPickerControls;
class OrderHeaderFrame;

// What the line editor asks of the order dialog around it.
class OrderLineHost {
public:
    virtual ~OrderLineHost() = default;
    virtual Percentage customerDiscount() const = 0;
    virtual HeaderPricing headerPricing() const = 0;
    virtual bool hasOrderLines() const = 0;
    // The line chosen in the order view, if any.
    virtual std::optional<int> selectedOrderLine() const = 0;
    // Switches to the line editor, and back to the order view.
    virtual void showLineEditor() = 0;
    virtual void showOrderView() = 0;
    // Runs a write of the order; when its record lock has gone, tells the user what `notSaved`
    // names and closes the window. False then.
    virtual bool writeUnderLock(const std::function<void()>& write, const QString& notSaved) = 0;
    // Shows the order view with the lines and the header's amounts as a write stored them
    // (none: the order has gone).
    virtual void lineWritten(const std::optional<HeaderAmounts>& stored) = 0;
};

// fraUpdate, the order dialog's line editor: the item by number, by the catalogue lists or by a
// quick item button, its quantity and price, the discounts, and OK, which writes the line under
// the order's lock. Deleting a line from the order view is written here too.
class OrderLineEditor : public QGroupBox {
    Q_OBJECT
public:
    OrderLineEditor(AppState& state, OrderStore& store, const OrderHeaderFrame& header,
                    OrderLineHost& host, QWidget* parent);

    // The category titles in the headings, the quick item captions and the sort box.
    void load();
    // Opens the editor on a new line, or on the stored `line` (none: it is not in the list).
    void startAdd();
    void startChange(const OrderLineRecord* line);
    // Asks, then deletes the order view's selected line with its stock give-backs.
    void deleteSelectedLine();
    // Leaves the editor without writing.
    void cancelClicked();

    const QWidgetList& regularText() const { return regularText_; }
    const QWidgetList& boldText() const { return boldText_; }

private:
    void build();
    void connectControls();
    void LoadButtons();
    // The editor's title and the customer's discount, then the editor in sight.
    void UpdateMode();

    void okClicked();
    void findClicked();
    void quickItemClicked(int index);
    // Reads the item beside the window; false when the editor is not to go on.
    bool readItemBeside(qint64 itemNumber, std::optional<ItemRecord>& item);
    void itemPicked(qint64 itemNumber);
    void itemsCleared();
    // False when no item has the number, which the user is told.
    bool findItem(const QString& typed);
    ReturnAnswers askReturnQuestions(const std::vector<StockChange>& changes);

    // The price box stands empty for a damaged stored price: names it.
    void warnDamagedPrice(const QString& damaged);
    void itemDiscountClicked();
    void orderDiscountClicked();
    void focusDiscountedPrice();

    AppState& state_;
    OrderStore& store_;
    const OrderHeaderFrame& header_;
    OrderLineHost& host_;

    EditMode lineEditMode_ = EditMode::Add;
    std::optional<LineValues> lineBeforeChange_;
    QString damagedPrice_;            // names the price the price box stands empty for
    std::optional<qint64> shownItem_; // the picked item whose price and count the editor shows
    QWidgetList regularText_;
    QWidgetList boldText_;

    ItemPickerControls* picker_;
    QLabel* lblItemNumber;
    QLineEdit* txtItemNumber;
    QPushButton* cmdFind;
    QLabel* lblSelectLine;
    QLabel* lblSelectStyle;
    QLabel* lblSelectItem;
    QLabel* lblUpdateItemNumber;
    QLabel* lblUpdateColor;
    QLabel* lblUpdateSize;
    QLabel* lblSortBy;
    QLabel* lblQuickItemButtons;
    std::array<QPushButton*, 20> cmdQuickItem;
    QLabel* lblQuantity;
    QLineEdit* txtQuantity;
    QCheckBox* chkReturn;
    QLabel* lblPrice;
    QLineEdit* txtPrice;
    QLabel* lblInventoryTitle;
    QLabel* lblInventory;
    QGroupBox* fraDiscount;
    QPushButton* cmdDiscountItem;
    QPushButton* cmdDiscountOrder;
    QLabel* lblAutomaticDiscount;
    QLabel* lblDiscountPct;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
