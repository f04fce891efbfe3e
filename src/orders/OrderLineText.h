#pragma once

#include <QString>

namespace ovra {

struct OrderLineRecord;

// A line of the order dialog's lines list, 67 characters in the fixed-pitch font: the signed
// quantity right-aligned in 5, the item text (the item number and "-" when asked for, then the
// style, trimmed) in 35, the colour code in 3, the size in 10 ("N/A" for colour 1 and size 1)
// and the unit price right-aligned in 10, one blank between columns.
QString orderLineText(const OrderLineRecord& line, bool showItemNumber);

} // namespace ovra
