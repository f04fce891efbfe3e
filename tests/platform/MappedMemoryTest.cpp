#include "platform/MappedMemory.h"

#include "TestRegistry.h"
#include "platform/FreedMemory.h"

#include <QTest>
#include <cstdint>
#include <cstring>
#include <unistd.h>

using namespace ovra;

class MappedMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // A large block is whole large pages on their boundary, where the system can back it with
    // large pages; a smaller one whole small pages. Every byte asked for is there, and the whole
    // block goes back.
    void aLargeBlockIsWholeLargePages_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("taken");
        const auto page = qint64(sysconf(_SC_PAGESIZE));
        const auto large = qint64(kLargePageBytes);
        QTest::newRow("a byte") << qint64(1) << page;
        QTest::newRow("just below a large block")
            << qint64(kLargeBlockBytes) - 1 << qint64(kLargeBlockBytes);
        QTest::newRow("a large block") << qint64(kLargeBlockBytes) << large;
        QTest::newRow("a byte more than a large page") << large + 1 << 2 * large;
    }
    void aLargeBlockIsWholeLargePages() {
        QFETCH(qint64, bytes);
        QFETCH(qint64, taken);
        finishMemoryReleases();
        const std::size_t before = mappedBytesInUse();
        auto* block = static_cast<char*>(mappedMemory()->allocate(std::size_t(bytes), 8));
        QCOMPARE(qint64(mappedBytesInUse() - before), taken);
        if (taken >= qint64(kLargePageBytes)) {
            QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % kLargePageBytes, std::uintptr_t(0));
        }
        std::memset(block, 1, std::size_t(taken));
        mappedMemory()->deallocate(block, std::size_t(bytes), 8);
        finishMemoryReleases();
        QCOMPARE(mappedBytesInUse(), before);
    }
};

OVRA_TEST(MappedMemoryTest)
#include "MappedMemoryTest.moc"
