#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// A file's catalogue as the engine applies it when it writes or deletes: read through the
// engine's own pragmas and column metadata, and from the stored CREATE text only for the CHECK
// constraints, which nothing else shows. Nothing here runs a view, a trigger or a virtual table's
// module. Every function reads the file's own schema ("main") and throws DatabaseError when the
// engine refuses.

// One entry of sqlite_master.
struct CatalogueObject {
    QString type; // "table", "index", "view" or "trigger", lower case
    QString name;
    QString table;
    QString sql;          // the stored CREATE text; empty for an index behind a constraint
    bool hasText = false; // false for the engine's own tables and the indexes behind constraints
    bool isVirtual = false;
};

struct CatalogueColumn {
    QString name;
    QString declaredType;
    bool notNull = false;
    std::optional<QString> defaultValue; // the default's SQL text
    int primaryKeyPosition = 0;          // 1 for the key's first column, 0 outside the key
    // 0 an ordinary column, 1 a virtual table's hidden one, 2 and 3 generated (virtual, stored).
    int hidden = 0;
    QString collation;
    bool autoIncrement = false;
};

struct CatalogueIndexColumn {
    QString name; // empty for an expression
    bool isExpression = false;
    bool descending = false;
    QString collation;
};

struct CatalogueIndex {
    QString name;
    bool unique = false;
    QString origin; // "c" made by CREATE INDEX, "u" by a UNIQUE constraint, "pk" by the key
    bool partial = false;
    std::vector<CatalogueIndexColumn> columns;
    QString sql; // empty for an index behind a constraint
};

struct CatalogueRelation {
    QString parentTable;
    QStringList fromColumns;
    QStringList toColumns; // empty names where the relation names the parent's key implicitly
    QString onUpdate;
    QString onDelete;
    QString match;
};

struct CatalogueTable {
    QString name;
    QString sql;
    bool strict = false;
    bool withoutRowid = false;
    std::vector<CatalogueColumn> columns;
    std::vector<CatalogueIndex> indexes;
    std::vector<CatalogueRelation> relations;
    // Each CHECK constraint's expression as written, its runs of white space made one space.
    QStringList checks;
};

// Every object of the file's schema.
std::vector<CatalogueObject> catalogueObjects(Database& db);
// The object of that name (case ignored), if any.
std::optional<CatalogueObject> catalogueObject(Database& db, const QString& name);

// The columns of a stored table, hidden and generated ones included; empty for no such table.
std::vector<CatalogueColumn> catalogueColumns(Database& db, const QString& table);

// Everything about one ordinary stored table (not a view or a virtual table, which the caller
// has told apart through catalogueObjects).
CatalogueTable describeTable(Database& db, const QString& table);

// The CHECK constraints of a CREATE TABLE text, each expression with its runs of white space made
// one space.
QStringList checkConstraintsOf(const QString& createSql);

} // namespace ovra
