#pragma once

#include "reports/ReportLayout.h"

namespace ovra {

// CRProfitLoss on portrait Letter: the title and the date range over every page, then one of two
// detail sections: with subaccounts four label levels and three amount columns, without three and
// two (the arrangement that does not apply is hidden). Section roles: title, subtitle, the two
// detail sections plain and not bold, "End of Report" as end; the rule under the date range and
// the page numbers are left alone.
ReportLayout profitLossLayout();

// Shows the detail section of the arrangement and hides the other.
void showProfitLossArrangement(ReportLayout& layout, bool withSubaccounts);

} // namespace ovra
