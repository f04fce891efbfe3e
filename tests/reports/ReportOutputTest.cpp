/*
 * Tests the two ways a report leaves the program: exportReportPdf writes a layout filled with data
 * to a PDF path, and printReport prints through a printer that a caller-supplied factory builds
 * from a printer name. Both return a ReportOutcome, and the tests check its status, reason and
 * page count. Page counts are compared with paginate on the layout's own paper, so export and
 * pagination must agree. The written file is read back through the pdfText, pdfInfo and
 * pdfPageCount helpers. Paper choice is checked through paperFor and readersPaper, and file modes
 * are checked by setting the umask and the permissions of a temporary folder.
 */
#include "reports/ReportOutput.h"

#include "ListReport.h"
#include "PdfText.h"
#include "TestRegistry.h"
#include "mailing/LabelSheet.h"
#include "receipts/ReceiptLayout.h"
#include "reports/ReportPagination.h"
#include "reports/SalesLayouts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace ovra;
using ovra::test::listData;
using ovra::test::listLayout;

class ReportOutputTest : public QObject {
    Q_OBJECT
private slots:
    // Eighty rows must spill past one page, and "Stock List" is expected once on each page, so its
    // count equals the page count. "Page N of N" with both numbers equal shows that the footer
    // knows the total before the last page is drawn.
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

    // Search and copy find the words as they were typed, whatever ligatures the font has, and
    // the file is titled as the report is.
    void exportedTextReadsAsTyped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.pdf");
        ReportData data;
        data.header.insert("ReportTitle", "Stock List");
        data.detailFields = {"Name", "Amount"};
        // Each word holds an ff, fi, fl, ffi or ffl run, which fonts often join into one ligature
        // glyph; the extracted text must still give back the separate letters.
        const QStringList words{"Coffee", "office", "fluffy", "Affiliate", "flight", "Waffle"};
        for (const QString& word : words) {
            data.addRow({word, QStringLiteral("1.00")});
        }
        QVERIFY(exportReportPdf(listLayout(), data, path).succeeded());
        const QString text = test::pdfText(path);
        for (const QString& word : words) {
            QVERIFY2(text.contains(word), qPrintable(text));
        }
        // With no title argument the PDF Title matches the report title, here "Stock List"; a
        // fourth argument replaces it, and the same path is overwritten for the second export.
        QCOMPARE(test::pdfInfo(path, "Title"), QStringLiteral("Stock List"));
        QVERIFY(exportReportPdf(listLayout(), data, path, "Invoice 1234").succeeded());
        QCOMPARE(test::pdfInfo(path, "Title"), QStringLiteral("Invoice 1234"));
    }

    // Reports and receipts go on the reader's paper, a label sheet on its stock's.
    void eachPdfGoesOnItsPaper_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("readsOnA4");
        QTest::addColumn<QString>("paper");
        // Every document kind is tried for both readers. Reports and receipts follow the reader,
        // while label stocks keep their own paper: "Mailing 21 per Sheet A4" is still expected on
        // A4 when the reader uses Letter.
        for (const bool a4 : {false, true}) {
            const QString readers = a4 ? QStringLiteral("A4") : QStringLiteral("letter");
            const char* on = a4 ? "on A4" : "on Letter";
            QTest::addRow("report %s", on) << "report" << a4 << readers;
            QTest::addRow("receipt %s", on) << "receipt" << a4 << readers;
            QTest::addRow("Letter labels %s", on) << "Address 30 per Sheet" << a4 << "letter";
            QTest::addRow("A4 labels %s", on) << "Mailing 21 per Sheet A4" << a4 << "A4";
        }
    }
    void eachPdfGoesOnItsPaper() {
        QFETCH(QString, document);
        QFETCH(bool, readsOnA4);
        QFETCH(QString, paper);
        ReportLayout layout = document == "report" ? salesLayout()
                              : document == "receipt"
                                  ? receiptLayout()
                                  : labelSheetLayout(labelStockNamed(document), ReportFont(), 0);
        // paperFor is handed the reader's paper for every layout, so the test relies on it to keep
        // a label stock's paper rather than taking the reader's.
        layout.paper = paperFor(layout, QPageSize(readsOnA4 ? QPageSize::A4 : QPageSize::Letter));
        QTemporaryDir dir;
        const QString path = dir.filePath("document.pdf");
        QVERIFY(exportReportPdf(layout, listData(3), path).succeeded());
        // The page size reported for the file must end in the paper's name in brackets, for
        // example "(letter)" or "(A4)"; the full text is printed when the check fails.
        QVERIFY2(test::pdfInfo(path, "Page size").endsWith("(" + paper + ")"),
                 qPrintable(test::pdfInfo(path, "Page size")));
    }

    // The chosen printer's paper, or without one the paper of the reader's country.
    void readsOnThePrintersOrTheCountrysPaper_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("printerPaper");
        QTest::addColumn<int>("paper");
        // A negative printerPaper means no printer is built, so readersPaper receives a null
        // pointer and must fall back to the locale.
        const int none = -1;
        // The country decides, not the language: French in Canada still gives Letter, and English
        // in Britain gives A4.
        QTest::newRow("United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << none << int(QPageSize::Letter);
        QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << none
                                << int(QPageSize::Letter);
        QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << none
                                 << int(QPageSize::A4);
        QTest::newRow("Britain") << QLocale(QLocale::English, QLocale::UnitedKingdom) << none
                                 << int(QPageSize::A4);
        // A printer's paper overrides the country in both directions.
        QTest::newRow("an A4 printer in the United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << int(QPageSize::A4)
            << int(QPageSize::A4);
        QTest::newRow("a Letter printer in Germany")
            << QLocale(QLocale::German, QLocale::Germany) << int(QPageSize::Letter)
            << int(QPageSize::Letter);
    }
    void readsOnThePrintersOrTheCountrysPaper() {
        QFETCH(QLocale, locale);
        QFETCH(int, printerPaper);
        QFETCH(int, paper);
        std::unique_ptr<QPrinter> printer;
        if (printerPaper >= 0) {
            // PDF output lets a QPrinter be built and given a page size without any real print
            // device.
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::PageSizeId(printerPaper)));
        }
        QCOMPARE(readersPaper(printer.get(), locale).id(), QPageSize::PageSizeId(paper));
    }

    // The parent folder does not exist, so the export must fail with a non-empty reason and leave
    // nothing at the path.
    void exportToAFolderThatIsNotThereSaysWhy() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/list.pdf");
        const ReportOutcome outcome = exportReportPdf(listLayout(), listData(1), path);
        QCOMPARE(outcome.status, ReportOutcome::Status::Failed);
        QVERIFY(!outcome.reason.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // A PDF is its owner's alone whatever the umask, or in a folder several users share (setgid,
    // writable by its group) the group's as well, as every file the program makes.
    void aPdfTakesTheModeOfWhatTheProgramMakes_data() {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<int>("mode");
        QTest::newRow("own folder") << false << 0600;
        QTest::newRow("shared folder") << true << 0660;
    }
    void aPdfTakesTheModeOfWhatTheProgramMakes() {
        QFETCH(bool, shared);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        // 02770 is setgid plus read, write and search for owner and group; 0700 is owner only.
        QVERIFY(::chmod(folder.constData(), shared ? 02770 : 0700) == 0);
        const QString path = dir.filePath("list.pdf");
        // With the umask at 0 during the export, any narrowing of the mode has to come from the
        // program itself. The saved mask is restored at once so later tests are unaffected.
        const mode_t saved = ::umask(0);
        const ReportOutcome outcome = exportReportPdf(listLayout(), listData(3), path);
        ::umask(saved);
        QVERIFY2(outcome.succeeded(), qPrintable(outcome.reason));
        struct stat made {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &made) == 0);
        // Only the permission and special bits are compared, against 0600 or 0660 from the data
        // row.
        QCOMPARE(made.st_mode & 07777, mode_t(mode));
        QCOMPARE(made.st_gid, ::getegid());
        // The folder must hold exactly list.pdf afterwards, so no temporary or hidden file may be
        // left from writing it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("list.pdf")});
    }

    void printsOnTheNamedPrinter() {
        QTemporaryDir dir;
        const QString path = dir.filePath("printed.pdf");
        QString asked;
        // The factory records the name it was given and returns a printer that writes a PDF, so
        // the printed pages can be counted from the file.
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
        // A factory that returns null models a missing printer; the empty name is passed through
        // unchanged.
        const auto noPrinter = [](const QString&) { return std::unique_ptr<QPrinter>(); };
        const ReportOutcome outcome = printReport(listLayout(), listData(3), {}, noPrinter);
        QCOMPARE(outcome.status, ReportOutcome::Status::NoPrinter);
    }
};

OVRA_TEST(ReportOutputTest)

#include "ReportOutputTest.moc"
