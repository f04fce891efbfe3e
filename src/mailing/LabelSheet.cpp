/*
 * Builds what label printing needs: the print offset choices, a report layout with one address
 * field per label of the stock's grid, and report data whose last column joins each label's lines.
 * It also counts the labels whose block would be shrunk below a given size. The layout's
 * AddressBlock field and the data's AddressBlock column share a name, and labelsPrintedBelow uses
 * that name to find both.
 */
#include "mailing/LabelSheet.h"

#include "core/NumberFormatting.h"
#include "reports/ReportRenderer.h"

#include <QFontMetricsF>
#include <array>

namespace ovra {

namespace {

constexpr int kOffsetSteps = 10;
constexpr double kTwipsPerPoint = 20;

// A step is five hundredths of an inch: 3 steps make 15 cents, printed with two decimals.
QString inchesText(int steps) {
    return FormatPicture(Currency::fromCents(5 * steps), QStringLiteral("#.00")) +
           QStringLiteral(" Inches");
}

} // namespace

std::vector<PrintOffsetEntry> printOffsetEntries() {
    std::vector<PrintOffsetEntry> entries;
    // 21 entries in all: Up 10 down to Up 1 with positive values, then 0, then Down 1 to Down 10
    // with negative values.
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
    // The lines that labelSheetData joins with newlines print on lines of their own.
    address.keepsLineBreaks = true;
    return layout;
}

int labelsPrintedBelow(const ReportLayout& sheet, const ReportData& data, double points) {
    const QString field = QStringLiteral("AddressBlock");
    const ReportObject& address = sheet.object(field);
    const qsizetype column = data.detailFields.indexOf(field);
    // Laying out every label's block as the renderer does took as long as the rest of the
    // preview. A block whose lines, summed from each character's advance measured once, clear
    // the address area's width with room to spare, in no more lines than its height holds, prints
    // at the label font's own size; only the others are fitted as the renderer fits them.
    constexpr double kSpare = 0.97;
    const QFontMetricsF metrics(address.font.toQFont());
    // Only codes 0 to 255 are measured. A block with any other character does not count as fitting
    // and goes to fittedFont.
    std::array<double, 256> advances{};
    for (std::size_t code = 0; code < advances.size(); ++code) {
        advances[code] = metrics.horizontalAdvance(QChar(char16_t(code)));
    }
    // How many lines the area's height holds, possibly a fraction: an area 1,440 high with a line
    // spacing of 240 holds 6.
    const double lineRoom = address.rect.height() / metrics.lineSpacing();
    const double widthRoom = address.rect.width() * kSpare;
    const auto clearlyFits = [&](const QString& block) {
        int lines = 1;
        double width = 0;
        for (const QChar character : block) {
            if (character == QLatin1Char('\n')) {
                ++lines;
                width = 0;
            } else if (character.unicode() >= advances.size()) {
                return false;
            } else {
                width += advances[character.unicode()];
            }
            // Tested after every character, so a block fails as soon as a line grows too wide or
            // one line too many begins.
            if (width > widthRoom || lines > lineRoom) {
                return false;
            }
        }
        return true;
    };
    int count = 0;
    for (const QStringList& row : data.rows) {
        const QString block = row.value(column);
        if (!clearlyFits(block) &&
            fittedFont(address, address.rect, block).pixelSize() < points * kTwipsPerPoint) {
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
            // Empty texts are left out of the block, so no empty line prints. A blank label's
            // one-blank name is not empty and stays.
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
