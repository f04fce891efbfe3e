#pragma once

#include "reports/ReportData.h"

#include <QString>
#include <vector>

namespace ovra {

// Cuts the texts of a report's data to the length of the work-table field each is named after, as
// the report's boxes are laid out for: header fields by the header table, detail fields by the
// detail table. The lengths are those of the texts users type (names, descriptions, notes); the
// figures the program makes (sums, totals, amounts, counts), named in `figures`, keep every
// character at any value the program stores, and the renderer draws them smaller where their box
// is narrow. Memo fields and names the tables lack keep their whole text too.
// Made rows (ReportData::madeRows) are left to their maker, which cuts each text as it makes it.
void fitToWorkTables(ReportData& data, const QString& headerTable, const QString& detailTable,
                     const QStringList& figures);

// The length each of the fields holds in the work table, 0 for no limit (and for the figures, as
// above): what a maker of rows cuts its texts to.
std::vector<int> workTableLengths(const QString& detailTable, const QStringList& fields,
                                  const QStringList& figures = {});

} // namespace ovra
