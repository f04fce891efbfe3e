#include "schema/DateRangeReads.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

namespace ovra {

BoundStatement dateRangeCondition(Database& db, const QString& table, const QString& column,
                                  const QDate& firstDay, const QDate& lastDay) {
    // The first and the last date held, each found by one seek in the index: the text of a date
    // begins with a digit, so numbers, empty text and bytes are passed over (the bounds are no
    // numbers, which the column's numeric affinity would make of '0').
    const Row span = db.query(QStringLiteral("SELECT (SELECT min(%1) FROM %2 WHERE %1 >= '0-'), "
                                             "(SELECT max(%1) FROM %2 WHERE %1 < ':')")
                                  .arg(column, table))
                         .front();
    const QDate first = dayFromStored(span.value(0).toString().toUtf8());
    const QDate last = dayFromStored(span.value(1).toString().toUtf8());
    const bool isNarrow = first.isValid() && last.isValid() &&
                          (firstDay.daysTo(lastDay) + 1) * 4 <= first.daysTo(last) + 1;
    // A unary plus leaves the column's index unused, and compares each row's value as it is
    // stored, without the conversion the column's numeric affinity would try on the bound.
    const QString operand = isNarrow ? column : QLatin1Char('+') + column;
    return {QStringLiteral(" %1 >= ? AND %1 < ?").arg(operand),
            {storedDate(firstDay), storedDate(lastDay.addDays(1))}};
}

} // namespace ovra
