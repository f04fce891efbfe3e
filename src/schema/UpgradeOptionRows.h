#pragma once

#include "core/OptionVocabulary.h"

#include <QList>
#include <QVariant>

namespace ovra {
class Database;
}

// The option rows an upgrade step adds, written with all three columns and the description the
// option vocabulary gives. A row that already exists makes the step fail: a step adds its rows
// to a layout that never had them.
namespace ovra::schema {

void addOptionRow(Database& db, OptionTable table, int number, const QVariant& value);
// Each row with the vocabulary's default, in the order given.
void addOptionRows(Database& db, OptionTable table, const QList<int>& numbers);

// The option numbers first to last, both included.
QList<int> optionRange(int first, int last);

} // namespace ovra::schema
