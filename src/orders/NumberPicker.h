#pragma once

#include "core/WindowModes.h"

#include <QString>
#include <optional>

namespace ovra {

class Database;

// What the picker shows for a kind: it picks an order by its number, or an item by the number
// users see; any other kind (NumberPickerKind::Other) asks nothing and checks nothing.
struct NumberPickerFace {
    QString caption;
    QString label;
    int maxLength = 10;
    int helpContext = 0;
    bool digitsOnly = true;
};

NumberPickerFace numberPickerFace(NumberPickerKind kind);

// The order whose number the text starts with (a fraction rounded); nothing for no number, 0, or
// a number no order has, however large.
std::optional<qint64> findOrderByTypedNumber(Database& db, const QString& typed);

// The ItemNumber of the item whose number users see is the typed text, trimmed and right-aligned
// as item numbers are stored; the text is matched as it stands, apostrophes included.
std::optional<qint64> findItemByTypedNumber(Database& db, const QString& typed);

} // namespace ovra
