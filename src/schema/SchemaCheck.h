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

// A database file made elsewhere is judged by its catalogue alone (sqlite_master and what the
// engine's pragmas say of its tables) before the program runs anything on it: a trigger or a view
// runs its own code whenever the program writes or reads through it, and a table of another shape
// (another type, constraint, collation or relation) makes the program's own statements fail, or
// keep or lose rows the program means otherwise.
namespace ovra::schema {

// What dropping an object takes: the kind DROP names and the object's name.
struct DroppableObject {
    QString kind; // "TRIGGER", "VIEW", "INDEX" or "TABLE" (the planner's statistics)
    QString name;
};

struct SchemaFindings {
    // What the program does not make, as a user reads it: "trigger OrderAdded on OrderHeader",
    // "view Endless", "virtual table Notes", "table Extra", "index Stolen on Customer",
    // "column Customer.Spy", "column OrderDetail.Price declared TEXT, not CURRENCY",
    // "relation from CompactCount.CompactCounter to Customer".
    QStringList foreign;
    // What the program reads and the file lacks: "table Contact", "column Customer.Email",
    // "relation from OrderDetail.OrderNumber to OrderHeader", "index Item_Temp on Item".
    QStringList missing;
    // The objects among them that hold no rows and that the engine will drop: triggers, views,
    // indexes and the planner's statistics, an index of the model's name made otherwise among them.
    std::vector<DroppableObject> droppable;
    // The model's indexes to make after the drops: those missing and those made otherwise.
    QStringList indexesToMake;
    // How many findings no drop or index mends: the file's rows or tables would have to change.
    int unmendable = 0;

    bool isEmpty() const { return foreign.isEmpty() && missing.isEmpty(); }
    // Whether every finding holds no rows, so mending it loses nothing of the company.
    bool onlyMendable() const { return unmendable == 0; }
};

// The company database against the data model at `layout`, by structure: every table the layout
// has (but those the start-up adds, and the upgrade's claim, which may be missing) with each of its
// columns (declared type, NOT NULL, default, collation, key, hidden or generated), CHECK
// constraints, STRICT and WITHOUT ROWID, relations both ways with their parent columns and actions,
// and indexes (columns or expressions, uniqueness, WHERE), each equal to what the model makes for
// that layout; nothing else at all. The holder tables as earlier builds made them (without
// PidNamespace, without NOT NULL or collation) are no finding: completeStartUpTables brings them to
// the model's shape. Without a layout, only what is foreign at every layout is looked for
// (triggers, views, virtual tables, the engine's tables the program does not use, a
// ProgramVersion that is not a table): run first, so that reading the version cannot run a view.
// Throws DatabaseError when the catalogue cannot be read.
SchemaFindings companySchemaFindings(Database& db, std::optional<Layout> layout);

// The zip-code database against its one table, by the same structure.
SchemaFindings zipCodeSchemaFindings(Database& db);

// Whether the stored holder table (RecordLockHolder or UpgradeClaim) is of a shape earlier builds
// made, which the model's shape replaces: without PidNamespace, or differing only in NOT NULL and
// collation. False when the table is missing or already of the model's shape.
bool isHolderTableOfEarlierShape(Database& db, const TableDefinition& model);

// The findings in sentences that begin with `subject` ("The database"): "The database holds
// objects the program does not make: trigger X on OrderHeader." and "The database lacks what the
// program reads: column Customer.Email." Empty when nothing was found.
QString schemaFindingsText(const SchemaFindings& findings, const QString& subject);

// "Nothing was written to it.", or what opening it for writing and a mend did write.
QString nothingWrittenText(const Database& db);

// Drops what holds no rows and makes the model's indexes found missing or made otherwise, in one
// transaction: when any of it fails, nothing is kept and DatabaseError is thrown. What it drops
// may have hidden nothing, or another program may have changed the file meanwhile: the caller
// checks the file again before it uses it.
void mendSchema(Database& db, const SchemaFindings& findings);

} // namespace ovra::schema
