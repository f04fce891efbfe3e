#pragma once

#include "receipts/ReceiptGraphics.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"

#include <QHash>
#include <QString>

namespace ovra {

// The company block: the eight objects of Section33, which also holds the logo picture Picture2.
// Each is laid out this wide from this left, and the first address line stands at this top; the
// lines below it move up over the lines the document leaves empty.
inline constexpr double kCompanyBlockLeft = 120;
inline constexpr double kCompanyBlockWidth = 5760;
inline constexpr double kCompanyBlockFirstTop = 760;
inline constexpr double kCompanyBlockLineStep = 260;
// The banner picture of Section8 (the top-of-page graphic).
inline const QString kBannerPicture = QStringLiteral("Picture1");
inline const QString kLogoPicture = QStringLiteral("Picture2");

// CRReceipt: receipts, invoices and packing lists, 11,880 twips wide on Letter paper (scaled down
// on narrower paper). In print order: the banner (Section8, hidden until a banner is chosen), the
// company block (Section33), the title (Section13), sold to, ship to and the order's numbers
// (Section3); on every page the column headings (Section22); a detail per line (Section7); after
// the last line the total (Section23), the special notes (Section31), the closing message and
// thank-you (Section28) and the fine print (Section32); the page number at the foot of each page
// (Section30).
ReportLayout receiptLayout();

// The eight company-block objects by their names, top to bottom.
const QStringList& companyBlockObjects();

// FormatCompanyAddress: the Top of each company-block line below the first address line, by the
// lines of the document's header above it that are not empty (address lines, city line, phone,
// fax, e-mail, in that order).
QHash<QString, double> companyBlockTops(const QHash<QString, QString>& header);
// Moves the lines to those Tops and makes Section33 as tall as its lowest line with text needs.
void placeCompanyBlock(ReportLayout& layout, const QHash<QString, QString>& header);

// The layout made ready for one document, before it is shown or printed, from the layout's own
// values only, so no formatting depends on an earlier one: the company block placed for its
// lines; the logo beside it, or without one the block widened over the logo's area; the banner
// band shown as tall as its banner needs, or left out.
void formatReceiptLayout(ReportLayout& layout, const ReportData& data,
                         const ReceiptGraphics& graphics);

} // namespace ovra
