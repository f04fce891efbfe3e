#include "platform/DamagedDates.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"

#include <algorithm>

namespace ovra {

namespace {

StoredDate storedDateOf(StoredType type, QByteArrayView text) {
    if (type == StoredType::Text && !text.isEmpty()) {
        // The text read once: its day is valid exactly when it is of the program's own form.
        const QDate day = dayOfStoredForm(text);
        return {day.isValid() ? StoredDateKind::Date : StoredDateKind::Damaged, day};
    }
    return {storedDateKind(type, text), QDate()};
}

// The distinct values of the stretch as the table Seen, ending in one Null: the smallest, then each
// next greater one, until there is none, each a seek in the index (min() with the column's own
// range), numbers, text and bytes in the engine's order of values.
QString indexedValuesWalk(const QString& table, const QString& column, IndexedDates stretch) {
    QString first;
    QString next;
    if (stretch == IndexedDates::Below) {
        first = QStringLiteral(" WHERE %1 < ?").arg(column);
        next = QStringLiteral(" AND %1 < ?").arg(column);
    } else if (stretch == IndexedDates::From) {
        first = QStringLiteral(" WHERE %1 >= ?").arg(column);
    }
    return QStringLiteral("WITH RECURSIVE Seen(Value) AS (SELECT min(%1) FROM %2%3 UNION ALL "
                          "SELECT (SELECT min(%1) FROM %2 WHERE %1 > Seen.Value%4) FROM Seen "
                          "WHERE Seen.Value IS NOT NULL)")
        .arg(column, table, first, next);
}

} // namespace

StoredDateKind storedDateKind(StoredType type, QByteArrayView text) {
    switch (type) {
    case StoredType::Null:
        return StoredDateKind::Absent;
    case StoredType::Text:
        if (text.isEmpty()) {
            return StoredDateKind::Absent;
        }
        return isStoredForm(text) ? StoredDateKind::Date : StoredDateKind::Damaged;
    case StoredType::Other:
        break;
    }
    return StoredDateKind::Damaged;
}

StoredDate readStoredDate(const StoredRow& row, int column) {
    if (row.isText(column)) {
        return storedDateOf(StoredType::Text, row.utf8(column));
    }
    return storedDateOf(row.isNull(column) ? StoredType::Null : StoredType::Other, {});
}

StoredDate readStoredDate(const QVariant& value) {
    if (value.isNull()) {
        return storedDateOf(StoredType::Null, {});
    }
    if (value.typeId() == QMetaType::QString) {
        return storedDateOf(StoredType::Text, value.toString().toUtf8());
    }
    return storedDateOf(StoredType::Other, {});
}

const StoredDate& StoredDateReader::read(const StoredRow& row, int column) {
    // Only text can be a date, and a value is looked at as text only once it is known to be text.
    if (!row.isText(column)) {
        text_.resize(0);
        date_ = readStoredDate(row, column);
        return date_;
    }
    const QByteArrayView text = row.utf8(column);
    if (text_.isEmpty() || text != text_) {
        date_ = storedDateOf(StoredType::Text, text);
        // Kept in the same bytes from row to row.
        text_.resize(date_.kind == StoredDateKind::Date ? text.size() : 0);
        std::copy(text.begin(), text.begin() + text_.size(), text_.begin());
    }
    return date_;
}

bool saysNoDate(const QVariant& value) {
    return readStoredDate(value).isAbsent() || isNoDateMarker(dateTimeFromStored(value));
}

QString damagedDateTest(const QString& column) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(kDamagedDateFunction), column);
}

QString absentDateTest(const QString& column) {
    return QStringLiteral("coalesce(%1, '') = ''").arg(column);
}

QString damagedIndexedDatesCount(const QString& table, const QString& column,
                                 IndexedDates stretch) {
    return QStringLiteral("(%1 SELECT count(*) FROM Seen WHERE %2)")
        .arg(indexedValuesWalk(table, column, stretch),
             damagedDateTest(QStringLiteral("Seen.Value")));
}

QString damagedIndexedDates(const QString& table, const QString& column) {
    return QStringLiteral("%1 SELECT Value FROM Seen WHERE %2")
        .arg(indexedValuesWalk(table, column, IndexedDates::All),
             damagedDateTest(QStringLiteral("Seen.Value")));
}

QString damagedDateText(const QString& dateName, const QString& owner, const QVariant& value) {
    const QString whose = owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner;
    return QStringLiteral("The %1%2 (%3) is damaged: it is not a date and time as the program "
                          "stores them (YYYY-MM-DD HH:MM:SS), so no period can be said to hold "
                          "it, and nothing is worked out from it.")
        .arg(dateName, whose, value.toString());
}

} // namespace ovra
