/*
 * Turns the print dialog's range into the orders to print, plus the messages shown around a print
 * run. printRangeRefusal checks the dialog's choices, and selectReceiptsToPrint queries
 * OrderHeader with bound parameters for either a date span or a number span, the chosen shipped
 * statuses, a sort order and a row limit. The query fetches one row more than the maximum, which
 * lets the result report whether the maximum was exceeded.
 */
#include "receipts/ReceiptPrintRange.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/DamagedOrderDates.h"

#include <QStringList>

namespace ovra {

// Only the stored values 1 and 2 pick a range. Any other value, including unknown ones, means the
// displayed order.
PrintRangeChoice printRangeChoiceOf(int storedChoice) {
    switch (storedChoice) {
    case 1:
        return PrintRangeChoice::OrderDates;
    case 2:
        return PrintRangeChoice::OrderNumbers;
    default:
        return PrintRangeChoice::DisplayedOrder;
    }
}

// The digits KeepDigits leaves are converted with toLongLong, which gives 0 for an empty or
// unreadable string. For example, "250" and "12" give {12, 250}.
std::pair<qint64, qint64> orderNumberRange(const QString& from, const QString& to) {
    const qint64 first = KeepDigits(from).toLongLong();
    const qint64 last = KeepDigits(to).toLongLong();
    return last < first ? std::pair{last, first} : std::pair{first, last};
}

// Equal start and end dates are accepted. The shipped-status check applies to both date and number
// ranges.
std::optional<MessageText> printRangeRefusal(const ReceiptPrintRange& range) {
    if (range.choice == PrintRangeChoice::DisplayedOrder) {
        return std::nullopt;
    }
    if (range.choice == PrintRangeChoice::OrderDates && range.startDate > range.endDate) {
        return MessageText{QStringLiteral("Start Date cannot be later than End Date."),
                           QStringLiteral("Invalid Date Range")};
    }
    if (!range.shippedYes && !range.shippedNo && !range.shippedNA) {
        return MessageText{QStringLiteral("Must select at least one Shipped Status."),
                           QStringLiteral("No Shipped Status")};
    }
    return std::nullopt;
}

// Any choice other than OrderDates filters by fromOrder to toOrder, with both ends inclusive.
ReceiptPrintSelection selectReceiptsToPrint(Database& db, const ReceiptPrintRange& range,
                                            int maximum) {
    QVariantList values;
    QString sql = QStringLiteral("SELECT OrderNumber FROM OrderHeader WHERE ");
    const QString direction = range.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    if (range.choice == PrintRangeChoice::OrderDates) {
        // Whole days: from the start day's midnight up to the midnight after the end day.
        sql += QStringLiteral("OrderDate >= ? AND OrderDate < ?");
        // The day after the end date is the exclusive bound, so an end on day 3 gives OrderDate <
        // day 4 and includes all of day 3.
        values << storedDate(range.startDate) << storedDate(range.endDate.addDays(1));
    } else {
        sql += QStringLiteral("OrderNumber >= ? AND OrderNumber <= ?");
        values << range.fromOrder << range.toOrder;
    }
    QStringList statuses;
    QVariantList chosenStatuses;
    for (const auto& [status, chosen] :
         {std::pair{1, range.shippedYes}, std::pair{2, range.shippedNo},
          std::pair{3, range.shippedNA}}) {
        if (chosen) {
            statuses << QStringLiteral("?");
            chosenStatuses << status;
        }
    }
    // When no status is chosen, the result is empty with exceedsMaximum false, and the database is
    // not queried.
    if (statuses.isEmpty()) {
        return {};
    }
    const QString statusTest = QStringLiteral(" AND ShippedStatus IN (") +
                               statuses.join(QLatin1Char(',')) + QLatin1Char(')');
    // The check for damaged order dates uses the same status filter, so only orders of the chosen
    // statuses can cause a refusal.
    if (range.choice == PrintRangeChoice::OrderDates) {
        // The dates are compared as text: one that text cannot place is refused first, wherever
        // it sorts.
        refuseDamagedOrderDates(db, QStringLiteral("OrderDate"), statusTest, chosenStatuses);
    }
    sql += statusTest;
    values << chosenStatuses;
    sql += range.choice == PrintRangeChoice::OrderDates
               ? QStringLiteral(" ORDER BY OrderDate") + direction +
                     QStringLiteral(", OrderNumber") + direction
               : QStringLiteral(" ORDER BY OrderNumber") + direction;
    // One more than the maximum tells whether the maximum is exceeded.
    sql += QStringLiteral(" LIMIT ?");
    // Widened to qint64 before adding 1, so the largest int does not overflow.
    values << qint64(maximum) + 1;

    ReceiptPrintSelection selection;
    db.forEach(sql, values, [&](const QSqlQuery& row) {
        selection.orders.push_back(row.value(0).toLongLong());
    });
    // With a maximum of 50, a 51st row trims the list to 50 and sets the flag. A negative maximum
    // always gives no orders with the flag set, because any row count exceeds it.
    if (qint64(selection.orders.size()) > maximum) {
        selection.orders.resize(std::size_t(std::max(maximum, 0)));
        selection.exceedsMaximum = true;
    }
    return selection;
}

MessageText nothingToPrintMessage(ReceiptKind kind) {
    return {kind == ReceiptKind::PackingList
                ? QStringLiteral("No packing lists selected to print.")
                : QStringLiteral("No receipts or invoices selected to print."),
            QStringLiteral("Nothing to Print")};
}

// The maximum fills both %1 places in the text.
MessageText maximumExceededQuestion(int maximum) {
    const QString count = QString::number(maximum);
    return {QStringLiteral("Maximum print count of %1 exceeded.\n"
                           "(the maximum can be changed in Options)\n\n"
                           "Do you want to print %1?")
                .arg(count),
            QStringLiteral("Continue With Print?")};
}

} // namespace ovra
