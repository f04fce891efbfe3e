/*
 * Makes the screenshots of the report windows. Menu-run reports are grabbed in the main window.
 * The transactions list first turns on notes and asks for its printable form. The export progress
 * is captured from inside its own work callback while exec is running.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"
#include "reports/ui/PageProgressDialog.h"

#include <QCheckBox>
#include <QPushButton>

OVRA_PICTURE(inventoryReport, "inventory-report.png") {
    session.run(QStringLiteral("mnuInventoryReport"));
    return session.grabMainWindow();
}

OVRA_PICTURE(profitLossReport, "profit-loss-report.png") {
    session.run(QStringLiteral("mnuProfitLoss"));
    return session.grabMainWindow();
}

// The transactions window's expenses with their notes, handed to the printable list over it.
OVRA_PICTURE(accountTransactionList, "account-transaction-list.png") {
    session.run(QStringLiteral("mnuAccountTransactions"));
    session.mainWindow().findChild<QCheckBox*>(QStringLiteral("chkShowNotes"))->click();
    session.mainWindow().findChild<QPushButton*>(QStringLiteral("cmdPrintableReport"))->click();
    return session.grabMainWindow();
}

// A long report's PDF export under way.
OVRA_PICTURE(pageProgress, "page-progress.png") {
    QImage image;
    // The callback reads this pointer, so it is set before exec starts the work.
    ovra::PageProgressDialog* shown = nullptr;
    ovra::PageProgressDialog progress(
        QStringLiteral("Export PDF"),
        [&](const ovra::PageProgress& pageDone) {
            // Reports 5,120 of 22,468 pages done, about 23%, so the bar is partway when grabbed.
            pageDone(5'120, 22'468);
            image = shown->grab().toImage();
        },
        &session.mainWindow());
    shown = &progress;
    // Blocks until the callback returns; by then the image has been filled.
    progress.exec();
    return image;
}
