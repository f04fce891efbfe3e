/*
 * A fixed-size dialog that shows the order's tax rate split into whole and decimal digit boxes,
 * and hands back the typed rate when Compute is pressed. The cancelled flag in the shared key
 * state is set on construction and cleared only by Compute. Cancel, wired to reject, leaves it
 * set, so a caller checks the flag before reading enteredRate.
 */
#include "orders/ui/ComputeTaxDialog.h"

#include "core/AppState.h"
#include "core/ui/DialogControls.h"
#include "core/ui/DigitBox.h"
#include "core/ui/ScreenColors.h"
#include "core/ui/SelectOnFocus.h"
#include "orders/OrderPricing.h"
#include "platform/ui/NamedWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovra {

ComputeTaxDialog::ComputeTaxDialog(AppState& state, Percentage orderTaxRate, bool isTaxExempt,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state) {
    setObjectName(QStringLiteral("frmComputeTax"));
    setWindowTitle(QStringLiteral("Compute Tax"));
    // Cancel goes through the plain reject, which does not touch this flag, so this starting value
    // is what makes every close other than Compute read as cancelled.
    state_.keys.isDialogCancelled = true;

    lblTaxRate = makeBoldLabel(QStringLiteral("lblTaxRate"), this, QStringLiteral("Tax Rate:"));
    txtTaxInteger = makeDigitBox(QStringLiteral("txtTaxInteger"), this, 2);
    lblDecimalPoint =
        makeNamed<QLabel>(QStringLiteral("lblDecimalPoint"), this, QStringLiteral("."));
    txtTaxDecimal = makeDigitBox(QStringLiteral("txtTaxDecimal"), this, 2);
    lblPercentSign = makeNamed<QLabel>(QStringLiteral("lblPercentSign"), this, QStringLiteral("%"));
    lblCurrentTaxRate = makeNamed<QLabel>(QStringLiteral("lblCurrentTaxRate"), this);
    lblTaxRateHelp = makeNamed<QLabel>(
        QStringLiteral("lblTaxRateHelp"), this,
        QStringLiteral("When an Order Line is updated, tax is automatically computed based on the "
                       "Tax Rate entered in Options for the customer's State or Province.\n\nTo "
                       "use a different rate, enter a Tax Rate and click Compute.  Do this after "
                       "all order lines have been added to the order."));
    lblTaxRateHelp->setWordWrap(true);
    cmdCompute =
        makeNamed<QPushButton>(QStringLiteral("cmdCompute"), this, QStringLiteral("Compute"));
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    for (QLineEdit* box : {txtTaxInteger, txtTaxDecimal}) {
        // Each box is as wide as three digits of the current font plus 12 pixels, so the width
        // follows the font.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    }

    // The label below reuses these same texts, so the boxes and the label always show the same
    // digits.
    const PercentTexts shown = percentTexts(orderTaxRate);
    txtTaxInteger->setText(shown.whole);
    txtTaxDecimal->setText(shown.decimals);
    // For a tax-exempt customer the label says so instead of naming a rate, though the boxes still
    // start from orderTaxRate.
    lblCurrentTaxRate->setText(isTaxExempt
                                   ? QStringLiteral("Tax Exempt Customer")
                                   : QStringLiteral("The Tax Rate in Options is ") + shown.whole +
                                         QLatin1Char('.') + shown.decimals + QLatin1Char('%'));

    auto* rate = new QHBoxLayout;
    rate->addWidget(lblTaxRate);
    rate->addWidget(txtTaxInteger);
    rate->addWidget(lblDecimalPoint);
    rate->addWidget(txtTaxDecimal);
    rate->addWidget(lblPercentSign);
    rate->addStretch();
    auto* buttons = makeSplitRow({}, {cmdCompute, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rate);
    layout->addWidget(lblCurrentTaxRate);
    layout->addWidget(lblTaxRateHelp);
    layout->addLayout(buttons);
    // The help text wraps, so the height follows from the fixed width rather than from a
    // size hint that assumes one line.
    constexpr int kWidth = 380;
    setFixedSize(kWidth, layout->totalHeightForWidth(kWidth));

    SetColors(state_.options, *this,
              {lblDecimalPoint, lblPercentSign, lblCurrentTaxRate, lblTaxRateHelp}, {lblTaxRate});
    selectTextOnFocus({txtTaxInteger, txtTaxDecimal});
    connect(cmdCompute, &QPushButton::clicked, this, &ComputeTaxDialog::computeClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &ComputeTaxDialog::reject);
}

void ComputeTaxDialog::computeClicked() {
    // Cleared before accept, so the flag is already false when the caller's exec returns.
    state_.keys.isDialogCancelled = false;
    // Digit boxes: whatever they hold is a rate.
    enteredRate_ =
        percentFromTexts(txtTaxInteger->text(), txtTaxDecimal->text()).value_or(Percentage());
    accept();
}

} // namespace ovra
