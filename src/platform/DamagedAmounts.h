#pragma once

#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/DatabaseError.h"

#include <QString>
#include <QVariant>

// The one way a stored amount that cannot be used, or money worked out beyond what Currency holds,
// reaches the user: a DamagedStoredValue naming whose amount or sum it is, under
// kDamagedValuesTitle. Nothing is ever worked out from such an amount, nor shown as 0.
namespace ovra {

// Money arithmetic whose result is beyond what Currency holds, thrown by Currency's operators in
// place of a wrapped count. Whoever sums catches it and names what the sum is of (withCheckedSums);
// one that reaches the user unnamed still shows under the damaged-value title.
class MoneyOverflow : public DamagedStoredValue {
public:
    MoneyOverflow();
};

// SQL that is 1 for a stored amount Currency::checkedFromStored refuses (text or bytes kept in the
// column, a real beyond any count) and 0 for every other (Null and a real that rounds to a count
// included). Cheap enough to be worked out for every row a report reads, in the same pass.
QString damagedAmountTest(const QString& column);

// For the same read: `key` when `column` is damaged, else Null; and the aggregate of it, the lowest
// such key, so that the read that sums the amounts also tells whose damaged amount it met.
QString damagedAmountKey(const QString& column, const QString& key);
QString firstDamagedAmountKey(const QString& column, const QString& key);

// The message for a damaged stored amount; `owner` ("order 12, line 3") names the record holding
// it, and may be empty when the caller cannot tell.
QString damagedAmountText(const QString& owner, const QVariant& value);
// The message for money summed beyond the range of Currency; `whose` ("the Sales report",
// "order 12") names what was being summed.
QString sumBeyondRangeText(const QString& whose);

// The stored amount of a row being read, or a refusal naming its record by `owner()`, which only
// a refusal works out.
template <typename Owner> Currency heldAmount(const StoredRow& row, int column, Owner&& owner) {
    if (const std::optional<Currency> amount = row.checkedMoney(column)) {
        return *amount;
    }
    throw DamagedStoredValue(damagedAmountText(owner(), row.variant(column)));
}

// A sum the engine worked out from stored amounts: a real beyond the range (the engine turns a
// product beyond 64 bits into one) is a MoneyOverflow, for withCheckedSums to name.
Currency summedAmount(const StoredRow& row, int column);
Currency summedAmount(const QVariant& sum);

// True for the engine's own refusal to add integers past 64 bits (its sum() does not wrap).
bool isEngineSumOverflow(const DatabaseError& error);

// Runs work that sums money, in C++ or in the engine: a sum beyond the range of money is refused
// as a DamagedStoredValue naming `whose`, never a wrapped total. Other errors pass unchanged.
template <typename Work> decltype(auto) withCheckedSums(const QString& whose, Work&& work) {
    try {
        return work();
    } catch (const MoneyOverflow&) {
        throw DamagedStoredValue(sumBeyondRangeText(whose));
    } catch (const DatabaseError& error) {
        if (dynamic_cast<const DamagedStoredValue*>(&error) == nullptr &&
            isEngineSumOverflow(error)) {
            throw DamagedStoredValue(sumBeyondRangeText(whose));
        }
        throw;
    }
}

} // namespace ovra
