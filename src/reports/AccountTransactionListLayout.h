#pragma once

#include "reports/ReportLayout.h"

namespace ovra {

// CRAccountTran on landscape Letter: title, account and period over the column headings on every
// page, one line per list row (a notes row's notes under the payee heading), the total and
// "End of Report" after the last row. Section roles: title (bold, 18), the two subtitles (bold,
// 12), headings (bold, 11), rows and page numbers plain (11, not bold), total (bold, 11), end
// (10, not bold); the rules left alone.
ReportLayout accountTransactionListLayout();

} // namespace ovra
