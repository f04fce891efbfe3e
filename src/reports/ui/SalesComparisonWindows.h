#pragma once

#include "core/WindowModes.h"
#include "reports/ui/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ovra {

// frmCRSalesByMonth and frmCRSalesByYear: sales of each month of a range, or of a stretch of the
// year in each of five years, by item, style or line. Both boxes start cleared; the period list
// (a year; a stretch of this year) writes its dates into the criteria at each display while an
// entry is chosen, and Select clears it.
class SalesComparisonWindow : public ReportWindow {
    Q_OBJECT
protected:
    SalesComparisonWindow(AppState& state, ChildWindowHost& host, WindowId number,
                          ReportLayout layout, ReportKind kind, int periodListWidth);

    bool isPercents() const;
    bool isItemLevel() const;
    // The chosen entry of the period list; -1 for none.
    int period() const;
    // Fills the period list and chooses its first entry by the criteria.
    void preparePeriods(const QStringList& entries, int chosen);

private:
    void choiceMade();
    void selectClicked();

    ReportKind kind_;
    QCheckBox* chkPercents_;
    QCheckBox* chkShowItems_;
    QComboBox* cmbSelectDates_;
    QPushButton* cmdSelect_;
};

class SalesByMonthReportWindow final : public SalesComparisonWindow {
    Q_OBJECT
public:
    SalesByMonthReportWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3280; }
    void prepareControls() override;
};

class SalesByYearReportWindow final : public SalesComparisonWindow {
    Q_OBJECT
public:
    SalesByYearReportWindow(AppState& state, ChildWindowHost& host);

protected:
    Fill fill() override;
    int helpContext() const override { return 3220; }
    void prepareControls() override;
};

} // namespace ovra
