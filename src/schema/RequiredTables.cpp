/*
 * Finds the first model table at a layout that the database lacks, comparing names without regard
 * to case.
 */
#include "schema/RequiredTables.h"

#include "platform/Database.h"
#include "schema/DataModel.h"

#include <QSet>

namespace ovra::schema {

QString missingCompanyTable(Database& db, Layout layout) {
    QSet<QString> present;
    for (const Row& row :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        present.insert(row.value(0).toString().toLower());
    }
    const QStringList addedAtStartUp = tablesAddedAtStartUp();
    // The layout's table order decides which missing table is named first, and tables the start-up
    // adds are never reported.
    for (const TableDefinition& table : tablesAtLayout(layout)) {
        if (!present.contains(table.name.toLower()) &&
            !addedAtStartUp.contains(table.name, Qt::CaseInsensitive)) {
            return table.name;
        }
    }
    return {};
}

} // namespace ovra::schema
