#pragma once

#include "platform/Messages.h"

namespace ovra {

class AppState;

// The program's messages as every window shows them (AppState::messages), each box holding a
// close of the main window while it is up (WaitHoldingClose), as a modal dialog does: a close
// asked meanwhile, or during the wait the box follows, is carried out after it, with the close's
// own questions, never over it. `shown` shows them (the real boxes, or a test's answers).
class BoxesHoldingClose final : public Messages {
public:
    BoxesHoldingClose(AppState& state, Messages& shown) : state_(state), shown_(shown) {}

    void warning(const QString& text, const QString& title) override;
    bool question(const QString& text, const QString& title) override;
    void information(const QString& text, const QString& title = {}) override;

private:
    template <typename Show> auto holdingClose(const Show& show);

    AppState& state_;
    Messages& shown_;
};

} // namespace ovra
