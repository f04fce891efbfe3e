#pragma once

#include "core/AppState.h"

#include <algorithm>

namespace ovra {

// While it lives, each statement on the company waits a moment at most for another program's
// lock; after it, as long as any statement on the company waits. For a quick read on the window
// thread that goes on with what the program holds when another program keeps the company longer.
class CompanyWaitingAMoment {
public:
    explicit CompanyWaitingAMoment(AppState& state) : state_(state) {
        state_.company().setBusyTimeout(std::min(state_.busyTimeout, Database::kMoment));
    }
    ~CompanyWaitingAMoment() { state_.company().setBusyTimeout(state_.busyTimeout); }
    CompanyWaitingAMoment(const CompanyWaitingAMoment&) = delete;
    CompanyWaitingAMoment& operator=(const CompanyWaitingAMoment&) = delete;

private:
    AppState& state_;
};

} // namespace ovra
