#pragma once

#include "schema/UpgradeLayout.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <vector>

namespace ovra::test {

// A company database made elsewhere: the program's own file of a layout, then changed by SQL the
// program never runs. `named` is what a message must name.
struct HostileDatabase {
    QString name;
    schema::Layout layout;
    QString sql;
    QString named;
    // Whether all it adds holds no rows (triggers, views, indexes, the planner's statistics), so
    // that the start offers to mend it.
    bool mendable = false;
    // SQL another program runs on the file while the start asks whether to mend it, and what the
    // check after the mend then names.
    QString whileAsked = {};
    QString leftAfterMend = {};
};

// Triggers, views in place of tables, a view named as a table the start-up adds, missing and extra
// columns, a foreign index, a relation, a view that never ends and a virtual table; then what
// changes a table's structure but not its names (relations dropped, restricted or to another
// column, a declared type, STRICT, WITHOUT ROWID, CHECK, a generated column, a UNIQUE constraint),
// indexes under the model's names made otherwise, renamed or missing, the planner's statistics,
// the engine's reserved names, at the current layout and at 5.1; then what only the engine's own
// way of comparing tells apart: names that equal the model's under Unicode's case folding alone,
// a trigger named like a table over a CHECK of that table (named first where the door looks for
// what runs code first; refused, never offered to be mended), a DEFAULT of text for a number,
// and an object another program adds while the start asks to mend the file.
const std::vector<HostileDatabase>& hostileDatabases();

// The statements that make the table again as the model makes it at `layout`, its CREATE text
// changed where `change` matches (each match replaced by `by`).
QString remadeTable(const QString& table, const QString& change, const QString& by,
                    schema::Layout layout = schema::Layout::V60);
// The table made again with a column named `lookAlike` just before `column`, holding `value` in
// every row: the model's rows and columns kept, a look-alike column read first by a look-up that
// folds names as Unicode does.
QString lookAlikeColumnSql(const QString& table, const QString& column, const QString& lookAlike,
                           const QString& value);
// A trigger named like the table, made before the table is made again (so that the trigger's row
// of sqlite_master comes first), and the table with a CHECK the model does not make.
QString triggerNamedLikeTableOverCheck(const QString& table, const QString& check,
                                       schema::Layout layout);

// Runs SQL of several statements, triggers with their bodies among them, as the engine splits it,
// on an engine connection of its defaults (foreign keys off, the schema writable on request).
void runSqlScript(const QString& path, const QString& sql);
// Bytes 18 and 19 of a database file, which say its journal: 1 and 1 for the rollback journal,
// 2 and 2 for a write-ahead log.
QByteArray journalMarkOf(const QString& path);

// Writes the fixture's database to `path`.
void makeHostileDatabase(const HostileDatabase& fixture, const QString& path);

// The program's own files a check must accept: the template; a company after record locks and
// with an upgrade claim left behind; a 5.1 database whose upgrade was killed (its claim of the
// shape holders had before PidNamespace, naming a program that has ended); a company whose holder
// tables builds before the data model made (a lock holder without PidNamespace, NOT NULL or
// collation, holding a lock; an empty claim table with PidNamespace); a company a user's SQL tools
// rewrote without changing it (a column renamed and back, which makes the engine re-quote it in
// its CHECK and index; a table written again with other quotes, keyword case and blanks).
enum class OwnDatabase {
    Template,
    AfterLocksAndClaim,
    KilledUpgrade,
    EarlierHolderTables,
    RewrittenByTools
};
void makeOwnDatabase(OwnDatabase kind, const QString& path);
QString ownDatabaseName(OwnDatabase kind);
constexpr OwnDatabase kOwnDatabases[] = {
    OwnDatabase::Template, OwnDatabase::AfterLocksAndClaim, OwnDatabase::KilledUpgrade,
    OwnDatabase::EarlierHolderTables, OwnDatabase::RewrittenByTools};

// The holder tables as builds before the data model made them, with or without PidNamespace.
QString earlierLockHolderTableSql(bool withPidNamespace);
QString earlierUpgradeClaimTableSql(bool withPidNamespace);

// A hash of every file in the folder and below it, names and contents: equal before and after
// when nothing was written there.
QByteArray folderHash(const QString& folder);

} // namespace ovra::test

Q_DECLARE_METATYPE(ovra::test::OwnDatabase)
