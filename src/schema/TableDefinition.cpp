/*
 * Turns the data model's table descriptions into SQLite statements. Each field becomes a column
 * definition with its declared type, NOT NULL, default, case-insensitive collation and text
 * checks. A table becomes one CREATE TABLE with those columns, its primary key and its cascading
 * foreign keys, plus one CREATE INDEX per non-key index. Looking up a field by name ignores case.
 */
#include "schema/TableDefinition.h"

namespace ovra::schema {

// Linear search in declaration order; the pointer points into the fields vector, so it stays valid
// only while that vector is not resized, and null means no field has that name.
const FieldDefinition* TableDefinition::field(const QString& fieldName) const {
    for (const FieldDefinition& candidate : fields) {
        // Case-insensitive, so "customernumber" finds "CustomerNumber", just as SQLite treats
        // column names.
        if (candidate.name.compare(fieldName, Qt::CaseInsensitive) == 0) {
            return &candidate;
        }
    }
    return nullptr;
}

namespace {

QString declaredType(FieldType type) {
    switch (type) {
    case FieldType::YesNo:
        return QStringLiteral("YESNO");
    case FieldType::Byte:
        return QStringLiteral("BYTE");
    case FieldType::Short:
        return QStringLiteral("SHORT");
    case FieldType::Long:
        return QStringLiteral("LONG");
    case FieldType::Single:
        return QStringLiteral("SINGLE");
    case FieldType::Double:
        return QStringLiteral("DOUBLE");
    case FieldType::Currency:
        return QStringLiteral("CURRENCY");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    // Text and Memo share one declared type; only the length check in columnDefinitionSql tells
    // them apart.
    case FieldType::Text:
    case FieldType::Memo:
        return QStringLiteral("TEXT");
    }
    // Reached only for a value outside the listed enumerators.
    return QStringLiteral("TEXT");
}

} // namespace

// The column's definition inside CREATE TABLE: name, declared type, NOT NULL, DEFAULT, collation
// and the length and empty-text checks.
QString columnDefinitionSql(const FieldDefinition& field) {
    QString sql = QStringLiteral("[%1] %2").arg(field.name, declaredType(field.type));
    if (field.required) {
        sql += QStringLiteral(" NOT NULL");
    }
    // Appended verbatim, so the value must already be a valid SQL literal, such as 0 or 'A'.
    if (!field.defaultValue.isEmpty()) {
        sql += QStringLiteral(" DEFAULT ") + field.defaultValue;
    }
    const bool isText = field.type == FieldType::Text || field.type == FieldType::Memo;
    if (isText) {
        sql += QStringLiteral(" COLLATE NOCASE");
        QStringList checks;
        // Memo and a Text of size 0 get no length limit. Example: a required Text(30) that refuses
        // empty text gives [Name] TEXT NOT NULL COLLATE NOCASE CHECK(length([Name]) <= 30 AND
        // length([Name]) > 0).
        if (field.type == FieldType::Text && field.size > 0) {
            checks << QStringLiteral("length([%1]) <= %2").arg(field.name).arg(field.size);
        }
        if (!field.allowZeroLength) {
            checks << QStringLiteral("length([%1]) > 0").arg(field.name);
        }
        if (!checks.isEmpty()) {
            sql +=
                QStringLiteral(" CHECK(") + checks.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
    }
    return sql;
}

namespace {

QString bracketed(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) {
        quoted << QLatin1Char('[') + name + QLatin1Char(']');
    }
    return quoted.join(QStringLiteral(", "));
}
} // namespace

QString createTableSql(const TableDefinition& table, const QString& prefix) {
    QStringList parts;
    for (const FieldDefinition& field : table.fields) {
        parts << columnDefinitionSql(field);
    }
    if (!table.primaryKey.isEmpty()) {
        const QString constraint =
            table.primaryKeyName.isEmpty()
                ? QString()
                : QStringLiteral("CONSTRAINT [%1] ").arg(table.primaryKeyName);
        parts << constraint + QStringLiteral("PRIMARY KEY (%1)").arg(bracketed(table.primaryKey));
    }
    for (const RelationDefinition& relation : table.relations) {
        // %2 fills both column lists, so the parent's key columns must carry the child's names;
        // renumbering or deleting a parent row renumbers or deletes the matching child rows.
        parts << QStringLiteral("CONSTRAINT [%1] FOREIGN KEY (%2) REFERENCES [%3] (%2) "
                                "ON UPDATE CASCADE ON DELETE CASCADE")
                     .arg(relation.name, bracketed(relation.fields), relation.parentTable);
    }
    // A non-empty prefix gains a trailing space, so "TEMP" gives CREATE TEMP TABLE; each column
    // and constraint sits on its own indented line, separated by commas.
    return QStringLiteral("CREATE %1TABLE [%2] (\n  %3\n)")
        .arg(prefix.isEmpty() ? QString() : prefix + QLatin1Char(' '), table.name,
             parts.join(QStringLiteral(",\n  ")));
}

QStringList createIndexSql(const TableDefinition& table, const QString& prefix) {
    QStringList statements;
    for (const IndexDefinition& index : table.indexes) {
        // The stored name is <Table>_<name>, so index Temp on Item becomes [Item_Temp]. A prefix
        // here is followed by a dot and qualifies the index name, not the table, as SQLite's
        // CREATE INDEX expects. No statement is made for the primary key, which CREATE TABLE
        // already holds.
        statements << QStringLiteral("CREATE %1INDEX %2[%3_%4] ON [%3] (%5)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                               prefix.isEmpty() ? QString() : prefix + QLatin1Char('.'), table.name,
                               index.name, bracketed(index.fields));
    }
    return statements;
}

} // namespace ovra::schema
