/*
 * Appends the list-report sections to a ReportLayout, each sized in twips against the layout's
 * width, so the order of calls is the order of the sections. Each function except addHeadingRule
 * returns its section so the caller can keep adjusting it.
 */
#include "reports/LayoutParts.h"

namespace ovra {

namespace {

// The height in twips of the one-line texts in the end and page-number sections.
constexpr double kLineHeight = 300;

} // namespace

ReportSection& addCentredField(ReportLayout& layout, const QString& sectionName, SectionRole role,
                               const QString& field, double size) {
    // Twenty twips to the point plus 160 of room: a 14-point field gets a 440-twip section and a
    // field just as tall.
    const double height = size * 20 + 160;
    ReportSection& section = layout.addSection(sectionName, ReportBand::PageHeader, role, height);
    ReportObject& object =
        section.addField(field, field, {0, 0, layout.width, height}, Qt::AlignHCenter);
    object.font.size = size;
    object.font.bold = true;
    return section;
}

ReportSection& addColumnRow(ReportLayout& layout, const QString& sectionName, ReportBand band,
                            SectionRole role, const std::vector<ColumnContent>& row, double size,
                            double height) {
    ReportSection& section = layout.addSection(sectionName, band, role, height);
    for (const ColumnContent& content : row) {
        const QRectF cell = content.column.cell(0, height);
        // A field is named after its source. A text is named after its section and its words, so
        // the same words in two sections give two names.
        ReportObject& object =
            content.kind == ObjectKind::Field
                ? section.addField(content.source, content.source, cell, content.column.alignment)
                : section.addText(sectionName + QLatin1Char('_') + content.source, content.source,
                                  cell, content.column.alignment);
        object.font.size = size;
    }
    return section;
}

void addHeadingRule(ReportLayout& layout, const QString& sectionName) {
    layout.addSection(sectionName, ReportBand::PageHeader, SectionRole::LeftAlone, 120)
        .addLine(QStringLiteral("HeadingRule"), {0, 40}, {layout.width, 40});
}

ReportSection& addEndOfReport(ReportLayout& layout, const QString& sectionName) {
    ReportSection& end =
        layout.addSection(sectionName, ReportBand::ReportFooter, SectionRole::End, 500);
    end.bold = false;
    // The line starts 200 twips down, so its 300-twip height ends flush with the bottom of the
    // 500-twip section.
    end.addText(QStringLiteral("EndOfReport"), QStringLiteral("End of Report"),
                {0, 200, layout.width, kLineHeight}, Qt::AlignHCenter);
    return end;
}

ReportSection& addPageNumbers(ReportLayout& layout, const QString& sectionName) {
    ReportSection& footer =
        layout.addSection(sectionName, ReportBand::PageFooter, SectionRole::Plain, 360);
    footer.bold = false;
    // The line starts 60 twips down, and with its 300-twip height it fills the 360-twip footer
    // exactly.
    footer.addText(QStringLiteral("PageNumber"), QStringLiteral("Page {page} of {pages}"),
                   {0, 60, layout.width, kLineHeight}, Qt::AlignHCenter);
    return footer;
}

} // namespace ovra
