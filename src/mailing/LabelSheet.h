#pragma once

#include "mailing/LabelRows.h"
#include "mailing/LabelStocks.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ZoomSteps.h"

#include <QString>
#include <vector>

namespace ovra {

// One step of the label preview's print offset moves the labels 0.05 inch.
inline constexpr double kPrintOffsetStepTwips = 72;
// The entry of the print offset box that moves nothing.
inline constexpr int kNoPrintOffsetIndex = 10;

// The label preview's zoom: 90 percent when it opens, in steps of 20 from 10 to 300.
inline constexpr int kLabelPreviewFirstZoom = 90;
inline constexpr ZoomSteps kLabelPreviewZoom{20, 10, 300};

// An entry of the print offset box: its text and its steps, positive upwards.
struct PrintOffsetEntry {
    QString text;
    int steps = 0;
};
// "Up .50 Inches" (10 steps) down to "Up .05 Inches", "Adjust Print 0", "Down .05 Inches" to
// "Down .50 Inches" (-10 steps): 21 entries.
std::vector<PrintOffsetEntry> printOffsetEntries();

// The label sheet as a report layout: one label per data row in the stock's grid, its lines in
// the address area in the label font, every label moved up by the print offset (twips; down
// when negative).
ReportLayout labelSheetLayout(const LabelStock& stock, const ReportFont& font,
                              double printOffsetTwips);
// The least size, in points, at which a label's lines still read.
inline constexpr double kReadableLabelSize = 6;
// How many labels of the sheet print their lines below the given size: the renderer draws a
// block too large for its address area smaller, whole, rather than cut a line.
int labelsPrintedBelow(const ReportLayout& sheet, const ReportData& data, double points);

// The sheet's data: one row per label, the work table's fields and the address block the sheet
// prints, its lines that are not empty, the last one the city line as stored.
ReportData labelSheetData(const std::vector<LabelRow>& rows);

} // namespace ovra
