#pragma once

#include "platform/BoundStatement.h"

#include <QDate>
#include <QString>

namespace ovra {

class Database;

// The condition (" col >= ? AND col < ?", with its values) that takes the rows of `table` dated
// from `firstDay` to `lastDay`, both whole days, by `column`, which has an index. A range that is
// a small part of the days the column holds (a quarter at most) is read through the index, each
// of its few rows sought; a wider one by one pass over the table in its own order, where seeking
// most of its rows one by one would cost several times as much (the engine keeps no statistics
// to choose by itself, and would take the index either way).
BoundStatement dateRangeCondition(Database& db, const QString& table, const QString& column,
                                  const QDate& firstDay, const QDate& lastDay);

} // namespace ovra
