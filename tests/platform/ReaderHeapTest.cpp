#include "TestRegistry.h"
#include "platform/BackgroundReader.h"
#include "platform/FreedMemory.h"
#include "platform/ListRelease.h"
#include "platform/ReaderRest.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace ovra;

namespace {

long residentKilobytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

using Pieces = std::vector<std::unique_ptr<char[]>>;

// Adds `count` pieces of `bytes` each to `pieces`, every byte of them written.
void addPieces(Pieces& pieces, std::size_t count, std::size_t bytes) {
    for (std::size_t i = 0; i < count; ++i) {
        pieces.emplace_back(new char[bytes]);
        std::fill_n(pieces.back().get(), bytes, 1);
    }
}

// A company file and the reader that reads it.
struct Reading {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Ovra.mdb"));
    std::unique_ptr<Database> program = Database::open(path, Database::OpenMode::Create);
    BackgroundReader reader;

    Reading() {
        program->execScript(QStringLiteral("CREATE TABLE Customer (CustomerNumber LONG)"));
    }

    // Runs `work` on the reader's thread as a read.
    BackgroundReader::Outcome read(const std::function<void()>& work) {
        return reader.readAndWait({path, *program->openedFile()}, [&work](Database&) { work(); });
    }
};

// The longest wait between two turns of a timer of the window thread, from its start.
class TimerTurns {
public:
    TimerTurns() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_,
                         [this] { longest_ = std::max(longest_, sinceLast_.restart()); });
        sinceLast_.start();
        timer_.start();
    }
    qint64 longestMilliseconds() const { return std::max(longest_, sinceLast_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    qint64 longest_ = 0;
};

// Pieces below the size the heap maps for a block of its own, made and freed as a read's working
// memory is.
constexpr std::size_t kPieces = 2'000;
constexpr std::size_t kPieceBytes = 16 * 1024;

} // namespace

// What a read leaves in the heap of the reader's thread, which lives as long as the program.
class ReaderHeapTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!heapHandsBackFreedMemory()) {
            QSKIP(
                "The sanitizer's allocator keeps freed blocks in quarantine: nothing goes back to "
                "the system through the heap, whatever the reader does");
        }
    }

    // Memory a read freed goes back to the system once the reader rests, even where the heap
    // cannot shrink from its top (a block still in use lies above it): the reader keeps no free
    // memory for a next read that may be a day away.
    void whatAReadFreedGoesBackAtRest() {
        Reading reading;
        std::unique_ptr<char[]> above;
        long before = 0;
        long atMost = 0;
        const auto useAndFree = [&] {
            before = residentKilobytes();
            Pieces pieces;
            pieces.reserve(kPieces);
            addPieces(pieces, kPieces, kPieceBytes);
            // Larger than any block freed so far: taken from the heap's top, above the pieces.
            above = std::make_unique<char[]>(kPieceBytes * 4);
            atMost = residentKilobytes();
        };
        QCOMPARE(reading.read(useAndFree), BackgroundReader::Outcome::Read);
        const long used = atMost - before;
        QVERIFY2(used > long(kPieces * kPieceBytes / 1024) / 2, qPrintable(QString::number(used)));
        QTRY_VERIFY2(residentKilobytes() - before < used / 4,
                     qPrintable(QStringLiteral("%1 KB of %2 KB still held")
                                    .arg(residentKilobytes() - before)
                                    .arg(used)));
    }

    // Blocks the reader made and handed out, let go of on the window thread after the reader has
    // rested (a report's rows at its close), go back to the system too: they land in the reader's
    // heap, which has already handed back once and has no read coming to rest after.
    void whatTheWindowLetsGoOfAfterTheRestGoesBack() {
        Reading reading;
        auto pieces = std::make_shared<Pieces>();
        std::unique_ptr<char[]> above;
        long before = 0;
        const auto make = [&] {
            before = residentKilobytes();
            pieces->reserve(kPieces);
            addPieces(*pieces, kPieces, kPieceBytes);
            // Holds the heap's top above the pieces, as the reader's connection does.
            above = std::make_unique<char[]>(kPieceBytes * 4);
        };
        QCOMPARE(reading.read(make), BackgroundReader::Outcome::Read);
        QTest::qWait(int(kRestBeforeHandingBack.count()) * 2);
        const long held = residentKilobytes() - before;
        QVERIFY2(held > long(kPieces * kPieceBytes / 1024) / 2, qPrintable(QString::number(held)));
        releaseInSlices([pieces] {
            pieces->clear();
            return false;
        });
        pieces.reset();
        QTRY_VERIFY2(residentKilobytes() - before < held / 4,
                     qPrintable(QStringLiteral("%1 KB of %2 KB still held")
                                    .arg(residentKilobytes() - before)
                                    .arg(held)));
    }

    // The hand-back at rest, and again once the window has let go of a read's many rows, never
    // holds the window thread, however many blocks go back and however many freed holes lie
    // between the window thread's own blocks (a walk of the whole heap, as the C library's trim
    // makes, visits each and held the window for seconds): a timer of the window thread turns
    // within a second throughout, the memory still goes back, and the whole heap is never walked.
    void theHandBackNeverHoldsTheWindow() {
        constexpr std::size_t kMany = 800'000;
        Pieces keptByTheWindow;
        {
            Pieces holes;
            holes.reserve(kMany);
            keptByTheWindow.reserve(kMany);
            for (std::size_t i = 0; i < kMany; ++i) {
                holes.emplace_back(new char[8'000]);
                keptByTheWindow.emplace_back(new char[32]);
            }
        }
        Reading reading;
        Pieces rows;
        long before = 0;
        const auto fill = [&] {
            before = residentKilobytes();
            // The rows handed to the window, with the read's working texts between them.
            Pieces workingTexts;
            rows.reserve(kMany);
            workingTexts.reserve(kMany);
            for (std::size_t i = 0; i < kMany; ++i) {
                addPieces(rows, 1, 48);
                addPieces(workingTexts, 1, 128);
            }
        };
        const std::size_t wholeHeapHandBacksBefore = wholeHeapHandBacks();
        const TimerTurns turns;

        QCOMPARE(reading.read(fill), BackgroundReader::Outcome::Read);
        const long held = residentKilobytes() - before;
        QVERIFY2(held > long(kMany * 48 / 1024), qPrintable(QString::number(held)));
        QTest::qWait(int(kRestBeforeHandingBack.count()) * 2);
        releaseListInSlices(std::move(rows));
        QTRY_VERIFY2_WITH_TIMEOUT(!isReleasingMemory() && residentKilobytes() - before < held / 4,
                                  qPrintable(QStringLiteral("%1 KB of %2 KB still held")
                                                 .arg(residentKilobytes() - before)
                                                 .arg(held)),
                                  30'000);

        QVERIFY2(turns.longestMilliseconds() < 1'000,
                 qPrintable(QString::number(turns.longestMilliseconds())));
        QCOMPARE(wholeHeapHandBacks(), wholeHeapHandBacksBefore);
    }
};

OVRA_TEST(ReaderHeapTest)
#include "ReaderHeapTest.moc"
