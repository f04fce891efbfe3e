#pragma once

#include "core/AppState.h"

namespace ovra {

// IsLoadingControls for as long as it lives: the Click handlers that test it do nothing while
// code fills lists and sets option buttons. The earlier value comes back at the end, so scopes
// nest.
class LoadingControls {
public:
    explicit LoadingControls(AppState& state)
        : flag_(state.windows.isLoadingControls), before_(flag_) {
        flag_ = true;
    }
    ~LoadingControls() { flag_ = before_; }
    LoadingControls(const LoadingControls&) = delete;
    LoadingControls& operator=(const LoadingControls&) = delete;

private:
    bool& flag_;
    bool before_;
};

} // namespace ovra
