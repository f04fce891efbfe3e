#include "reports/ReportRenderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ovra {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
constexpr double kUnbounded = 1e9;

QString textOf(const ReportObject& object, const ReportData& data, qsizetype row, int pageNumber,
               int pageCount) {
    if (object.kind == ObjectKind::Field) {
        return data.fieldText(object.source, row);
    }
    if (!object.source.contains(QLatin1Char('{'))) {
        return object.source;
    }
    QString text = object.source;
    text.replace(QLatin1String("{pages}"), QString::number(pageCount));
    text.replace(QLatin1String("{page}"), QString::number(pageNumber));
    return text;
}

QRectF alignedPictureRect(const QImage& picture, const QRectF& box, Qt::Alignment alignment) {
    const QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    double x = box.left();
    if (alignment & Qt::AlignRight) {
        x = box.right() - size.width();
    } else if (alignment & Qt::AlignHCenter) {
        x = box.left() + (box.width() - size.width()) / 2;
    }
    double y = box.top();
    if (alignment & Qt::AlignBottom) {
        y = box.bottom() - size.height();
    } else if (alignment & Qt::AlignVCenter) {
        y = box.top() + (box.height() - size.height()) / 2;
    }
    return QRectF(QPointF(x, y), size);
}

// The room a text takes in the font: a single line's advance and height, or the block of a text
// whose line breaks start new lines.
QSizeF textExtent(const QFontMetricsF& metrics, const ReportObject& object, const QString& text) {
    if (object.keepsLineBreaks) {
        return metrics
            .boundingRect(QRectF(0, 0, kUnbounded, kUnbounded), int(object.alignment), text)
            .size();
    }
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QSizeF textExtent(const QFont& font, const ReportObject& object, const QString& text) {
    return textExtent(QFontMetricsF(font), object, text);
}

// A single line fits by its width alone: the layouts give many a box lower than the line of a face
// with taller ascent or descent, and such a line is drawn past its box, never smaller. A block of
// lines must also keep within its box's height, or its last lines would run into what is below.
bool fitsIn(const QSizeF& extent, const QRectF& box, const ReportObject& object) {
    return extent.width() <= box.width() &&
           (!object.keepsLineBreaks || extent.height() <= box.height());
}

// Arial's ascent and descent as parts of its size: the layouts were drawn for Arial, so each
// single line is placed on the baseline Arial's line would have in its box, whatever face draws it.
constexpr double kLaidOutAscent = 1854.0 / 2048;
constexpr double kLaidOutDescent = 434.0 / 2048;

// The rectangle a single line is drawn in, from its top: the box's width, the font's own line
// height, placed so that the baseline falls where Arial's would. Ascent and descent taller than
// Arial's stand out of the box rather than being cut or moving the line off its row.
QRectF lineRect(const QFont& font, const QFontMetricsF& metrics, const QRectF& box,
                Qt::Alignment alignment) {
    const double ascent = kLaidOutAscent * font.pixelSize();
    const double descent = kLaidOutDescent * font.pixelSize();
    double baseline = box.top() + (box.height() - ascent - descent) / 2 + ascent;
    if (alignment & Qt::AlignTop) {
        baseline = box.top() + ascent;
    } else if (alignment & Qt::AlignBottom) {
        baseline = box.bottom() - descent;
    }
    return {box.left(), baseline - metrics.ascent(), box.width(),
            metrics.ascent() + metrics.descent()};
}

// The objects' fonts and their measures for one painting, each made once: making a font and
// finding its glyphs for every text took as long as drawing the text.
class ObjectFonts {
public:
    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };

    const Font& of(const ReportObject& object) {
        auto found = fonts_.find(&object);
        if (found == fonts_.end()) {
            QFont font = object.font.toQFont();
            found = fonts_.insert(&object, {font, QFontMetricsF(font)});
        }
        return found.value();
    }

private:
    QHash<const ReportObject*, Font> fonts_;
};

void paintText(QPainter& painter, ObjectFonts& fonts, const ReportObject& object, const QRectF& box,
               const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    const ObjectFonts::Font& own = fonts.of(object);
    painter.setPen(object.colour);
    int flags = int(object.alignment);
    if (object.canGrow) {
        painter.setFont(own.font);
        flags |= Qt::TextWordWrap;
        // Its first line stands on the baseline of the single lines beside it.
        QRectF lines = box;
        if (object.alignment & Qt::AlignTop) {
            lines.translate(0, kLaidOutAscent * own.font.pixelSize() - own.metrics.ascent());
        }
        // The row holds the first line in the layout's box, as it holds the single lines beside
        // it, so a face with a taller line stands out of the box's bottom rather than being cut;
        // only a word wider than the box is cut, at its sides.
        const QRectF needed = own.metrics.boundingRect(lines, flags, text);
        lines.setBottom(std::max(lines.bottom(), needed.bottom()));
        // A text that fits is drawn without a clip, which keeps a PDF small.
        if (lines.contains(needed)) {
            flags |= Qt::TextDontClip;
        }
        painter.drawText(lines, flags, text);
        return;
    }
    // Nearly every text fits in its own font; only one that does not is measured again.
    QFont font = own.font;
    bool fits = fitsIn(textExtent(own.metrics, object, text), box, object);
    if (!fits) {
        font = fittedFont(object, box, text);
        fits = fitsIn(textExtent(font, object, text), box, object);
    }
    painter.setFont(font);
    // Only a text that could not be made small enough is cut off, at its box's sides.
    const int clipping = fits ? Qt::TextDontClip : 0;
    if (object.keepsLineBreaks) {
        painter.drawText(box, flags | clipping, text);
        return;
    }
    const QFontMetricsF metrics =
        font.pixelSize() == own.font.pixelSize() ? own.metrics : QFontMetricsF(font);
    flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(lineRect(font, metrics, box, object.alignment), flags | clipping, text);
}

bool printsOnRow(const ReportObject& object, const ReportData& data, qsizetype row) {
    if (!object.visible) {
        return false;
    }
    if (!object.onlyWhere) {
        return true;
    }
    return data.fieldText(object.onlyWhere->field, row).isEmpty() != object.onlyWhere->filled;
}

void paintObject(QPainter& painter, ObjectFonts& fonts, const ReportObject& object, double growth,
                 const QString& text) {
    QRectF box = object.rect;
    if (object.canGrow) {
        box.setBottom(box.bottom() + growth);
    }
    switch (object.kind) {
    case ObjectKind::Field:
    case ObjectKind::Text:
        paintText(painter, fonts, object, box, text);
        break;
    case ObjectKind::Picture:
        if (!object.picture.isNull()) {
            painter.drawImage(alignedPictureRect(object.picture, box, object.alignment),
                              object.picture);
        }
        break;
    case ObjectKind::Line:
        painter.setPen(QPen(object.colour, object.lineWidth));
        painter.drawLine(box.topLeft(), box.bottomRight());
        break;
    }
}

} // namespace

QFont fittedFont(const ReportObject& object, const QRectF& box, const QString& text) {
    QFont font = object.font.toQFont();
    if (object.canGrow || text.isEmpty()) {
        return font;
    }
    // Outline metrics scale almost in proportion to the size, so one step lands close; the loop
    // takes the last pixels off where rounding left the text a hair too wide.
    for (int pixels = font.pixelSize(); pixels > 1;) {
        const QSizeF extent = textExtent(font, object, text);
        if (fitsIn(extent, box, object)) {
            break;
        }
        double scale = box.width() / extent.width();
        if (object.keepsLineBreaks) {
            scale = std::min(scale, box.height() / extent.height());
        }
        pixels = std::clamp(int(pixels * scale), 1, pixels - 1);
        font.setPixelSize(pixels);
    }
    return font;
}

namespace {

// Pages laid out for one paper serve another of the same size, whatever its name.
bool samePaper(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

void paintPage(QPainter& painter, ObjectFonts& fonts, const ReportLayout& layout,
               const ReportData& data, const LaidOutPages& pages, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= int(pages.size())) {
        return;
    }
    const ReportPage& page = pages[std::size_t(pageIndex)];
    for (const PlacedBand& band : page.bands) {
        const ReportSection& section = layout.sections[std::size_t(band.section)];
        painter.save();
        painter.translate(band.position);
        painter.scale(page.scale, page.scale);
        const double growth = band.height - section.height;
        for (const ReportObject& object : section.objects) {
            if (printsOnRow(object, data, band.row)) {
                paintObject(painter, fonts, object, growth,
                            textOf(object, data, band.row, pageIndex + 1, int(pages.size())));
            }
        }
        painter.restore();
    }
}

} // namespace

void paintReportPage(QPainter& painter, const ReportLayout& layout, const ReportData& data,
                     const LaidOutPages& pages, int pageIndex) {
    ObjectFonts fonts;
    paintPage(painter, fonts, layout, data, pages, pageIndex);
}

int renderReport(const ReportLayout& layout, const ReportData& data, QPagedPaintDevice& device,
                 const PageJob& job) {
    const QPageLayout pageLayout = device.pageLayout();
    const QSizeF paper = pageLayout.fullRect(QPageLayout::Point).size() * kTwipsPerPoint;
    LaidOutPages ownPages;
    // Pages laid out for the same paper are taken as they are: a long report's pages hold as
    // much memory again.
    const bool laidOutHere = job.laidOut && samePaper(paper, layout.paperSize());
    if (!laidOutHere) {
        ownPages = paginate(layout, data, paper);
    }
    const LaidOutPages& pages = laidOutHere ? *job.laidOut : ownPages;
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    // The painter starts at the corner of the device's paint rectangle; the pages are laid out
    // from the paper's corner.
    const QPoint paintOrigin = pageLayout.paintRectPixels(device.logicalDpiX()).topLeft();
    painter.translate(-paintOrigin);
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
    ObjectFonts fonts;
    const int count = int(pages.size());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !device.newPage()) {
            return index;
        }
        paintPage(painter, fonts, layout, data, pages, index);
        if (job.progress && !job.progress(index + 1, count)) {
            painter.end();
            return index + 1;
        }
    }
    painter.end();
    return count;
}

QImage reportPageImage(const ReportLayout& layout, const ReportData& data, int pageIndex,
                       double dotsPerInch) {
    const QSizeF paper = layout.paperSize();
    const LaidOutPages pages = paginate(layout, data, paper);
    const double scale = dotsPerInch / kTwipsPerInch;
    QImage image((paper * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintReportPage(painter, layout, data, pages, std::clamp(pageIndex, 0, int(pages.size()) - 1));
    return image;
}

} // namespace ovra
