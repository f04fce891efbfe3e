/*
 * Turns a line's stored state before and after a save or delete into signed changes of
 * Item.Inventory, each tagged with a question, and acceptedChanges then drops the ones the answers
 * decline. Every path goes through stockQuantity, so untracked items and discount lines are
 * skipped alike.
 */
#include "orders/OrderLineRules.h"

namespace ovra {

namespace {

// The quantity a line takes out of stock: none for an untracked item or an order discount.
qint64 stockQuantity(const StockLine& line) {
    // A price of exactly 0 still counts as an item; only a negative price marks the order-discount
    // line.
    return line.tracked && line.price >= Currency() ? line.quantity : 0;
}

void giveBack(std::vector<StockChange>& changes, const StockLine& line) {
    const qint64 quantity = stockQuantity(line);
    if (quantity != 0) {
        changes.push_back({line.itemNumber, quantity,
                           quantity < 0 ? StockQuestion::SubtractReturns : StockQuestion::None});
    }
}

void takeOut(std::vector<StockChange>& changes, const StockLine& line) {
    const qint64 quantity = stockQuantity(line);
    if (quantity != 0) {
        changes.push_back({line.itemNumber, -quantity,
                           quantity < 0 ? StockQuestion::AddReturns : StockQuestion::None});
    }
}

} // namespace

std::vector<StockChange> stockChangesOfSave(const std::optional<StockLine>& before,
                                            const StockLine& after) {
    std::vector<StockChange> changes;
    if (!before) {
        takeOut(changes, after);
        return changes;
    }
    const qint64 oldQuantity = stockQuantity(*before);
    const qint64 newQuantity = stockQuantity(after);
    // A zero on either side (an untracked or discount line) has no sign, so that case falls
    // through to the give-back and take-out path.
    const bool sameSign =
        (oldQuantity > 0 && newQuantity > 0) || (oldQuantity < 0 && newQuantity < 0);
    if (before->itemNumber == after.itemNumber && sameSign) {
        if (newQuantity != oldQuantity) {
            // For the same item going from 5 sold to 3 sold, the delta is 5 - 3 = 2 units back in
            // stock.
            changes.push_back({after.itemNumber, oldQuantity - newQuantity,
                               newQuantity < 0 ? StockQuestion::AddReturns : StockQuestion::None});
        }
        return changes;
    }
    // For a sale of 5 turned into a return of -2, +5 comes back without a question, then +2 comes
    // back under the add question, so a No still keeps the 5.
    giveBack(changes, *before);
    takeOut(changes, after);
    return changes;
}

std::vector<StockChange> stockChangesOfDelete(const StockLine& line) {
    std::vector<StockChange> changes;
    giveBack(changes, line);
    return changes;
}

std::vector<StockChange> acceptedChanges(const std::vector<StockChange>& changes,
                                         const ReturnAnswers& answers) {
    std::vector<StockChange> accepted;
    for (const StockChange& change : changes) {
        const bool declined =
            (change.question == StockQuestion::AddReturns && !answers.addReturns) ||
            (change.question == StockQuestion::SubtractReturns && !answers.subtractReturns);
        if (!declined) {
            accepted.push_back(change);
        }
    }
    return accepted;
}

int nextLineNumber(std::optional<int> largestLineNumber) {
    // An order without lines yet gets 1.
    return largestLineNumber.value_or(0) + 1;
}

} // namespace ovra
