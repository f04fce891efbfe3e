/*
 * Maps report fields to the lengths of same-named work-table fields and truncates texts to them.
 * Only text-typed fields give a length, and fields named as figures give none.
 */
#include "reports/WorkTableFit.h"

#include "schema/DataModel.h"

namespace ovra {

namespace {

// The longest text a field holds; 0 for no limit.
int fieldLength(const schema::TableDefinition& table, const QString& field) {
    const schema::FieldDefinition* definition = table.field(field);
    // A field the table lacks, or one not of text type, has no limit.
    if (!definition || definition->type != schema::FieldType::Text) {
        return 0;
    }
    return definition->size;
}

} // namespace

std::vector<int> workTableLengths(const QString& detailTable, const QStringList& fields,
                                  const QStringList& figures) {
    const schema::TableDefinition& detail = schema::companyTable(detailTable);
    std::vector<int> lengths;
    lengths.reserve(std::size_t(fields.size()));
    for (const QString& field : fields) {
        // There is one length per field, in order, so callers index the result by column.
        lengths.push_back(figures.contains(field) ? 0 : fieldLength(detail, field));
    }
    return lengths;
}

void fitToWorkTables(ReportData& data, const QString& headerTable, const QString& detailTable,
                     const QStringList& figures) {
    const schema::TableDefinition& header = schema::companyTable(headerTable);
    for (auto field = data.header.begin(); field != data.header.end(); ++field) {
        // Header texts are cut in place, field by field.
        const int length = figures.contains(field.key()) ? 0 : fieldLength(header, field.key());
        if (length > 0) {
            field.value().truncate(length);
        }
    }
    struct ColumnLimit {
        qsizetype column;
        int length;
    };
    // Limits are gathered once, so the per-row loop visits only limited columns.
    std::vector<ColumnLimit> limits;
    const std::vector<int> lengths = workTableLengths(detailTable, data.detailFields, figures);
    for (qsizetype column = 0; column < data.detailFields.size(); ++column) {
        if (const int length = lengths[std::size_t(column)]; length > 0) {
            limits.push_back({column, length});
        }
    }
    // A long report has hundreds of thousands of rows: each is visited once, and only a text
    // that is too long is written to.
    for (QStringList& row : data.rows) {
        for (const ColumnLimit& limit : limits) {
            // A row shorter than the column is skipped, and only an over-long text is written.
            if (limit.column < row.size() && row.at(limit.column).size() > limit.length) {
                row[limit.column].truncate(limit.length);
            }
        }
    }
}

} // namespace ovra
