#include "reports/SalesLayouts.h"

#include "reports/LayoutParts.h"

namespace ovra {

namespace {

constexpr double kPortraitWidth = 10800;  // Letter less half an inch on each side
constexpr double kLandscapeWidth = 14400; // the same, turned
constexpr double kRowHeight = 280;
constexpr double kRowSize = 10;
constexpr double kHeadingSize = 10;

ColumnContent text(const LayoutColumn& column, const QString& caption) {
    return {column, caption, ObjectKind::Text};
}

ColumnContent field(const LayoutColumn& column, const QString& name) {
    return {column, name, ObjectKind::Field};
}

ReportLayout startLayout(const QString& name, QPageLayout::Orientation orientation) {
    ReportLayout layout;
    layout.name = name;
    layout.orientation = orientation;
    layout.width = orientation == QPageLayout::Landscape ? kLandscapeWidth : kPortraitWidth;
    return layout;
}

// The report's title, its subtitle and its date range, centred over the page, as Section1 to 3.
void addTitles(ReportLayout& layout) {
    addCentredField(layout, QStringLiteral("Section1"), SectionRole::Title,
                    QStringLiteral("ReportTitle"), 18);
    addCentredField(layout, QStringLiteral("Section2"), SectionRole::Subtitle,
                    QStringLiteral("ReportSubtitle"), 12);
    addCentredField(layout, QStringLiteral("Section3"), SectionRole::Subtitle,
                    QStringLiteral("DateRange"), 11);
}

// "End of Report" as the given section and the page numbers as the one after it.
void addClosing(ReportLayout& layout, int endSection) {
    addEndOfReport(layout, QStringLiteral("Section%1").arg(endSection));
    addPageNumbers(layout, QStringLiteral("Section%1").arg(endSection + 1));
}

ReportSection& addHeadings(ReportLayout& layout, const QString& sectionName,
                           const std::vector<ColumnContent>& row) {
    ReportSection& headings = addColumnRow(layout, sectionName, ReportBand::PageHeader,
                                           SectionRole::Heading, row, kHeadingSize, 340);
    headings.bold = true;
    return headings;
}

ReportSection& addRows(ReportLayout& layout, const QString& sectionName,
                       const std::vector<ColumnContent>& row) {
    ReportSection& rows = addColumnRow(layout, sectionName, ReportBand::Detail, SectionRole::Plain,
                                       row, kRowSize, kRowHeight);
    rows.bold = false;
    return rows;
}

// Where the amount columns take the room the widest totals need, the description column is
// narrow: a long description wraps onto the lines it needs and the amounts stand on its first.
void wrapDescriptions(ReportSection& rows) {
    constexpr double kFirstLineTop = 20;
    rows.growsToContent = true;
    for (ReportObject& object : rows.objects) {
        object.alignment = (object.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        object.rect.setTop(kFirstLineTop);
    }
    rows.objects.front().canGrow = true;
}

ReportSection& addTotals(ReportLayout& layout, const QString& sectionName,
                         const std::vector<ColumnContent>& row) {
    ReportSection& totals = addColumnRow(layout, sectionName, ReportBand::ReportFooter,
                                         SectionRole::Totals, row, kRowSize, 420);
    for (ReportObject& object : totals.objects) {
        object.rect.translate(0, 120);
        object.rect.setHeight(kRowHeight);
    }
    return totals;
}

} // namespace

ReportLayout salesLayout() {
    ReportLayout layout = startLayout(QStringLiteral("CRSales"), QPageLayout::Portrait);
    const LayoutColumn description{0, 6400};
    const LayoutColumn quantity{6500, 1900, Qt::AlignRight};
    const LayoutColumn sales{8500, 2300, Qt::AlignRight};
    addTitles(layout);
    layout.section(QStringLiteral("Section3")).bold = false;
    addHeadings(layout, QStringLiteral("Section4"),
                {text(description, QStringLiteral("Description")),
                 text(quantity, QStringLiteral("Quantity")), text(sales, QStringLiteral("Sales"))});
    addHeadingRule(layout, QStringLiteral("Section5"));
    addRows(layout, QStringLiteral("Section6"),
            {field(description, QStringLiteral("LineDescription")),
             field(quantity, QStringLiteral("Quantity")), field(sales, QStringLiteral("Sales"))});
    ReportSection& totals = addTotals(layout, QStringLiteral("Section7"),
                                      {text(description, QStringLiteral("Totals")),
                                       field(quantity, QStringLiteral("TotalQuantity")),
                                       field(sales, QStringLiteral("TotalSales"))});
    totals.height += 2 * kRowHeight;
    const LayoutColumn charges{0, 6400};
    totals.addField(QStringLiteral("TotalShipping"), QStringLiteral("TotalShipping"),
                    charges.cell(120 + kRowHeight, kRowHeight));
    totals.addField(QStringLiteral("TotalTax"), QStringLiteral("TotalTax"),
                    charges.cell(120 + 2 * kRowHeight, kRowHeight));
    addClosing(layout, 8);
    return layout;
}

ReportLayout salesByMonthLayout() {
    ReportLayout layout = startLayout(QStringLiteral("CRSalesByMonth"), QPageLayout::Landscape);
    // Twelve months of totals up to ten thousand million cannot stand side by side at full size
    // on the page: the month columns take all the width the descriptions can spare, and the
    // renderer makes the widest amounts smaller to fit them. The descriptions keep the room of a
    // style's name of about fifteen letters and its number on one line. Each column keeps a gap
    // on its left, so that an amount shrunk to its whole box never runs into its neighbour's.
    constexpr double kLabelWidth = 1850;
    constexpr double kMonthGap = 40;
    constexpr double kMonthPitch = (kLandscapeWidth - kLabelWidth) / 12;
    const LayoutColumn label{0, kLabelWidth};
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<ColumnContent> headings{field(label, QStringLiteral("ColumnHeading"))};
    std::vector<ColumnContent> rows{field(label, QStringLiteral("Description"))};
    std::vector<ColumnContent> totals{text(label, QStringLiteral("Totals"))};
    double left = kLabelWidth;
    for (const char* month : months) {
        const LayoutColumn column{left + kMonthGap, kMonthPitch - kMonthGap, Qt::AlignRight};
        headings.push_back(text(column, QLatin1String(month)));
        rows.push_back(field(column, QLatin1String(month) + QStringLiteral("Text")));
        totals.push_back(field(column, QLatin1String(month) + QStringLiteral("Total")));
        left += kMonthPitch;
    }
    addTitles(layout);
    for (const char* name : {"Section1", "Section2", "Section3"}) {
        layout.section(QLatin1String(name)).bold = true;
    }
    addHeadings(layout, QStringLiteral("Section4"), headings);
    addHeadingRule(layout, QStringLiteral("Section5"));
    ReportSection& detail = addRows(layout, QStringLiteral("Section6"), rows);
    detail.objects.front().font.size = 9;
    wrapDescriptions(detail);
    addTotals(layout, QStringLiteral("Section7"), totals).bold = false;
    addClosing(layout, 8);
    layout.section(QStringLiteral("Section8")).bold = true;
    return layout;
}

ReportLayout salesByYearLayout() {
    ReportLayout layout = startLayout(QStringLiteral("CRSalesByYear"), QPageLayout::Portrait);
    // Each year column holds a total below one hundred million with its sign and currency
    // symbol, and a row's sum below one thousand million, at full size; the descriptions take
    // the width that is left.
    constexpr double kYearWidth = 1700;
    constexpr double kYearPitch = kYearWidth + 60;
    const LayoutColumn label{0, kPortraitWidth - 5 * kYearPitch};
    std::vector<ColumnContent> headings{field(label, QStringLiteral("ColumnHeading"))};
    std::vector<ColumnContent> rows{field(label, QStringLiteral("Description"))};
    std::vector<ColumnContent> totals{text(label, QStringLiteral("Totals"))};
    for (int year = 1; year <= 5; ++year) {
        const LayoutColumn column{kPortraitWidth - (6 - year) * kYearPitch + 60, kYearWidth,
                                  Qt::AlignRight};
        headings.push_back(field(column, QStringLiteral("Year%1").arg(year)));
        rows.push_back(field(column, QStringLiteral("Year%1Text").arg(year)));
        totals.push_back(field(column, QStringLiteral("Year%1Total").arg(year)));
    }
    addTitles(layout);
    addHeadings(layout, QStringLiteral("Section4"), headings);
    addHeadingRule(layout, QStringLiteral("Section5"));
    wrapDescriptions(addRows(layout, QStringLiteral("Section6"), rows));
    addTotals(layout, QStringLiteral("Section7"), totals);
    addClosing(layout, 8);
    return layout;
}

ReportLayout customersLayout() {
    ReportLayout layout = startLayout(QStringLiteral("CRCustomer"), QPageLayout::Portrait);
    const LayoutColumn date{0, 3000};
    const LayoutColumn order{3100, 1200};
    const LayoutColumn customer{4400, 4600};
    const LayoutColumn amount{9100, 1700, Qt::AlignRight};
    addTitles(layout);
    addHeadings(layout, QStringLiteral("Section4"),
                {text(date, QStringLiteral("Order Date")), text(order, QStringLiteral("Order #")),
                 text(customer, QStringLiteral("Customer")),
                 text(amount, QStringLiteral("Amount"))});
    addHeadingRule(layout, QStringLiteral("Section5"));
    ReportSection& rows = addRows(layout, QStringLiteral("Section6"),
                                  {field(date, QStringLiteral("DateOrText")),
                                   field(order, QStringLiteral("OrderNumber")),
                                   field(customer, QStringLiteral("Customer")),
                                   field(amount, QStringLiteral("OrderAmount"))});
    // The rows after the last order carry the total amount and the counts in the date field; they
    // stand as a block under the amounts, right-aligned with them.
    const QString orderNumber = QStringLiteral("OrderNumber");
    rows.objects.front().onlyWhere = ReportObject::RowTest{orderNumber, true};
    ReportObject& totals = rows.addField(
        QStringLiteral("TotalsText"), QStringLiteral("DateOrText"),
        QRectF(customer.left, 0, amount.left + amount.width - customer.left, kRowHeight),
        Qt::AlignRight);
    totals.font.size = kRowSize;
    totals.onlyWhere = ReportObject::RowTest{orderNumber, false};
    addClosing(layout, 7);
    return layout;
}

ReportLayout receivablesLayout() {
    ReportLayout layout = startLayout(QStringLiteral("CRReceivables"), QPageLayout::Landscape);
    const LayoutColumn date{0, 1400};
    const LayoutColumn days{1400, 800, Qt::AlignRight};
    const LayoutColumn order{2400, 1200};
    const LayoutColumn invoice{3700, 1500};
    const LayoutColumn customer{5300, 4400};
    const LayoutColumn amount{9800, 1700, Qt::AlignRight};
    const LayoutColumn notes{11600, 2800};
    addCentredField(layout, QStringLiteral("Section1"), SectionRole::Title,
                    QStringLiteral("ReportTitle"), 18);
    addCentredField(layout, QStringLiteral("Section2"), SectionRole::Subtitle,
                    QStringLiteral("DateRange"), 11);
    addHeadings(layout, QStringLiteral("Section3"),
                {text(date, QStringLiteral("Order Date")), text(days, QStringLiteral("Days")),
                 text(order, QStringLiteral("Order #")), text(invoice, QStringLiteral("Invoice #")),
                 text(customer, QStringLiteral("Customer")), text(amount, QStringLiteral("Amount")),
                 text(notes, QStringLiteral("Notes"))});
    addHeadingRule(layout, QStringLiteral("Section4"));
    ReportSection& rows = addRows(
        layout, QStringLiteral("Section5"),
        {field(date, QStringLiteral("OrderDate")), field(days, QStringLiteral("DaysOld")),
         field(order, QStringLiteral("OrderNumber")),
         field(invoice, QStringLiteral("InvoiceNumber")),
         field(customer, QStringLiteral("Customer")), field(amount, QStringLiteral("Amount"))});
    // The PO number on a line of its own under the customer, and the notes beside the amount,
    // take the room they need; a row without either keeps one line.
    rows.growsToContent = true;
    ReportObject& poNumber = rows.addField(QStringLiteral("PONumber"), QStringLiteral("PONumber"),
                                           customer.cell(kRowHeight, 0), Qt::AlignTop);
    ReportObject& notesText = rows.addField(QStringLiteral("Notes"), QStringLiteral("Notes"),
                                            notes.cell(0, kRowHeight), Qt::AlignTop);
    for (ReportObject* grows : {&poNumber, &notesText}) {
        grows->canGrow = true;
        grows->font.size = kRowSize;
    }
    addTotals(layout, QStringLiteral("Section6"),
              {field(LayoutColumn{0, 9700}, QStringLiteral("TotalLine")),
               field(amount, QStringLiteral("Total"))});
    addClosing(layout, 7);
    return layout;
}

} // namespace ovra
