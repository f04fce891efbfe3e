#include "platform/FreedMemory.h"

#include "TestRegistry.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <utility>

namespace {

// Records the thread it is destroyed on; a moved-from witness records nothing.
struct Witness {
    explicit Witness(std::shared_ptr<std::atomic<QThread*>> record)
        : destroyedOn(std::move(record)) {}
    Witness(Witness&& other) noexcept : destroyedOn(std::exchange(other.destroyedOn, nullptr)) {}
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    Witness& operator=(Witness&&) = delete;
    ~Witness() {
        if (destroyedOn) {
            *destroyedOn = QThread::currentThread();
        }
    }
    std::shared_ptr<std::atomic<QThread*>> destroyedOn;
};

} // namespace

class FreedMemoryTest : public QObject {
    Q_OBJECT
private slots:
    // What a release lets go of is destroyed on another thread, slice after slice to the last,
    // and the wait returns only once every release asked for is done.
    void letsGoOnAnotherThread() {
        std::vector<std::shared_ptr<std::atomic<QThread*>>> threads;
        for (int i = 0; i < 3; ++i) {
            auto slices = std::make_shared<std::vector<Witness>>();
            for (int slice = 0; slice < 3; ++slice) {
                threads.push_back(std::make_shared<std::atomic<QThread*>>(nullptr));
                slices->emplace_back(threads.back());
            }
            ovra::releaseInSlices([slices = std::move(slices)] {
                slices->pop_back();
                return !slices->empty();
            });
        }
        ovra::waitForMemoryReleases();
        QVERIFY(!ovra::isReleasingMemory());
        for (const auto& thread : threads) {
            QVERIFY(thread->load() != nullptr);
            QVERIFY(thread->load() != QThread::currentThread());
        }
    }
};

OVRA_TEST(FreedMemoryTest)
#include "FreedMemoryTest.moc"
