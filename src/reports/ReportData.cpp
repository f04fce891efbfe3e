#include "reports/ReportData.h"

namespace ovra {

QString ReportData::value(qsizetype row, const QString& field) const {
    const qsizetype column = detailFields.indexOf(field);
    if (column < 0 || row < 0 || row >= rows.size() || column >= rows[row].size()) {
        return {};
    }
    return rows[row][column];
}

QString ReportData::fieldText(const QString& field, qsizetype row) const {
    if (row >= 0 && detailFields.contains(field)) {
        return value(row, field);
    }
    return header.value(field);
}

} // namespace ovra
