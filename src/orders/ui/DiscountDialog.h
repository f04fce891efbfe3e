#pragma once

#include "core/Percentage.h"
#include "platform/Currency.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovra {

class AppState;

// frmDiscount: a percentage off an item's retail price, or of the order's merchandise. OK sets
// keys.isDialogCancelled false and result() to the discounted unit price (item) or the discount
// amount (order), each rounded to the cent; Cancel sets it true.
class DiscountDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Item, Order };

    // base: the item's retail price, or the order's merchandise amount.
    DiscountDialog(AppState& state, Kind kind, Currency base, QWidget* parent);

    Currency result() const { return result_; }

    void reject() override;

private:
    void okClicked();

    AppState& state_;
    Kind kind_;
    Currency base_;
    Currency result_;
    QLabel* lblRetailPrice;
    QLabel* lblAmount;
    QLabel* lblDiscountBy;
    QLineEdit* txtDiscountInteger;
    QLabel* lblDecimalPoint;
    QLineEdit* txtDiscountDecimal;
    QLabel* lblPercentSign;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace ovra
