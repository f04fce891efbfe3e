#pragma once

#include "core/ColourNumber.h"
#include "settings/ui/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ovra {

class ChildWindowHost;
struct OptionValues;

// "Reports": where the profit and loss report takes gross sales from, the texts of receipts,
// invoices and packing lists, how many receipts print at a time, the report zoom, and the text
// colours of the report sections, chosen by clicking their samples.
class ReportsPage : public OptionsPage {
    Q_OBJECT
public:
    ReportsPage(AppState& state, ChildWindowHost& host, QWidget* parent);

    void showOptions(const OptionsWindowLists& lists) override;
    void readBack() override;
    void paintColourPreviews() override;

private:
    QWidget* makeGrossSales();
    QWidget* makeReceipts();
    QWidget* makeReportColors();
    void chooseSampleColour(ColourNumber OptionValues::*colour);

    ChildWindowHost& host_;
    QRadioButton* optGrossSalesSource_0 = nullptr;
    QRadioButton* optGrossSalesSource_1 = nullptr;
    QComboBox* cmbGrossSalesDateType = nullptr;
    QLineEdit* txtReceiptTitle = nullptr;
    QLineEdit* txtInvoiceTitle = nullptr;
    QLineEdit* txtPackingListTitle = nullptr;
    QLineEdit* txtReceiptPaidLine = nullptr;
    QLineEdit* txtInvoiceTerms = nullptr;
    QLineEdit* txtReceiptThankYou = nullptr;
    QPlainTextEdit* txtReceiptFinePrint = nullptr;
    QCheckBox* chkReceiptFinePrint = nullptr;
    QCheckBox* chkInvoiceFinePrint = nullptr;
    QCheckBox* chkPrintMultipleReceipts = nullptr;
    QLineEdit* txtMaxReceiptPrint = nullptr;
    QPushButton* cmdShow = nullptr;
    QLineEdit* txtReportZoom = nullptr;
    QCheckBox* chkSelectBeforeReports = nullptr;
    struct Sample {
        QLabel* label;
        ColourNumber OptionValues::*colour;
    };
    std::vector<Sample> samples_;
};

} // namespace ovra
