#pragma once

#include "reports/ReportData.h"

#include <QString>
#include <vector>

namespace ovra {

// Cuts every text of a report's data to the length of the work-table field it is named after:
// header fields by the header table, detail fields by the detail table. Memo fields and names the
// tables lack keep their whole text.
// Made rows (ReportData::madeRows) are left to their maker, which cuts each text as it makes it.
void fitToWorkTables(ReportData& data, const QString& headerTable, const QString& detailTable);

// The length each of the fields holds in the work table, 0 for no limit: what a maker of rows
// cuts its texts to.
std::vector<int> workTableLengths(const QString& detailTable, const QStringList& fields);

} // namespace ovra
