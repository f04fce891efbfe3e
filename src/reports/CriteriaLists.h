#pragma once

#include "platform/StoredKey.h"

#include <QString>
#include <vector>

namespace ovra {

class Database;

// The four lists of the criteria dialog.
enum class CriteriaList { Styles, Lines, Sources, OrderMethods };

struct CriteriaEntry {
    QString text;
    StoredKey number; // as the table keeps it, so that leaving it out leaves out what it keys
};

// Every row of the list's table, active or not, sorted by text without regard to case: styles and
// lines by their trimmed description, " (INACTIVE)" after an inactive one; sources and order
// methods by their description as stored, ",   INACTIVE" after an inactive one.
std::vector<CriteriaEntry> criteriaEntries(Database& db, CriteriaList list);

} // namespace ovra
