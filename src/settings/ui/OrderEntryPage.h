#pragma once

#include "settings/ui/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace ovra {

// "Order Entry": what new orders and customers start with, and how order entry lists customers.
class OrderEntryPage : public OptionsPage {
    Q_OBJECT
public:
    OrderEntryPage(AppState& state, QWidget* parent);

    void showOptions(const OptionsWindowLists& lists) override;
    void readBack() override;

private:
    QRadioButton* optPaymentType_0;
    QRadioButton* optPaymentType_1;
    QCheckBox* chkPaid;
    QComboBox* cmbSource;
    QComboBox* cmbOrderMethod;
    QComboBox* cmbCountries;
    QComboBox* cmbCustomerSort;
    QCheckBox* chkListAllCustomers;
    QCheckBox* chkChangeOrderNumber;
    QCheckBox* chkChangeCustomerNumber;
    QCheckBox* chkShowWebMap;
    QRadioButton* optAssignCustomerNumber_0;
    QRadioButton* optAssignCustomerNumber_1;
};

} // namespace ovra
