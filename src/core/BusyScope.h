#pragma once

#include "core/AppState.h"

namespace ovra {

// Marks a long operation for as long as it lives. Scopes nest: the program stays busy until the
// outermost one ends, so an inner operation finishing does not reopen the menus while the outer
// one still runs, and a scope left by an exception still ends the busy state.
class BusyScope {
public:
    explicit BusyScope(AppState& state) : state_(state) {
        if (state_.busyDepth++ == 0 && state_.showBusyPointer) {
            state_.showBusyPointer(true);
        }
    }
    ~BusyScope() {
        if (--state_.busyDepth == 0 && state_.showBusyPointer) {
            state_.showBusyPointer(false);
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AppState& state_;
};

} // namespace ovra
