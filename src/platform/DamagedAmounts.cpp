/*
 * Builds the messages and the SQL tests that find and name damaged stored amounts and sums beyond
 * Currency's range, and turns an engine sum that Currency refuses into a MoneyOverflow.
 */
#include "platform/DamagedAmounts.h"

#include "platform/Currency.h"
#include "platform/Database.h"

namespace ovra {

MoneyOverflow::MoneyOverflow()
    : DamagedStoredValue(sumBeyondRangeText(QStringLiteral("stored amounts"))) {}

// The limit is printed with 17 significant digits, so the SQL compares against the same double as
// kBeyondRealCount; text and bytes fall to ELSE 1.
QString damagedAmountTest(const QString& column) {
    // A real is a count when it rounds to one; the engine keeps no NaN (it stores Null), and an
    // infinity is beyond the limit.
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN 0 WHEN 'null' THEN 0"
                          " WHEN 'real' THEN abs(%1) >= %2 ELSE 1 END)")
        .arg(column, QString::number(Currency::kBeyondRealCount, 'g', 17));
}

// Gives key for a damaged amount and Null otherwise, so min over a read skips good rows and is
// Null when none is damaged.
QString damagedAmountKey(const QString& column, const QString& key) {
    return QStringLiteral("(CASE WHEN %1 THEN %2 END)").arg(damagedAmountTest(column), key);
}

QString firstDamagedAmountKey(const QString& column, const QString& key) {
    return QStringLiteral("min") + damagedAmountKey(column, key);
}

QString damagedAmountText(const QString& owner, const QVariant& value) {
    const QString whose = owner.isEmpty() ? QString() : QStringLiteral(" of ") + owner;
    return QStringLiteral("A stored amount%1 (%2) is damaged: it is not a number or beyond the "
                          "range of money, and nothing is worked out from it.")
        .arg(whose, value.toString());
}

QString sumBeyondRangeText(const QString& whose) {
    return QStringLiteral("The sum of %1 is beyond the range of money: a stored amount is "
                          "damaged, and nothing is worked out from it.")
        .arg(whose);
}

// A sum that Currency refuses is thrown as a MoneyOverflow, for withCheckedSums to name.
Currency summedAmount(const StoredRow& row, int column) {
    const std::optional<Currency> sum = row.checkedMoney(column);
    if (!sum) {
        throw MoneyOverflow();
    }
    return *sum;
}

Currency summedAmount(const QVariant& sum) {
    const std::optional<Currency> amount = Currency::checkedFromStored(sum);
    if (!amount) {
        throw MoneyOverflow();
    }
    return *amount;
}

// Recognised by the engine's message text alone.
bool isEngineSumOverflow(const DatabaseError& error) {
    return error.engineMessage().contains(QLatin1String("integer overflow"));
}

} // namespace ovra
