#pragma once

#include <functional>

namespace ovra {

class AppState;

// Who holds the lock of the order a small dialog writes. The order dialog's caller holds it
// already; a report window opens the notes and invoice dialogs on an order it holds no lock on,
// so there the dialog's opening takes it.
enum class OrderLockHolder { Caller, Dialog };

// Runs `show` for the order keys.orderNumber. With OrderLockHolder::Dialog the order is read again
// and its lock taken first, and released after `show`; false, with the user told and nothing
// shown, when the order is gone or another user has it open.
bool showUnderOrderLock(AppState& state, OrderLockHolder holder, const std::function<void()>& show);

} // namespace ovra
