#pragma once

#include "core/AppState.h"

#include <algorithm>

namespace ovra {

// While it lives, each statement on the company waits a moment at most for another program's
// lock (or less, where it waited less); after it, as long as it waited before, so that a wait of
// the program's own around it keeps its own. For a quick read on the window thread that goes on
// with what the program holds when another program keeps the company longer.
class CompanyWaitingAMoment {
public:
    explicit CompanyWaitingAMoment(AppState& state)
        : company_(state.company()), timeout_(company_.busyTimeout()) {
        company_.setBusyTimeout(std::min(timeout_, Database::kMoment));
    }
    ~CompanyWaitingAMoment() { company_.setBusyTimeout(timeout_); }
    CompanyWaitingAMoment(const CompanyWaitingAMoment&) = delete;
    CompanyWaitingAMoment& operator=(const CompanyWaitingAMoment&) = delete;

private:
    Database& company_;
    std::chrono::milliseconds timeout_;
};

} // namespace ovra
