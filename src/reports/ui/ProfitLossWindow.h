#pragma once

#include "reports/ui/ReportWindow.h"

class QCheckBox;
class QPushButton;

namespace ovra {

// frmCRProfitLoss: the profit and loss of the report dates, with subaccounts listed under their
// accounts or folded into them as the Subaccounts box says when a display begins. Select edits
// the dates; both rebuild the report.
class ProfitLossWindow final : public ReportWindow {
    Q_OBJECT
public:
    ProfitLossWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3110; }

private:
    void subaccountsClicked();
    void selectClicked();

    QCheckBox* chkShowSubaccounts_;
    QPushButton* cmdSelect_;
};

} // namespace ovra
