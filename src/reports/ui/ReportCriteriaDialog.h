#pragma once

#include "core/ReportCriteria.h"
#include "core/WindowModes.h"
#include "reports/CriteriaLists.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ovra {

class AppState;
class DateRangeFrame;

// frmSelectMaster: the criteria of the four sales reports, for the report kind (Sales, Sales by
// Year, Sales by Month, Customers) it is shown for. Every list shows every row of its table, ticked
// unless excluded. OK checks the choice and keeps it as the chosen criteria; nothing is written
// anywhere, so Cancel (after choosing Lines or Styles too) leaves the caller's criteria as they
// were.
class ReportCriteriaDialog : public QDialog {
    Q_OBJECT
public:
    ReportCriteriaDialog(AppState& state, ReportKind kind, const ReportCriteria& criteria,
                         QWidget* parent);

    // Fills the lists, read beside the window. False when the read was refused (the user has
    // been told): the dialog must not show.
    bool load();
    // The criteria chosen, once OK has closed the dialog. The Lines and Styles options change
    // the level of these at once, as the dialog shows it.
    const ReportCriteria& chosenCriteria() const { return criteria_; }

private:
    void fillList(QListWidget* list, const std::vector<CriteriaEntry>& entries,
                  const QList<StoredKey>& excluded);
    // The list of the chosen product level shows; the other hides.
    void showProductList();
    QListWidget* productList() const;
    void tickAll(QListWidget* list, bool ticked);
    void okClicked();
    std::optional<std::pair<QString, QString>> refusal() const;

    AppState& state_;
    ReportCriteria criteria_;
    // Sales by Year takes only the month and day of its dates, so its range is checked by them.
    bool byMonthAndDay_;

    QLabel* lblReportSubtitle;
    QLineEdit* txtReportSubtitle;
    DateRangeFrame* fraDateRange;
    QLabel* lblSourceOfSales;
    QListWidget* lstSourceCodes;
    QPushButton* cmdSourceCodesAll;
    QPushButton* cmdSourceCodesClear;
    QRadioButton* optLines;
    QRadioButton* optStyles;
    QListWidget* lstLines;
    QListWidget* lstStyles;
    QPushButton* cmdProductsAll;
    QPushButton* cmdProductsClear;
    QLabel* lblOrderMethods;
    QListWidget* lstOrderMethods;
    QPushButton* cmdOrderMethodsAll;
    QPushButton* cmdOrderMethodsClear;
    QGroupBox* fraBasedOn;
    QRadioButton* optDateType_0;
    QRadioButton* optDateType_1;
    QGroupBox* fraOrderType;
    QCheckBox* chkFilterRetail;
    QCheckBox* chkFilterWholesale;
    QGroupBox* fraReturns;
    QRadioButton* optReturns_0;
    QRadioButton* optReturns_1;
    QRadioButton* optReturns_2;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

// Shows the dialog for a report kind on the criteria: the chosen ones after OK, nothing after
// Cancel.
std::optional<ReportCriteria> ChooseReportCriteria(AppState& state, ReportKind kind,
                                                   const ReportCriteria& criteria, QWidget* parent);

// The Select buttons of the sales reports: the dialog on the current criteria for the window's
// own kind; OK makes the choice the current criteria. True after OK.
bool EditReportCriteria(AppState& state, ReportKind kind, QWidget* parent);

} // namespace ovra
