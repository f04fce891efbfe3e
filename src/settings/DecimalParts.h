#pragma once

#include <QString>

namespace ovra {

// A tax rate or a shipping percent as the options window enters it: a whole part and a decimal
// part of up to two digits each, typed into two boxes.
struct DecimalParts {
    QString whole;
    QString decimal;

    bool operator==(const DecimalParts&) const = default;
};

// 7.25 gives "7" and "25", 7.5 gives "7" and "5", 7.05 gives "7" and "05", 6 gives "6" and "0".
// The value is taken to the two decimals the boxes hold.
DecimalParts SplitDecimal(double value);

// The value of the two boxes joined by a point: "7" and "25" give 7.25, "7" and "" give 7, two
// empty boxes 0. Read as a decimal text, so 7.3 stays exactly the double nearest 7.3.
double JoinDecimal(const QString& whole, const QString& decimal);

} // namespace ovra
