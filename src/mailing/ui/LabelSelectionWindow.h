#pragma once

#include "core/ui/ChildWindow.h"
#include "mailing/ContactList.h"
#include "mailing/LabelList.h"

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ovra {

class LabelBuilder;
class LabelListModel;

// frmLabels, "Select Labels for Printing": gathers address labels of customers (by number, a
// range of numbers or the day of their orders, or the customers report's list) and of vendors
// and contacts into a list the user edits, then writes the list to the label sheet and opens
// the sheet's preview over itself. The addresses are read and the sheet's rows made beside the
// window; the sheet's work table, the program's own connection's temporary table, is written on
// the window thread a slice at a time.
class LabelSelectionWindow final : public ChildWindow {
    Q_OBJECT
public:
    LabelSelectionWindow(AppState& state, ChildWindowHost& host);

    const LabelList& labels() const { return labels_; }

protected:
    void loaded() override;

private:
    // What a Select reads, made from the window's choices as they stand: run beside the window.
    using LabelRead = std::function<std::vector<LabelEntry>(LabelBuilder&)>;

    // DisplayLabels: appends the labels of the current selection.
    void displayLabels();
    // The read of the customer choice; nothing when it is refused.
    std::optional<LabelRead> customerLabels();
    void displayLabelCount();
    void showList(int selection);
    int selectedEntry() const;
    std::optional<LabelSpan> selectedLabel(const QString& refusal);
    void showVendors(const std::vector<ContactLine>& vendors);
    void optionChosen();
    void stepOrderDate(int days);
    void customersSelectClicked();
    void vendorsSelectClicked();
    void tickAllVendors(bool ticked);
    void clearClicked();
    void changeClicked();
    void removeClicked();
    void insertClicked();
    void duplicateClicked();
    void printPreviewClicked();
    void closeClicked();

    LabelList labels_;
    QChar labelSource_ = QLatin1Char('C');
    LabelListModel* model_;

    QTableView* lstLabels;
    QLabel* lblLabelCount;
    QGroupBox* fraCustomers;
    QRadioButton* optCustomers_0;
    QRadioButton* optCustomers_1;
    QRadioButton* optCustomers_2;
    QLineEdit* txtCustomerNumber;
    QLineEdit* txtFromCustomerNumber;
    QLabel* lblTo;
    QLineEdit* txtToCustomerNumber;
    QLineEdit* txtOrderDate;
    QPushButton* cmdPlus;
    QPushButton* cmdMinus;
    QCheckBox* chkShippedNA;
    QCheckBox* chkUseShipTo;
    QPushButton* cmdOKCustomers;
    QGroupBox* fraVendors;
    QListWidget* lstVendors;
    QPushButton* cmdAllVendors;
    QPushButton* cmdClearVendors;
    QPushButton* cmdOKVendors;
    QPushButton* cmdClear;
    QPushButton* cmdChange;
    QPushButton* cmdRemove;
    QPushButton* cmdInsert;
    QPushButton* cmdDupe;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
};

} // namespace ovra
