/*
 * Lays out the report that buildAccountTransactionList fills. Five columns run left to right, 100
 * apart, with page-header bands for the title, subtitles and headings, one detail band per list
 * row, and footer bands for the rule, total, end mark and page numbers. Each field name here
 * matches a header key or detail field the builder sets, such as ReportTitle, DateRange, TranDate
 * and TotalAmount. The layout's name is the one the builder passes to fitToWorkTables.
 */
#include "reports/AccountTransactionListLayout.h"

#include "reports/LayoutParts.h"

namespace ovra {

namespace {

constexpr double kWidth = 14400; // landscape Letter less half an inch on each side
constexpr double kRowHeight = 300;

// Column edges are date 0–900, payee 1000–4900, account 5000–8900, subaccount 9000–12200 and
// amount 12300–14400. The amount column ends exactly at kWidth, and a gap of 100 separates each
// pair of neighbours.
constexpr LayoutColumn kDate{0, 900, Qt::AlignLeft};
constexpr LayoutColumn kPayee{1000, 3900, Qt::AlignLeft};
constexpr LayoutColumn kAccount{5000, 3900, Qt::AlignLeft};
constexpr LayoutColumn kSubaccount{9000, 3200, Qt::AlignLeft};
// Holds a total below one hundred million with its minus sign and currency symbol, in bold.
constexpr LayoutColumn kAmount{12300, 2100, Qt::AlignRight};
// A notes row's notes start under the payee heading and may run on under the account's.
constexpr LayoutColumn kNotes{kPayee.left, kSubaccount.left - kPayee.left - 100, Qt::AlignLeft};

// Both subtitle bands share this shape: a 340-high page-header section holding one bold 12-point
// field, full width and centred. The caller's field name serves as both the field's name and its
// data key.
ReportSection& subtitle(ReportLayout& layout, const QString& name, const QString& field) {
    ReportSection& section =
        layout.addSection(name, ReportBand::PageHeader, SectionRole::Subtitle, 340);
    section.bold = true;
    section.size = 12;
    section.addField(field, field, {0, 0, kWidth, 320}, Qt::AlignHCenter);
    return section;
}

} // namespace

ReportLayout accountTransactionListLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("CRAccountTran");
    layout.orientation = QPageLayout::Landscape;
    layout.width = kWidth;

    ReportSection& title = layout.addSection(QStringLiteral("Section1"), ReportBand::PageHeader,
                                             SectionRole::Title, 600);
    title.bold = true;
    title.size = 18;
    title.addField(QStringLiteral("ReportTitle"), QStringLiteral("ReportTitle"),
                   {0, 0, kWidth, 560}, Qt::AlignHCenter);
    // ReportSubtitle is empty when all accounts are listed, yet this band is still added.
    subtitle(layout, QStringLiteral("Section2"), QStringLiteral("ReportSubtitle"));
    subtitle(layout, QStringLiteral("Section3"), QStringLiteral("DateRange"));

    ReportSection& headings = layout.addSection(QStringLiteral("Section4"), ReportBand::PageHeader,
                                                SectionRole::Heading, 420);
    headings.bold = true;
    headings.size = 11;
    headings.addText(QStringLiteral("DateHeading"), QStringLiteral("Date"), kDate.cell(60, 360),
                     kDate.alignment);
    // The payee heading is a field rather than fixed text because the builder takes
    // PayeeNotesHeading from the window's payee caption.
    headings.addField(QStringLiteral("PayeeNotesHeading"), QStringLiteral("PayeeNotesHeading"),
                      kPayee.cell(60, 360), kPayee.alignment);
    headings.addText(QStringLiteral("AccountHeading"), QStringLiteral("Account"),
                     kAccount.cell(60, 360), kAccount.alignment);
    headings.addText(QStringLiteral("SubaccountHeading"), QStringLiteral("Subaccount"),
                     kSubaccount.cell(60, 360), kSubaccount.alignment);
    headings.addText(QStringLiteral("AmountHeading"), QStringLiteral("Amount"),
                     kAmount.cell(60, 360), kAmount.alignment);

    addHeadingRule(layout, QStringLiteral("Section5"));

    ReportSection& row = layout.addSection(QStringLiteral("Section6"), ReportBand::Detail,
                                           SectionRole::Plain, kRowHeight);
    row.bold = false;
    row.size = 11;
    row.addField(QStringLiteral("TranDate"), QStringLiteral("TranDate"), kDate.cell(0, kRowHeight),
                 kDate.alignment);
    row.addField(QStringLiteral("Payee"), QStringLiteral("Payee"), kPayee.cell(0, kRowHeight),
                 kPayee.alignment);
    // The Notes cell runs from 1000 to 8900, covering both the payee and account cells, so a row's
    // notes and names share one band.
    row.addField(QStringLiteral("Notes"), QStringLiteral("Notes"), kNotes.cell(0, kRowHeight),
                 kNotes.alignment);
    row.addField(QStringLiteral("Account"), QStringLiteral("Account"), kAccount.cell(0, kRowHeight),
                 kAccount.alignment);
    row.addField(QStringLiteral("Subaccount"), QStringLiteral("Subaccount"),
                 kSubaccount.cell(0, kRowHeight), kSubaccount.alignment);
    row.addField(QStringLiteral("Amount"), QStringLiteral("Amount"), kAmount.cell(0, kRowHeight),
                 kAmount.alignment);

    // This footer band draws a rule at height 50 over the amount column only, from 12300 to 14400,
    // above the total.
    layout
        .addSection(QStringLiteral("Section7"), ReportBand::ReportFooter, SectionRole::LeftAlone,
                    100)
        .addLine(QStringLiteral("TotalRule"), {kAmount.left, 50}, {kWidth, 50});

    ReportSection& total = layout.addSection(QStringLiteral("Section8"), ReportBand::ReportFooter,
                                             SectionRole::Totals, 400);
    total.bold = true;
    total.size = 11;
    // "Total" is right-aligned in the subaccount column, so it ends at 12200, 100 left of the
    // amount.
    total.addText(QStringLiteral("TotalLabel"), QStringLiteral("Total"), kSubaccount.cell(40, 320),
                  Qt::AlignRight);
    total.addField(QStringLiteral("TotalAmount"), QStringLiteral("TotalAmount"),
                   kAmount.cell(40, 320), kAmount.alignment);

    addEndOfReport(layout, QStringLiteral("Section9")).size = 10;
    addPageNumbers(layout, QStringLiteral("Section10")).size = 11;
    return layout;
}

} // namespace ovra
