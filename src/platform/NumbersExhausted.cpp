#include "platform/NumbersExhausted.h"

#include <limits>

namespace ovra {

namespace {

// The table as the user may meet it, without the brackets that keep a keyword a name in SQL.
QString tableName(const QString& table) {
    QString name = table;
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
        name = name.mid(1, name.size() - 2);
    }
    return name;
}

} // namespace

NumbersExhausted::NumbersExhausted(const QString& table, const QString& column)
    : DatabaseError(QStringLiteral("the next number of %1.%2").arg(tableName(table), column),
                    QStringLiteral("No new number can be given: the numbers of %1 (%2) have "
                                   "reached the highest the database can hold.")
                        .arg(tableName(table), column)) {}

qint64 numberAfter(qint64 number, const QString& table, const QString& column) {
    if (number == std::numeric_limits<qint64>::max()) {
        throw NumbersExhausted(table, column);
    }
    return number + 1;
}

} // namespace ovra
