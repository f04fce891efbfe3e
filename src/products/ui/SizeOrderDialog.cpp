/*
 * Shows the active sizes in a fixed-pitch list beside a scroll bar whose value follows the
 * selected row, counted from 1. Each change of the bar moves the selected size one place up or
 * down. load must return true before the dialog is shown, because it fills the list. sizeClicked
 * keeps position_ and the bar in step with the list, and orderChanged reads position_ to find the
 * row it moves. On closing after a move, the list order is written back through renumberSizes;
 * Escape takes the same path because reject calls closeClicked.
 */
#include "products/ui/SizeOrderDialog.h"

#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "core/WaitForWindow.h"
#include "core/ui/DialogControls.h"
#include "core/ui/FixedPitchFont.h"
#include "core/ui/ScreenColors.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueEditing.h"
#include "products/CatalogueQueries.h"
#include "products/ui/CatalogueLists.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace ovra {

SizeOrderDialog::SizeOrderDialog(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("frmOrderSizes"));
    // With CustomizeWindowHint and only the title hint, the title bar has no close button, so the
    // dialog ends only through Close or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblSizes = makeBoldLabel(QStringLiteral("lblSizes"), this, QStringLiteral("Sizes"));
    lblSizes->setAlignment(Qt::AlignCenter);
    lstSizes = makeNamed<QListWidget>(QStringLiteral("lstSizes"), this);
    lstSizes->setFont(FixedPitchFont());
    lstSizes->setMinimumSize(180, 220);
    vscOrder = makeStepBar(QStringLiteral("vscOrder"), this);
    // The range stays 1 to 1 until showSizes sets the maximum to the number of rows.
    vscOrder->setRange(1, 1);
    vscOrder->setValue(1);
    lblChangeListOrder = makeBoldLabel(QStringLiteral("lblChangeListOrder"), this,
                                       QStringLiteral("Change List Order"));
    lblChangeListOrder->setAlignment(Qt::AlignCenter);
    lblChangeListOrder->setWordWrap(true);
    cmdClose = makeNamed<QPushButton>(QStringLiteral("cmdClose"), this, QStringLiteral("Close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSizes, 0, 0);
    layout->addWidget(lstSizes, 1, 0, 2, 1);
    layout->addWidget(vscOrder, 1, 1);
    layout->addWidget(lblChangeListOrder, 1, 2);
    layout->setRowStretch(2, 1);
    layout->addWidget(cmdClose, 3, 0, 1, 3, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The emitted row is ignored; sizeClicked reads the current row itself.
    connect(lstSizes, &QListWidget::currentRowChanged, this, [this] { sizeClicked(); });
    connect(vscOrder, &QScrollBar::valueChanged, this, [this](int value) { orderChanged(value); });
    connect(cmdClose, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, [this] { closeClicked(); }));
}

bool SizeOrderDialog::load() {
    reloadWindowOptions(state_, {OptionTable::String});
    SetColors(state_.options, *this, {}, {lblSizes, lblChangeListOrder});
    // A title of "Size", for example, gives the label "Sizes" and the window title "Order Sizes".
    lblSizes->setText(state_.options.sizeCategoryTitle + QStringLiteral("s"));
    setWindowTitle(QStringLiteral("Order %1s").arg(state_.options.sizeCategoryTitle));
    std::vector<SizeEntry> sizes;
    // Any outcome other than OpeningRead::Read returns false before the list is touched.
    if (readCompanyForOpening(state_, *this, windowTitle(), [&sizes](Database& db) {
            sizes = activeSizes(db);
        }) != OpeningRead::Read) {
        return false;
    }
    showSizes(sizes);
    return true;
}

void SizeOrderDialog::showSizes(const std::vector<SizeEntry>& sizes) {
    // Blocking keeps clear and the additions from calling sizeClicked while the list is half
    // built.
    const QSignalBlocker blocker(lstSizes);
    lstSizes->clear();
    for (const SizeEntry& size : sizes) {
        addEntry(lstSizes, size.description, size.sizeNumber);
    }
    // The placeholder row carries no size, so the list and the bar are disabled and orderChanged
    // cannot move it.
    if (lstSizes->count() == 0) {
        new QListWidgetItem(QStringLiteral("No Sizes to Order"), lstSizes);
        lstSizes->setEnabled(false);
        vscOrder->setEnabled(false);
        return;
    }
    // Five sizes, for example, give a bar running from 1 to 5.
    vscOrder->setMaximum(lstSizes->count());
    lstSizes->setCurrentRow(0);
    sizeClicked();
}

void SizeOrderDialog::sizeClicked() {
    // Row 0 is place 1.
    position_ = lstSizes->currentRow() + 1;
    // Blocking keeps this setValue from coming back into orderChanged.
    const QSignalBlocker blocker(vscOrder);
    vscOrder->setValue(position_);
}

void SizeOrderDialog::orderChanged(int value) {
    // Setting the bar to the place it already shows does nothing.
    if (value == position_ || lstSizes->currentRow() < 0) {
        return;
    }
    isSizeOrderChanged_ = true;
    const int row = position_ - 1;
    // Any jump moves the size only one place. With position_ 2 and the bar dragged to 5, row 1
    // goes to row 2, and sizeClicked then puts the bar back at 3.
    const int target = value > position_ ? row + 1 : row - 1;
    // Blocking keeps takeItem and setCurrentRow from calling sizeClicked midway; it is called
    // once, after the move.
    const QSignalBlocker blocker(lstSizes);
    QListWidgetItem* moved = lstSizes->takeItem(row);
    lstSizes->insertItem(target, moved);
    lstSizes->setCurrentRow(target);
    sizeClicked();
}

void SizeOrderDialog::closeClicked() {
    if (isSizeOrderChanged_) {
        std::vector<qint64> order;
        for (int row = 0; row < lstSizes->count(); ++row) {
            // The value is each item's UserRole data, read as a 64-bit number, in row order from
            // the top.
            order.push_back(lstSizes->item(row)->data(Qt::UserRole).toLongLong());
        }
        renumberSizes(state_.company(), order);
    }
    // The base accept is called directly because this class's reject leads back here.
    QDialog::accept();
}

// Close is the only way out, Escape included: it keeps the order the user made.
void SizeOrderDialog::reject() {
    closeClicked();
}

} // namespace ovra
