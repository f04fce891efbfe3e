/*
 * Builds a SELECT that names each model column of a company table in brackets, in the model's
 * field order.
 */
#include "schema/ModelColumns.h"

#include "schema/DataModel.h"

#include <QStringList>

namespace ovra::schema {

QString selectModelColumns(const QString& table) {
    // An unknown table name throws std::out_of_range here.
    const TableDefinition& definition = companyTable(table);
    QStringList columns;
    for (const FieldDefinition& field : definition.fields) {
        columns << QLatin1Char('[') + field.name + QLatin1Char(']');
    }
    return QStringLiteral("SELECT %1 FROM [%2]")
        .arg(columns.join(QStringLiteral(", ")), definition.name);
}

} // namespace ovra::schema
