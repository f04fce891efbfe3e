#pragma once

#include "reports/ReportData.h"

#include <QString>

namespace ovra {

// Cuts every text of a report's data to the length of the work-table field it is named after:
// header fields by the header table, detail fields by the detail table. Memo fields and names the
// tables lack keep their whole text.
void fitToWorkTables(ReportData& data, const QString& headerTable, const QString& detailTable);

} // namespace ovra
