#include "LongHostNames.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <sched.h>
#include <unistd.h>

namespace ovra::test {

namespace {

// The exit status of a child that could not take a host name of its own.
constexpr int kNoHostNameOfItsOwn = 77;
// As long as the class's own entry in the suite may take: on a loaded machine a run of a class
// takes as long here as it does there.
constexpr int kLongestRunMs = 600'000;

// A host name of exactly `bytes` bytes, as a computer might be named.
QByteArray hostNameOf(int bytes) {
    return QByteArray("accounts-office-workstation-").leftJustified(bytes, 'x', true);
}

// What a failed run said of its failures: the failed tests with their places, or how the run
// ended; its last lines when it said neither.
QByteArray failuresIn(const QByteArray& output) {
    QByteArrayList said;
    const QByteArrayList lines = output.split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("FAIL!") || line.startsWith("   Loc:") || line.contains("crashed") ||
            line.contains("unhandled") || line.contains("sanitizer")) {
            said << line;
        }
    }
    return (said.isEmpty() ? lines.mid(std::max<qsizetype>(0, lines.size() - 20)) : said)
        .join('\n');
}

} // namespace

LongHostNamesTest::LongHostNamesTest(QStringList testClasses)
    : testClasses_(std::move(testClasses)) {}

void LongHostNamesTest::theClassesPassOnLongHostNames_data() {
    QTest::addColumn<QString>("testClass");
    QTest::addColumn<QByteArray>("hostName");
    for (const QString& testClass : testClasses_) {
        for (const int bytes : {15, 64}) {
            QTest::addRow("%s, %d-byte host name", qPrintable(testClass), bytes)
                << testClass << hostNameOf(bytes);
        }
    }
}

void LongHostNamesTest::theClassesPassOnLongHostNames() {
    QFETCH(QString, testClass);
    QFETCH(QByteArray, hostName);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([hostName] {
        if (::unshare(CLONE_NEWUTS) != 0 ||
            ::sethostname(hostName.constData(), size_t(hostName.size())) != 0) {
            ::_exit(kNoHostNameOfItsOwn);
        }
    });
    child.start(QCoreApplication::applicationFilePath(), {testClass});
    QVERIFY(child.waitForFinished(kLongestRunMs));
    if (child.exitCode() == kNoHostNameOfItsOwn) {
        QSKIP("A host name of its own needs a UTS namespace, which only the superuser may make.");
    }
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             failuresIn(child.readAll()).constData());
}

} // namespace ovra::test
