#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPagination.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <vector>

namespace ovra {

// The pages of one report, one below the other, painted only when they come into sight: a report
// of any length shows its first page as soon as it is paginated. A few painted pages are kept for
// scrolling back.
class ReportPageArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportPageArea(QWidget* parent = nullptr);

    // Paginates the report for its paper and shows it, keeping the zoom and, where the report
    // still has it, the page.
    void setReport(ReportLayout layout, ReportData data);
    // The same for a report laid out already: `pages` are paginate() of the layout and the data on
    // the layout's paper.
    void setReport(ReportLayout layout, ReportData data, LaidOutPages pages);
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    int pageCount() const { return int(pages_.size()); }
    const LaidOutPages& laidOutPages() const { return pages_; }
    // The page at the top of the view, from 0.
    int currentPage() const { return current_; }
    void showPage(int index);

    // The pages painted since the report was set, in the order they were painted.
    const std::vector<int>& paintedPages() const { return painted_; }
    int paginationCount() const { return paginations_; }

signals:
    // The page in sight or the zoom changed.
    void placeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerTwip() const;
    QSize pageSize() const;
    int pageTop(int index) const;
    int pageAt(int contentY) const;
    const QImage& pageImage(int index);
    void updateScrollBars();

    ReportLayout layout_;
    ReportData data_;
    LaidOutPages pages_;
    int zoom_ = 100;
    int current_ = 0;
    bool isScrollingToPage_ = false;
    // Painted pages, the most recently used first.
    QList<std::pair<int, QImage>> cache_;
    std::vector<int> painted_;
    int paginations_ = 0;
};

} // namespace ovra
