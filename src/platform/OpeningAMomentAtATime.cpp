#include "platform/OpeningAMomentAtATime.h"

#include "platform/DatabaseError.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace ovra {

std::unique_ptr<Database> openAMomentAtATime(const QString& path, Database::OpenMode mode,
                                             std::chrono::milliseconds busyTimeout,
                                             const std::function<void()>& beforeEachTry,
                                             const std::function<void()>& afterBusy) {
    const QDeadlineTimer deadline(busyTimeout);
    for (;;) {
        if (beforeEachTry) {
            beforeEachTry();
        }
        try {
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline.remainingTimeAsDuration());
            auto db = Database::open(path, mode, std::min(remaining, Database::kMoment));
            db->setBusyTimeout(busyTimeout);
            return db;
        } catch (const DatabaseError& error) {
            if (!error.isBusy() || deadline.hasExpired()) {
                throw;
            }
        }
        if (afterBusy) {
            afterBusy();
        }
    }
}

} // namespace ovra
