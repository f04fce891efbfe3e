#pragma once

#include "reports/ReportLayout.h"

namespace ovra {

// CRInventory: the inventory valuation on landscape Letter. The title repeats with the column
// headings on every page; the totals and "End of Report" follow the last item. Section roles:
// title (bold, 18), heading (bold, 11), items and page numbers plain (11, not bold), totals (11),
// end (10, not bold), and the rule under the headings left alone.
ReportLayout inventoryLayout();

} // namespace ovra
