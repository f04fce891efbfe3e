#include "mailing/LabelSheet.h"

#include "core/NumberFormatting.h"
#include "reports/ReportRenderer.h"

namespace ovra {

namespace {

constexpr int kOffsetSteps = 10;
constexpr double kTwipsPerPoint = 20;

QString inchesText(int steps) {
    return FormatPicture(Currency::fromCents(5 * steps), QStringLiteral("#.00")) +
           QStringLiteral(" Inches");
}

} // namespace

std::vector<PrintOffsetEntry> printOffsetEntries() {
    std::vector<PrintOffsetEntry> entries;
    for (int steps = kOffsetSteps; steps >= 1; --steps) {
        entries.push_back({QStringLiteral("Up ") + inchesText(steps), steps});
    }
    entries.push_back({QStringLiteral("Adjust Print 0"), 0});
    for (int steps = 1; steps <= kOffsetSteps; ++steps) {
        entries.push_back({QStringLiteral("Down ") + inchesText(steps), -steps});
    }
    return entries;
}

ReportLayout labelSheetLayout(const LabelStock& stock, const ReportFont& font,
                              double printOffsetTwips) {
    ReportLayout layout;
    layout.name = stock.name;
    layout.paper = stock.paper;
    layout.keepsItsPaper = true;
    layout.margins = QMarginsF();
    layout.labels = LabelGrid{stock.across,     stock.down,  stock.labelSize,
                              stock.firstLabel, stock.pitch, printOffsetTwips};
    ReportSection& label = layout.addSection(QStringLiteral("Label"), ReportBand::Detail,
                                             SectionRole::LeftAlone, stock.labelSize.height());
    ReportObject& address =
        label.addField(QStringLiteral("AddressBlock"), QStringLiteral("AddressBlock"),
                       stock.addressArea, Qt::AlignLeft | Qt::AlignVCenter);
    address.font = font;
    address.keepsLineBreaks = true;
    return layout;
}

int labelsPrintedBelow(const ReportLayout& sheet, const ReportData& data, double points) {
    const QString field = QStringLiteral("AddressBlock");
    const ReportObject& address = sheet.object(field);
    const qsizetype column = data.detailFields.indexOf(field);
    int count = 0;
    for (const QStringList& row : data.rows) {
        const QFont fitted = fittedFont(address, address.rect, row.value(column));
        if (fitted.pixelSize() < points * kTwipsPerPoint) {
            ++count;
        }
    }
    return count;
}

ReportData labelSheetData(const std::vector<LabelRow>& rows) {
    ReportData data;
    data.detailFields = {QStringLiteral("NameOnLabel"), QStringLiteral("Address1"),
                         QStringLiteral("Address2"), QStringLiteral("CityStateZip"),
                         QStringLiteral("AddressBlock")};
    for (const LabelRow& row : rows) {
        QStringList lines;
        for (const QString* line :
             {&row.nameOnLabel, &row.address1, &row.address2, &row.cityStateZip}) {
            if (!line->isEmpty()) {
                lines << *line;
            }
        }
        data.addRow({row.nameOnLabel, row.address1, row.address2, row.cityStateZip,
                     lines.join(QLatin1Char('\n'))});
    }
    return data;
}

} // namespace ovra
