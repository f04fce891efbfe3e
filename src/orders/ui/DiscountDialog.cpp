/*
 * Asks for a discount percent in whole and decimal digit boxes, against a base amount shown to two
 * decimals, and turns it into a result on OK. For an item the result is the discounted price from
 * itemDiscountPrice; otherwise it is the order discount from orderDiscountAmount. The key state's
 * cancelled flag is cleared on OK and set by the overridden reject, which Cancel and Escape both
 * reach.
 */
#include "orders/ui/DiscountDialog.h"

#include "core/AppState.h"
#include "core/NumberFormatting.h"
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

namespace {

constexpr int kBoxLength = 2;

// Both percent boxes share the digit-box length and a width of three digits plus 12 pixels, the
// same sizing the tax dialog's boxes use.
QLineEdit* percentBox(const QString& name, QWidget* parent) {
    auto* box = makeDigitBox(name, parent, kBoxLength);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    return box;
}

} // namespace

DiscountDialog::DiscountDialog(AppState& state, Kind kind, Currency base, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state),
      kind_(kind), base_(base) {
    setObjectName(QStringLiteral("frmDiscount"));
    setWindowTitle(QStringLiteral("Discount"));
    lblRetailPrice = makeBoldLabel(QStringLiteral("lblRetailPrice"), this,
                                   kind == Kind::Item ? QStringLiteral("Item Retail Price:")
                                                      : QStringLiteral("Order Amount:"));
    // The base is shown with thousands separators and two decimals, for example 1234.5 as
    // 1,234.50.
    lblAmount = makeNamed<QLabel>(QStringLiteral("lblAmount"), this,
                                  FormatPicture(base, QStringLiteral("###,###,##0.00")));
    lblDiscountBy =
        makeBoldLabel(QStringLiteral("lblDiscountBy"), this, QStringLiteral("Discount by:"));
    txtDiscountInteger = percentBox(QStringLiteral("txtDiscountInteger"), this);
    lblDecimalPoint =
        makeNamed<QLabel>(QStringLiteral("lblDecimalPoint"), this, QStringLiteral("."));
    txtDiscountDecimal = percentBox(QStringLiteral("txtDiscountDecimal"), this);
    lblPercentSign = makeNamed<QLabel>(QStringLiteral("lblPercentSign"), this, QStringLiteral("%"));
    cmdOK = makeNamed<QPushButton>(QStringLiteral("cmdOK"), this, QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeNamed<QPushButton>(QStringLiteral("cmdCancel"), this, QStringLiteral("Cancel"));
    // Only the item kind starts the boxes at zero; the order kind leaves them empty, and OK then
    // reads them as a zero percent.
    if (kind == Kind::Item) {
        txtDiscountInteger->setText(QStringLiteral("0"));
        txtDiscountDecimal->setText(QStringLiteral("0"));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(lblRetailPrice, 0, 0);
    grid->addWidget(lblAmount, 0, 1);
    grid->addWidget(lblDiscountBy, 1, 0);
    auto* percent = new QHBoxLayout;
    percent->addWidget(txtDiscountInteger);
    percent->addWidget(lblDecimalPoint);
    percent->addWidget(txtDiscountDecimal);
    percent->addWidget(lblPercentSign);
    percent->addStretch();
    grid->addLayout(percent, 1, 1);
    auto* buttons = makeSplitRow({}, {cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    SetColors(state_.options, *this, {lblAmount, lblDecimalPoint, lblPercentSign},
              {lblRetailPrice, lblDiscountBy});
    selectTextOnFocus({txtDiscountInteger, txtDiscountDecimal});
    connect(cmdOK, &QPushButton::clicked, this, &DiscountDialog::okClicked);
    connect(cmdCancel, &QPushButton::clicked, this, &DiscountDialog::reject);
}

void DiscountDialog::okClicked() {
    // Digit boxes: whatever they hold is a percent.
    const Percentage percent =
        percentFromTexts(txtDiscountInteger->text(), txtDiscountDecimal->text())
            .value_or(Percentage());
    // result_ is written only here, so a cancelled dialog leaves it as it was.
    result_ = kind_ == Kind::Item ? itemDiscountPrice(base_, percent)
                                  : orderDiscountAmount(base_, percent);
    // Cleared before accept, so the flag is already false when exec returns.
    state_.keys.isDialogCancelled = false;
    accept();
}

void DiscountDialog::reject() {
    // Unlike the tax dialog, the flag is set here rather than on construction; QDialog calls this
    // override for Escape as well, so every close without OK marks the dialog cancelled.
    state_.keys.isDialogCancelled = true;
    QDialog::reject();
}

} // namespace ovra
