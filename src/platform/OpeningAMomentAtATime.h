#pragma once

#include "platform/Database.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace ovra {

// Opens the database at `path` waiting for another program's lock at most `busyTimeout` in all, as
// the connection's later statements wait, but a moment at a time: `beforeEachTry` runs before
// every try and `afterBusy` after each try another program's lock refused, so that work beside the
// window can stop the wait within a moment (by throwing) or say whom it waits for.
std::unique_ptr<Database> openAMomentAtATime(const QString& path, Database::OpenMode mode,
                                             std::chrono::milliseconds busyTimeout,
                                             const std::function<void()>& beforeEachTry = {},
                                             const std::function<void()>& afterBusy = {});

} // namespace ovra
