#pragma once

#include "platform/Currency.h"

#include <optional>
#include <vector>

// What saving or deleting an order line does to the on-hand count of its item, and the other
// rules of a line edit. The count of a tracked item is moved by each line as it is stored, never
// recomputed.
namespace ovra {

// An order line as its stock effect sees it.
struct StockLine {
    qint64 itemNumber = 0;
    qint64 quantity = 0; // signed: negative for returned items
    Currency price;
    bool tracked = false; // the item's TrackInventory
};

// The question that comes with a change of a count; the user's No drops that change.
enum class StockQuestion { None, AddReturns, SubtractReturns };

struct StockChange {
    qint64 itemNumber = 0;
    qint64 delta = 0; // added to Item.Inventory
    StockQuestion question = StockQuestion::None;

    bool operator==(const StockChange&) const = default;
};

// The user's answers to the two questions; a question not asked stays No.
struct ReturnAnswers {
    bool addReturns = false;
    bool subtractReturns = false;
};

// The count changes of a saved line, each with its question. A line of the same item whose
// quantity keeps its sign moves the count by the difference; a new item or a sale turned into a
// return (or back) gives the old line back by the delete rule and takes the new one by the add
// rule, so a declined question never keeps sold units out of stock. A negative-price line (an
// order discount) and an untracked item never move a count.
std::vector<StockChange> stockChangesOfSave(const std::optional<StockLine>& before,
                                            const StockLine& after);
// The count change of a deleted line: its quantity comes back (a returned one is taken out
// again, after the question).
std::vector<StockChange> stockChangesOfDelete(const StockLine& line);

// The changes the answers let through.
std::vector<StockChange> acceptedChanges(const std::vector<StockChange>& changes,
                                         const ReturnAnswers& answers);

// The two questions, asked before anything is written.
inline constexpr char kAddReturnsText[] = "Do you want to add the returned items to inventory?";
inline constexpr char kAddReturnsTitle[] = "Add Returns to Inventory?";
inline constexpr char kSubtractReturnsText[] =
    "Do you want to subtract the deleted returns from inventory?";
inline constexpr char kSubtractReturnsTitle[] = "Subtract from Inventory?";

// A new line's number: the largest of the order plus 1, 1 for the first; numbers freed below the
// largest are not reused.
int nextLineNumber(std::optional<int> largestLineNumber);

// What the unchanged-line test compares.
struct LineValues {
    qint64 itemNumber = 0;
    qint64 quantity = 0; // signed
    Currency price;

    bool operator==(const LineValues&) const = default;
};

// A changed line that is saved as it was is not written, and nothing is recomputed.
inline bool isLineUnchanged(const LineValues& before, const LineValues& after) {
    return before == after;
}

} // namespace ovra
