#include "TestRegistry.h"
#include "platform/BackgroundReader.h"
#include "platform/FreedMemory.h"
#include "platform/ReaderRest.h"

#include <QTemporaryDir>
#include <QTest>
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

} // namespace

// What a read leaves in the heap of the reader's thread, which lives as long as the program.
class ReaderHeapTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP(
            "The address sanitizer's allocator keeps freed blocks in quarantine: nothing goes back "
            "to the system through the C library's heap, whatever the reader does");
#endif
    }

    // Memory a read freed goes back to the system once the reader rests, even where the heap
    // cannot shrink from its top (a block still in use lies above it): the reader keeps no free
    // memory for a next read that may be a day away.
    void whatAReadFreedGoesBackAtRest() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ovra.mdb"));
        const std::unique_ptr<Database> program = Database::open(path, Database::OpenMode::Create);
        program->execScript(QStringLiteral("CREATE TABLE Customer (CustomerNumber LONG)"));
        BackgroundReader reader;
        constexpr std::size_t kPieces = 2'000;
        constexpr std::size_t kPieceBytes = 16 * 1024; // below the size the heap maps on its own
        std::unique_ptr<char[]> above;
        long before = 0;
        long atMost = 0;
        const auto useAndFree = [&](Database&) {
            before = residentKilobytes();
            std::vector<std::unique_ptr<char[]>> pieces;
            pieces.reserve(kPieces);
            for (std::size_t i = 0; i < kPieces; ++i) {
                pieces.emplace_back(new char[kPieceBytes]);
                std::fill_n(pieces.back().get(), kPieceBytes, 1);
            }
            // Larger than any block freed so far: taken from the heap's top, above the pieces.
            above = std::make_unique<char[]>(kPieceBytes * 4);
            atMost = residentKilobytes();
        };
        QCOMPARE(reader.readAndWait({path, *program->openedFile()}, useAndFree),
                 BackgroundReader::Outcome::Read);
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
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Ovra.mdb"));
        const std::unique_ptr<Database> program = Database::open(path, Database::OpenMode::Create);
        program->execScript(QStringLiteral("CREATE TABLE Customer (CustomerNumber LONG)"));
        BackgroundReader reader;
        constexpr std::size_t kPieces = 2'000;
        constexpr std::size_t kPieceBytes = 16 * 1024;
        auto pieces = std::make_shared<std::vector<std::unique_ptr<char[]>>>();
        std::unique_ptr<char[]> above;
        long before = 0;
        const auto make = [&](Database&) {
            before = residentKilobytes();
            pieces->reserve(kPieces);
            for (std::size_t i = 0; i < kPieces; ++i) {
                pieces->emplace_back(new char[kPieceBytes]);
                std::fill_n(pieces->back().get(), kPieceBytes, 1);
            }
            // Holds the heap's top above the pieces, as the reader's connection does.
            above = std::make_unique<char[]>(kPieceBytes * 4);
        };
        QCOMPARE(reader.readAndWait({path, *program->openedFile()}, make),
                 BackgroundReader::Outcome::Read);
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
};

OVRA_TEST(ReaderHeapTest)
#include "ReaderHeapTest.moc"
