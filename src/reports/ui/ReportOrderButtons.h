#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

namespace ovra {

class AppState;
class ChildWindowHost;

// What the order buttons of the customers and receivables reports share.

// The number picker in order mode, starting empty; then the main window has the focus again.
// The order picked, or nothing when the picker was cancelled.
std::optional<qint64> pickOrderNumber(AppState& state, QWidget* window);

// How the order dialog shows keys.orderNumber in display mode: nothing changeable, only the paid
// date, or only the shipped status, ship date and shipping notes.
enum class OrderDisplay { Locked, PaidOnly, ShippedOnly };

// Opens the order dialog (WindowId::Order) for the order in keys.orderNumber. True when it saved
// what its mode lets change; false as well when the program has no order dialog.
bool showOrderInDisplayMode(AppState& state, ChildWindowHost& host, OrderDisplay display);

} // namespace ovra
