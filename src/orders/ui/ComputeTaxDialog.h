#pragma once

#include "core/Percentage.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmComputeTax: a tax rate for the whole order, typed as its whole part and its decimals. Shows
// the order's own rate first. keys.isDialogCancelled is true from the load and false once
// Compute was pressed; enteredRate() is then the rate typed.
class ComputeTaxDialog : public QDialog {
    Q_OBJECT
public:
    ComputeTaxDialog(AppState& state, Percentage orderTaxRate, bool isTaxExempt, QWidget* parent);

    Percentage enteredRate() const { return enteredRate_; }

private:
    void computeClicked();

    AppState& state_;
    Percentage enteredRate_;
    QLabel* lblTaxRate;
    QLineEdit* txtTaxInteger;
    QLabel* lblDecimalPoint;
    QLineEdit* txtTaxDecimal;
    QLabel* lblPercentSign;
    QLabel* lblCurrentTaxRate;
    QLabel* lblTaxRateHelp;
    QPushButton* cmdCompute;
    QPushButton* cmdCancel;
};

} // namespace ovra
