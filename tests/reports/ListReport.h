/*
 * Builds a small report for other report code to use: a layout with a title page header, a Name
 * and Amount detail row and a page-number footer, and data with a chosen number of numbered rows
 * to fill it. The detail fields are named as the layout's detail fields are.
 */
#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

namespace ovra::test {

// A list of names and amounts with a title and page numbers.
inline ReportLayout listLayout() {
    ReportLayout layout;
    layout.name = "List";
    layout.width = 10800;
    ReportSection& title =
        layout.addSection("Section1", ReportBand::PageHeader, SectionRole::Title, 600);
    title.addField("Title", "ReportTitle", {0, 0, 10800, 500});
    ReportSection& line =
        layout.addSection("Section2", ReportBand::Detail, SectionRole::Plain, 300);
    line.addField("Name", "Name", {0, 0, 5000, 300});
    line.addField("Amount", "Amount", {5000, 0, 3000, 300}, Qt::AlignRight);
    layout.addSection("Section3", ReportBand::PageFooter, SectionRole::End, 300)
        .addText("PageNumber", "Page {page} of {pages}", {0, 0, 10800, 300}, Qt::AlignHCenter);
    return layout;
}

inline ReportData listData(int rows) {
    ReportData data;
    data.header.insert("ReportTitle", "Stock List");
    // The order of detailFields matches the order of the values handed to addRow below: name
    // first, then amount.
    data.detailFields = {"Name", "Amount"};
    for (int i = 1; i <= rows; ++i) {
        // Row i holds "Name i" and i times ten with two decimals, so rows = 3 gives 10.00, 20.00
        // and 30.00; rows of zero or less add no rows.
        data.addRow({QStringLiteral("Name %1").arg(i), QStringLiteral("%1.00").arg(i * 10)});
    }
    return data;
}

} // namespace ovra::test
