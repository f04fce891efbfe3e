#include "PictureRegistry.h"
#include "PictureSession.h"
#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "receipts/PictureFile.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ReceiptGraphics.h"
#include "receipts/ReceiptLayout.h"
#include "receipts/ui/CustomizeReceiptDialog.h"
#include "receipts/ui/PrintReceiptsDialog.h"
#include "receipts/ui/ReceiptOptionsDialog.h"
#include "receipts/ui/SelectGraphicDialog.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStyling.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

// The sample company with an address, as a business's receipts show it.
void giveTheCompanyAnAddress(ovra::AppState& state) {
    state.company().exec(QStringLiteral(
        "UPDATE Company SET Address1 = '14 Harbor Road', city = 'Portland', State = 'ME', "
        "zip = '04101', PhoneNumber = '207-555-0142', Email = 'orders@mycompany.example', "
        "Website = 'www.mycompany.example' WHERE CompanyNumber = 1"));
}

// A 96 dpi picture with a rounded emblem and the company's name, as a business draws its own.
QImage drawCompanyArt(QSize pixels, const QColor& colour, const QString& text, int pointSize) {
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int emblem = pixels.height() - 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRect(4, 4, emblem, emblem));
    painter.setBrush(Qt::white);
    painter.drawEllipse(
        QRect(4, 4, emblem, emblem).adjusted(emblem / 4, emblem / 4, -emblem / 4, -emblem / 4));
    QFont font(QStringLiteral("DejaVu Sans"), pointSize, QFont::Bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(emblem + 16, 0, pixels.width() - emblem - 16, pixels.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
    return image;
}

// The sample company's logo beside its address and its banner centred at the top of the page,
// drawn into its graphics folder and chosen in the options.
void giveTheCompanyPictures(ovra::AppState& state) {
    QDir().mkpath(state.paths.graphicsPath);
    drawCompanyArt(QSize(150, 90), QColor(0, 90, 140), QStringLiteral("MC"), 22)
        .save(state.paths.graphicsPath + QStringLiteral("logo.png"));
    drawCompanyArt(QSize(560, 64), QColor(150, 40, 30), QStringLiteral("Harbor goods since 1998"),
                   18)
        .save(state.paths.graphicsPath + QStringLiteral("banner.png"));
    state.options.nextToCompanyGraphicFile = QStringLiteral("logo.png");
    state.options.isNextToCompanyGraphicShown = true;
    state.options.nextToCompanyGraphicPlacement = 0;
    state.options.topOfPageGraphicFile = QStringLiteral("banner.png");
    state.options.isTopOfPageGraphicShown = true;
    state.options.topOfPageGraphicPlacement = 2;
}

} // namespace

OVRA_PICTURE(receiptWindow, "receipt-window.png") {
    giveTheCompanyAnAddress(session.state());
    session.run(QStringLiteral("mnuPrintReceipts"));
    return session.grabMainWindow();
}

// Page 1 of the sample company's gift order, shipped to another address, with its logo and
// banner, as it prints.
OVRA_PICTURE(receipt, "receipt.png") {
    constexpr qint64 kGiftOrder = 3;
    constexpr double kDotsPerInch = 96;
    ovra::AppState& state = session.state();
    giveTheCompanyAnAddress(state);
    giveTheCompanyPictures(state);
    ovra::PictureCache pictures;
    ovra::ReportLayout layout = ovra::receiptLayout();
    const ovra::ReportData data =
        ovra::buildReceipt(state.company(), kGiftOrder, ovra::ReceiptKind::Receipt, state.options);
    ovra::applyReportFont(layout, state.options.reportFontName);
    ovra::applyReportColours(layout, state.options);
    ovra::formatReceiptLayout(
        layout, data, ovra::receiptGraphics(state.options, state.paths.graphicsPath, pictures));
    return ovra::reportPageImage(layout, data, 0, kDotsPerInch);
}

OVRA_PICTURE(showOnReceipts, "show-on-receipts.png") {
    ovra::AppState& state = session.state();
    giveTheCompanyPictures(state);
    ovra::OptionsStore store(state);
    store.saveNumberOptions();
    store.saveStringOptions();
    ovra::ReceiptOptionsDialog dialog(state, &session.mainWindow());
    return session.grab(dialog);
}

// The graphics folder dialog on the sample company's two pictures, the logo chosen, with a new
// logo waiting in the installation folder.
OVRA_PICTURE(selectGraphic, "select-graphic.png") {
    ovra::AppState& state = session.state();
    giveTheCompanyPictures(state);
    drawCompanyArt(QSize(150, 90), QColor(30, 120, 60), QStringLiteral("MC"), 22)
        .save(state.paths.installPath + QStringLiteral("new-logo.png"));
    QImage image;
    state.runDialog = [&](QDialog& dialog) {
        image = session.grab(dialog);
        return int(QDialog::Rejected);
    };
    ovra::SelectGraphic(state, QStringLiteral("logo.png"), {}, &session.mainWindow());
    return image;
}

// The print range asked for while the sample company's gift order is shown.
OVRA_PICTURE(printReceipts, "print-receipts.png") {
    ovra::AppState& state = session.state();
    state.keys.orderNumber = 3;
    ovra::PrintReceiptsDialog dialog(state, ovra::ReceiptKind::Receipt, &session.mainWindow());
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}

// A receipt made personal for the gift order: its own paid line and a note to the receiver.
OVRA_PICTURE(customizeReceipt, "customize-receipt.png") {
    ovra::CustomizeReceiptDialog dialog(session.state(), &session.mainWindow());
    dialog.load();
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPaidLine"))
        ->setText(QStringLiteral("Paid in full by check 1042 - thank you!"));
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtNotes"))
        ->setPlainText(QStringLiteral("A gift from Ruth: happy birthday, Tom!\nPlease handle the "
                                      "stoneware with care."));
    const QImage image = session.grab(dialog);
    dialog.reject();
    return image;
}
