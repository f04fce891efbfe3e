#include "platform/RunningPrograms.h"

#include "TestRegistry.h"
#include "ThisComputer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using namespace ovra;

Q_DECLARE_METATYPE(ovra::ProgramLiveness)

namespace {

// The process's state letter and start, from /proc.
std::pair<QByteArray, qint64> stateAndStart(qint64 process) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 1).simplified().split(' ');
    return {fields.value(0), fields.value(19).toLongLong()};
}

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
            while (stateAndStart(zombie).first != "Z" && !deadline.hasExpired()) {
                QTest::qWait(10);
            }
            program.startTicks = stateAndStart(zombie).second;
        } else {
            child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
            QVERIFY(child.waitForStarted());
            program.processId = child.processId();
            program.startTicks = stateAndStart(program.processId).second;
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
};

OVRA_TEST(RunningProgramsTest)
#include "RunningProgramsTest.moc"
