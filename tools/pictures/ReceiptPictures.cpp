#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptLayout.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStyling.h"

namespace {

// The sample company with an address, as a business's receipts show it.
void giveTheCompanyAnAddress(ovra::AppState& state) {
    state.company().exec(QStringLiteral(
        "UPDATE Company SET Address1 = '14 Harbor Road', city = 'Portland', State = 'ME', "
        "zip = '04101', PhoneNumber = '207-555-0142', Email = 'orders@mycompany.example', "
        "Website = 'www.mycompany.example' WHERE CompanyNumber = 1"));
}

} // namespace

OVRA_PICTURE(receiptWindow, "receipt-window.png") {
    giveTheCompanyAnAddress(session.state());
    session.run(QStringLiteral("mnuPrintReceipts"));
    return session.grabMainWindow();
}

// Page 1 of the sample company's gift order, shipped to another address, as it prints.
OVRA_PICTURE(receipt, "receipt.png") {
    constexpr qint64 kGiftOrder = 3;
    constexpr double kDotsPerInch = 96;
    ovra::AppState& state = session.state();
    giveTheCompanyAnAddress(state);
    ovra::ReportLayout layout = ovra::receiptLayout();
    const ovra::ReportData data =
        ovra::buildReceipt(state.company(), kGiftOrder, ovra::ReceiptKind::Receipt, state.options);
    ovra::applyReportFont(layout, state.options.reportFontName);
    ovra::applyReportColours(layout, state.options);
    ovra::formatReceiptLayout(layout, data, {});
    return ovra::reportPageImage(layout, data, 0, kDotsPerInch);
}
