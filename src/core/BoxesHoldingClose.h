#pragma once

#include "platform/Messages.h"

#include <functional>

namespace ovra {

// The program's messages as every window shows them (AppState::messages), each box holding a
// close of the main window while it is up, as a modal dialog does (counted in the state's
// `waitsHoldingClose`, `waitsHoldingCloseEnded` called after the last, as WaitHoldingClose
// counts): a close asked meanwhile, or during the wait the box follows, is carried out after it,
// with the close's own questions, never over it. `shown` shows them (the real boxes, or a test's
// answers).
class BoxesHoldingClose final : public Messages {
public:
    BoxesHoldingClose(Messages& shown, int& waitsHoldingClose,
                      const std::function<void()>& waitsHoldingCloseEnded)
        : shown_(shown), waitsHoldingClose_(waitsHoldingClose),
          waitsHoldingCloseEnded_(waitsHoldingCloseEnded) {}

    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title = {}) override;

private:
    template <typename Show> auto holdingClose(const Show& show);

    Messages& shown_;
    int& waitsHoldingClose_;
    const std::function<void()>& waitsHoldingCloseEnded_;
};

} // namespace ovra
