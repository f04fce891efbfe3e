#pragma once

#include <chrono>
#include <functional>

namespace ovra::test {

// The longest the window thread went without running a timer of its own while `run` ran: a
// window thread that waits for another program's lock paints nothing and answers nobody.
std::chrono::milliseconds longestGap(const std::function<void()>& run);

} // namespace ovra::test
