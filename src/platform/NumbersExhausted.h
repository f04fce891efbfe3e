#pragma once

#include "platform/DatabaseError.h"

#include <QString>

namespace ovra {

// A new row's number that cannot be given: the highest number stored in the key (another program
// put it there) is the last the database can hold, so there is no number after it. Told to the
// user in the program's own words under the title of the action it ends; the transaction that
// asked for the number rolls back with it.
class NumbersExhausted : public DatabaseError {
public:
    NumbersExhausted(const QString& table, const QString& column);
};

// The number that follows `number` in table.column. Throws NumbersExhausted when `number` is the
// highest a key can hold.
qint64 numberAfter(qint64 number, const QString& table, const QString& column);

} // namespace ovra
