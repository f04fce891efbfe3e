/*
 * Builds the entries of one criteria list. sourceOf picks the table, key column, trimming and
 * inactive mark for the list. criteriaEntries reads every row of that table, forms each row's
 * shown text with its stored key, and sorts the entries by textSortsBefore.
 */
#include "reports/CriteriaLists.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/TextComparison.h"

#include <QSqlQuery>
#include <algorithm>

namespace ovra {

namespace {

struct ListSource {
    const char* table;
    const char* key;
    bool trimmed;
    const char* inactiveMark;
};

ListSource sourceOf(CriteriaList list) {
    switch (list) {
    case CriteriaList::Styles:
        return {"Style", "StyleNumber", true, " (INACTIVE)"};
    case CriteriaList::Lines:
        return {"Line", "LineNumber", true, " (INACTIVE)"};
    case CriteriaList::Sources:
        return {"Source", "SourceNumber", false, ",   INACTIVE"};
    case CriteriaList::OrderMethods:
        break;
    }
    // OrderMethods, and any value outside the four named ones, read the order methods' table.
    return {"OrderMethod", "OrderMethodNumber", false, ",   INACTIVE"};
}

} // namespace

std::vector<CriteriaEntry> criteriaEntries(Database& db, CriteriaList list) {
    const ListSource source = sourceOf(list);
    std::vector<CriteriaEntry> entries;
    db.forEach(QStringLiteral("SELECT %1, Description, Status FROM %2")
                   .arg(QLatin1String(source.key), QLatin1String(source.table)),
               {}, [&](const QSqlQuery& row) {
                   QString text = row.value(1).toString();
                   if (source.trimmed) {
                       text = TrimBlanks(text);
                   }
                   // Only a Status of exactly "I" adds the mark; any other status, Null included,
                   // leaves the text as it is.
                   if (row.value(2).toString() == QLatin1String("I")) {
                       text += QLatin1String(source.inactiveMark);
                   }
                   entries.push_back({text, StoredKey::of(row.value(0))});
               });
    // The sort is stable, so entries whose texts compare equal keep the order the table gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CriteriaEntry& a, const CriteriaEntry& b) {
                         return textSortsBefore(a.text, b.text);
                     });
    return entries;
}

} // namespace ovra
