/*
 * Builds the Order Entry tab: payment type radios with a paid default, four drop-down lists, four
 * check boxes and the customer number method radios. showOptions fills the source, order method
 * and country lists from what the window read, then sets every box from state_.options; readBack
 * writes the boxes into the same fields. Each radio pair maps to option values 1 and 2, the filled
 * drop-downs carry record numbers as item data, and the customer sort list maps positions 0 to 2
 * to option values 1 to 3.
 */
#include "settings/ui/OrderEntryPage.h"

#include "core/AppState.h"
#include "core/OptionVocabulary.h"
#include "platform/ui/NamedWidget.h"
#include "settings/OptionsReadBack.h"
#include "settings/OptionsWindowLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ovra {

namespace {

// Number of the customer sort option in the number option table, used only to find its default
// value.
constexpr int kCustomerSortOption = 46;

// Clearing first stops the entries from doubling if the page is shown again. Each choice's number
// becomes item data, which selectNumber and chosenNumber read.
void fill(QComboBox* list, const std::vector<OptionChoice>& choices) {
    list->clear();
    for (const OptionChoice& choice : choices) {
        list->addItem(choice.text, choice.number);
    }
}

// The entry of the option's number, or the first entry when no entry has it.
void selectNumber(QComboBox* list, qint64 number) {
    // findData gives -1 when no entry has the number, and max turns that into 0. For example, with
    // entries numbered 3, 7 and 9 and an option of 5, the entry numbered 3 is selected.
    list->setCurrentIndex(std::max(0, list->findData(number)));
}

qint64 chosenNumber(const QComboBox* list) {
    // With nothing selected the result is 0, so readBack stores 0 and never reads data from an
    // invalid index.
    return list->currentIndex() < 0 ? 0 : list->currentData().toLongLong();
}

} // namespace

OrderEntryPage::OrderEntryPage(AppState& state, QWidget* parent) : OptionsPage(state, 0, parent) {
    auto* fraPayment =
        makeNamed<QGroupBox>(QStringLiteral("fraPayment"), this, QStringLiteral("Payment"));
    optPaymentType_0 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optPaymentType"), 0),
                                               fraPayment, QStringLiteral("Charge"));
    optPaymentType_1 = makeNamed<QRadioButton>(indexedName(QStringLiteral("optPaymentType"), 1),
                                               fraPayment, QStringLiteral("Check or Cash"));
    chkPaid = makeNamed<QCheckBox>(QStringLiteral("chkPaid"), fraPayment,
                                   QStringLiteral("New Orders Default to Paid"));
    auto* payment = new QHBoxLayout(fraPayment);
    payment->addWidget(optPaymentType_0);
    payment->addWidget(optPaymentType_1);
    payment->addStretch();
    payment->addWidget(chkPaid);

    cmbSource = makeNamed<QComboBox>(QStringLiteral("cmbSource"), this);
    cmbOrderMethod = makeNamed<QComboBox>(QStringLiteral("cmbOrderMethod"), this);
    cmbCountries = makeNamed<QComboBox>(QStringLiteral("cmbCountries"), this);
    cmbCustomerSort = makeNamed<QComboBox>(QStringLiteral("cmbCustomerSort"), this);
    cmbCustomerSort->addItems({QStringLiteral("Company"), QStringLiteral("Last Name"),
                               QStringLiteral("Customer Number")});
    auto* lists = new QFormLayout;
    // Each caption made here is also registered as regular text, so the window colours it.
    const auto caption = [this](const char* name, const char* text) {
        auto* label = makeNamed<QLabel>(QLatin1String(name), this, QLatin1String(text));
        regularText_ << label;
        return label;
    };
    lists->addRow(caption("lblSource", "Source of Sale"), cmbSource);
    lists->addRow(caption("lblOrderMethod", "Order Method"), cmbOrderMethod);
    lists->addRow(caption("lblCountry", "Country"), cmbCountries);
    lists->addRow(caption("lblCustomerSort", "Sort Customer List"), cmbCustomerSort);

    chkListAllCustomers = makeNamed<QCheckBox>(QStringLiteral("chkListAllCustomers"), this,
                                               QStringLiteral("List All Customers on Order Entry "
                                                              "Startup"));
    chkChangeOrderNumber = makeNamed<QCheckBox>(QStringLiteral("chkChangeOrderNumber"), this,
                                                QStringLiteral("Allow Changing Order Number"));
    chkChangeCustomerNumber =
        makeNamed<QCheckBox>(QStringLiteral("chkChangeCustomerNumber"), this,
                             QStringLiteral("Allow Changing Customer Number"));
    chkShowWebMap =
        makeNamed<QCheckBox>(QStringLiteral("chkShowWebMap"), this, QStringLiteral("Show Web Map"));

    auto* fraAssign = makeNamed<QGroupBox>(QStringLiteral("fraAssignCustomerNumber"), this,
                                           QStringLiteral("Assign Customer Number Method"));
    optAssignCustomerNumber_0 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optAssignCustomerNumber"), 0),
                                fraAssign, QStringLiteral("Automatic"));
    optAssignCustomerNumber_1 =
        makeNamed<QRadioButton>(indexedName(QStringLiteral("optAssignCustomerNumber"), 1),
                                fraAssign, QStringLiteral("Manual"));
    auto* assign = new QHBoxLayout(fraAssign);
    assign->addWidget(optAssignCustomerNumber_0);
    assign->addWidget(optAssignCustomerNumber_1);
    assign->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPayment);
    layout->addLayout(lists);
    for (QCheckBox* box :
         {chkListAllCustomers, chkChangeOrderNumber, chkChangeCustomerNumber, chkShowWebMap}) {
        layout->addWidget(box);
    }
    layout->addWidget(fraAssign);
    layout->addStretch();

    // The window's setColors colours these lists: group box titles in bold, every other text in
    // the regular colour.
    regularText_ << optPaymentType_0 << optPaymentType_1 << chkPaid << chkListAllCustomers
                 << chkChangeOrderNumber << chkChangeCustomerNumber << chkShowWebMap
                 << optAssignCustomerNumber_0 << optAssignCustomerNumber_1;
    boldText_ << fraPayment << fraAssign;
}

void OrderEntryPage::showOptions(const OptionsWindowLists& lists) {
    fill(cmbSource, lists.sources);
    fill(cmbOrderMethod, lists.orderMethods);
    fill(cmbCountries, lists.countries);
    const OptionValues& options = state_.options;
    const int sortDefault =
        findOption(OptionTable::Number, kCustomerSortOption)->defaultValue.toInt();
    // readBack stores the position plus one, so position 0 ("Company") matches option value 1 and
    // position 2 matches 3.
    cmbCustomerSort->setCurrentIndex(ListPositionOf(options.customerSortOption, 1, 3, sortDefault));
    chkListAllCustomers->setChecked(options.isListAllCustomers);
    (options.defaultPaymentType == 1 ? optPaymentType_0 : optPaymentType_1)->setChecked(true);
    chkPaid->setChecked(options.isNewOrderPaid);
    // These selections need the lists filled above; a number missing from its list falls back to
    // the first entry.
    selectNumber(cmbSource, options.defaultSourceNumber);
    selectNumber(cmbOrderMethod, options.defaultOrderMethod);
    selectNumber(cmbCountries, options.homeCountryNumber);
    chkChangeOrderNumber->setChecked(options.allowOrderNumberChange);
    chkChangeCustomerNumber->setChecked(options.allowChangingCustomerNumber);
    chkShowWebMap->setChecked(options.isShowMapButton);
    (options.customerNumberMethod == 1 ? optAssignCustomerNumber_0 : optAssignCustomerNumber_1)
        ->setChecked(true);
}

void OrderEntryPage::readBack() {
    OptionValues& options = state_.options;
    // Charge stores 1 and Check or Cash stores 2, the same values showOptions tests.
    options.defaultPaymentType = optPaymentType_0->isChecked() ? 1 : 2;
    options.isNewOrderPaid = chkPaid->isChecked();
    // Record numbers are narrowed from qint64 to int for the option fields.
    options.defaultSourceNumber = int(chosenNumber(cmbSource));
    options.defaultOrderMethod = int(chosenNumber(cmbOrderMethod));
    // For example, "Last Name" at position 1 is stored as 2.
    options.customerSortOption = cmbCustomerSort->currentIndex() + 1;
    options.isListAllCustomers = chkListAllCustomers->isChecked();
    options.homeCountryNumber = int(chosenNumber(cmbCountries));
    options.allowOrderNumberChange = chkChangeOrderNumber->isChecked();
    options.allowChangingCustomerNumber = chkChangeCustomerNumber->isChecked();
    options.isShowMapButton = chkShowWebMap->isChecked();
    // Manual stores 2; showOptions shows any value other than 1 as Manual.
    options.customerNumberMethod = optAssignCustomerNumber_0->isChecked() ? 1 : 2;
}

} // namespace ovra
