/*
 * Checks that FileDescriptor closes the descriptor it owns exactly once, whether the owner goes
 * out of scope, is moved, closed early, reassigned, left by an exception, released or duplicated.
 * Each data row is a Scene that gets a fresh /dev/null descriptor and returns a Left. The test
 * function then checks that each descriptor in Left's open list is still open before closing it,
 * and that each one in its closed list fails with EBADF.
 */
#include "platform/FileDescriptor.h"

#include "TestRegistry.h"

#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace ovra;

namespace {

// fcntl with F_GETFD returns -1 on a number that is no open descriptor, so this probes openness
// without changing anything.
bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// What a scene with an owner leaves behind: descriptors that must still be open (opened by the
// scene right after the owner closed its own, so that the system gave them the same number: a
// second close would take them) and descriptors that must be closed.
struct Left {
    std::vector<int> open;
    std::vector<int> closed;
};

// A scene receives an open descriptor, hands it to owners and lets them go.
using Scene = std::function<Left(int fd)>;

} // namespace

Q_DECLARE_METATYPE(Scene)

class FileDescriptorTest : public QObject {
    Q_OBJECT
private slots:
    void closesItsDescriptorOnceOnEveryPath_data() {
        QTest::addColumn<Scene>("scene");
        QTest::newRow("goes out of scope") << Scene([](int fd) {
            { const FileDescriptor owner(fd); }
            // The system hands out the lowest free number, so this reopen normally reuses fd, and
            // a stray second close would take it.
            return Left{{openNull()}, {}};
        });
        QTest::newRow("moved on twice") << Scene([](int fd) {
            FileDescriptor last;
            {
                FileDescriptor first(fd);
                FileDescriptor second(std::move(first));
                last = std::move(second);
            }
            // The moved-from owners must not have closed fd at scope end; only last still owns it.
            if (!isOpen(fd) || last.close() != 0) {
                return Left{{}, {}};
            }
            return Left{{openNull()}, {}};
        });
        QTest::newRow("closed early") << Scene([](int fd) {
            FileDescriptor owner(fd);
            if (owner.close() != 0 || owner.isOpen()) {
                return Left{{}, {}};
            }
            return Left{{openNull()}, {}};
        });
        QTest::newRow("replaced by another") << Scene([](int fd) {
            FileDescriptor owner(fd);
            owner = FileDescriptor(openNull());
            const int other = owner.get();
            // other is still owned here; it is checked after the scene returns, once owner's
            // destructor has run.
            return Left{{openNull()}, {other}};
        });
        QTest::newRow("left by an exception") << Scene([](int fd) {
            try {
                const FileDescriptor owner(fd);
                throw std::runtime_error("failed");
            } catch (const std::runtime_error&) {
            }
            return Left{{openNull()}, {}};
        });
        QTest::newRow("released") << Scene([](int fd) {
            {
                FileDescriptor owner(fd);
                owner.release();
            }
            return Left{{fd}, {}};
        });
        QTest::newRow("duplicated") << Scene([](int fd) {
            int copy = -1;
            {
                const FileDescriptor owner(fd);
                const FileDescriptor duplicate = owner.duplicate();
                copy = duplicate.get();
                // A duplicate must get a new number with close-on-exec set.
                if (copy == fd || !(::fcntl(copy, F_GETFD) & FD_CLOEXEC)) {
                    return Left{{}, {}};
                }
            }
            return Left{{}, {fd, copy}};
        });
    }
    void closesItsDescriptorOnceOnEveryPath() {
        QFETCH(Scene, scene);
        const int fd = openNull();
        QVERIFY(fd >= 0);
        const Left left = scene(fd);
        // Both lists empty means a scene's own check failed.
        QVERIFY(!left.open.empty() || !left.closed.empty());
        for (const int open : left.open) {
            QVERIFY2(isOpen(open), "closed twice, or closed by the wrong owner");
            ::close(open);
        }
        for (const int closed : left.closed) {
            // errno comes from isOpen's failing fcntl just before, so EBADF confirms the number is
            // unused.
            QVERIFY2(!isOpen(closed) && errno == EBADF, "left open");
        }
    }
};

OVRA_TEST(FileDescriptorTest)
#include "FileDescriptorTest.moc"
