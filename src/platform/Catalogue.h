#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// A file's catalogue as the engine applies it when it writes or deletes: read through the
// engine's own pragmas and column metadata, and from the stored CREATE text only for the CHECK
// constraints and the expressions of indexes, which nothing else shows. Nothing here runs a view,
// a trigger or a virtual table's module. Every function reads the file's own schema ("main") and
// throws DatabaseError when the engine refuses. Names are found as the engine finds them (A to Z
// case ignored, nothing else), each object among those of its own kind.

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
    QString expression; // an expression's tokens as expressionKey gives them
    bool descending = false;
    QString collation;
};

struct CatalogueIndex {
    QString name;
    bool unique = false;
    QString origin; // "c" made by CREATE INDEX, "u" by a UNIQUE constraint, "pk" by the key
    bool partial = false;
    QString where; // the WHERE clause's tokens as expressionKey gives them; empty for none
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

// The file's catalogue read in one pass over sqlite_master and kept in memory, so that judging
// a file of many thousand objects takes time in step with their number.
class Catalogue {
public:
    explicit Catalogue(Database& db);

    // Every object of the file's schema.
    const std::vector<CatalogueObject>& objects() const { return objects_; }
    // The object of that kind ("table", "index", "view" or "trigger") and name, if any: a trigger
    // or an index named like a table never stands for the table.
    const CatalogueObject* find(const QString& type, const QString& name) const;
    // Everything about one ordinary stored table (not a view or a virtual table, which the caller
    // has told apart through objects()).
    CatalogueTable describeTable(const QString& table) const;

private:
    Database& db_;
    std::vector<CatalogueObject> objects_;
    QHash<QString, std::size_t> byKindAndName_;
};

// The object of that kind and name, read alone.
std::optional<CatalogueObject> catalogueObject(Database& db, const QString& type,
                                               const QString& name);

// The columns of a stored table, hidden and generated ones included; empty for no such table.
std::vector<CatalogueColumn> catalogueColumns(Database& db, const QString& table);

// One table described through a catalogue read for it alone.
CatalogueTable describeTable(Database& db, const QString& table);

// The CHECK constraints of a CREATE TABLE text, each expression with its runs of white space made
// one space.
QStringList checkConstraintsOf(const QString& createSql);

} // namespace ovra
