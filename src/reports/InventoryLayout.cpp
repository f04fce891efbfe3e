/*
 * Builds the CRInventory layout as seven sections in page order: title and headings in the page
 * header, a rule, one detail band per item, then the totals and end line in the report footer,
 * then page numbers. Headings, items and totals place their cells from the same six column
 * constants, so each column lines up down the page.
 */
#include "reports/InventoryLayout.h"

#include "reports/LayoutParts.h"

namespace ovra {

namespace {

constexpr double kWidth = 14400; // landscape Letter less half an inch on each side

// The quantity column holds any stored quantity on hand, and the value column a total value
// below one hundred million with its minus sign and currency symbol, both in the bold totals.
constexpr LayoutColumn kItem{0, 2600, Qt::AlignLeft};
// Each column starts 100 past the end of the one before it (50 before kValue), and kValue's 12300
// + 2100 ends exactly at kWidth's 14400.
constexpr LayoutColumn kStyle{2700, 3700, Qt::AlignLeft};
constexpr LayoutColumn kColor{6500, 2000, Qt::AlignLeft};
constexpr LayoutColumn kSize{8600, 1600, Qt::AlignLeft};
constexpr LayoutColumn kInventory{10300, 1950, Qt::AlignRight};
constexpr LayoutColumn kValue{12300, 2100, Qt::AlignRight};

} // namespace

ReportLayout inventoryLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("CRInventory");
    layout.orientation = QPageLayout::Landscape;
    layout.width = kWidth;

    // The title field spans the full width and is centred, 600 high inside a 700-high band.
    ReportSection& title = layout.addSection(QStringLiteral("Section1"), ReportBand::PageHeader,
                                             SectionRole::Title, 700);
    title.bold = true;
    title.size = 18;
    title.addField(QStringLiteral("ReportTitle"), QStringLiteral("ReportTitle"),
                   {0, 0, kWidth, 600}, Qt::AlignHCenter);

    ReportSection& headings = layout.addSection(QStringLiteral("Section2"), ReportBand::PageHeader,
                                                SectionRole::Heading, 360);
    headings.bold = true;
    headings.size = 11;
    // Item Number and Inventory are fixed text; the other four headings are fields, which the
    // report fills with the user's category titles and the chosen value basis.
    headings.addText(QStringLiteral("ItemNumberHeading"), QStringLiteral("Item Number"),
                     kItem.cell(0, 360), kItem.alignment);
    headings.addField(QStringLiteral("StyleTitle"), QStringLiteral("StyleTitle"),
                      kStyle.cell(0, 360), kStyle.alignment);
    headings.addField(QStringLiteral("ColorTitle"), QStringLiteral("ColorTitle"),
                      kColor.cell(0, 360), kColor.alignment);
    headings.addField(QStringLiteral("SizeTitle"), QStringLiteral("SizeTitle"), kSize.cell(0, 360),
                      kSize.alignment);
    headings.addText(QStringLiteral("InventoryHeading"), QStringLiteral("Inventory"),
                     kInventory.cell(0, 360), kInventory.alignment);
    headings.addField(QStringLiteral("ValueTitle"), QStringLiteral("ValueTitle"),
                      kValue.cell(0, 360), kValue.alignment);

    // The rule sits between the headings and the first item, ahead of the detail band.
    addHeadingRule(layout, QStringLiteral("Section3"));

    ReportSection& item =
        layout.addSection(QStringLiteral("Section4"), ReportBand::Detail, SectionRole::Plain, 300);
    item.bold = false;
    item.size = 11;
    item.addField(QStringLiteral("ItemNumber"), QStringLiteral("ItemNumber"), kItem.cell(0, 300),
                  kItem.alignment);
    item.addField(QStringLiteral("Style"), QStringLiteral("Style"), kStyle.cell(0, 300),
                  kStyle.alignment);
    item.addField(QStringLiteral("Color"), QStringLiteral("Color"), kColor.cell(0, 300),
                  kColor.alignment);
    item.addField(QStringLiteral("Size"), QStringLiteral("Size"), kSize.cell(0, 300),
                  kSize.alignment);
    item.addField(QStringLiteral("Inventory"), QStringLiteral("Inventory"), kInventory.cell(0, 300),
                  kInventory.alignment);
    item.addField(QStringLiteral("RetailValue"), QStringLiteral("RetailValue"), kValue.cell(0, 300),
                  kValue.alignment);

    ReportSection& totals = layout.addSection(QStringLiteral("Section5"), ReportBand::ReportFooter,
                                              SectionRole::Totals, 500);
    // The totals band itself is not marked bold; each of its three fields is, through the field
    // that addText and addField return. Their cells are given 140 and 320 inside a 500-high band.
    totals.size = 11;
    totals
        .addText(QStringLiteral("TotalsLabel"), QStringLiteral("Totals"), kItem.cell(140, 320),
                 kItem.alignment)
        .font.bold = true;
    totals
        .addField(QStringLiteral("TotalInventory"), QStringLiteral("TotalInventory"),
                  kInventory.cell(140, 320), kInventory.alignment)
        .font.bold = true;
    totals
        .addField(QStringLiteral("TotalValue"), QStringLiteral("TotalValue"), kValue.cell(140, 320),
                  kValue.alignment)
        .font.bold = true;

    // Both helpers return their section, so only the font size is set here.
    addEndOfReport(layout, QStringLiteral("Section6")).size = 10;
    addPageNumbers(layout, QStringLiteral("Section7")).size = 11;
    return layout;
}

} // namespace ovra
