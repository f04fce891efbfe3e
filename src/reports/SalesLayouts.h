#pragma once

#include "reports/ReportLayout.h"

namespace ovra {

// The layouts of the order reports. Each repeats its title, subtitle or range and column headings
// on every page; its totals and "End of Report" follow the last row; page numbers stand at the
// foot. Title, subtitle, heading, totals and end sections take their report colours; the rows
// and page numbers are plain, and the rule under the headings is left alone.

// CRSales: description, quantity and sales on portrait Letter; totals with tax and shipping.
ReportLayout salesLayout();
// CRSalesByMonth: the row label and twelve months on landscape Letter; the months' totals.
ReportLayout salesByMonthLayout();
// CRSalesByYear: the row label and five years on portrait Letter; the years' totals.
ReportLayout salesByYearLayout();
// CRCustomer: date, order number, customer and amount on portrait Letter; its totals are rows.
ReportLayout customersLayout();
// CRReceivables: date, age, order and invoice number, customer and amount on landscape Letter,
// the PO number and notes beneath each order as long as they need; the count line and total.
ReportLayout receivablesLayout();

} // namespace ovra
