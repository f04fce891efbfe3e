#include "TestRegistry.h"
#include "platform/FreedMemory.h"
#include "reports/ReportData.h"

#include <QTest>

using namespace ovra;

class ReportReleaseTest : public QObject {
    Q_OBJECT
private slots:
    // A report of many rows held as texts goes a slice a turn of the window's event loop; the heap
    // is trimmed whole at most once for all of it, since each trim walks the whole heap and costs
    // the window far more than the slice it would follow.
    void manySlicesTrimTheHeapAtMostOnce() {
        finishMemoryReleases();
        const QStringList shared{QStringLiteral("Jan  1"), QStringLiteral("10,001"),
                                 QStringLiteral("A customer")};
        ReportData report;
        report.detailFields = {QStringLiteral("Day"), QStringLiteral("OrderNumber"),
                               QStringLiteral("Name")};
        for (int row = 0; row < 50'000; ++row) {
            report.addRow(shared);
        }
        const std::size_t trimsBefore = heapTrimsOnWindowThread();

        letGoOfReport(std::move(report));
        QVERIFY(isReleasingMemory());
        QVERIFY(!shared.isDetached());
        QTRY_VERIFY(!isReleasingMemory());

        QVERIFY(heapTrimsOnWindowThread() - trimsBefore <= 1);
        // No row is held any longer: the texts they shared are this test's alone.
        QVERIFY(shared.isDetached());
    }
};

OVRA_TEST(ReportReleaseTest)
#include "ReportReleaseTest.moc"
