/*
 * Creates and rebuilds stored tables from TableDefinitions. createTable runs the definition's
 * CREATE TABLE statement, then each of its index statements. rebuildTable first decides, field by
 * field, which SQL value each column of the new table takes. It then creates a staging table with
 * the _upgrade suffix and copies all rows with one INSERT ... SELECT. It checks that the copied
 * count equals the old count, drops the old table, renames the staging table into its place, and
 * only then creates the indexes on it.
 */
#include "schema/UpgradeTableChanges.h"

#include "platform/Database.h"

#include <QStringList>
#include <stdexcept>

namespace ovra::schema {

namespace {

// Customer is staged as Customer_upgrade, and the final ALTER TABLE turns it back into Customer.
const QString kStagingSuffix = QStringLiteral("_upgrade");
const QString kMainSchema = QStringLiteral("main");

QString bracketed(const QString& name) {
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The connection's own TEMP copies of the report work tables carry the same names and would be
// found first, so every statement names the stored table explicitly.
QString stored(const QString& table) {
    return kMainSchema + QLatin1Char('.') + bracketed(table);
}

// Fill names match field names without regard to case, as old column names do; when two fills name
// the same field, the first one wins.
const ColumnFill* fillFor(const std::vector<ColumnFill>& fills, const QString& field) {
    for (const ColumnFill& fill : fills) {
        if (fill.field.compare(field, Qt::CaseInsensitive) == 0) {
            return &fill;
        }
    }
    return nullptr;
}

bool isText(const FieldDefinition& field) {
    return field.type == FieldType::Text || field.type == FieldType::Memo;
}

} // namespace

void createTable(Database& db, const TableDefinition& table) {
    db.exec(createTableSql(table));
    for (const QString& sql : createIndexSql(table, kMainSchema)) {
        db.exec(sql);
    }
}

void rebuildTable(Database& db, const TableDefinition& target,
                  const std::vector<ColumnFill>& fills) {
    const QStringList existing = db.columnNames(target.name);
    if (existing.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("the table %1 is missing").arg(target.name).toStdString());
    }
    QStringList columns;
    QStringList values;
    QVariantList params;
    for (const FieldDefinition& field : target.fields) {
        if (const ColumnFill* fill = fillFor(fills, field.name)) {
            columns << bracketed(field.name);
            // Placeholders are bound by position across the whole INSERT, so params are appended
            // in field order; a fill's list must match its own count of ?, e.g. three values for a
            // CASE with three.
            values << fill->expression;
            params << fill->params;
        } else if (existing.contains(field.name, Qt::CaseInsensitive)) {
            columns << bracketed(field.name);
            values << bracketed(field.name);
        } else if (!field.defaultValue.isEmpty() || !field.required) {
            continue;
        } else if (isText(field)) {
            columns << bracketed(field.name);
            values << QStringLiteral("''");
        } else {
            throw std::logic_error(QStringLiteral("no value for the new field %1.%2")
                                       .arg(target.name, field.name)
                                       .toStdString());
        }
    }

    TableDefinition staging = target;
    staging.name += kStagingSuffix;
    db.exec(createTableSql(staging));
    // Counted before the copy, so a mismatch, e.g. 120 rows counted and 118 copied, throws while
    // the old table still exists.
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT count(*) FROM ") + stored(target.name)).toLongLong();
    const int copied = db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                   .arg(stored(staging.name), columns.join(QStringLiteral(", ")),
                                        values.join(QStringLiteral(", ")), stored(target.name)),
                               params);
    if (copied != rows) {
        throw std::runtime_error(QStringLiteral("%1 of %2 rows of %3 were copied")
                                     .arg(copied)
                                     .arg(rows)
                                     .arg(target.name)
                                     .toStdString());
    }
    // Reached only after the count check; the indexes that follow are built under the target's
    // name on the renamed table.
    db.exec(QStringLiteral("DROP TABLE ") + stored(target.name));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                .arg(stored(staging.name), bracketed(target.name)));
    for (const QString& sql : createIndexSql(target, kMainSchema)) {
        db.exec(sql);
    }
}

} // namespace ovra::schema
