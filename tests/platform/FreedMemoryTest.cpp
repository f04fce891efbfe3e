#include "platform/FreedMemory.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>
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
};

OVRA_TEST(FreedMemoryTest)
#include "FreedMemoryTest.moc"
