#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPagination.h"

#include <QFont>
#include <QImage>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace ovra {

// The font a text is painted in within its box: the object's own, or, when a line is wider than
// the box (or a block whose line breaks start new lines is wider or taller), the same font made
// just small enough to fit, so that no text ever loses a character or a sign to its box. A line
// never shrinks for a box lower than its font's line: it is drawn on the baseline the layout gave
// it. Wrapping texts keep their font: they grow instead.
QFont fittedFont(const ReportObject& object, const QRectF& box, const QString& text);

// Paints one page of a paginated report. The painter's units must be twips from the paper's
// top-left corner; the screen, a printer and a PDF file each set their own scale.
void paintReportPage(QPainter& painter, const ReportLayout& layout, const ReportData& data,
                     const LaidOutPages& pages, int pageIndex);

// Told after each page of a print or an export, with the pages painted and the report's pages;
// false stops the job after that page.
using PageProgress = std::function<bool(int done, int total)>;

// What a long print or export may be given besides the report: the pages already laid out on the
// layout's paper (the viewer's), which are then not laid out a second time, and whom to tell how
// far it has come.
struct PageJob {
    const LaidOutPages* laidOut = nullptr;
    PageProgress progress;
};

// Paginates the report for the device's paper and paints every page on it, whatever the device's
// margins: positions are measured from the paper's corner. Returns the number of pages painted,
// fewer than the report's when the device failed or the progress stopped the job, 0 when the
// device would not start painting.
int renderReport(const ReportLayout& layout, const ReportData& data, QPagedPaintDevice& device,
                 const PageJob& job = {});

// One page on white paper as a picture of the given resolution, for pictures of documents.
QImage reportPageImage(const ReportLayout& layout, const ReportData& data, int pageIndex,
                       double dotsPerInch);

} // namespace ovra
