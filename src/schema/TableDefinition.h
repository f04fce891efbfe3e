#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ovra::schema {

// The column types of the company file; each keeps its name as the declared type.
enum class FieldType { YesNo, Byte, Short, Long, Single, Double, Currency, DateTime, Text, Memo };

struct FieldDefinition {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                // Text(n) only
    bool required = false;       // NOT NULL
    bool allowZeroLength = true; // Text and Memo only
    QString defaultValue = {};   // an SQL literal, empty for none
};

// A non-key index. SQLite index names are global to a database, so the stored name is
// "<Table>_<name>".
struct IndexDefinition {
    QString name;
    QStringList fields;
    bool unique = false;
};

// A relation from a parent table (whose key the fields name) into this table, always with
// cascading update and delete.
struct RelationDefinition {
    QString name;
    QString parentTable;
    QStringList fields; // the same names in parent and child
};

struct TableDefinition {
    QString name;
    std::vector<FieldDefinition> fields;
    QStringList primaryKey;
    std::vector<IndexDefinition> indexes = {};
    std::vector<RelationDefinition> relations = {};
    // The name the data model gives the primary index ("SubaccountNumber", "DetailLineNumber"),
    // kept as the key constraint's name; empty for a key the data model leaves unnamed.
    QString primaryKeyName = {};

    const FieldDefinition* field(const QString& fieldName) const;
};

// "Transaction" is an SQL keyword: the table is always written through this constant.
inline const QString kTransactionTable = QStringLiteral("[Transaction]");

// The column's definition as CREATE TABLE and ALTER TABLE ADD COLUMN take it.
QString columnDefinitionSql(const FieldDefinition& field);
QString createTableSql(const TableDefinition& table, const QString& prefix = {});
QStringList createIndexSql(const TableDefinition& table, const QString& prefix = {});

} // namespace ovra::schema
