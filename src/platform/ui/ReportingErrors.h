#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

class QObject;

namespace ovra {

class Messages;

// The action a handler of `receiver` belongs to, as the user knows it: the command's caption, or
// the title of the window or dialog the control (or the widget owning a helper object) sits in.
QString actionTitle(const QObject* receiver);

// Runs a handler of `receiver` and stops the program's own errors there, before they reach Qt's
// code: a DatabaseError ends the action and is told under actionTitle(receiver) (the transactions
// it held have rolled back on the way), and an end of the program (ProgramEnded) leaves the event
// loop with exit code 1. Application::notify does the same for a handler that lets one go.
void runReportingErrors(const QObject* receiver, Messages& messages,
                        const std::function<void()>& run);

// Calls `slot` (a callable, or a member function of `receiver`'s class) with the signal's
// arguments when it takes them, else with none. A function of its own rather than branches inside
// the connected lambda: clang 14 compiles every branch of an `if constexpr` that sits in a lambda
// nested in a generic lambda, the discarded call included.
template <typename Receiver, typename Slot, typename... Arguments>
void callSlot(Receiver* receiver, Slot& slot, Arguments&&... arguments) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        if constexpr (std::is_invocable_v<Slot, Receiver*, Arguments...>) {
            (receiver->*slot)(std::forward<Arguments>(arguments)...);
        } else {
            (receiver->*slot)();
        }
    } else if constexpr (std::is_invocable_v<Slot&, Arguments...>) {
        slot(std::forward<Arguments>(arguments)...);
    } else {
        slot();
    }
}

// What to connect for a slot that reads or writes the company: `slot` (a callable, or a member
// function of `receiver`'s class) run through runReportingErrors. The slot takes all of the
// signal's arguments or none.
template <typename Receiver, typename Slot>
auto reportingErrors(Receiver* receiver, Messages& messages, Slot slot) {
    return [receiver, &messages, slot](auto&&... arguments) mutable -> void {
        runReportingErrors(receiver, messages, [&] {
            callSlot(receiver, slot, std::forward<decltype(arguments)>(arguments)...);
        });
    };
}

} // namespace ovra
