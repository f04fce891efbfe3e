#include "HelperProcesses.h"

#include <QDeadlineTimer>
#include <QStringList>

namespace ovra::test {

namespace {

QString describe(QProcess& helper, const QString& problem) {
    return QStringLiteral("%1 %2: %3\n%4")
        .arg(helper.program(), helper.arguments().join(QLatin1Char(' ')), problem,
             QString::fromLocal8Bit(helper.readAllStandardError()));
}

} // namespace

QString finishAll(const std::vector<std::unique_ptr<QProcess>>& helpers,
                  std::chrono::seconds bound) {
    const QDeadlineTimer deadline(bound);
    QStringList problems;
    for (const auto& helper : helpers) {
        // A helper that already ended is NotRunning, and waiting on it would report a failure.
        const bool ended =
            helper->state() == QProcess::NotRunning ||
            helper->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)));
        if (helper->error() == QProcess::FailedToStart) {
            problems << describe(*helper, QStringLiteral("did not start"));
        } else if (!ended) {
            helper->kill();
            helper->waitForFinished();
            problems << describe(
                *helper, QStringLiteral("still running after %1 s, killed").arg(bound.count()));
        } else if (helper->exitStatus() == QProcess::CrashExit) {
            problems << describe(*helper, QStringLiteral("crashed"));
        } else if (helper->exitCode() != 0) {
            problems << describe(*helper, QStringLiteral("exit code %1").arg(helper->exitCode()));
        }
    }
    return problems.join(QLatin1Char('\n'));
}

} // namespace ovra::test
