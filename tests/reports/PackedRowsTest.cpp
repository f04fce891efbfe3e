#include "reports/PackedRows.h"

#include "TestRegistry.h"
#include "platform/FreedMemory.h"
#include "platform/MappedMemory.h"

#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace ovra;

namespace {

// The bytes of the process's address space, as the system counts them: memory unmapped leaves
// it, memory only counted as given back does not.
qint64 processBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return statm.readAll().split(' ').front().toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

class PackedRowsTest : public QObject {
    Q_OBJECT
private slots:
    void cutsEachTextToItsColumn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("shorter") << "Acme"
                                 << "Acme";
        QTest::newRow("as long") << "Acme Trading"
                                 << "Acme Trading";
        QTest::newRow("longer") << "Acme Trading Company"
                                << "Acme Trading";
        QTest::newRow("empty") << ""
                               << "";
    }
    // A column with a length cuts a longer text; one without keeps every character.
    void cutsEachTextToItsColumn() {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        const QString figure = QStringLiteral("1,234,567,890.12");
        PackedRows rows({12, 0});
        rows.add({name, figure});
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.text(0, 0), kept);
        QCOMPARE(rows.text(0, 1), figure);
        QCOMPARE(rows.text(1, 0), QString());
        QCOMPARE(rows.text(0, 2), QString());
    }

    // Packed rows go back to the system from their own memory as the report is let go of.
    void aLetGoReportGivesItsMemoryBack() {
        finishMemoryReleases();
        const std::size_t before = mappedBytesInUse();
        auto rows = std::make_shared<PackedRows>(std::vector<int>{0, 0});
        for (int row = 0; row < 100'000; ++row) {
            rows->add({QStringLiteral("Mar  1"), QString::number(row)});
        }
        const qint64 held = qint64(mappedBytesInUse() - before);
        QVERIFY(held > 0);
        ReportData report;
        report.detailFields = {QStringLiteral("DateOrText"), QStringLiteral("OrderNumber")};
        report.madeRows = std::move(rows);
        QCOMPARE(report.value(99'999, QStringLiteral("OrderNumber")), QStringLiteral("99999"));
        const qint64 processHolding = processBytes();

        letGoOfReport(std::move(report));
        QTRY_VERIFY(!isReleasingMemory());
        QCOMPARE(mappedBytesInUse(), before);
        // Unmapped, not only counted out: what else the process takes meanwhile (the sanitizers'
        // own bookkeeping) is far below what rows only counted out would keep.
        const qint64 left = processHolding - processBytes();
        QVERIFY2(left >= held * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2 bytes left").arg(left).arg(held)));
    }
};

OVRA_TEST(PackedRowsTest)
#include "PackedRowsTest.moc"
