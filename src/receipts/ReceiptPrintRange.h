#pragma once

#include "receipts/ReceiptSwitches.h"
#include "settings/MessageText.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// What Print prints while the print range is asked (PrintRangeChoice).
enum class PrintRangeChoice { DisplayedOrder = 0, OrderDates = 1, OrderNumbers = 2 };

// A run's choice, as the print dialog leaves it.
struct ReceiptPrintRange {
    PrintRangeChoice choice = PrintRangeChoice::DisplayedOrder;
    QDate startDate; // order dates, both ends whole days and inclusive
    QDate endDate;
    qint64 fromOrder = 0; // order numbers, both ends inclusive, from never above to
    qint64 toOrder = 0;
    bool descending = false;
    bool shippedYes = true; // ShippedStatus 1
    bool shippedNo = true;  // 2
    bool shippedNA = true;  // 3
};

PrintRangeChoice printRangeChoiceOf(int storedChoice);

// The number range as typed in the two boxes: an empty box is 0, and a backwards range is turned
// round.
std::pair<qint64, qint64> orderNumberRange(const QString& from, const QString& to);

// Why the dialog's Print cannot accept the range yet; nothing when it can.
std::optional<MessageText> printRangeRefusal(const ReceiptPrintRange& range);

// The orders a range prints, in the chosen order (order dates, ties by number in the same
// direction; or numbers), of the chosen shipped statuses: at most the maximum, and whether more
// qualify. A range of order dates is refused (DamagedStoredValue) when an order of the chosen
// statuses has an order date that cannot be read.
struct ReceiptPrintSelection {
    std::vector<qint64> orders;
    bool exceedsMaximum = false;
};
ReceiptPrintSelection selectReceiptsToPrint(Database& db, const ReceiptPrintRange& range,
                                            int maximum);

// "Nothing to Print", by the document kind.
MessageText nothingToPrintMessage(ReceiptKind kind);
// "Continue With Print?": more orders qualify than the maximum.
MessageText maximumExceededQuestion(int maximum);

} // namespace ovra
