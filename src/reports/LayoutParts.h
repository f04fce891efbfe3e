#pragma once

#include "reports/ReportLayout.h"

#include <QString>
#include <vector>

namespace ovra {

// A column of a list report, in twips from the left margin.
struct LayoutColumn {
    double left;
    double width;
    Qt::Alignment alignment = Qt::AlignLeft;

    QRectF cell(double top, double height) const { return QRectF(left, top, width, height); }
};

// What stands in one column of a row: a field, or a fixed text.
struct ColumnContent {
    LayoutColumn column;
    QString source;
    ObjectKind kind = ObjectKind::Field;
};

// Sections the list reports share. Each adds one section after the others and returns it; names
// of sections and objects are the caller's, so a layout names its own.

// A page-header section of one centred field across the width, in bold at the size given.
ReportSection& addCentredField(ReportLayout& layout, const QString& sectionName, SectionRole role,
                               const QString& field, double size);
// A row of texts and fields, one per column, at the size given; bold sections say so.
ReportSection& addColumnRow(ReportLayout& layout, const QString& sectionName, ReportBand band,
                            SectionRole role, const std::vector<ColumnContent>& row, double size,
                            double height);
// The rule under the column headings, left alone by the report font and colours.
void addHeadingRule(ReportLayout& layout, const QString& sectionName);
// "End of Report", centred, after the last row.
ReportSection& addEndOfReport(ReportLayout& layout, const QString& sectionName);
// "Page 1 of 3", centred at the foot of every page.
ReportSection& addPageNumbers(ReportLayout& layout, const QString& sectionName);

} // namespace ovra
