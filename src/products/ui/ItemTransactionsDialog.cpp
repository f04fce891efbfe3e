/*
 * Builds and fills the modal window that lists one item's inventory transactions. The constructor
 * lays out caption labels, a fixed-pitch list sized for twelve rows of kRowLength characters, and
 * a Close button. load then reads the item's names, its description and its transaction rows in
 * one company read and fills them in. showItemTransactions runs the dialog modally only when load
 * returns true.
 */
#include "products/ui/ItemTransactionsDialog.h"

#include "core/AppState.h"
#include "core/TextFormatting.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ModalDialog.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "products/CatalogueQueries.h"
#include "products/InventoryTransactionRows.h"
#include "products/ui/CatalogueLists.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ovra {

namespace {

// A row: a date with its time, a blank, 60, a blank and 8.
constexpr int kRowLength = 90;
// Height of the list in rows; together with kRowLength it fixes the list's minimum size.
constexpr int kVisibleRows = 12;

} // namespace

ItemTransactionsDialog::ItemTransactionsDialog(AppState& state, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShowTrans"));
    setWindowTitle(QStringLiteral("Inventory Transactions"));
    // Only a title bar is asked for: CustomizeWindowHint turns off the default title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblItemNumberCaption =
        makeBoldLabel(QStringLiteral("lblItemNumberCaption"), this, QStringLiteral("Item Number:"));
    lblItemNumber =
        makeNamed<QLabel>(QStringLiteral("lblItemNumber"), this, QStringLiteral("Item"));
    lblItemCaption = makeBoldLabel(QStringLiteral("lblItemCaption"), this, QStringLiteral("Item:"));
    lblItem = makeNamed<QLabel>(QStringLiteral("lblItem"), this, QStringLiteral("Item"));
    lblInventoryTransactions = makeBoldLabel(QStringLiteral("lblInventoryTransactions"), this,
                                             QStringLiteral("Inventory Transactions"));
    lblInventoryTransactions->setAlignment(Qt::AlignCenter);
    lstTransactions = makeNamed<QListWidget>(QStringLiteral("lstTransactions"), this);
    lstTransactions->setFont(FixedPitchFont());
    // In a fixed-pitch font every character is as wide as M, so 90 Ms give the width of a full
    // row, and the height is twelve line heights.
    const QFontMetrics fixed(lstTransactions->font());
    lstTransactions->setMinimumSize(fixed.horizontalAdvance(QString(kRowLength, QLatin1Char('M'))),
                                    fixed.height() * kVisibleRows);
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));
    cmdClose->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblItemNumberCaption, 0, 0);
    layout->addWidget(lblItemNumber, 0, 1);
    layout->addWidget(lblItemCaption, 1, 0);
    layout->addWidget(lblItem, 1, 1);
    layout->setColumnStretch(1, 1);
    layout->addWidget(lblInventoryTransactions, 2, 0, 1, 2);
    layout->addWidget(lstTransactions, 3, 0, 1, 2);
    layout->addWidget(cmdClose, 4, 0, 1, 2, Qt::AlignCenter);
    // SetFixedSize makes the window take the layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Escape closes through QDialog's own reject.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    SetColors(state.options, *this, {lblItemNumber, lblItem},
              {lblItemNumberCaption, lblItemCaption, lblInventoryTransactions});
}

bool ItemTransactionsDialog::load(AppState& state) {
    const qint64 itemNumber = state.keys.itemNumber;
    // An item number below 1 means no item: the dialog opens with blank labels and an empty list
    // and reads nothing.
    if (itemNumber < 1) {
        lblItemNumber->clear();
        lblItem->clear();
        return true;
    }
    std::optional<ItemNames> names;
    QString description;
    std::vector<InventoryTranRow> rows;
    // All three reads happen in one readCompanyForOpening call; any outcome other than Read
    // returns false, so showItemTransactions skips the modal run.
    if (readCompanyForOpening(state, *this, windowTitle(),
                              [&names, &description, &rows, itemNumber](Database& db) {
                                  names = readItemNames(db, itemNumber);
                                  description = itemDescription(db, itemNumber);
                                  rows = itemTransactions(db, itemNumber);
                              }) != OpeningRead::Read) {
        return false;
    }
    // When no names record comes back, the number shows blank instead of failing; the description
    // is shown as read.
    lblItemNumber->setText(names ? TrimBlanks(names->displayItemNumber) : QString());
    lblItem->setText(description);
    for (const InventoryTranRow& row : rows) {
        // Each row keeps its transaction number as its key.
        addEntry(lstTransactions, itemTransactionRowText(row), row.transactionNumber);
    }
    // Selecting row 0 highlights the first transaction; an empty list is left with no current row.
    if (lstTransactions->count() > 0) {
        lstTransactions->setCurrentRow(0);
    }
    return true;
}

void showItemTransactions(AppState& state, QWidget* parent) {
    ItemTransactionsDialog dialog(state, parent);
    if (dialog.load(state)) {
        RunModal(state, dialog);
    }
}

} // namespace ovra
