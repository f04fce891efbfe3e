#include "DataFolderFixture.h"
#include "ListReport.h"
#include "PdfText.h"
#include "SampleCompanyTest.h"
#include "TestRegistry.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

namespace {

constexpr int kRows = 4'000;

// A list long enough to be printed and exported with its progress shown.
class LongListWindow final : public ReportWindow {
public:
    LongListWindow(AppState& state, ChildWindowHost& host)
        : ReportWindow(state, host, WindowId::CRInventory, listLayout()) {
        setObjectName(QStringLiteral("frmLongList"));
    }

protected:
    Fill fill() override {
        return {[](Database&) { return listData(kRows); }, {}};
    }
    int helpContext() const override { return 3010; }
};

} // namespace

// A print or a PDF export of a long report shows the pages done of its pages, can be cancelled,
// and keeps the program busy while it runs.
class LongReportOutputTest : public SampleCompanyTest {
    Q_OBJECT

    LongListWindow* window_ = nullptr;
    QTemporaryDir dir_;
    QStringList progressTexts_;

    // The progress dialog answered as a user would: watched page by page, Cancel clicked once
    // the given page is done (0: never), and whatever else the user does at each page.
    void answerProgress(int cancelAt, std::function<void(int)> atPage = {}) {
        program_->state.runDialog = [this, cancelAt, atPage](QDialog& dialog) {
            program_->dialogsShown << dialog.objectName();
            auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("prgPages"));
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblPages"));
            connect(bar, &QProgressBar::valueChanged, &dialog, [=, this, &dialog](int page) {
                progressTexts_ << label->text();
                if (atPage) {
                    atPage(page);
                }
                if (page == cancelAt) {
                    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
                }
            });
            return dialog.exec();
        };
    }

private slots:
    void init() {
        QVERIFY(startProgram());
        window_ = new LongListWindow(program_->state, *program_->window);
        program_->window->showChild(window_);
        QVERIFY(window_->viewer()->pageCount() >= ReportWindow::kPagesShownWithProgress);
        program_->messages.clear();
        progressTexts_.clear();
    }
    void cleanup() { stopProgram(); }

    void anExportShowsItsPagesAndACancelLeavesNoFile_data() {
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("run to its end") << 0 << false;
        QTest::newRow("cancelled") << 3 << false;
        QTest::newRow("cancelled over an older file, which stays") << 3 << true;
    }
    void anExportShowsItsPagesAndACancelLeavesNoFile() {
        QFETCH(int, cancelAt);
        QFETCH(bool, fileBefore);
        const QString path = dir_.filePath(QStringLiteral("long.pdf"));
        QFile::remove(path);
        if (fileBefore) {
            QFile older(path);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        answerProgress(cancelAt);
        const ReportOutcome outcome = window_->exportPdf(path);

        const int pages = window_->viewer()->pageCount();
        QCOMPARE(program_->dialogsShown, QStringList{"dlgPageProgress"});
        QCOMPARE(progressTexts_.constFirst(), QStringLiteral("Page 1 of %1").arg(pages));
        QVERIFY(!program_->state.isBusy());
        if (cancelAt == 0) {
            QVERIFY(outcome.succeeded());
            QCOMPARE(progressTexts_.constLast(), QStringLiteral("Page %1 of %1").arg(pages));
            QCOMPARE(pdfPageCount(path), pages);
            return;
        }
        QCOMPARE(outcome.status, ReportOutcome::Status::Cancelled);
        QCOMPARE(progressTexts_.size(), cancelAt);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files),
                 fileBefore ? QStringList{"long.pdf"} : QStringList());
        if (fileBefore) {
            QFile older(path);
            QVERIFY(older.open(QIODevice::ReadOnly));
            QCOMPARE(older.readAll(), QByteArray("older"));
        }
    }

    // The menus answer while the pages are painted, but the program is busy: a command opens
    // nothing, and a cancelled print says nothing. The pointer over the progress, whose Cancel the
    // user may press, is the arrow.
    void whileAPrintRunsTheProgramIsBusy() {
        const QString path = dir_.filePath(QStringLiteral("printed.pdf"));
        program_->state.openPrinter = [&](const QString&) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return printer;
        };
        QList<bool> busy;
        QList<Qt::CursorShape> pointers;
        answerProgress(2, [&](int) {
            busy << program_->state.isBusy();
            pointers << QGuiApplication::overrideCursor()->shape();
            program_->window->runCommand(QStringLiteral("mnuCustomerReport"));
        });
        program_->window->runCommand(QStringLiteral("mnuPrint"));
        QCOMPARE(busy, (QList<bool>{true, true}));
        QCOMPARE(pointers, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(program_->window->shownChild(), window_);
        QCOMPARE(program_->dialogsShown, QStringList{"dlgPageProgress"});
        QVERIFY(program_->messages.shown().isEmpty());
        QVERIFY(!program_->state.isBusy());
    }
};

OVRA_TEST(LongReportOutputTest)
#include "LongReportOutputTest.moc"
