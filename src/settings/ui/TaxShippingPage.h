#pragma once

#include "settings/TaxRates.h"
#include "settings/ui/OptionsPage.h"

#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QStackedWidget;

namespace ovra {

// "Tax and Shipping": the sales-tax rate of each state and province, written to its row as it is
// typed, and the shipping charge method with its two tables and its percent, read back when the
// window closes.
class TaxShippingPage : public OptionsPage {
    Q_OBJECT
public:
    TaxShippingPage(AppState& state, QWidget* parent);

    void showOptions(const OptionsWindowLists& lists) override;
    void readBack() override;

private:
    static constexpr int kRows = 7;
    struct TaxRow {
        TaxRegion region;
        QComboBox* list;
        QLineEdit* whole;
        QLineEdit* decimal;
        int shownIndex; // the entry whose rate the boxes show
    };

    QWidget* makeTaxRates();
    QWidget* makeShippingCharges();
    QWidget* makeTablePanel(const QString& name, const QString& limitBox, const QString& chargeBox,
                            const QString& rangeHeading, const QString& chargeHeading,
                            std::array<QLineEdit*, kRows>& limits,
                            std::array<QLineEdit*, kRows>& charges);
    void showTaxList(TaxRow& row, const std::vector<TaxRateEntry>& entries);
    // Reads the selected entry's rate beside the window and shows it; refused, the list goes back
    // to the entry whose rate the boxes show.
    void showRate(TaxRow& row);
    void showRateText(const TaxRow& row, double rate);
    void writeRate(const TaxRow& row);
    void methodChosen(int method);

    TaxRow states_{};
    TaxRow provinces_{};
    QComboBox* cmbShippingChargeMethod = nullptr;
    QStackedWidget* panels_ = nullptr;
    std::array<QLineEdit*, kRows> txtM1OrderTotal{};
    std::array<QLineEdit*, kRows> txtM1ShippingCharge{};
    std::array<QLineEdit*, kRows> txtM2ItemCount{};
    std::array<QLineEdit*, kRows> txtM2ShippingCharge{};
    QLineEdit* txtShippingPercentInteger = nullptr;
    QLineEdit* txtShippingPercentDecimal = nullptr;
    QComboBox* cmbShipped = nullptr;
};

} // namespace ovra
