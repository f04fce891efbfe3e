/*
 * Builds the receipt layout once and then adjusts it for each document. receiptLayout adds every
 * section with its objects at fixed twip positions, with the banner band hidden and both pictures
 * invisible. formatReceiptLayout then works on that layout in three steps: it moves the
 * company-block lines up over empty header values, puts the logo beside the block or widens the
 * block, and shows or hides the banner band. Later steps find objects and sections by the names
 * the builders gave them, so a renamed object or section must be renamed in both places.
 */
#include "receipts/ReceiptLayout.h"

#include "receipts/GraphicGeometry.h"

#include <algorithm>

namespace ovra {

namespace {

// Page width in twips, which the title and closing lines span in full.
constexpr double kWidth = 11880;
constexpr double kLineHeight = 255;
// Gap added under the lowest company-block line that has text when that section's height is set.
constexpr double kCompanyBlockBelow = 240;

// Detail columns, twips from the left margin.
struct Column {
    double left;
    double width;
    Qt::Alignment alignment;
};
// The total column holds an order total below one hundred million with its minus sign and
// currency symbol in the bold total line, and every line amount its field can hold.
constexpr Column kQuantity{360, 900, Qt::AlignRight};
constexpr Column kDescription{1440, 6120, Qt::AlignLeft};
constexpr Column kUnitPrice{7680, 1620, Qt::AlignRight};
constexpr Column kLineTotal{9420, 2100, Qt::AlignRight};
// Right edge of the detail columns, 9420 + 2100 = 11520; rules and full-width fields end here.
constexpr double kRight = kLineTotal.left + kLineTotal.width;

// Sold to, ship to and the order's numbers, side by side.
constexpr double kSoldToLeft = 360;
// Each column's left plus width stays short of the next column: sold to ends at 3720 and ship to
// at 7200, before the labels start at 7320.
constexpr double kShipToLeft = 3840;
constexpr double kAddressWidth = 3360;
constexpr double kOrderLabelLeft = 7320;
constexpr double kOrderLabelWidth = 2400;
// Labels end at 7320 + 2400 = 9720, and values run from 9840 to 11520, ending on kRight.
constexpr double kOrderValueLeft = 9840;
constexpr double kOrderValueWidth = 1680;

// Takes the column's left and width and the caller's top and height.
QRectF cell(const Column& column, double top, double height) {
    return QRectF(column.left, top, column.width, height);
}

// Returns the same object so a call can wrap addField or addText. Because bold defaults to false,
// each call also sets the weight, not only the size.
ReportObject& sized(ReportObject& object, double points, bool bold = false) {
    object.font.size = points;
    object.font.bold = bold;
    return object;
}

// Starts hidden with an invisible picture; placeBannerBand shows the band only when a banner can
// be placed, and then sets its height.
void addBanner(ReportLayout& layout) {
    ReportSection& banner = layout.addSection(QStringLiteral("Section8"), ReportBand::ReportHeader,
                                              SectionRole::LeftAlone, 2760);
    banner.hidden = true;
    banner.addPicture(kBannerPicture, QRect(QPoint(kBannerLeft, kBannerTop), kBannerArea)).visible =
        false;
}

// The logo picture stays invisible until placeLogoAndBlock gives it an image. The loop starts at
// index 1 because CompanyName, at index 0, is added above it with a larger bold font.
void addCompanyBlock(ReportLayout& layout) {
    ReportSection& block = layout.addSection(QStringLiteral("Section33"), ReportBand::ReportHeader,
                                             SectionRole::Plain, 2760);
    block.addPicture(kLogoPicture, QRect(QPoint(kLogoAreaLeftOfBlock, kLogoAreaTop), kLogoArea))
        .visible = false;
    ReportObject& name =
        sized(block.addField(QStringLiteral("CompanyName"), QStringLiteral("CompanyName"),
                             {kCompanyBlockLeft, 300, kCompanyBlockWidth, 420}, Qt::AlignLeft),
              16, true);
    name.colourRole = SectionRole::Title;
    const QStringList& lines = companyBlockObjects();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The object keeps the name Website so lookups through companyBlockObjects find it, but it
        // reads the data field WebSite.
        const QString field =
            lines[i] == QLatin1String("Website") ? QStringLiteral("WebSite") : lines[i];
        // Starting tops are 760 + 260 × (i − 1): AddressLine1 at 760, AddressLine2 at 1020, and so
        // on to Website at 2320. placeCompanyBlock replaces all of these tops except
        // AddressLine1's.
        sized(block.addField(lines[i], field,
                             {kCompanyBlockLeft,
                              kCompanyBlockFirstTop + kCompanyBlockLineStep * double(i - 1),
                              kCompanyBlockWidth, kLineHeight}),
              10);
    }
}

void addTitle(ReportLayout& layout) {
    ReportSection& title = layout.addSection(QStringLiteral("Section13"), ReportBand::ReportHeader,
                                             SectionRole::Subtitle, 720);
    sized(title.addField(QStringLiteral("ReceiptInvoiceTitle"),
                         QStringLiteral("ReceiptInvoiceTitle"), {0, 60, kWidth, 480},
                         Qt::AlignHCenter),
          16, true);
}

// Adds a bold heading at top 0 and four fields named prefix1 to prefix4 at tops 260, 520, 780 and
// 1040. Each object's name is the same as its data field's name.
void addAddressColumn(ReportSection& section, const QString& heading, const QString& fieldPrefix,
                      double left) {
    sized(section.addText(fieldPrefix + QStringLiteral("Heading"), heading,
                          {left, 0, kAddressWidth, kLineHeight}),
          10, true);
    for (int line = 1; line <= 4; ++line) {
        const QString field = fieldPrefix + QString::number(line);
        sized(section.addField(field, field,
                               {left, kCompanyBlockLineStep * line, kAddressWidth, kLineHeight}),
              10);
    }
}

// Each order number has a label and a value on the same row, 260 twips apart. The label is a field
// named with "Label" added, so its text also comes from the data.
void addOrderBlock(ReportLayout& layout) {
    ReportSection& block = layout.addSection(QStringLiteral("Section3"), ReportBand::ReportHeader,
                                             SectionRole::Plain, 1560);
    addAddressColumn(block, QStringLiteral("Sold To:"), QStringLiteral("SoldToAddressLine"),
                     kSoldToLeft);
    addAddressColumn(block, QStringLiteral("Ship To:"), QStringLiteral("ShipToAddressLine"),
                     kShipToLeft);
    const QStringList numbers{QStringLiteral("OrderNumber"), QStringLiteral("OrderDate"),
                              QStringLiteral("CustomerNumber"), QStringLiteral("InvoiceNumber"),
                              QStringLiteral("CustomerPO")};
    for (qsizetype row = 0; row < numbers.size(); ++row) {
        const double top = kCompanyBlockLineStep * double(row);
        const QString label = numbers[row] + QStringLiteral("Label");
        sized(block.addField(label, label, {kOrderLabelLeft, top, kOrderLabelWidth, kLineHeight},
                             Qt::AlignRight),
              10, true);
        sized(block.addField(numbers[row], numbers[row],
                             {kOrderValueLeft, top, kOrderValueWidth, kLineHeight}, Qt::AlignRight),
              10);
    }
}

// A page-header section, so the headings repeat on every page. Qty and Description are fixed text,
// while the unit price and total headings are fields that take their text from the data.
void addHeadings(ReportLayout& layout) {
    ReportSection& headings = layout.addSection(QStringLiteral("Section22"), ReportBand::PageHeader,
                                                SectionRole::Heading, 420);
    sized(headings.addText(QStringLiteral("QuantityHeading"), QStringLiteral("Qty"),
                           cell(kQuantity, 60, 300), kQuantity.alignment),
          10, true);
    sized(headings.addText(QStringLiteral("DescriptionHeading"), QStringLiteral("Description"),
                           cell(kDescription, 60, 300), kDescription.alignment),
          10, true);
    sized(headings.addField(QStringLiteral("UnitPriceHeading"), QStringLiteral("UnitPriceHeading"),
                            cell(kUnitPrice, 60, 300), kUnitPrice.alignment),
          10, true);
    sized(headings.addField(QStringLiteral("TotalHeading"), QStringLiteral("TotalHeading"),
                            cell(kLineTotal, 60, 300), kLineTotal.alignment),
          10, true);
    headings.addLine(QStringLiteral("HeadingRule"), {kQuantity.left, 390}, {kRight, 390});
}

// One section per order line. All four values are aligned to the top, so the numbers stay on the
// first line when a description wraps.
void addLines(ReportLayout& layout) {
    ReportSection& line =
        layout.addSection(QStringLiteral("Section7"), ReportBand::Detail, SectionRole::Plain, 270);
    line.bold = false;
    line.growsToContent = true;
    for (const auto& [field, column] :
         {std::pair{"Quantity", kQuantity}, std::pair{"ItemDescription", kDescription},
          std::pair{"UnitPrice", kUnitPrice}, std::pair{"DetailLineTotal", kLineTotal}}) {
        ReportObject& object =
            sized(line.addField(QLatin1String(field), QLatin1String(field), cell(column, 15, 240),
                                column.alignment | Qt::AlignTop),
                  10);
        // Only the description column can grow; it is picked by its left edge, 1440, which no
        // other column shares.
        object.canGrow = column.left == kDescription.left;
    }
}

// OrderTotalHeading runs from 1440 to the right edge of the unit price column, 7680 + 1620 = 9300,
// and is right-aligned so its text ends just before the total column at 9420. The notes and
// fine-print sections grow to fit their text.
void addClosing(ReportLayout& layout) {
    ReportSection& totals = layout.addSection(QStringLiteral("Section23"), ReportBand::ReportFooter,
                                              SectionRole::Totals, 540);
    totals.addLine(QStringLiteral("TotalRule"), {kUnitPrice.left, 60}, {kRight, 60});
    sized(totals.addField(
              QStringLiteral("OrderTotalHeading"), QStringLiteral("OrderTotalHeading"),
              {kDescription.left, 150, kUnitPrice.left + kUnitPrice.width - kDescription.left, 300},
              Qt::AlignRight),
          11, true);
    sized(totals.addField(QStringLiteral("OrderTotal"), QStringLiteral("OrderTotal"),
                          cell(kLineTotal, 150, 300), kLineTotal.alignment),
          11, true);

    ReportSection& notes = layout.addSection(QStringLiteral("Section31"), ReportBand::ReportFooter,
                                             SectionRole::Plain, 420);
    notes.bold = false;
    notes.growsToContent = true;
    sized(notes.addField(QStringLiteral("SpecialNotes"), QStringLiteral("SpecialNotes"),
                         {kQuantity.left, 120, kRight - kQuantity.left, 270},
                         Qt::AlignLeft | Qt::AlignTop),
          10)
        .canGrow = true;

    ReportSection& end = layout.addSection(QStringLiteral("Section28"), ReportBand::ReportFooter,
                                           SectionRole::End, 900);
    sized(end.addField(QStringLiteral("EndMessage"), QStringLiteral("EndMessage"),
                       {0, 180, kWidth, 300}, Qt::AlignHCenter),
          11, true);
    sized(end.addField(QStringLiteral("ReceiptThankYou"), QStringLiteral("ReceiptThankYou"),
                       {0, 540, kWidth, 300}, Qt::AlignHCenter),
          11, true);

    ReportSection& finePrint = layout.addSection(QStringLiteral("Section32"),
                                                 ReportBand::ReportFooter, SectionRole::Plain, 300);
    finePrint.bold = false;
    finePrint.growsToContent = true;
    sized(finePrint.addField(QStringLiteral("FinePrint"), QStringLiteral("FinePrint"),
                             {kQuantity.left, 60, kRight - kQuantity.left, 200},
                             Qt::AlignLeft | Qt::AlignTop),
          8)
        .canGrow = true;

    ReportSection& footer = layout.addSection(QStringLiteral("Section30"), ReportBand::PageFooter,
                                              SectionRole::Plain, 360);
    sized(footer.addText(QStringLiteral("PageNumber"), QStringLiteral("Page {page} of {pages}"),
                         {kQuantity.left, 90, kRight - kQuantity.left, 240}, Qt::AlignRight),
          8);
}

// Without a logo, placeLogo is given no size and the left-of-block placement. It returns the
// block's left and width, and a rectangle when a logo is placed. The image is cleared when no logo
// is placed, so nothing is left over from an earlier formatting.
void placeLogoAndBlock(ReportLayout& layout, const std::optional<ReceiptPicture>& logo) {
    const LogoPlace place = placeLogo(logo ? std::optional(logo->twips) : std::nullopt,
                                      logo ? logo->placement : kLogoLeftOfBlock,
                                      int(kCompanyBlockLeft), int(kCompanyBlockWidth));
    for (const QString& name : companyBlockObjects()) {
        QRectF& rect = layout.object(name).rect;
        rect.moveLeft(place.blockLeft);
        rect.setWidth(place.blockWidth);
    }
    ReportObject& picture = layout.object(kLogoPicture);
    picture.visible = place.logo.has_value();
    picture.picture = place.logo ? logo->image : QImage();
    if (place.logo) {
        // The renderer fits a picture into its rectangle, so the rectangle is the logo's size.
        picture.rect = *place.logo;
        // This only raises Section33's height, which placeCompanyBlock has just set from the text
        // lines. It never lowers it, so the block still fits lines that reach below the logo area.
        double& height = layout.section(QStringLiteral("Section33")).height;
        height = std::max(height, double(kLogoAreaTop + kLogoArea.height()));
    }
}

// When placeBanner returns nothing, the band and the picture are hidden and the band's height is
// left as it was. Otherwise the band ends exactly at the bottom of the picture.
void placeBannerBand(ReportLayout& layout, const std::optional<ReceiptPicture>& banner) {
    const std::optional<QRect> place =
        placeBanner(banner ? std::optional(banner->twips) : std::nullopt,
                    banner ? banner->placement : kPlacedLeft);
    ReportSection& band = layout.section(QStringLiteral("Section8"));
    ReportObject& picture = layout.object(kBannerPicture);
    band.hidden = !place;
    picture.visible = place.has_value();
    picture.picture = place ? banner->image : QImage();
    if (place) {
        picture.rect = *place;
        band.height = place->top() + place->height();
    }
}

} // namespace

// Built once, in order from top to bottom. companyBlockTops relies on this order: index 0 is
// CompanyName and index 1 is AddressLine1.
const QStringList& companyBlockObjects() {
    static const QStringList names{QStringLiteral("CompanyName"),  QStringLiteral("AddressLine1"),
                                   QStringLiteral("AddressLine2"), QStringLiteral("CityStateZip"),
                                   QStringLiteral("PhoneNumber"),  QStringLiteral("FaxNumber"),
                                   QStringLiteral("Email"),        QStringLiteral("Website")};
    return names;
}

// QMarginsF takes left, top, right and bottom, so the margins are 180 at the sides and 360 at the
// top and bottom. Within each band, the add calls set the print order of the sections.
ReportLayout receiptLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("CRReceipt");
    layout.width = kWidth;
    layout.margins = QMarginsF(180, 360, 180, 360);
    addBanner(layout);
    addCompanyBlock(layout);
    addTitle(layout);
    addOrderBlock(layout);
    addHeadings(layout);
    addLines(layout);
    addClosing(layout);
    return layout;
}

// Above[i] is the line directly above names[i + 2], and shown counts the non-empty lines from
// above[0] to above[i]. A missing key counts as empty. For example, if AddressLine1 has text and
// AddressLine2 is empty, then AddressLine2 and CityStateZip both get the top 760 + 260 × 1 = 1020,
// and CityStateZip takes the empty line's place.
QHash<QString, double> companyBlockTops(const QHash<QString, QString>& header) {
    // Each line below the first address line moves up by one step for every empty line above it.
    const QStringList above{QStringLiteral("AddressLine1"), QStringLiteral("AddressLine2"),
                            QStringLiteral("CityStateZip"), QStringLiteral("PhoneNumber"),
                            QStringLiteral("FaxNumber"),    QStringLiteral("Email")};
    const QStringList& names = companyBlockObjects();
    QHash<QString, double> tops;
    int shown = 0;
    for (qsizetype i = 0; i < above.size(); ++i) {
        shown += header.value(above[i]).isEmpty() ? 0 : 1;
        tops.insert(names[i + 2], kCompanyBlockFirstTop + kCompanyBlockLineStep * shown);
    }
    return tops;
}

// Only fields whose data value is not empty count towards the bottom. The heading text and the
// logo picture are left out. If every line is empty, the height is 0 + 240. If only the company
// name has text, the height is 300 + 420 + 240 = 960.
void placeCompanyBlock(ReportLayout& layout, const QHash<QString, QString>& header) {
    const QHash<QString, double> tops = companyBlockTops(header);
    for (auto top = tops.cbegin(); top != tops.cend(); ++top) {
        layout.object(top.key()).rect.moveTop(top.value());
    }
    double bottom = 0;
    for (const ReportObject& line : layout.section(QStringLiteral("Section33")).objects) {
        if (line.kind == ObjectKind::Field && !header.value(line.source).isEmpty()) {
            bottom = std::max(bottom, line.rect.bottom());
        }
    }
    layout.section(QStringLiteral("Section33")).height = bottom + kCompanyBlockBelow;
}

// The order of these steps matters. placeCompanyBlock sets Section33's height outright, and
// placeLogoAndBlock can only raise it afterwards; in the other order the logo's height would be
// lost.
void formatReceiptLayout(ReportLayout& layout, const ReportData& data,
                         const ReceiptGraphics& graphics) {
    placeCompanyBlock(layout, data.header);
    placeLogoAndBlock(layout, graphics.logo);
    placeBannerBand(layout, graphics.banner);
}

} // namespace ovra
