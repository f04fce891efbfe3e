/*
 * Runs the inventory report from three combo boxes: style, sort order and value basis.
 * prepareControls fills the lists from the catalogue and the options, and choice turns the current
 * selections into an InventoryChoice that fill builds from. A pick in any list rebuilds the report
 * when the window is idle. The Trans button asks for an item number and shows that item's
 * transactions without touching the report.
 */
#include "reports/ui/InventoryReportWindow.h"

#include "core/AppState.h"
#include "orders/ui/OrderNumberDialog.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/ReportingErrors.h"
#include "products/CatalogueQueries.h"
#include "products/ui/ItemTransactionsDialog.h"
#include "reports/InventoryLayout.h"

#include <QComboBox>
#include <QPushButton>

namespace ovra {

namespace {

// The widths below are in twips: at 15 twips a pixel, the styles list's 2415 becomes 161 pixels.
constexpr int kTwipsPerPixel = 15;

} // namespace

InventoryReportWindow::InventoryReportWindow(AppState& state, ChildWindowHost& host)
    : ReportWindow(state, host, WindowId::CRInventory, inventoryLayout()),
      cmbStyles_(makeNamed<QComboBox>(QStringLiteral("cmbStyles"), this)),
      cmbSort_(makeNamed<QComboBox>(QStringLiteral("cmbSort"), this)),
      cmbRetailWholesale_(makeNamed<QComboBox>(QStringLiteral("cmbRetailWholesale"), this)),
      cmdTrans_(
          makeNamed<QPushButton>(QStringLiteral("cmdTrans"), this, QStringLiteral("&Trans"))) {
    setObjectName(QStringLiteral("frmCRInventory"));
    setWindowTitle(QStringLiteral("Inventory"));
    const std::pair<QWidget*, int> widths[] = {
        {cmbStyles_, 2415}, {cmbSort_, 1695}, {cmbRetailWholesale_, 1215}, {cmdTrans_, 855}};
    for (const auto& [control, twips] : widths) {
        control->setMinimumWidth(twips / kTwipsPerPixel);
        addControl(control);
    }
    for (QComboBox* list : {cmbStyles_, cmbSort_, cmbRetailWholesale_}) {
        // activated fires only on a user's pick, not on setCurrentIndex, so refilling the lists in
        // prepareControls does not trigger a rebuild.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(list, &QComboBox::activated, this,
                reportingErrors(this, state_.messages, &InventoryReportWindow::choiceMade));
    }
    connect(cmdTrans_, &QPushButton::clicked, this,
            reportingErrors(this, state_.messages, &InventoryReportWindow::transClicked));
}

void InventoryReportWindow::prepareControls() {
    std::vector<CatalogueEntry> styles;
    // The styles are read first. If readBeside returns false, every list keeps what it held,
    // because nothing has been cleared yet.
    if (!readBeside([&styles](Database& db) { styles = allStyles(db); })) {
        return;
    }
    cmbStyles_->clear();
    // The all-styles entry carries key 0, which choice() passes on like any style key.
    cmbStyles_->addItem(allStylesEntry(state_.options), qint64(0));
    for (const CatalogueEntry& style : styles) {
        cmbStyles_->addItem(style.description, style.key);
    }
    cmbStyles_->setCurrentIndex(0);
    cmbSort_->clear();
    cmbSort_->addItems(inventorySortEntries(state_.options));
    cmbSort_->setCurrentIndex(0);
    cmbRetailWholesale_->clear();
    cmbRetailWholesale_->addItems(inventoryValueEntries());
    cmbRetailWholesale_->setCurrentIndex(0);
}

InventoryChoice InventoryReportWindow::choice() const {
    // The style goes by its stored key, while the sort and the value basis go by list position.
    // With the second sort entry chosen, for example, the sort field is 1.
    return {cmbStyles_->currentData().toLongLong(), cmbSort_->currentIndex(),
            cmbRetailWholesale_->currentIndex()};
}

ReportWindow::Fill InventoryReportWindow::fill() {
    // The choice is taken when fill runs, so a build uses the selections as they stood when it
    // began.
    return {[choice = choice(), options = state_.options](Database& db) {
                return buildInventoryReport(db, choice, options);
            },
            {}};
}

void InventoryReportWindow::choiceMade() {
    if (isIdle()) {
        displayReport();
    }
}

void InventoryReportWindow::transClicked() {
    if (!isIdle()) {
        return;
    }
    // itemNumber is reset to 0 before the dialog, so a pick that sets no item cannot reuse an
    // earlier one.
    state_.keys.itemNumber = 0;
    state_.keys.numberPickerMode = NumberPickerKind::Item;
    ShowOrderNumberDialog(state_, this);
    // After the dialog closes, this window's top-level window is made active again.
    window()->activateWindow();
    if (state_.keys.itemNumber > 0 && !state_.keys.isDialogCancelled) {
        showItemTransactions(state_, this);
    }
}

} // namespace ovra
