#pragma once

#include "schema/TableDefinition.h"
#include "schema/UpgradeLayout.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ovra {
class Database;
}

// A database file made elsewhere is judged by its catalogue alone (sqlite_master and the columns
// and relations of its tables) before the program runs anything on it: a trigger or a view runs its
// own code whenever the program writes or reads through it, and a table of another shape makes the
// program's own statements fail or mean something else.
namespace ovra::schema {

// A trigger or view of the file, by the kind and name DROP takes.
struct DroppableObject {
    QString kind; // "TRIGGER" or "VIEW"
    QString name;
};

struct SchemaFindings {
    // What the program does not make, as a user reads it: "trigger OrderAdded on OrderHeader",
    // "view Endless", "virtual table Notes", "table Extra", "index Stolen on Customer",
    // "column Customer.Spy", "relation from CompactCount.CompactCounter to Customer".
    QStringList foreign;
    // What the program reads and the file lacks: "table Contact", "column Customer.Email".
    QStringList missing;
    // The triggers and views among the foreign objects.
    std::vector<DroppableObject> droppable;

    bool isEmpty() const { return foreign.isEmpty() && missing.isEmpty(); }
    // Whether every finding is a trigger or a view: they hold no rows, so dropping them loses
    // nothing of the company.
    bool onlyDroppable() const {
        return missing.isEmpty() && qsizetype(droppable.size()) == foreign.size();
    }
};

// The company database against the data model at `layout`: every table the layout has (but those
// the start-up adds) with each of its columns; no trigger, view, virtual table or relation the
// model does not define; and at the current layout nothing the model does not define. The engine's
// own objects (named "sqlite_...") are never foreign, and the upgrade's claim table is allowed at
// every layout. Without a layout, only what is foreign at every layout is looked for: run first, so
// that reading the version cannot run a view. Throws DatabaseError when the catalogue cannot be
// read.
SchemaFindings companySchemaFindings(Database& db, std::optional<Layout> layout);

// The zip-code database against its one table.
SchemaFindings zipCodeSchemaFindings(Database& db);

// The findings in sentences that begin with `subject` ("The database"): "The database holds
// objects the program does not make: trigger X on OrderHeader." and "The database lacks what the
// program reads: column Customer.Email." Empty when nothing was found.
QString schemaFindingsText(const SchemaFindings& findings, const QString& subject);

// Drops the triggers and views found, in one transaction.
void dropTriggersAndViews(Database& db, const SchemaFindings& findings);

} // namespace ovra::schema
