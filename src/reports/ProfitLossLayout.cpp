/*
 * Builds the CRProfitLoss layout in twips. The page headers are a title, a date range and a rule,
 * followed by two alternative detail sections. Their label fields are indented by level and stop
 * short of fixed amount columns, where the right-aligned amounts sit. An end footer and page
 * numbers close the layout. showProfitLossArrangement later picks one of the two detail sections
 * by name.
 */
#include "reports/ProfitLossLayout.h"

namespace ovra {

namespace {

constexpr double kWidth = 10800; // portrait Letter less half an inch on each side
constexpr double kRowHeight = 270;
constexpr double kIndent = 360;
// Holds a net income below one hundred million with its minus sign and currency symbol.
constexpr double kAmountWidth = 1700;
// The amount columns from the innermost out, their left edges.
constexpr double kAmountLeft[] = {kWidth - 3 * kAmountWidth - 200, kWidth - 2 * kAmountWidth - 100,
                                  kWidth - kAmountWidth};
// showProfitLossArrangement looks these names up, so they must stay the names the two detail
// sections are added under.
const QString kWithSubaccounts = QStringLiteral("Section4");
const QString kWithoutSubaccounts = QStringLiteral("Section5");

// A detail section whose label fields start at the given levels (field 1 first) and whose amount
// fields stand in the given columns; a label reaches to the first amount column.
void addDetailFields(ReportSection& section, const QString& suffix, int firstLabel, int lastLabel,
                     int firstAmount, int lastAmount, int firstColumn) {
    // Every label stops 100 twips short of the first amount column. With subaccounts that column
    // starts at 5500 (10800 - 3×1700 - 200), so field 2, indented 360, is 5040 wide.
    const double labelsEnd = kAmountLeft[firstColumn];
    for (int field = firstLabel; field <= lastLabel; ++field) {
        const double left = (field - firstLabel) * kIndent;
        section.addField(QStringLiteral("TestField%1").arg(field) + suffix,
                         QStringLiteral("TestField%1").arg(field),
                         {left, 0, labelsEnd - left - 100, kRowHeight});
    }
    for (int field = firstAmount; field <= lastAmount; ++field) {
        // Amounts fill consecutive columns from firstColumn. Without subaccounts, fields 5 and 6
        // land at 7300 and 9100, the outer two columns, and the innermost column at 5500 stays
        // empty.
        const double left = kAmountLeft[firstColumn + field - firstAmount];
        section.addField(QStringLiteral("TestField%1").arg(field) + suffix,
                         QStringLiteral("TestField%1").arg(field),
                         {left, 0, kAmountWidth, kRowHeight}, Qt::AlignRight);
    }
}

} // namespace

ReportLayout profitLossLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("CRProfitLoss");
    layout.width = kWidth;

    ReportSection& title = layout.addSection(QStringLiteral("Section1"), ReportBand::PageHeader,
                                             SectionRole::Title, 520);
    title
        .addField(QStringLiteral("ReportTitle"), QStringLiteral("ReportTitle"), {0, 0, kWidth, 460},
                  Qt::AlignHCenter)
        .font = {QString(), 16, true, false};

    ReportSection& range = layout.addSection(QStringLiteral("Section2"), ReportBand::PageHeader,
                                             SectionRole::Subtitle, 340);
    range
        .addField(QStringLiteral("DateRange"), QStringLiteral("DateRange"), {0, 0, kWidth, 300},
                  Qt::AlignHCenter)
        .font = {QString(), 11, true, false};

    layout
        .addSection(QStringLiteral("Section3"), ReportBand::PageHeader, SectionRole::LeftAlone, 200)
        .addLine(QStringLiteral("HeadingRule"), {0, 60}, {kWidth, 60});

    ReportSection& withSubaccounts =
        layout.addSection(kWithSubaccounts, ReportBand::Detail, SectionRole::Plain, kRowHeight);
    withSubaccounts.bold = false;
    // Labels 1 to 4 sit at 0, 360, 720 and 1080, and amounts 5 to 7 fill all three columns.
    addDetailFields(withSubaccounts, QString(), 1, 4, 5, 7, 0);

    ReportSection& without =
        layout.addSection(kWithoutSubaccounts, ReportBand::Detail, SectionRole::Plain, kRowHeight);
    without.bold = false;
    // The section starts hidden, so only the with-subaccounts arrangement shows until
    // showProfitLossArrangement is called.
    without.hidden = true;
    // The Folded suffix keeps these object names apart from the other section's, though both read
    // the same TestField sources. Labels start at field 2 with no indent and reach to 7300.
    addDetailFields(without, QStringLiteral("Folded"), 2, 4, 5, 6, 1);

    layout.addSection(QStringLiteral("Section6"), ReportBand::ReportFooter, SectionRole::End, 500)
        .addText(QStringLiteral("EndOfReport"), QStringLiteral("End of Report"),
                 {0, 200, kWidth, 300}, Qt::AlignHCenter);

    layout
        .addSection(QStringLiteral("Section7"), ReportBand::PageFooter, SectionRole::LeftAlone, 360)
        .addText(QStringLiteral("PageNumber"), QStringLiteral("Page {page} of {pages}"),
                 {0, 60, kWidth, 300}, Qt::AlignHCenter);
    return layout;
}

void showProfitLossArrangement(ReportLayout& layout, bool withSubaccounts) {
    // Whichever way the flag goes, exactly one of the two detail sections stays visible.
    layout.setSectionHidden(kWithSubaccounts, !withSubaccounts);
    layout.setSectionHidden(kWithoutSubaccounts, withSubaccounts);
}

} // namespace ovra
