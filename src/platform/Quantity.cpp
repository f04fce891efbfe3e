#include "platform/Quantity.h"

#include "platform/DamagedAmounts.h"

namespace ovra {

namespace {

constexpr qint64 kLowestStoredQuantity = -kLargestStoredQuantity - 1;

std::optional<qint64> countInRange(qint64 count) {
    if (count >= kLowestStoredQuantity && count <= kLargestStoredQuantity) {
        return count;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> checkedQuantity(const QVariant& stored) {
    if (stored.isNull()) {
        return 0;
    }
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return countInRange(stored.toLongLong());
    default:
        // A Long column turns text that reads as a whole number into one; what stays text, a
        // real or a number beyond 64 bits is no count.
        return std::nullopt;
    }
}

std::optional<qint64> checkedQuantity(const StoredRow& row, int column) {
    if (const std::optional<qint64> count = row.count(column)) {
        return countInRange(*count);
    }
    return checkedQuantity(row.variant(column));
}

qint64 quantityFromStored(const QVariant& stored, const QString& owner) {
    const std::optional<qint64> count = checkedQuantity(stored);
    if (!count) {
        throw DamagedStoredValue(damagedQuantityText(owner, stored));
    }
    return *count;
}

QString damagedQuantityTest(const QString& column) {
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN NOT %2"
                          " WHEN 'null' THEN 0 ELSE 1 END)")
        .arg(column, quantityRangeTest(column));
}

QString quantityRangeTest(const QString& expression) {
    return QStringLiteral("(%1 BETWEEN %2 AND %3)")
        .arg(expression, QString::number(kLowestStoredQuantity),
             QString::number(kLargestStoredQuantity));
}

QString damagedQuantityText(const QString& owner, const QVariant& value) {
    const QString whose = owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner;
    return QStringLiteral("A stored quantity%1 (%2) is damaged: it is not a whole number or "
                          "beyond the range of a count, and nothing is worked out from it.")
        .arg(whose, value.toString());
}

QString countBeyondRangeText(const QString& owner) {
    return QStringLiteral("The count of %1 would be beyond the range of a count: nothing is "
                          "saved.")
        .arg(owner);
}

qint64 addQuantities(qint64 sum, qint64 more) {
    qint64 total = 0;
    if (__builtin_add_overflow(sum, more, &total)) {
        throw MoneyOverflow();
    }
    return total;
}

} // namespace ovra
