#pragma once

#include "core/Percentage.h"

#include <QString>

namespace ovra {

// A customer's automatic item discount, typed as a whole percent and its hundredths in two boxes
// of two digits each, so it stays within 0 to 99.99. It goes between its stored form and the
// boxes as an exact decimal (core/Percentage).

// The stored value of the two texts joined by a point: "10" and "05" give 10.05, "10" and "5"
// 10.5, two empty boxes 0.
double discountFromTexts(const QString& whole, const QString& hundredths);

// The warning after saving a customer with a discount ("...discounted at 12.50%."), or the
// empty text when there is no discount.
QString discountWarningText(double discount);

inline constexpr char kDiscountWarningTitle[] = "Customer Discount";

// The message, under kDamagedValuesTitle, for a stored discount that is damaged (no number, or
// beyond its boxes), naming the customer by the number shown; empty when the discount is sound.
QString damagedDiscountText(double discount, const QString& customerNumber);

} // namespace ovra
