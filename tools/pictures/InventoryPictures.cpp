/*
 * Pictures of the inventory window and of two item dialogs, all on the sample company's first
 * item, M100-B. The window picture selects rows in two list widgets by their exact text. The
 * dialog pictures set the item and transaction numbers in AppState keys before the dialog's load()
 * reads them.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/ui/ChildWindow.h"
#include "products/CatalogueQueries.h"
#include "products/ui/InventoryTransactionDialog.h"
#include "products/ui/ItemTransactionsDialog.h"

#include <QListWidget>

OVRA_PICTURE(inventoryWindow, "inventory-window.png") {
    session.run(QStringLiteral("mnuInventory"));
    // openChild gives the inventory child window, which is needed here only to find its lists.
    ovra::ChildWindow* window = session.mainWindow().openChild(ovra::WindowId::Inventory);
    // Rows are chosen by exact text rather than by row index, so the picture follows item names
    // and not the lists' order.
    const auto select = [window](const char* list, const char* text) {
        auto* widget = window->findChild<QListWidget*>(QLatin1String(list));
        widget->setCurrentItem(
            widget->findItems(QString::fromLatin1(text), Qt::MatchExactly).first());
    };
    // The coffee mugs: M100-B, first in the list, has two transactions.
    select("lstLines", "Stoneware Pottery");
    select("lstStyles", "Coffee Mug");
    return session.grabShownChild();
}

OVRA_PICTURE(itemTransactions, "item-transactions.png") {
    session.state().keys.itemNumber = 1; // M100-B
    ovra::ItemTransactionsDialog dialog(session.state(), &session.mainWindow());
    dialog.load(session.state());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

OVRA_PICTURE(inventoryTransactionDialog, "inventory-transaction-dialog.png") {
    ovra::AppState& state = session.state();
    state.keys.editMode = ovra::EditMode::Change;
    state.keys.itemNumber = 1;        // M100-B
    state.keys.transactionNumber = 1; // its first kiln load
    const std::optional<ovra::ItemNames> names = ovra::readItemNames(state.company(), 1);
    // The heading is the trimmed display number, then a space, then the description, for example
    // "M100-B" followed by the item's description.
    const QString heading = names->displayItemNumber.trimmed() + QLatin1Char(' ') +
                            ovra::itemDescription(state.company(), 1);
    ovra::InventoryTransactionDialog dialog(state, heading, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}
