#include "DataFolderFixture.h"
#include "SalesFixture.h"
#include "ShellTestProgram.h"
#include "TestRegistry.h"
#include "platform/FreedMemory.h"
#include "platform/ReaderRest.h"
#include "reports/ReportData.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/ReportWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

class ReportReleaseTest : public QObject {
    Q_OBJECT
private slots:
    // A report of many rows held as texts goes a slice a turn of the window's event loop, and
    // never with a hand-back of the whole heap: each thread's arena hands its own back.
    void manySlicesNeverHandBackTheWholeHeap() {
        finishMemoryReleases();
        const QStringList shared{QStringLiteral("Jan  1"), QStringLiteral("10,001"),
                                 QStringLiteral("A customer")};
        ReportData report;
        report.detailFields = {QStringLiteral("Day"), QStringLiteral("OrderNumber"),
                               QStringLiteral("Name")};
        for (int row = 0; row < 50'000; ++row) {
            report.addRow(shared);
        }
        const std::size_t handBacksBefore = wholeHeapHandBacks();

        letGoOfReport(std::move(report));
        QVERIFY(isReleasingMemory());
        QVERIFY(!shared.isDetached());
        QTRY_VERIFY(!isReleasingMemory());

        QCOMPARE(wholeHeapHandBacks() - handBacksBefore, std::size_t(0));
        // No row is held any longer: the texts they shared are this test's alone.
        QVERIFY(shared.isDetached());
    }

    // From its menu command to its close, a report's window never has the whole heap handed
    // back, on any thread: not after its first page is shown, nor as it closes, nor as the fill's
    // reader rests after it.
    void aReportsLifeNeverHandsBackTheWholeHeap_data() {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"mnuSalesReport", "mnuCustomerReport", "mnuSalesByMonth", "mnuSalesByYear",
              "mnuUnpaidOrders", "mnuOrdersNotShipped", "mnuInventoryReport", "mnuProfitLoss"}) {
            QTest::newRow(command) << QString::fromLatin1(command);
        }
    }
    void aReportsLifeNeverHandsBackTheWholeHeap() {
        QFETCH(QString, command);
        const std::unique_ptr<DataFolderFixture> fixture = DataFolderFixture::withSampleCompany();
        SalesFixture::add(*fixture->openCompany());
        ShellTestProgram program(*fixture, QDateTime(QDate(2005, 4, 10), QTime(9, 0)));
        QVERIFY(program.start());
        program.state.runDialog = [](QDialog& dialog) {
            if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))) {
                ok->click();
                return dialog.result();
            }
            return int(QDialog::Rejected);
        };
        QTRY_VERIFY(!isReleasingMemory());
        const std::size_t handBacksBefore = wholeHeapHandBacks();

        program.window->runCommand(command);
        const auto* report = qobject_cast<ReportWindow*>(program.window->shownChild());
        QVERIFY(report);
        QVERIFY(report->viewer()->pageCount() > 0);
        QTRY_VERIFY(!isReleasingMemory());
        program.window->showHomeScreen();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!program.window->shownChild() ||
                !qobject_cast<ReportWindow*>(program.window->shownChild()));
        QTRY_VERIFY(!isReleasingMemory());
        QTest::qWait(int(kRestBeforeHandingBack.count()) * 2);

        QCOMPARE(wholeHeapHandBacks() - handBacksBefore, std::size_t(0));
        QVERIFY(program.messages.shown().isEmpty());
    }
};

OVRA_TEST(ReportReleaseTest)
#include "ReportReleaseTest.moc"
