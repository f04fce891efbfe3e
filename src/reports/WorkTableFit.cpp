#include "reports/WorkTableFit.h"

#include "schema/DataModel.h"

namespace ovra {

namespace {

// The longest text a field holds; 0 for no limit.
int fieldLength(const schema::TableDefinition& table, const QString& field) {
    const schema::FieldDefinition* definition = table.field(field);
    if (!definition || definition->type != schema::FieldType::Text) {
        return 0;
    }
    return definition->size;
}

} // namespace

void fitToWorkTables(ReportData& data, const QString& headerTable, const QString& detailTable) {
    const schema::TableDefinition& header = schema::companyTable(headerTable);
    for (auto field = data.header.begin(); field != data.header.end(); ++field) {
        const int length = fieldLength(header, field.key());
        if (length > 0) {
            field.value().truncate(length);
        }
    }
    const schema::TableDefinition& detail = schema::companyTable(detailTable);
    for (qsizetype column = 0; column < data.detailFields.size(); ++column) {
        const int length = fieldLength(detail, data.detailFields[column]);
        if (length == 0) {
            continue;
        }
        for (QStringList& row : data.rows) {
            if (column < row.size()) {
                row[column].truncate(length);
            }
        }
    }
}

} // namespace ovra
