#include "RunRoot.h"

#include "TestRegistry.h"
#include "ThisComputer.h"
#include "WorkingFileNames.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace ovra;
using namespace ovra::test;

// Test runs side by side each keep a root of their own; a run that ended without removing its
// root (killed, or ended by a signal or an assertion) has it removed by the next run, and nothing
// that is not a run's root by its mark is.
class RunRootTest : public QObject {
    Q_OBJECT

    QTemporaryDir parent_;

private slots:
    void theRootOfAnEndedRunGoes_data() {
        QTest::addColumn<QString>("writer"); // "ended", "running", "elsewhere" or "" for none
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a run that has ended") << "ended" << true << true;
        QTest::newRow("a run going on") << "running" << true << false;
        QTest::newRow("a run on another computer") << "elsewhere" << true << false;
        QTest::newRow("no run named") << "" << true << false;
        QTest::newRow("a folder of the root's name, unmarked") << "ended" << false << false;
    }
    void theRootOfAnEndedRunGoes() {
        QFETCH(QString, writer);
        QFETCH(bool, marked);
        QFETCH(bool, removed);
        ProgramIdentity program = thisProgram();
        if (writer == QLatin1String("ended")) {
            program = endedProgram();
        } else if (writer == QLatin1String("elsewhere")) {
            program = programOnAnotherComputer(QStringLiteral("office-2"));
        }
        const QString root = QDir(parent_.path()).filePath(QStringLiteral("ovra-a1B2c3"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/test_shell-x9Y8z7/Data")));
        QVERIFY(!marked || markRunRoot(root));
        if (!writer.isEmpty()) {
            QFile name(runRootWriterName(root, program));
            QVERIFY(makeFolderOf(name.fileName()));
            QVERIFY(name.open(QIODevice::WriteOnly));
        }
        const RunRoot next({parent_.path()});
        QVERIFY(next.isValid());
        QCOMPARE(QFileInfo::exists(root), !removed);
        QVERIFY(QFileInfo(next.path()).isDir());
        QDir(root).removeRecursively();
    }

    // TMPDIR holds the root when it is short enough for the tests' data folders; /tmp serves
    // otherwise, and where TMPDIR cannot be written.
    void theRootLiesInAShortTmpDir_data() {
        QTest::addColumn<QString>("tmpDir");
        QTest::addColumn<QStringList>("parents");
        QTest::newRow("unset") << QString() << QStringList{"/tmp"};
        QTest::newRow("short") << "/run/user/1000" << QStringList{"/run/user/1000", "/tmp"};
        QTest::newRow("too long") << QStringLiteral("/home/somebody/").append(QString(40, 'x'))
                                  << QStringList{"/tmp"};
    }
    void theRootLiesInAShortTmpDir() {
        QFETCH(QString, tmpDir);
        QFETCH(QStringList, parents);
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmpDir.toUtf8());
        const QStringList chosen = runRootParents();
        qputenv("TMPDIR", before);
        QCOMPARE(chosen, parents);
        const RunRoot root(
            {QDir(parent_.path()).filePath(QStringLiteral("not-written")), parent_.path()});
        QVERIFY(root.isValid());
        QCOMPARE(QFileInfo(root.path()).dir().path(), parent_.path());
    }
};

OVRA_TEST(RunRootTest)
#include "RunRootTest.moc"
