#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace ovra {

// Where a section prints: the report header once at the start, the page header and footer on
// every page, the detail once per row of the data, the report footer once after the last row.
enum class ReportBand { ReportHeader, PageHeader, Detail, ReportFooter, PageFooter };

// What the report font and the report colours do to a section. Title to End take the report
// colour of their name; Plain sections take the font but keep their colours; LeftAlone sections
// keep the layout's fonts and colours, and are where lines and pictures belong.
enum class SectionRole { Title, Subtitle, Heading, Totals, End, Plain, LeftAlone };

enum class ObjectKind {
    Field,   // the text of a data field: a detail row's value in a detail band, else the header's
    Text,    // literal text; "{page}" and "{pages}" become the page number and the page count
    Picture, // an image, scaled into its rectangle keeping its proportions
    Line,    // from the rectangle's top-left corner to its bottom-right one
};

struct ReportFont {
    QString family;   // empty: the application's font
    double size = 10; // points
    bool bold = false;
    bool italic = false;

    // The font for painting in twips: its pixel size is its size in twips (20 per point).
    QFont toQFont() const;
};

// One object of a section. Measures are twips (1,440 to the inch) from the section's top-left
// corner.
struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Field;
    QString source; // Field: the field's name; Text: the text
    QImage picture; // Picture: the image shown
    QRectF rect;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    ReportFont font;
    QColor colour = Qt::black;
    // The report colour of this role, in place of the section's: a company name in a plain block.
    std::optional<SectionRole> colourRole;
    // The text wraps at the object's width instead of being drawn smaller to fit it, and makes a
    // section that grows to its content as tall as the text needs.
    bool canGrow = false;
    // The text's line breaks start new lines, never wrapped: an address block of several lines
    // in one field, drawn smaller as a whole where it does not fit.
    bool keepsLineBreaks = false;
    bool visible = true;
    // The object prints only on the detail rows where this field has text (or, with filled false,
    // where it is empty): rows of one section that carry different things in the same fields.
    struct RowTest {
        QString field;
        bool filled = true;
    };
    std::optional<RowTest> onlyWhere;
    double lineWidth = 15; // Line: the pen's width in twips
};

struct ReportSection {
    QString name; // "Section1", "Section2"...
    ReportBand band = ReportBand::Detail;
    SectionRole role = SectionRole::Plain;
    // What the report font sets besides the family, where the section's role names it.
    std::optional<bool> bold;
    std::optional<double> size;
    double height = 0; // twips
    // The section grows to hold the wrapped text of its canGrow objects; otherwise the text is
    // cut off at the section's height.
    bool growsToContent = false;
    // A hidden section prints nothing and takes no room.
    bool hidden = false;
    std::vector<ReportObject> objects;

    // Adds an object and returns it (the reference holds until the next object is added). A
    // text's alignment without a vertical part centres it vertically in its rectangle.
    ReportObject& addField(const QString& name, const QString& field, const QRectF& rect,
                           Qt::Alignment alignment = Qt::AlignLeft);
    ReportObject& addText(const QString& name, const QString& text, const QRectF& rect,
                          Qt::Alignment alignment = Qt::AlignLeft);
    ReportObject& addPicture(const QString& name, const QRectF& rect,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    ReportObject& addLine(const QString& name, const QPointF& from, const QPointF& to);
};

// A sheet of labels: each row of the data fills one label, across, then down, then the next
// sheet. Measures in twips from the paper's top-left corner.
struct LabelGrid {
    int columns = 1;
    int rows = 1;
    QSizeF labelSize;
    QPointF firstLabel;        // the top-left corner of the first label
    QSizeF pitch;              // from one label's corner to the next one's, across and down
    double verticalOffset = 0; // moves every label up by this much (down when negative)
};

// One report's design: its paper, its margins and its sections in print order within each band.
// Windows may move, resize, hide or re-picture objects between displays.
struct ReportLayout {
    QString name;
    // The paper the pages are laid out on. A label sheet's is its stock's; every other layout
    // goes on the reader's paper (readersPaper), which its window sets before showing it.
    QPageSize paper = QPageSize(QPageSize::Letter);
    bool keepsItsPaper = false;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(720, 720, 720, 720); // twips
    // The width the sections are designed for, in twips. A page narrower than this between its
    // margins shows the whole report scaled down to fit.
    double width = 0;
    // With a label grid, only the detail sections print, one label per row.
    std::optional<LabelGrid> labels;
    std::vector<ReportSection> sections;

    // Adds a section after the others and returns it (the reference holds until the next section
    // is added).
    ReportSection& addSection(const QString& sectionName, ReportBand band, SectionRole role,
                              double height);

    // The named section or object; a name the layout lacks is a program error (std::logic_error).
    ReportSection& section(const QString& sectionName);
    const ReportSection& section(const QString& sectionName) const;
    ReportObject& object(const QString& objectName);
    const ReportObject& object(const QString& objectName) const;
    void setSectionHidden(const QString& sectionName, bool hidden);

    // The paper's size in twips, turned as the orientation says.
    QSizeF paperSize() const;
};

} // namespace ovra
