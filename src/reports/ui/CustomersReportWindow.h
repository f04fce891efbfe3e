#pragma once

#include "reports/ui/ReportWindow.h"

class QCheckBox;
class QPushButton;

namespace ovra {

// frmCRCustomer: the orders of the criteria by order date. Each display hands its customers to
// the label and export windows (AppState::customerReport); Labels and Export make labels or an
// export file of exactly those, and Order shows any order read-only.
class CustomersReportWindow final : public ReportWindow {
    Q_OBJECT
public:
    CustomersReportWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3000; }

private:
    void inactivesClicked();
    void selectClicked();
    void labelsClicked();
    void exportClicked();
    void orderClicked();

    QCheckBox* chkInactiveCustomers_;
    QPushButton* cmdSelect_;
    QPushButton* cmdLabels_;
    QPushButton* cmdExport_;
    QPushButton* cmdOrder_;
};

} // namespace ovra
