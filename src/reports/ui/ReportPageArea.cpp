/*
 * Shows laid-out report pages stacked vertically with gaps in a scroll area. Each page is painted
 * into an image at the current zoom, and only the six most recently used images are kept.
 * setReport and setZoom discard the images and move back to the current page. showPage scrolls to
 * a page, scrollContentsBy works out the current page from the scroll position, and both emit
 * placeChanged when it changes.
 */
#include "reports/ui/ReportPageArea.h"

#include "reports/ReportRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace ovra {

namespace {

constexpr int kGap = 12; // pixels around and between the pages
constexpr int kCachedPages = 6;
// Report geometry is in twips, 1440 to the inch.
constexpr double kTwipsPerInch = 1440;
constexpr int kMinimumZoom = 10;
constexpr int kMaximumZoom = 400;

} // namespace

ReportPageArea::ReportPageArea(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// Paginates the data against the layout's own paper size before handing it on.
void ReportPageArea::setReport(ReportLayout layout, ReportData data) {
    LaidOutPages pages = paginate(layout, data, layout.paperSize());
    setReport(std::move(layout), std::move(data), std::move(pages));
}

// The cached images depend on the data, so they are cleared. The current page is kept if the new
// report still has it; for an empty report pageCount() - 1 is -1, which showPage clamps to 0.
void ReportPageArea::setReport(ReportLayout layout, ReportData data, LaidOutPages pages) {
    layout_ = std::move(layout);
    data_ = std::move(data);
    pages_ = std::move(pages);
    ++paginations_;
    cache_.clear();
    painted_.clear();
    updateScrollBars();
    showPage(std::min(current_, pageCount() - 1));
    viewport()->update();
}

// The zoom is clamped to 10–400 percent, and an unchanged value returns early. Otherwise the
// images, whose size depends on the zoom, are cleared and the same page is scrolled back to the
// top.
void ReportPageArea::setZoom(int percent) {
    const int zoom = std::clamp(percent, kMinimumZoom, kMaximumZoom);
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    cache_.clear();
    updateScrollBars();
    showPage(current_);
    viewport()->update();
}

void ReportPageArea::showPage(int index) {
    current_ = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // setValue calls scrollContentsBy, which would otherwise recompute current_ from the position.
    // Near the end the clamped scroll range cannot bring a page's top to the view's top, so that
    // recomputation would pick an earlier page.
    isScrollingToPage_ = true;
    // Subtracting kGap leaves the gap above the page in view; for page 0 the value is 0.
    verticalScrollBar()->setValue(pageTop(current_) - kGap);
    isScrollingToPage_ = false;
    emit placeChanged();
}

double ReportPageArea::pixelsPerTwip() const {
    // At 100% zoom and 96 DPI this is 96 / 1440 = 1/15 pixel per twip, so a 12240-twip paper width
    // shows 816 pixels wide.
    return zoom_ / 100.0 * logicalDpiX() / kTwipsPerInch;
}

QSize ReportPageArea::pageSize() const {
    const QSizeF paper = layout_.paperSize() * pixelsPerTwip();
    return QSize(std::max(1, qRound(paper.width())), std::max(1, qRound(paper.height())));
}

int ReportPageArea::pageTop(int index) const {
    // With a page height of 1056, page 2 starts at 12 + 2 × 1068 = 2148.
    return kGap + index * (pageSize().height() + kGap);
}

int ReportPageArea::pageAt(int contentY) const {
    // Subtracting half a gap moves each boundary to the middle of the gap between two pages, so a
    // point in the upper half of a gap still belongs to the page above it.
    const int index = (contentY - kGap / 2) / (pageSize().height() + kGap);
    return std::clamp(index, 0, std::max(0, pageCount() - 1));
}

void ReportPageArea::updateScrollBars() {
    const QSize page = pageSize();
    const QSize view = viewport()->size();
    const int contentHeight = kGap + pageCount() * (page.height() + kGap);
    const int contentWidth = page.width() + 2 * kGap;
    // When the content fits, the range collapses to 0 and the bar has nothing to scroll.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 20));
}

const QImage& ReportPageArea::pageImage(int index) {
    // A cache hit moves to the front, so the list stays ordered from most to least recently used.
    for (qsizetype i = 0; i < cache_.size(); ++i) {
        if (cache_[i].first == index) {
            cache_.move(i, 0);
            return cache_.front().second;
        }
    }
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the device pixel ratio, so high-DPI
    // screens get sharp pages while drawing still uses the logical pageSize.
    QImage image(pageSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        // After scaling, the report paints in twips directly.
        painter.scale(pixelsPerTwip(), pixelsPerTwip());
        paintReportPage(painter, layout_, data_, pages_, index);
    }
    painted_.push_back(index);
    cache_.prepend({index, std::move(image)});
    // Eviction from the back drops the least recently used pages first.
    while (cache_.size() > kCachedPages) {
        cache_.removeLast();
    }
    return cache_.front().second;
}

void ReportPageArea::paintEvent(QPaintEvent* /*event*/) {
    if (pages_.empty()) {
        return;
    }
    QPainter painter(viewport());
    const QSize page = pageSize();
    const int top = verticalScrollBar()->value();
    const int contentWidth = page.width() + 2 * kGap;
    // Narrow content is centred horizontally; otherwise the horizontal scroll bar moves it.
    const int left = contentWidth < viewport()->width() ? (viewport()->width() - page.width()) / 2
                                                        : kGap - horizontalScrollBar()->value();
    // Only the pages between the top and bottom edges of the view are painted, and only those are
    // rendered into images.
    const int first = pageAt(top);
    const int last = pageAt(top + viewport()->height());
    for (int index = first; index <= last; ++index) {
        const QRect place(QPoint(left, pageTop(index) - top), page);
        if (!place.intersects(viewport()->rect())) {
            continue;
        }
        // The shadow is drawn 3 pixels down and right before the page, which then covers it except
        // for its bottom and right strips.
        painter.fillRect(place.translated(3, 3), palette().shadow());
        painter.drawImage(place.topLeft(), pageImage(index));
    }
}

void ReportPageArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// showPage clamps its index, so PageDown on the last page and PageUp on the first leave the view
// in place.
void ReportPageArea::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(current_ + 1);
        break;
    case Qt::Key_PageUp:
        showPage(current_ - 1);
        break;
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// The current page is the one under the view's top edge, plus the first gap. The whole viewport is
// repainted, because paintEvent places the pages from the scroll values.
void ReportPageArea::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!isScrollingToPage_) {
        const int page = pageAt(verticalScrollBar()->value() + kGap);
        if (page != current_) {
            current_ = page;
            emit placeChanged();
        }
    }
    viewport()->update();
}

} // namespace ovra
