/*
 * Makes the screenshots of the product catalogue's windows and dialogs, each registered by
 * OVRA_PICTURE under its PNG name and returning a QImage taken through the shared session. Some
 * pictures run a menu command and grab what it shows. Others set keys in the session's AppState,
 * then build and load a dialog themselves. Keys are always set before the dialog is constructed,
 * so the dialog is created with the intended row and mode.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "products/CatalogueEditing.h"
#include "products/ui/ColorSizeDialog.h"
#include "products/ui/ItemDialog.h"
#include "products/ui/LineStyleDialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

OVRA_PICTURE(productsWindow, "products-window.png") {
    session.run(QStringLiteral("mnuProducts"));
    return session.grabShownChild();
}

OVRA_PICTURE(itemDialog, "item-dialog.png") {
    ovra::AppState& state = session.state();
    // Add mode, so the dialog opens for entering new items under the chosen line and style.
    state.keys.editMode = ovra::EditMode::Add;
    state.keys.lineNumber = 1;  // Stoneware Pottery
    state.keys.styleNumber = 1; // Coffee Mug
    ovra::ItemDialog dialog(state, &session.mainWindow());
    dialog.load();
    // Fills in one item and clicks Update. The wholesale price is fixed at 9.00 and the colour row
    // at 1, while the size row comes from the argument.
    const auto add = [&dialog](const char* number, const char* retail, int size) {
        dialog.findChild<QLineEdit*>(QStringLiteral("txtItemNumber"))
            ->setText(QString::fromLatin1(number));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtRetailPrice"))
            ->setText(QString::fromLatin1(retail));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtWholesalePrice"))->setText("9.00");
        dialog.findChild<QListWidget*>(QStringLiteral("lstColors"))->setCurrentRow(1);
        dialog.findChild<QListWidget*>(QStringLiteral("lstSizes"))->setCurrentRow(size);
        dialog.findChild<QPushButton*>(QStringLiteral("cmdUpdate"))->click();
    };
    // Three entries on size rows 1, 2 and 3, with retail prices rising by 2.00 each step, so the
    // dialog holds several sizes when it is grabbed.
    add("M100-BS", "16.00", 1);
    add("M100-BM", "18.00", 2);
    add("M100-BL", "20.00", 3);
    const QImage image = session.grab(dialog);
    // Rejected only after the grab, so the picture shows the filled-in dialog before it is
    // dismissed.
    dialog.reject();
    return image;
}

namespace {

// Sample catalogue rows: the stoneware line's coffee mug and the colour Harbor Blue.
constexpr qint64 kStonewareLine = 1;
constexpr qint64 kCoffeeMugStyle = 1;
constexpr qint64 kHarborBlue = 2;

} // namespace

OVRA_PICTURE(lineStyleDialog, "line-style-dialog.png") {
    ovra::AppState& state = session.state();
    // Change mode on an existing style, so the dialog loads that style's saved values instead of
    // starting empty.
    state.keys.editMode = ovra::EditMode::Change;
    state.keys.lineNumber = kStonewareLine;
    state.keys.styleNumber = kCoffeeMugStyle;
    ovra::LineStyleDialog dialog(state, ovra::LineStyleKind::Style, &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(colorSizeDialog, "color-size-dialog.png") {
    ovra::AppState& state = session.state();
    // Only the colour key comes from state; the Change mode and Color kind are passed straight to
    // the constructor.
    state.keys.colorNumber = kHarborBlue;
    ovra::ColorSizeDialog dialog(state, ovra::ColorSizeEditMode::Change, ovra::ColorSizeKind::Color,
                                 &session.mainWindow());
    dialog.load();
    return session.grabAndCancel(dialog);
}

OVRA_PICTURE(sizeOrderDialog, "size-order-dialog.png") {
    // The menu command opens its own dialog, which grabDialogOf captures.
    return session.grabDialogOf(QStringLiteral("mnuOrderSizes"));
}
