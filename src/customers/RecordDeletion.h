#pragma once

#include <QString>

namespace ovra {

// Why a delete that re-checks inside its own transaction refused, so the caller can tell the user
// once the transaction has ended.
struct DeletionOutcome {
    enum class Refusal { None, Gone, HasOrders, Locked };
    Refusal refusal = Refusal::None;
    QString lockHolderText; // Locked: the message naming the holder

    bool deleted() const { return refusal == Refusal::None; }
};

} // namespace ovra
