/*
 * Each box runs inside holdingClose, which counts a close hold for as long as the box is up and
 * first delivers any close asked during an earlier wait.
 */
#include "core/BoxesHoldingClose.h"

#include "core/CountedCloseHold.h"

namespace ovra {

template <typename Show> auto BoxesHoldingClose::holdingClose(const Show& show) {
    const CountedCloseHold holding(waitsHoldingClose_, waitsHoldingCloseEnded_);
    // This runs after the hold is counted, so a close delivered here arrives while the count is
    // above zero.
    takeClosesAskedDuringTheWait();
    return show();
}

void BoxesHoldingClose::warning(const QString& text, const QString& title) {
    holdingClose([&] { shown_.warning(text, title); });
}

bool BoxesHoldingClose::question(const QString& text, const QString& title) {
    return holdingClose([&] { return shown_.question(text, title); });
}

void BoxesHoldingClose::information(const QString& text, const QString& title) {
    holdingClose([&] { shown_.information(text, title); });
}

} // namespace ovra
