#pragma once

#include "reports/LaidOutPages.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

#include <QSizeF>

namespace ovra {

// Lays the report out on paper of the given size (twips), without painting. The report header
// prints once at the top of the first page, the page header at the top of every page and the page
// footer at its bottom; detail sections follow in row order and are never split; the report
// footer follows the last row, on a new page when it does not fit. Hidden sections take no room.
// Under a label grid each row fills the next label. There is always at least one page.
LaidOutPages paginate(const ReportLayout& layout, const ReportData& data, const QSizeF& paperTwips);

} // namespace ovra
