/*
 * Turns the paid-date dialog's typed text into a verdict. Blank text means not paid; text that is
 * not a date, or that falls before the order date, is refused; anything else is accepted with its
 * date.
 */
#include "orders/PaidDateCheck.h"

#include "core/DateFormatting.h"
#include "core/TextFormatting.h"

namespace ovra {

PaidDateVerdict checkPaidDate(const QString& typed, const QString& orderDateText,
                              const QDateTime& now) {
    using Outcome = PaidDateVerdict::Outcome;
    const QString text = TrimBlanks(typed);
    if (text.isEmpty()) {
        return {Outcome::NotPaid, std::nullopt, false};
    }
    const std::optional<QDateTime> paid = ParseUserDate(text);
    if (!paid) {
        return {Outcome::NotADate, std::nullopt, false};
    }
    const std::optional<QDateTime> ordered = ParseUserDate(orderDateText);
    if (ordered && *paid < *ordered) {
        return {Outcome::BeforeOrderDate, std::nullopt, false};
    }
    // isLaterThanNow compares the whole parsed date-time with now, while only its date part is
    // kept as the paid date.
    return {Outcome::Accepted, paid->date(), *paid > now};
}

} // namespace ovra
