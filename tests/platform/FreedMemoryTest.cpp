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
    // What is let go in the background is destroyed on another thread, and the wait returns only
    // once every release asked for is done.
    void letsGoOnAnotherThread() {
        std::vector<std::shared_ptr<std::atomic<QThread*>>> threads;
        for (int i = 0; i < 3; ++i) {
            threads.push_back(std::make_shared<std::atomic<QThread*>>(nullptr));
            ovra::letGoInBackground(Witness(threads.back()));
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
