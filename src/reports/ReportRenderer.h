#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPagination.h"

#include <QImage>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace ovra {

// Paints one page of a paginated report. The painter's units must be twips from the paper's
// top-left corner; the screen, a printer and a PDF file each set their own scale.
void paintReportPage(QPainter& painter, const ReportLayout& layout, const ReportData& data,
                     const std::vector<ReportPage>& pages, int pageIndex);

// Paginates the report for the device's paper and paints every page on it, whatever the device's
// margins: positions are measured from the paper's corner. Returns the number of pages painted,
// 0 when the device would not start painting.
int renderReport(const ReportLayout& layout, const ReportData& data, QPagedPaintDevice& device);

// One page on white paper as a picture of the given resolution, for pictures of documents.
QImage reportPageImage(const ReportLayout& layout, const ReportData& data, int pageIndex,
                       double dotsPerInch);

} // namespace ovra
