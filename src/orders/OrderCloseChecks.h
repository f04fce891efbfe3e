#pragma once

#include "core/NumberFormatting.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The checks of the order dialog's Close, in their order, as one function: what to tell the
// user, what to correct in the controls, and which way the order is kept. Nothing here writes.
namespace ovra {

// How the order dialog was opened; fixed for as long as it is open.
enum class OrderDialogKind {
    NewOrder,     // Add in order entry: the header row was inserted as the dialog opened
    ChangedOrder, // Change in order entry
    Display,      // a report's look at the order: nothing changes
    PaidOnly,     // the receivables report: only the paid date changes
    ShippedOnly,  // the orders-not-shipped report: only shipped status and ship date change
};

inline bool isDisplayKind(OrderDialogKind kind) {
    return kind == OrderDialogKind::Display || kind == OrderDialogKind::PaidOnly ||
           kind == OrderDialogKind::ShippedOnly;
}

// What Close reads of the dialog.
struct CloseForm {
    OrderDialogKind kind = OrderDialogKind::NewOrder;
    qint64 currentNumber = 0; // as stored
    QString orderNumberText;
    QString orderDateText;
    QDate orderDateAtOpen; // the stored order date (none: absent or damaged); a new order's day
    std::optional<QDate> paidDate;
    QString shipDateText;
    int shippedStatus = 0; // the shipped box's position + 1: 1 Yes, 2 No, 3 N/A; 0 none
    int shippedStatusAtOpen = 0;
    bool hasLines = false;
    BoxAmount shipping;
    BoxAmount tax;
    bool sourceSelected = false;
    bool orderMethodSelected = false;
    Currency total; // the lines, tax and shipping, as the total label shows it
};

enum class ClosePath {
    Refused,     // the dialog stays open; nothing is written
    Save,        // the header, invoice and line copies, renumbered when the number changed
    Delete,      // no lines: the order goes ("Delete Order?" first when it has a ship-to)
    PaidOnly,    // the paid date, when it changed
    ShippedOnly, // shipped status and ship date
    Nothing,     // a plain look at the order: nothing is written
};

// A control Close puts back or gives the focus to after a refusal.
enum class CloseControl { None, OrderNumber, OrderDate, ShipDate, Shipping, Tax };

struct CloseMessage {
    QString text;
    QString title;
    bool operator==(const CloseMessage&) const = default;
};

struct CloseVerdict {
    ClosePath path = ClosePath::Refused;
    // Shown in order before anything is written; after a refusal, the refusal is the last.
    std::vector<CloseMessage> messages;
    CloseControl reset = CloseControl::None; // the number or date shown again as at the opening
    CloseControl focus = CloseControl::None;
    // Corrections made to the controls, kept even when a later check refuses.
    bool shippedSetToYes = false;
    bool shipDateSetToOrderDate = false;
    // Shown once the order is saved.
    std::optional<CloseMessage> afterSave;

    // The values to keep, read once.
    qint64 orderNumber = 0;
    QDate orderDate;
    std::optional<QDate> shipDate;
    int shippedStatus = 0;
    bool isShippedChanged = false; // the shipped status differs from the one at the opening
};

// Runs the checks. isNumberTaken tells whether another order holds a typed number.
CloseVerdict checkClose(const CloseForm& form, const std::function<bool(qint64)>& isNumberTaken);

// The day a date box's text reads as (a time typed after it aside); nothing when it is no date.
std::optional<QDate> typedDay(const QString& text);

// The value of the leading digits of the typed order number, 0 without any.
qint64 typedOrderNumber(const QString& text);

inline constexpr qint64 kHighestTypedOrderNumber = 700000;

// The refusal of a typed order number (0, above 700000, or taken), titled kInvalidOrderNumberTitle.
QString orderNumberRefusalText(qint64 typedNumber);
inline constexpr char kInvalidOrderNumberTitle[] = "Invalid Order Number";
// The refusal of a typed order date that is no date, titled kInvalidOrderDateTitle: the date the
// order opened with is put back, or, when it opened without one (none stored, or a damaged one),
// the date is to be typed.
QString orderDateRefusalText(const QDate& orderDateAtOpen);
inline constexpr char kInvalidOrderDateTitle[] = "Invalid Order Date";

// The question before an order with a ship-to and no lines is deleted.
inline constexpr char kDeleteOrderText[] =
    "Are you sure you want to exit?\n\nThe order will be deleted including the Ship To.";
inline constexpr char kDeleteOrderTitle[] = "Delete Order?";

} // namespace ovra
