#include "platform/FreedMemory.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>
#include <sys/mman.h>
#include <vector>

class FreedMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // Releases go a slice a turn of the event loop, on the window thread, one after another in
    // the order they were asked for; nothing is done in the call that asks.
    void letsGoASliceATurnInOrder() {
        auto done = std::make_shared<std::vector<int>>();
        auto threads = std::make_shared<std::vector<QThread*>>();
        for (int release = 0; release < 2; ++release) {
            ovra::releaseInSlices([done, threads, release, left = 3]() mutable {
                done->push_back(release);
                threads->push_back(QThread::currentThread());
                return --left > 0;
            });
        }
        QVERIFY(done->empty());
        QVERIFY(ovra::isReleasingMemory());
        QTRY_VERIFY(!ovra::isReleasingMemory());
        QCOMPARE(*done, (std::vector<int>{0, 0, 0, 1, 1, 1}));
        for (QThread* thread : *threads) {
            QCOMPARE(thread, QThread::currentThread());
        }
    }

    // Finishing does at once what the releases have left.
    void finishesWhatIsLeft() {
        auto left = std::make_shared<int>(4);
        ovra::releaseInSlices([left] { return --*left > 0; });
        ovra::finishMemoryReleases();
        QCOMPARE(*left, 0);
        QVERIFY(!ovra::isReleasingMemory());
    }

    // The watches are told once every release asked for has ended, the mapped blocks given back
    // included, with the arena of the thread that let go.
    void theWatchesAreToldOnceAllHaveEnded_data() {
        QTest::addColumn<bool>("withSlices");
        QTest::newRow("mapped blocks alone") << false;
        QTest::newRow("a list's slices, then mapped blocks") << true;
    }
    void theWatchesAreToldOnceAllHaveEnded() {
        QFETCH(bool, withSlices);
        constexpr std::size_t kBytes = std::size_t(12) << 20;
        void* block =
            mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(block != MAP_FAILED);
        // The last page goes last.
        const auto isUnmapped = [block] {
            unsigned char resident = 0;
            return mincore(static_cast<char*>(block) + kBytes - 4096, 1, &resident) != 0;
        };
        struct Told {
            unsigned arena;
            bool afterTheLastBlock;
        };
        std::vector<Told> told;
        const ovra::ReleasesEndedWatch watch([&told, &isUnmapped](unsigned arena) {
            told.push_back({arena, isUnmapped()});
        });
        if (withSlices) {
            ovra::releaseInSlices([left = 2]() mutable { return --left > 0; });
        }
        ovra::unmapInSlices(block, kBytes);
        QTRY_VERIFY(!ovra::isReleasingMemory());
        QCOMPARE(told.size(), std::size_t(1));
        QVERIFY(told.front().afterTheLastBlock);
        QCOMPARE(told.front().arena, ovra::thisThreadsHeapArena());
    }
};

OVRA_TEST(FreedMemoryTest)
#include "FreedMemoryTest.moc"
