#pragma once

#include "reports/InventoryReport.h"
#include "reports/ui/ReportWindow.h"

class QComboBox;
class QPushButton;

namespace ovra {

// frmCRInventory: the inventory valuation. Three lists choose the style, the order and the value
// basis; each choice a user makes rebuilds the report.
class InventoryReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    InventoryReportWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3010; }
    void prepareControls() override;

private:
    InventoryChoice choice() const;
    void choiceMade();
    // Picks an item by its number and lists its inventory transactions; the report stays as it is.
    void transClicked();

    QComboBox* cmbStyles_;
    QComboBox* cmbSort_;
    QComboBox* cmbRetailWholesale_;
    QPushButton* cmdTrans_;
};

} // namespace ovra
