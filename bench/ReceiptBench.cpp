// Times the receipt window on the benchmark company with one more order of 200 lines, the newest:
// the window opened from its menu command on that order (the document built and its first page
// painted), 100 Next steps through the orders, each built and painted, and a run of 250 orders
// printed into PDF files, without pictures and again with a logo and a banner; and the document
// builder for those 250 orders beside the SQL a skilled engineer would write for what a receipt
// shows (the company, the order with its customer, invoice, ship-to and own texts, its lines with
// their items), run by the sqlite3 tool and checked to give each order the same lines.
//
// Usage: ReceiptBench   (QT_QPA_PLATFORM=offscreen runs it without a display)

#include "AnswerYes.h"
#include "BenchProgram.h"
#include "BenchTiming.h"
#include "BenchmarkCompany.h"
#include "BenchmarkDataFolder.h"
#include "SqliteTool.h"
#include "core/AppState.h"
#include "core/OptionsStore.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ui/Application.h"
#include "receipts/ReceiptDocument.h"
#include "receipts/ui/ReceiptWindow.h"
#include "reports/ui/ReportViewer.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
constexpr int kLargeOrderLines = 200;
constexpr int kNextSteps = 100;
constexpr int kRunOrders = 250;

// A picture of the kind a business puts on its documents: a coloured panel with a lighter frame
// and a diagonal, so that scaling it has something to smooth.
QImage drawPicture(QSize pixels, const QColor& colour) {
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.lighter(180), 8));
    painter.drawRect(image.rect().adjusted(8, 8, -8, -8));
    painter.drawLine(QPoint(0, pixels.height()), QPoint(pixels.width(), 0));
    return image;
}

// What a receipt shows of an order, as SQL: the company, the order with its customer, invoice,
// ship-to and own texts, and its lines with their items' style, colour and size.
QString receiptSql(qint64 orderNumber) {
    return QStringLiteral(
               "SELECT * FROM Company;\n"
               "SELECT h.OrderDate, h.PaidDate, h.OrderTotal, h.Tax, h.ShippingCharge,\n"
               " c.DisplayCustomerNumber, c.CompanyName, c.FirstName, c.LastName, c.Address1,\n"
               " c.Address2, c.city, c.State, c.zip, c.CountryNumber, Invoice.InvoiceNumber,\n"
               " Invoice.CustomerPONumber, s.CompanyName, s.FirstName, s.LastName, s.Address1,\n"
               " s.Address2, s.city, s.State, s.zip, s.CountryNumber, r.PaidLine,\n"
               " r.InvoiceTerms, r.SpecialNotes FROM OrderHeader h\n"
               " LEFT JOIN Customer c USING (CustomerNumber) LEFT JOIN Invoice USING "
               "(OrderNumber)\n"
               " LEFT JOIN OrderShipTo s USING (OrderNumber)\n"
               " LEFT JOIN ReceiptChanges r USING (OrderNumber) WHERE h.OrderNumber = %1;\n"
               "SELECT l.Quantity, l.Price, Item.DisplayItemNumber, Style.Description,\n"
               " Color.ColorNumber, Color.Description, Size.SizeNumber, Size.Description\n"
               " FROM OrderDetail l LEFT JOIN Item USING (ItemNumber)\n"
               " LEFT JOIN Style ON Style.StyleNumber = Item.StyleNumber\n"
               " LEFT JOIN Color ON Color.ColorNumber = Item.ColorNumber\n"
               " LEFT JOIN Size ON Size.SizeNumber = Item.SizeNumber\n"
               " WHERE l.OrderNumber = %1 ORDER BY l.LineNumber;\n")
        .arg(orderNumber);
}

} // namespace

int main(int argc, char** argv) {
    ovra::Application app(argc, argv);
    const ovra::bench::BenchmarkDataFolder folder;
    ovra::bench::BenchmarkCompanyOptions companyOptions;
    companyOptions.largeOrderLines = kLargeOrderLines;
    ovra::bench::BenchmarkCompany company;
    {
        auto db = ovra::Database::open(folder.companyDatabasePath());
        company = ovra::bench::fillBenchmarkCompany(*db, companyOptions);
    }

    ovra::SystemClock clock;
    ovra::bench::AnswerYes messages;
    ovra::bench::BenchProgram program(messages, clock);
    ovra::AppState& state = program.state;
    ovra::MainWindow& window = program.window;
    const auto receipts = [&window] {
        return qobject_cast<ovra::ReceiptWindow*>(window.openChild(ovra::WindowId::CRReceipt));
    };

    // The newest order, 200 lines: from the menu command to its first page on screen.
    double openMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        window.unloadOpenForms();
        openMs = std::min(openMs, ovra::bench::milliseconds([&] {
                              window.runCommand(QStringLiteral("mnuPrintReceipts"));
                              receipts()->viewer()->repaint();
                          }));
    }
    const ovra::ReportData& large = receipts()->lastData();
    std::printf("order %s, %lld rows (%d pages): window opened and first page painted %.1f ms "
                "(load %s)\n",
                qPrintable(large.header.value(QStringLiteral("OrderNumber"))),
                static_cast<long long>(large.rows.size()), receipts()->viewer()->pageCount(),
                openMs, qPrintable(ovra::bench::loadAverages()));

    // 100 Next steps from the first order of the range: each order built and its page painted.
    state.keys.orderNumber = company.firstOrderNumber;
    window.openWindow(ovra::WindowId::CRReceipt);
    auto* next = receipts()->findChild<QPushButton*>(QStringLiteral("cmdNext"));
    const double stepsMs = ovra::bench::milliseconds([&] {
        for (int step = 0; step < kNextSteps; ++step) {
            next->click();
            receipts()->viewer()->repaint();
        }
    });
    std::printf("%d Next steps: %.1f ms, %.2f ms a step (now on order %lld)\n", kNextSteps, stepsMs,
                stepsMs / kNextSteps, static_cast<long long>(state.keys.orderNumber));

    // A run of 250 orders by number, each its own print job into a PDF file.
    QTemporaryDir printed;
    int jobs = 0;
    state.openPrinter = [&](const QString&) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed.filePath(QStringLiteral("job%1.pdf").arg(jobs++)));
        return printer;
    };
    const qint64 firstPrinted = company.firstOrderNumber + 1000;
    state.runDialog = [&](QDialog& dialog) {
        dialog.findChild<QRadioButton*>(QStringLiteral("optPrint_2"))->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("txtFromOrderNumber"))
            ->setText(QString::number(firstPrinted));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtToOrderNumber"))
            ->setText(QString::number(firstPrinted + kRunOrders - 1));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        return dialog.result();
    };
    state.options.isPrintRangeAsked = true;
    state.options.printReceiptsMaximum = kRunOrders;
    const double runMs =
        ovra::bench::milliseconds([&] { window.runCommand(QStringLiteral("mnuPrint")); });
    std::printf("run of %d orders printed into %d PDF files: %.0f ms, %.1f ms an order\n",
                kRunOrders, jobs, runMs, runMs / std::max(jobs, 1));

    // The same run with a logo left of the company block and a banner scaled down into its band,
    // each decoded once for the whole run.
    QDir().mkpath(state.paths.graphicsPath);
    drawPicture(QSize(300, 150), Qt::darkBlue).save(state.paths.graphicsPath + "logo.png");
    drawPicture(QSize(1200, 240), Qt::darkRed).save(state.paths.graphicsPath + "banner.jpg");
    state.options.nextToCompanyGraphicFile = QStringLiteral("logo.png");
    state.options.isNextToCompanyGraphicShown = true;
    state.options.nextToCompanyGraphicPlacement = 0;
    state.options.topOfPageGraphicFile = QStringLiteral("banner.jpg");
    state.options.isTopOfPageGraphicShown = true;
    state.options.topOfPageGraphicPlacement = 2;
    const int jobsWithout = jobs;
    const double pictureRunMs =
        ovra::bench::milliseconds([&] { window.runCommand(QStringLiteral("mnuPrint")); });
    const int pictureJobs = jobs - jobsWithout;
    std::printf("the same run with a logo and a banner: %.0f ms, %.1f ms an order, %.2fx the run "
                "without\n",
                pictureRunMs, pictureRunMs / std::max(pictureJobs, 1), pictureRunMs / runMs);
    window.close();

    // The builder for those orders beside what a receipt shows of each, in SQL.
    auto db = ovra::Database::open(folder.companyDatabasePath());
    ovra::OptionValues options;
    ovra::OptionValues asStored;
    ovra::OptionsStore(*db, options, asStored).loadAll();
    QString script;
    QString lineCounts;
    for (qint64 order = firstPrinted; order < firstPrinted + kRunOrders; ++order) {
        script += receiptSql(order);
        lineCounts +=
            QStringLiteral("SELECT count(*) FROM OrderDetail WHERE OrderNumber = %1;\n").arg(order);
    }
    QStringList builtLines;
    const QString path = db->path();
    const ovra::bench::InterleavedBest build = ovra::bench::interleavedBest(
        kRuns,
        [&] {
            return ovra::bench::milliseconds([&] {
                builtLines.clear();
                for (qint64 order = firstPrinted; order < firstPrinted + kRunOrders; ++order) {
                    // Each line is a row, then the tax and the shipping.
                    builtLines << QString::number(
                        ovra::buildReceipt(*db, order, ovra::ReceiptKind::Receipt, options)
                            .rows.size() -
                        2);
                }
            });
        },
        [&] { return ovra::bench::sqliteToolRunMilliseconds(path, script); });
    db.reset();
    ovra::bench::sameRows("lines of each receipt", builtLines,
                          ovra::bench::sqliteToolRows(path, lineCounts));
    std::printf("builder, %d orders: %.1f ms beside sqlite3 %.1f ms: %.2fx (runs taken in turn)\n",
                kRunOrders, build.program, build.tool, build.ratio());
    return jobs == 2 * kRunOrders ? 0 : 1;
}
