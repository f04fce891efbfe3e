/*
 * Builds and looks up report designs: sections are appended to a layout and objects to a section,
 * and lookups by name walk them in order, throwing std::logic_error when a name is missing. Every
 * measure is in twips, so font sizes and paper sizes are converted from points. Sections and
 * objects live in vectors, so a reference handed back goes stale once another is added.
 */
#include "reports/ReportLayout.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ovra {

namespace {

// Twips are twentieths of a point, so a 10-point font is 200 twips.
constexpr double kTwipsPerPoint = 20;

// Serves both the const and the non-const section lookup, keeping the constness of the vector it
// is given; the first section with the name is returned, so a later duplicate is never reached.
template <typename Sections> auto& findSection(Sections& sections, const QString& name) {
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&](const auto& section) { return section.name == name; });
    if (found == sections.end()) {
        throw std::logic_error("The report layout has no section " + name.toStdString());
    }
    return *found;
}

ReportObject& addObject(ReportSection& section, const QString& name, ObjectKind kind,
                        const QString& source, const QRectF& rect, Qt::Alignment alignment) {
    ReportObject object;
    object.name = name;
    object.kind = kind;
    object.source = source;
    object.rect = rect;
    // Only a missing vertical part is filled in, and an explicit AlignTop or AlignBottom stays:
    // AlignRight becomes AlignRight | AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask)) {
        alignment |= Qt::AlignVCenter;
    }
    object.alignment = alignment;
    section.objects.push_back(std::move(object));
    // Points into the vector, so the next push_back may move what it refers to.
    return section.objects.back();
}

} // namespace

QFont ReportFont::toQFont() const {
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    // Pixel size stands in for twips because painting is done in twip units: 10 points gives 200.
    // The floor of 1 keeps a zero or tiny size a positive pixel size.
    font.setPixelSize(std::max(1, qRound(size * kTwipsPerPoint)));
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted outlines measure the same on the screen, on paper and in a PDF, so a text that
    // fits one fits all.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Latin text needs no shaping; without it no ligature joins letters, so a PDF's text is found
    // and copied as it was typed ("Coffee", not "Co" and a ligature glyph).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportObject& ReportSection::addField(const QString& name, const QString& field, const QRectF& rect,
                                      Qt::Alignment alignment) {
    return addObject(*this, name, ObjectKind::Field, field, rect, alignment);
}

ReportObject& ReportSection::addText(const QString& name, const QString& text, const QRectF& rect,
                                     Qt::Alignment alignment) {
    return addObject(*this, name, ObjectKind::Text, text, rect, alignment);
}

ReportObject& ReportSection::addPicture(const QString& name, const QRectF& rect,
                                        Qt::Alignment alignment) {
    return addObject(*this, name, ObjectKind::Picture, {}, rect, alignment);
}

ReportObject& ReportSection::addLine(const QString& name, const QPointF& from, const QPointF& to) {
    // A line keeps its two endpoints as its rectangle's corners and has no source.
    return addObject(*this, name, ObjectKind::Line, {}, QRectF(from, to), Qt::AlignLeft);
}

ReportSection& ReportLayout::addSection(const QString& sectionName, ReportBand band,
                                        SectionRole role, double height) {
    ReportSection added;
    added.name = sectionName;
    added.band = band;
    added.role = role;
    added.height = height;
    sections.push_back(std::move(added));
    return sections.back();
}

ReportSection& ReportLayout::section(const QString& sectionName) {
    return findSection(sections, sectionName);
}

const ReportSection& ReportLayout::section(const QString& sectionName) const {
    return findSection(sections, sectionName);
}

ReportObject& ReportLayout::object(const QString& objectName) {
    // Reuses the const search; casting the result back is valid here because the layout searched
    // is itself non-const.
    return const_cast<ReportObject&>(std::as_const(*this).object(objectName));
}

const ReportObject& ReportLayout::object(const QString& objectName) const {
    // Sections are searched in order and their objects in order, so when names repeat the first
    // object found wins.
    for (const ReportSection& candidate : sections) {
        for (const ReportObject& object : candidate.objects) {
            if (object.name == objectName) {
                return object;
            }
        }
    }
    throw std::logic_error("The report layout has no object " + objectName.toStdString());
}

void ReportLayout::setSectionHidden(const QString& sectionName, bool hidden) {
    section(sectionName).hidden = hidden;
}

QSizeF ReportLayout::paperSize() const {
    const QSizeF points = paper.size(QPageSize::Point);
    const QSizeF twips = points * kTwipsPerPoint;
    // The size is swapped only when the paper's own shape disagrees with the orientation: Letter
    // is 12,240 by 15,840 twips, Landscape turns it to 15,840 by 12,240 and Portrait keeps it.
    const bool turned = (orientation == QPageLayout::Landscape) != (twips.width() > twips.height());
    return turned ? twips.transposed() : twips;
}

} // namespace ovra
