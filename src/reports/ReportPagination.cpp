/*
 * Lays a report's sections out on pages as placed bands, measuring each section's height for each
 * row without painting. BandSections sorts the visible sections' indexes by band once.
 * SectionMeasure builds font metrics for the growing texts up front, so each row only measures its
 * own text. PageFiller keeps a running y in unscaled design twips and starts new pages, adding
 * page headers at the top and footers at the bottom. Label layouts skip PageFiller and place each
 * row's detail sections in the next grid cell.
 */
#include "reports/ReportPagination.h"

#include <QFontMetricsF>
#include <algorithm>

namespace ovra {

namespace {

// A width or height that never constrains: it measures one line without wrapping, or a wrapped
// text without cutting it off.
constexpr double kUnboundedHeight = 1e9;

// Only visible texts that can grow are measured; pictures and lines never change a section's
// height.
bool growsWithText(const ReportObject& object) {
    return object.visible && object.canGrow &&
           (object.kind == ObjectKind::Field || object.kind == ObjectKind::Text);
}

// A section's height for one row: its own, or what its wrapped texts need when it grows to them.
// The layout's box holds a text's first line whatever the drawing face's line height, as it does
// for the single lines beside it; only the further lines of a wrapped text add their height. A box
// of no height (a line printed under the row only when there is one) takes all of its lines.
class SectionMeasure {
public:
    explicit SectionMeasure(const ReportSection& section) : section_(section) {
        // A section that does not grow keeps its designed height, so no metrics are built for it.
        if (!section.growsToContent) {
            return;
        }
        for (const ReportObject& object : section.objects) {
            if (growsWithText(object)) {
                const QFontMetricsF metrics(object.font.toQFont());
                // One line's height is measured from a single X at an unbounded width, in the
                // object's font and alignment.
                const double oneLine = metrics
                                           .boundingRect(QRectF(0, 0, kUnboundedHeight, 0),
                                                         int(object.alignment), QStringLiteral("X"))
                                           .height();
                // Keeps a pointer into the section's objects, so a measure must not be used after
                // that section's objects change.
                growing_.push_back({&object, metrics, oneLine});
            }
        }
    }

    double height(const ReportData& data, qsizetype row) const {
        double height = section_.height;
        for (const Growing& growing : growing_) {
            const ReportObject& object = *growing.object;
            const QString text = object.kind == ObjectKind::Field
                                     ? data.fieldText(object.source, row)
                                     : object.source;
            // An empty text needs no room beyond the designed box.
            if (text.isEmpty()) {
                continue;
            }
            const QRectF bounds =
                growing.metrics.boundingRect(QRectF(0, 0, object.rect.width(), kUnboundedHeight),
                                             int(object.alignment) | Qt::TextWordWrap, text);
            const double box = object.rect.height();
            // The box counts as the first line however short it is, and a zero-height box counts a
            // whole line. With a box of 200, a line of 240 and a wrapped height of 720, lines =
            // 200 + 480 = 680.
            const double firstLine = box > 0 ? std::min(box, growing.oneLine) : growing.oneLine;
            const double lines = firstLine + std::max(0.0, bounds.height() - growing.oneLine);
            // The space designed below the object stays below the grown text: with a section
            // height of 400, a rect from 100 to 300 and lines of 680, the height is 100 + 680 +
            // 100 = 880.
            const double below = section_.height - object.rect.bottom();
            height = std::max(height, object.rect.top() + std::max(box, lines) + below);
        }
        return height;
    }

private:
    struct Growing {
        const ReportObject* object;
        QFontMetricsF metrics;
        double oneLine;
    };
    const ReportSection& section_;
    std::vector<Growing> growing_;
};

struct BandSections {
    // Indexes into layout.sections, in design order, with hidden sections left out.
    std::vector<int> reportHeader, pageHeader, detail, reportFooter, pageFooter;

    explicit BandSections(const ReportLayout& layout) {
        for (int i = 0; i < int(layout.sections.size()); ++i) {
            const ReportSection& section = layout.sections[std::size_t(i)];
            if (section.hidden) {
                continue;
            }
            switch (section.band) {
            case ReportBand::ReportHeader:
                reportHeader.push_back(i);
                break;
            case ReportBand::PageHeader:
                pageHeader.push_back(i);
                break;
            case ReportBand::Detail:
                detail.push_back(i);
                break;
            case ReportBand::ReportFooter:
                reportFooter.push_back(i);
                break;
            case ReportBand::PageFooter:
                pageFooter.push_back(i);
                break;
            }
        }
    }
};

// Fills pages from the top of the printable area down, in the layout's twips.
class PageFiller {
public:
    PageFiller(const ReportLayout& layout, const BandSections& bands, const QSizeF& paper)
        : layout_(layout), bands_(bands) {
        const double printableWidth =
            paper.width() - layout.margins.left() - layout.margins.right();
        // Only a layout wider than the printable width is scaled down; a narrower one, or one of
        // width 0, prints at full size. A width of 12,000 on 10,800 printable twips gives a scale
        // of 0.9.
        scale_ =
            layout.width > printableWidth && layout.width > 0 ? printableWidth / layout.width : 1.0;
        origin_ = QPointF(layout.margins.left(), layout.margins.top());
        // Dividing by the scale keeps y in design twips: a page scaled by 0.9 holds 1/0.9 times as
        // much design height.
        const double printableHeight =
            (paper.height() - layout.margins.top() - layout.margins.bottom()) / scale_;
        double footerHeight = 0;
        for (const int index : bands.pageFooter) {
            footerHeight += layout.sections[std::size_t(index)].height;
        }
        // Page footers are reserved at their designed height and never grow, so the body stops
        // above them.
        bodyBottom_ = printableHeight - footerHeight;
    }

    void startFirstPage(const ReportData& data) {
        pages_.addPage(scale_);
        y_ = 0;
        for (const int index : bands_.reportHeader) {
            // Row -1 measures a section from the header data rather than from a detail row.
            place(index, -1, SectionMeasure(section(index)).height(data, -1));
        }
        placePageHeader(data);
    }

    // Places a section, first starting a new page when it does not fit on this one. A section
    // taller than a whole page is placed on a page of its own and cut off at its bottom.
    void placeFitting(int index, qsizetype row, double height, const ReportData& data) {
        // The y_ > bodyTop_ test places a section on a page whose body is still empty even when it
        // is too tall, so a tall section cannot break pages forever.
        if (y_ + height > bodyBottom_ && y_ > bodyTop_) {
            finishPage();
            // Pages of a long report hold alike many bands: each is made room for once.
            pages_.addPage(scale_, pages_.back().bands.size());
            y_ = 0;
            placePageHeader(data);
        }
        place(index, row, height);
    }

    LaidOutPages finish() {
        finishPage();
        return std::move(pages_);
    }

private:
    const ReportSection& section(int index) const { return layout_.sections[std::size_t(index)]; }

    void place(int index, qsizetype row, double height) {
        // The offset is scaled only here, so y_ and the stored height stay in design twips.
        pages_.lastPage().bands.push_back({index, row, origin_ + QPointF(0, y_ * scale_), height});
        y_ += height;
    }

    void placePageHeader(const ReportData& data) {
        for (const int index : bands_.pageHeader) {
            place(index, -1, SectionMeasure(section(index)).height(data, -1));
        }
        // Marks where this page's body starts, for the empty-body test in placeFitting.
        bodyTop_ = y_;
    }

    void finishPage() {
        // Footers start at bodyBottom_ however much room the body used, so they sit at the page's
        // bottom.
        y_ = bodyBottom_;
        for (const int index : bands_.pageFooter) {
            place(index, -1, section(index).height);
        }
    }

    const ReportLayout& layout_;
    const BandSections& bands_;
    double scale_ = 1;
    QPointF origin_;
    double bodyBottom_ = 0;
    double bodyTop_ = 0;
    double y_ = 0;
    LaidOutPages pages_;
};

LaidOutPages paginateLabels(const ReportLayout& layout, const BandSections& bands,
                            const ReportData& data) {
    const LabelGrid& grid = *layout.labels;
    // Columns and rows below 1 count as 1, so a sheet always has at least one cell.
    const qsizetype perSheet = qsizetype(std::max(1, grid.columns)) * std::max(1, grid.rows);
    std::vector<SectionMeasure> measures;
    for (const int index : bands.detail) {
        measures.emplace_back(layout.sections[std::size_t(index)]);
    }
    LaidOutPages pages;
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        // Cells fill across, then down: with 3 columns and 4 rows (12 per sheet), row 16 is cell 4
        // of the second sheet, in column 1 of grid row 1.
        const qsizetype cell = row % perSheet;
        if (cell == 0) {
            // Label sheets are never scaled, and positions are measured from the paper's corner,
            // not from the margins.
            pages.addPage(1);
        }
        const QPointF corner(
            grid.firstLabel.x() + double(cell % std::max(1, grid.columns)) * grid.pitch.width(),
            grid.firstLabel.y() + double(cell / std::max(1, grid.columns)) * grid.pitch.height() -
                grid.verticalOffset);
        double y = 0;
        for (std::size_t i = 0; i < bands.detail.size(); ++i) {
            const double height = measures[i].height(data, row);
            pages.lastPage().bands.push_back(
                {bands.detail[i], row, corner + QPointF(0, y), height});
            y += height;
        }
    }
    // With no rows a blank page is still returned, so there is always at least one page.
    if (pages.empty()) {
        pages.addPage(1);
    }
    return pages;
}

} // namespace

LaidOutPages paginate(const ReportLayout& layout, const ReportData& data,
                      const QSizeF& paperTwips) {
    const BandSections bands(layout);
    // Label grids use their own placement, so headers, footers and report bands are not placed.
    if (layout.labels) {
        return paginateLabels(layout, bands, data);
    }
    PageFiller filler(layout, bands, paperTwips);
    filler.startFirstPage(data);
    std::vector<SectionMeasure> details;
    for (const int index : bands.detail) {
        details.emplace_back(layout.sections[std::size_t(index)]);
    }
    // Each row places every detail section in order, any of which may start a new page; a section
    // is never split.
    for (qsizetype row = 0; row < data.rowCount(); ++row) {
        for (std::size_t i = 0; i < bands.detail.size(); ++i) {
            filler.placeFitting(bands.detail[i], row, details[i].height(data, row), data);
        }
    }
    // Report footers follow the last row and move to a new page when they do not fit.
    for (const int index : bands.reportFooter) {
        filler.placeFitting(
            index, -1, SectionMeasure(layout.sections[std::size_t(index)]).height(data, -1), data);
    }
    return filler.finish();
}

} // namespace ovra
