#pragma once

#include <chrono>
#include <functional>

namespace ovra::test {

// The program's busy timeout in the tests under another program's hold: far above a moment (the
// longest a statement on the window thread may wait) and above the longest gap allowed, so that a
// read left on the window thread shows as a gap of its own length.
inline constexpr std::chrono::milliseconds kHeldBusyTimeout{2500};
// The longest the window thread may go without running its timers meanwhile: a few moments, since
// an opening may read its options for a moment each first.
inline constexpr std::chrono::milliseconds kLongestWindowGap{1000};

// The longest the window thread went without running a timer of its own while `run` ran: a
// window thread that waits for another program's lock paints nothing and answers nobody.
std::chrono::milliseconds longestGap(const std::function<void()>& run);

} // namespace ovra::test
