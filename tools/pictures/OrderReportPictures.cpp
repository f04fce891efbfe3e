/*
 * Pictures of the order reports and of the dialogs that come before them. Each report runs from
 * its menu command and is taken from the whole main window. The last two pictures switch
 * isSelectBeforeReports on, so the command opens a modal dialog first.
 */
#include "PictureRegistry.h"
#include "PictureSession.h"

OVRA_PICTURE(salesReport, "sales-report.png") {
    session.run(QStringLiteral("mnuSalesReport"));
    return session.grabMainWindow();
}

OVRA_PICTURE(salesByMonthReport, "sales-by-month-report.png") {
    session.run(QStringLiteral("mnuSalesByMonth"));
    return session.grabMainWindow();
}

OVRA_PICTURE(salesByYearReport, "sales-by-year-report.png") {
    session.run(QStringLiteral("mnuSalesByYear"));
    return session.grabMainWindow();
}

OVRA_PICTURE(customersReport, "customers-report.png") {
    session.run(QStringLiteral("mnuCustomerReport"));
    return session.grabMainWindow();
}

OVRA_PICTURE(receivablesReport, "receivables-report.png") {
    session.run(QStringLiteral("mnuUnpaidOrders"));
    return session.grabMainWindow();
}

OVRA_PICTURE(reportCriteriaDialog, "report-criteria-dialog.png") {
    // grabDialogOf captures the first modal dialog the command opens and answers it Rejected; a
    // null image, when no dialog opens, makes PicturesMain count a failure.
    session.state().options.isSelectBeforeReports = true;
    return session.grabDialogOf(QStringLiteral("mnuSalesReport"));
}

OVRA_PICTURE(dateRangeDialog, "date-range-dialog.png") {
    session.state().options.isSelectBeforeReports = true;
    return session.grabDialogOf(QStringLiteral("mnuUnpaidOrders"));
}
