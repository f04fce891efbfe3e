#pragma once

#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace ovra {

// Starts `work` on a thread of its own, as std::async does: the future holds its result or its
// exception, and waits for the thread when it goes. Where the system refuses a thread (a limit on
// the user's processes reached), the work is done on the calling thread before this returns, its
// result in the future all the same: a refused thread makes the caller wait, never ends it.
template <typename Work> std::future<std::invoke_result_t<Work&>> workOnItsOwnThread(Work work) {
    using Result = std::invoke_result_t<Work&>;
    // Kept whole for the calling thread when no thread takes it.
    auto shared = std::make_shared<Work>(std::move(work));
    try {
        return std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
        std::packaged_task<Result()> here([shared] { return (*shared)(); });
        std::future<Result> done = here.get_future();
        here();
        return done;
    }
}

} // namespace ovra
