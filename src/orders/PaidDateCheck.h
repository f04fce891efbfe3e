#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace ovra {

// What OK of the paid-date dialog makes of the typed text, checked against the order date the
// order dialog shows.
struct PaidDateVerdict {
    enum class Outcome {
        NotPaid,         // nothing typed
        NotADate,        // refused
        BeforeOrderDate, // refused
        Accepted,
    };
    Outcome outcome = Outcome::NotPaid;
    std::optional<QDate> paidDate; // Accepted: the date read, once, from the text
    bool isLaterThanNow = false;   // Accepted: the user is warned first
};

// The order date text plays a part only when it reads as a date; a paid date on the order date
// is accepted, and one after the present moment is accepted with a warning.
PaidDateVerdict checkPaidDate(const QString& typed, const QString& orderDateText,
                              const QDateTime& now);

} // namespace ovra
