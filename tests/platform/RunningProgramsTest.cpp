#include "platform/RunningPrograms.h"

#include "TestRegistry.h"
#include "ThisComputer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;

Q_DECLARE_METATYPE(ovra::ProgramLiveness)

namespace {

// The process's state letter, from /proc.
QByteArray stateOf(qint64 process) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray stat = file.readAll();
    return stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ').value(0);
}

// The process's start as the process itself records it.
qint64 recordedStart(qint64 process) {
    return processStartTicks(QStringLiteral("/proc"), QString::number(process)).value_or(0);
}

// A process table of this program's own PID namespace, as a mount of proc shows it to a reader in
// a time namespace: this program (self) with its boot clock's offset, and one holder with the
// start and offset the kernel would show that reader. An offset of "" leaves its file out, as on a
// system without time namespaces.
class FakeProcessTable {
public:
    FakeProcessTable(const QByteArray& ownOffset, qint64 holder, qint64 holderStart,
                     const QByteArray& holderOffset) {
        const QString own = QString::number(::getpid());
        QDir(table_.path()).mkpath(own);
        QFile::link(table_.filePath(own), table_.filePath(QStringLiteral("self")));
        write(own, ownOffset, 1);
        write(QString::number(holder), holderOffset, holderStart);
    }
    QString path() const { return table_.path(); }

private:
    void write(const QString& process, const QByteArray& offset, qint64 start) {
        QDir(table_.path()).mkpath(process);
        QFile stat(table_.filePath(process + QStringLiteral("/stat")));
        QVERIFY(stat.open(QIODevice::WriteOnly));
        // The fields after the name: state (3) ... starttime (22).
        QByteArray fields = "S";
        for (int field = 4; field < 22; ++field) {
            fields += " 0";
        }
        stat.write(process.toLatin1() + " (ovra (test)) " + fields + ' ' +
                   QByteArray::number(start) + " 0 0\n");
        if (offset.isEmpty()) {
            return;
        }
        QFile offsets(table_.filePath(process + QStringLiteral("/timens_offsets")));
        QVERIFY(offsets.open(QIODevice::WriteOnly));
        offsets.write("monotonic           0         0\nboottime  " + offset + "\n");
    }

    QTemporaryDir table_;
};

} // namespace

class RunningProgramsTest : public QObject {
    Q_OBJECT
private slots:
    // A holder is ended only on evidence; whatever cannot be told here may be running. A computer
    // without a machine id knows its own programs by the running boot alone.
    void livenessIsJudgedOnEvidence_data() {
        QTest::addColumn<bool>("machineId");  // whether this computer has one
        QTest::addColumn<QString>("process"); // "alive", "ended" or "zombie"
        QTest::addColumn<QString>("holder");  // what differs from the process as recorded
        QTest::addColumn<ProgramLiveness>("liveness");
        using L = ProgramLiveness;
        struct Case {
            const char* name;
            const char* process;
            const char* holder;
            L withMachineId;
            L withoutMachineId;
        };
        const Case cases[] = {
            {"alive", "alive", "", L::Running, L::Running},
            {"ended", "ended", "", L::Ended, L::Ended},
            {"zombie", "zombie", "", L::Ended, L::Ended},
            {"number reused by another process", "alive", "start", L::Ended, L::Ended},
            {"computer restarted since", "alive", "boot", L::Ended, L::MayBeRunning},
            {"other namespace", "ended", "namespace", L::MayBeRunning, L::MayBeRunning},
            {"hidden process", "alive", "hidden", L::MayBeRunning, L::MayBeRunning},
            {"other computer, same machine id", "ended", "host", L::MayBeRunning, L::MayBeRunning},
            {"holder without machine id, this boot", "ended", "machine", L::Ended, L::Ended},
            {"holder without machine id, another boot", "ended", "machine and boot",
             L::MayBeRunning, L::MayBeRunning},
            {"no boot recorded", "ended", "no boot", L::Ended, L::MayBeRunning},
            {"no namespace recorded", "ended", "no namespace", L::MayBeRunning, L::MayBeRunning},
        };
        for (const Case& c : cases) {
            QTest::addRow("%s, with machine id", c.name)
                << true << c.process << c.holder << c.withMachineId;
            QTest::addRow("%s, without machine id", c.name)
                << false << c.process << c.holder << c.withoutMachineId;
        }
    }
    void livenessIsJudgedOnEvidence() {
        QFETCH(bool, machineId);
        QFETCH(QString, process);
        QFETCH(QString, holder);
        QFETCH(ProgramLiveness, liveness);
        const test::ThisComputerAs computer(machineId ? test::thisComputerWithMachineId()
                                                      : test::thisComputerWithoutMachineId());
        ProgramIdentity program = thisProgram();
        QProcess child;
        pid_t zombie = 0;
        if (process == QLatin1String("zombie")) {
            zombie = ::fork();
            if (zombie == 0) {
                ::_exit(0);
            }
            program.processId = zombie;
            const QDeadlineTimer deadline(std::chrono::seconds(10));
            while (stateOf(zombie) != "Z" && !deadline.hasExpired()) {
                QTest::qWait(10);
            }
            program.startTicks = recordedStart(zombie);
        } else {
            child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(child.waitForStarted());
            program.processId = child.processId();
            program.startTicks = recordedStart(program.processId);
            if (process == QLatin1String("ended")) {
                child.kill();
                QVERIFY(child.waitForFinished());
            }
        }
        QTemporaryDir emptyTable;
        QString table = QStringLiteral("/proc");
        if (holder == QLatin1String("start")) {
            program.startTicks += 1;
        } else if (holder == QLatin1String("boot")) {
            program.bootId = QStringLiteral("an earlier boot");
        } else if (holder == QLatin1String("namespace")) {
            program.pidNamespace += 1;
        } else if (holder == QLatin1String("hidden")) {
            table = emptyTable.path();
        } else if (holder == QLatin1String("host")) {
            program.hostName = QStringLiteral("office-2");
            program.bootId = QStringLiteral("a boot of office-2");
        } else if (holder.startsWith(QLatin1String("machine"))) {
            program.machineId.clear();
            if (holder.endsWith(QLatin1String("boot"))) {
                program.bootId = QStringLiteral("an earlier boot");
            }
        } else if (holder == QLatin1String("no boot")) {
            program.bootId.clear();
        } else if (holder == QLatin1String("no namespace")) {
            program.pidNamespace = 0;
        }
        const ProgramLiveness judged = livenessOf(program, table);
        if (zombie > 0) {
            ::waitpid(zombie, nullptr, 0);
        }
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
        QCOMPARE(judged, liveness);
    }

    // A program records its start in the initial time namespace's clock: the kernel shows it its
    // own start shifted by its namespace's boot clock (238717 ticks for one started at 138717,
    // 1000 s ahead), and the program takes the shift back.
    void aStartIsRecordedInTheInitialClock_data() {
        QTest::addColumn<QByteArray>("offset");
        QTest::addColumn<qint64>("reading");
        QTest::addColumn<qint64>("recorded");
        QTest::newRow("no time namespaces") << QByteArray() << qint64(138717) << qint64(138717);
        QTest::newRow("initial namespace") << QByteArray("0 0") << qint64(138717) << qint64(138717);
        QTest::newRow("1000 s ahead") << QByteArray("1000 0") << qint64(238717) << qint64(138717);
        QTest::newRow("1000 s behind") << QByteArray("-1000 0") << qint64(38717) << qint64(138717);
        QTest::newRow("a part of a tick ahead")
            << QByteArray("1000 5000000") << qint64(238718) << qint64(138718);
    }
    void aStartIsRecordedInTheInitialClock() {
        QFETCH(QByteArray, offset);
        QFETCH(qint64, reading);
        QFETCH(qint64, recorded);
        const FakeProcessTable table(offset, ::getpid(), reading, offset);
        QCOMPARE(processStartTicks(table.path(), QStringLiteral("self")), recorded);
    }

    // A holder's start is evidence only in the clock it was recorded in: a checker in another time
    // namespace (same PID namespace, a restored checkpoint) takes its reading back by its own
    // offset before it compares. A reading it cannot take back proves nothing.
    void aHolderIsJudgedInTheInitialClock_data() {
        QTest::addColumn<QByteArray>("ownOffset");
        QTest::addColumn<QByteArray>("holderOffset");
        QTest::addColumn<qint64>("reading");
        QTest::addColumn<ProgramLiveness>("liveness");
        using L = ProgramLiveness;
        // The holder recorded 138717.
        struct Case {
            const char* name;
            const char* ownOffset;
            const char* holderOffset;
            qint64 reading;
            L liveness;
        };
        const Case cases[] = {
            {"both in the initial namespace", "0 0", "0 0", 138717, L::Running},
            {"no time namespaces", "", "", 138717, L::Running},
            {"checker 1000 s ahead", "1000 0", "0 0", 238717, L::Running},
            {"checker 1000 s ahead, number reused", "1000 0", "0 0", 238718, L::Ended},
            {"holder 1000 s ahead, checker not", "0 0", "1000 0", 138717, L::Running},
            {"both 1000 s ahead", "1000 0", "1000 0", 238717, L::Running},
            {"number reused, no namespaces", "", "", 138718, L::Ended},
            {"checker's offset unreadable", "garbled", "0 0", 138717, L::MayBeRunning},
            {"holder rounded by a part of a tick", "0 0", "1000 5000000", 138718, L::MayBeRunning},
            {"checker rounded by a part of a tick", "1000 5000000", "0 0", 238718, L::MayBeRunning},
            {"rounded, but more than a tick apart", "1000 5000000", "0 0", 238720, L::Ended},
        };
        for (const Case& c : cases) {
            QTest::newRow(c.name) << QByteArray(c.ownOffset) << QByteArray(c.holderOffset)
                                  << c.reading << c.liveness;
        }
    }
    void aHolderIsJudgedInTheInitialClock() {
        QFETCH(QByteArray, ownOffset);
        QFETCH(QByteArray, holderOffset);
        QFETCH(qint64, reading);
        QFETCH(ProgramLiveness, liveness);
        QProcess holder;
        holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(holder.waitForStarted());
        ProgramIdentity program = thisProgram();
        program.processId = holder.processId();
        program.startTicks = 138717;
        const FakeProcessTable table(ownOffset, program.processId, reading, holderOffset);
        const ProgramLiveness judged = livenessOf(program, table.path());
        holder.kill();
        holder.waitForFinished();
        QCOMPARE(judged, liveness);
    }
};

OVRA_TEST(RunningProgramsTest)
#include "RunningProgramsTest.moc"
