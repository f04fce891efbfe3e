#include "reports/ReportOutput.h"

#include "ListReport.h"
#include "PdfText.h"
#include "TestRegistry.h"
#include "reports/ReportPagination.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using ovra::test::listData;
using ovra::test::listLayout;

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    void exportsEveryPageAsText() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.pdf");
        const ReportLayout layout = listLayout();
        const ReportData data = listData(80);
        const ReportOutcome outcome = exportReportPdf(layout, data, path);
        QVERIFY(outcome.succeeded());
        const int pages = int(paginate(layout, data, layout.paperSize()).size());
        QCOMPARE(outcome.pages, pages);
        QVERIFY(pages > 1);
        QCOMPARE(test::pdfPageCount(path), pages);
        const QString text = test::pdfText(path);
        QCOMPARE(text.count("Stock List"), pages);
        QVERIFY(text.contains("Name 1 "));
        QVERIFY(text.contains("800.00"));
        QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    void exportToAFolderThatIsNotThereSaysWhy() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/list.pdf");
        const ReportOutcome outcome = exportReportPdf(listLayout(), listData(1), path);
        QCOMPARE(outcome.status, ReportOutcome::Status::Failed);
        QVERIFY(!outcome.reason.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void printsOnTheNamedPrinter() {
        QTemporaryDir dir;
        const QString path = dir.filePath("printed.pdf");
        QString asked;
        const auto pdfPrinter = [&](const QString& name) {
            asked = name;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        };
        const ReportLayout layout = listLayout();
        const ReportData data = listData(80);
        const ReportOutcome outcome = printReport(layout, data, "Office", pdfPrinter);
        QVERIFY(outcome.succeeded());
        QCOMPARE(asked, QStringLiteral("Office"));
        QCOMPARE(outcome.pages, int(paginate(layout, data, layout.paperSize()).size()));
        QCOMPARE(test::pdfPageCount(path), outcome.pages);
    }

    void printingWithoutAPrinterSaysSo() {
        const auto noPrinter = [](const QString&) { return std::unique_ptr<QPrinter>(); };
        const ReportOutcome outcome = printReport(listLayout(), listData(3), {}, noPrinter);
        QCOMPARE(outcome.status, ReportOutcome::Status::NoPrinter);
    }
};

OVRA_TEST(ReportOutputTest)

#include "ReportOutputTest.moc"
