#pragma once

#include "platform/InputHeldBack.h"

#include <QEventLoop>
#include <QMetaObject>

namespace ovra {

// A local event loop that waits for the end of work on another thread: the work's thread calls
// tellEnded() once, and exec() returns true then; false when the loop was quit otherwise (the
// program ends). User input waits meanwhile, as it waits for a report's fill, and is noted as held
// back once the wait is over (noteInputHeldBack).
class WaitForTheEnd {
public:
    // Safe from any thread while exec() runs or before it begins.
    void tellEnded() {
        QMetaObject::invokeMethod(
            &loop_,
            [this] {
                hasEnded_ = true;
                loop_.quit();
            },
            Qt::QueuedConnection);
    }
    bool exec() {
        loop_.exec(QEventLoop::ExcludeUserInputEvents);
        noteInputHeldBack();
        return hasEnded_;
    }

private:
    QEventLoop loop_;
    bool hasEnded_ = false;
};

} // namespace ovra
