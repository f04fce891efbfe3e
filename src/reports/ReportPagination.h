#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

#include <QPointF>
#include <QSizeF>
#include <vector>

namespace ovra {

// One section printed once on a page.
struct PlacedBand {
    int section = 0;    // index into the layout's sections
    qsizetype row = -1; // the data row a detail section prints; -1 for every other band
    QPointF position;   // the section's top-left corner on the paper, in twips
    double height = 0;  // in the layout's twips: the section's height, or more when it grew
};

struct ReportPage {
    // From the layout's twips to the paper's: below 1 when the layout is wider than the paper
    // between its margins, never above.
    double scale = 1;
    std::vector<PlacedBand> bands;
};

// Lays the report out on paper of the given size (twips), without painting. The report header
// prints once at the top of the first page, the page header at the top of every page and the page
// footer at its bottom; detail sections follow in row order and are never split; the report
// footer follows the last row, on a new page when it does not fit. Hidden sections take no room.
// Under a label grid each row fills the next label. There is always at least one page.
std::vector<ReportPage> paginate(const ReportLayout& layout, const ReportData& data,
                                 const QSizeF& paperTwips);

} // namespace ovra
