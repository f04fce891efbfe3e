#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPagination.h"
#include "reports/ZoomSteps.h"

#include <QWidget>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace ovra {

class ReportPageArea;

// CRViewer1: a report on screen. Above the pages one row holds the page navigation ("Page n of
// m"), the zoom and "Export PDF..."; a window adds its own controls at the row's right end. Only
// the pages in sight are painted. Keys: PgUp, PgDn, Home, End.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    // Shows a report, paginated once, keeping the zoom and, where it still has it, the page.
    void setReport(const ReportLayout& layout, const ReportData& data);
    // The same for a report laid out already (paginate() of the layout and the data on the
    // layout's paper).
    void setReport(const ReportLayout& layout, const ReportData& data, LaidOutPages pages);
    // Zoom in percent of the paper's real size.
    void setZoom(int percent);
    // How the zoom buttons step (10 at a time, from 10 to 400, unless a window says otherwise).
    void setZoomSteps(const ZoomSteps& steps);
    // Export PDF... is offered only while the report shown is complete.
    void setExportEnabled(bool enabled);
    int zoom() const;
    int pageCount() const;
    // The report's pages as laid out for its paper, for printing them without laying them out
    // again.
    const LaidOutPages& laidOutPages() const;
    // The page in sight, from 1.
    int currentPage() const;
    void showPage(int number);
    // Puts a window's own control at the right end of the viewer's row.
    void addToolbarWidget(QWidget* widget);

    // The pages painted (from 0) since the report was set, and how often a report was paginated.
    const std::vector<int>& paintedPages() const;
    int paginationCount() const;

signals:
    void exportPdfRequested();

private:
    QToolButton* addButton(const QString& objectName, const QString& iconName,
                           const QString& toolTip);
    // The page and zoom in the row; a button that would not move anything is disabled.
    void showPlace();

    QHBoxLayout* row_;
    ReportPageArea* pages_;
    QToolButton* cmdFirstPage_;
    QToolButton* cmdPreviousPage_;
    QToolButton* cmdNextPage_;
    QToolButton* cmdLastPage_;
    QToolButton* cmdZoomOut_;
    QToolButton* cmdZoomIn_;
    QLabel* lblPage_;
    QLabel* lblZoom_;
    QPushButton* cmdExportPdf_;
    ZoomSteps zoomSteps_;
};

} // namespace ovra
